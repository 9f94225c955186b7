// What the tuner tunes, for everyone who needs to know: the open strings of
// each instrument, what a drop tuning does to them, the names players give
// them, and the rules by which a control value (0..1) picks each tuner
// setting. The tuner algorithm, its settings page, the host program's
// readout and demo, and the synthetic strings of the tests all read these
// facts from here. Nothing but the standard library.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>

namespace tonmira::tuning
{

constexpr int kStringCount = 6;

enum class Instrument
{
    Guitar,
    Bass
};

// The open strings in standard tuning, low to high, as MIDI note numbers
// (A4 = 69).
inline constexpr int kGuitarOpenStrings[kStringCount] = {40, 45, 50, 55, 59, 64}; // E2 A2 D3 G3 B3 E4
inline constexpr int kBassOpenStrings[kStringCount] = {23, 28, 33, 38, 43, 48};   // B0 E1 A1 D2 G2 C3
constexpr int kA4Note = 69;

// The drop tunings, by the note the lowest string (a guitar's E, a bass's
// E) sounds: choice k lowers every string by k semitones.
inline constexpr const char* kDropTuningLabels[] = {"E", "Eb", "D", "Db", "C", "B"};
constexpr int kDropTuningChoices = static_cast<int>(sizeof kDropTuningLabels / sizeof kDropTuningLabels[0]);

// The reference pitch of A4: choice k is the lowest plus k Hz.
constexpr int kLowestReferenceHz = 435;
constexpr int kReferenceChoices = 11;
constexpr int kHighestReferenceHz = kLowestReferenceHz + kReferenceChoices - 1;

// An instrument in a drop tuning (0..5 semitones down).
struct Tuning
{
    Instrument instrument = Instrument::Guitar;
    int drop = 0;

    constexpr bool bass() const { return instrument == Instrument::Bass; }
    constexpr bool operator==(const Tuning& other) const
    {
        return instrument == other.instrument && drop == other.drop;
    }
    constexpr bool operator!=(const Tuning& other) const { return !(*this == other); }
};

// Whether the tuner analyses a string slot (0 = lowest): a bass in a drop
// tuning leaves its low B out.
constexpr bool analysesString(const Tuning& tuning, int slot)
{
    return !(tuning.bass() && tuning.drop != 0 && slot == 0);
}

// The MIDI note of a string slot's open string. A dropped bass's low B is
// not lowered: it keeps its name, though it is not analysed.
constexpr int openStringNote(const Tuning& tuning, int slot)
{
    const int standard = tuning.bass() ? kBassOpenStrings[slot] : kGuitarOpenStrings[slot];
    return analysesString(tuning, slot) ? standard - tuning.drop : standard;
}

// The open string's pitch in Hz for a reference A4.
inline double openStringFrequency(const Tuning& tuning, int slot, double referenceHz)
{
    return referenceHz * std::pow(2.0, (openStringNote(tuning, slot) - kA4Note) / 12.0);
}

// Players write the strings and notes of the Eb, Db and C tunings with
// flats (C: C2 F2 Bb2 Eb3 G3 C4), the others with sharps (B: B1 E2 A2 D3
// F#3 B3). By drop tuning, as kDropTuningLabels.
inline constexpr bool kDropTuningNamedWithFlats[] = {false, true, false, true, true, false};
static_assert(sizeof kDropTuningNamedWithFlats / sizeof kDropTuningNamedWithFlats[0] == kDropTuningChoices);

constexpr bool namesWithFlats(int drop)
{
    return drop >= 0 && drop < kDropTuningChoices && kDropTuningNamedWithFlats[drop];
}

// A pitch class's name, C = 0; "?" outside 0..11.
constexpr const char* pitchClassName(int pitchClass, bool flats)
{
    constexpr const char* sharps[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    constexpr const char* flatNames[12] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
    if (pitchClass < 0 || pitchClass >= 12)
        return "?";
    return flats ? flatNames[pitchClass] : sharps[pitchClass];
}

// "E2", "Eb2": a MIDI note's name with its octave.
inline std::string noteName(int note, bool flats)
{
    return std::string(pitchClassName(((note % 12) + 12) % 12, flats)) + std::to_string(note / 12 - 1);
}

// The name of a string slot's open string in a tuning, as players say it.
inline std::string openStringName(const Tuning& tuning, int slot)
{
    return noteName(openStringNote(tuning, slot), namesWithFlats(tuning.drop));
}

// --- From a control value (0..1) to a setting ---

// The position of the first threshold (ascending) the value lies below, or
// the number of thresholds when it lies below none (so NaN gives the last).
template <std::size_t N> constexpr int choiceBelowThresholds(float control, const float (&thresholds)[N])
{
    for (std::size_t k = 0; k < N; ++k)
        if (control < thresholds[k])
            return static_cast<int>(k);
    return static_cast<int>(N);
}

// A two-choice setting (instrument, view, colours, the output mute): the
// second from 0.5 on.
constexpr int twoChoice(float control)
{
    return control >= 0.5f ? 1 : 0;
}

// The drop tuning: the six choices (control values 0, 0.2, .., 1.0) split
// at these values.
inline constexpr float kDropTuningThresholds[] = {0.16666667f, 0.33333334f, 0.5f, 0.6666667f, 0.8333334f};
constexpr int dropTuningChoice(float control)
{
    return choiceBelowThresholds(control, kDropTuningThresholds);
}

// The reference in elevenths: choice k (the control value k / 10) lies
// below (k + 1) / 11, in single precision.
inline constexpr float kReferenceThresholds[] = {1.0f / 11, 2.0f / 11, 3.0f / 11, 4.0f / 11, 5.0f / 11,
                                                 6.0f / 11, 7.0f / 11, 8.0f / 11, 9.0f / 11, 10.0f / 11};
constexpr int referenceChoice(float control)
{
    return choiceBelowThresholds(control, kReferenceThresholds);
}

// The tuning the instrument and drop-tuning control values select.
constexpr Tuning tuningOf(float instrumentControl, float dropTuningControl)
{
    return {twoChoice(instrumentControl) == 1 ? Instrument::Bass : Instrument::Guitar,
            dropTuningChoice(dropTuningControl)};
}

// The reference pitch of A4 in Hz a control value selects.
constexpr int referenceHz(float control)
{
    return kLowestReferenceHz + referenceChoice(control);
}

} // namespace tonmira::tuning
