// The engine tunes synthetic strings: chords per string slot and single notes
// through the needle, with the error in cents locked as regression bounds.
// The synthetic strings are slightly inharmonic (B = 1e-4 guitar, 2e-4 bass),
// so their partials sit sharp of the fundamental: the engine reads the second
// partial for chords (+0.35 / +0.7 cents) and the whole waveform for single
// notes, which the upper partials pull further sharp.
#include "DisplayShaping.h"
#include "EngineRun.h"
#include "SaltrunTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

namespace
{
using tonmira::synth::Instrument;
using namespace enginetest;

constexpr double kDetune[6] = {-20.0, -7.0, 0.0, 3.0, 12.0, 25.0};
constexpr double kNotDetected = -1.0; // bound marking a slot the tuning cannot detect
constexpr double kUnchecked = -2.0;   // bound of a slot left unchecked at that time
constexpr double kSettled = 2.0;

double stringCents(const SaltrunLib::tResults& r, int slot)
{
    return tonmira::reading::unshapeStringDeviation(r.stringDeviation[slot]) *
           tonmira::reading::kCentsPerUnit;
}

struct ChordCase
{
    const char* name;
    EngineSetup setup;
    double bound[6];   // largest |error| in cents per slot after one second
    double settled[6]; // the same after two seconds
};

void PrintTo(const ChordCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChordTuning : public testing::TestWithParam<ChordCase>
{
};

std::string errorRow(const char* label, const double (&error)[6])
{
    std::string row = label;
    for (double e : error)
    {
        char cell[16];
        std::snprintf(cell, sizeof cell, " %+6.2f", e);
        row += cell;
    }
    return row;
}

TEST_P(ChordTuning, EachStringReadsItsDetuning)
{
    const ChordCase& c = GetParam();
    const auto strings =
        tonmira::synth::strum(c.setup.instrument, kDetune, c.setup.referenceHz, c.setup.drop);
    const auto records = runEngine(renderStrings(strings, kSettled + 0.1), c.setup);

    // After one second the smoothers may still be on their way; after two
    // every detected string has settled.
    for (const double seconds : {1.0, kSettled})
    {
        const SaltrunLib::tResults& r = records.at(blockAt(seconds));
        double error[6];
        for (int slot = 0; slot < 6; ++slot)
            error[slot] = stringCents(r, slot) - kDetune[slot];
        std::printf(
            "chord %s\n",
            errorRow((std::string(c.name) + (seconds < kSettled ? " 1s" : " 2s")).c_str(), error).c_str());

        EXPECT_EQ(r.polyDecision, 1.0f);
        for (int slot = 0; slot < 6; ++slot)
        {
            const double bound = seconds < kSettled ? c.bound[slot] : c.settled[slot];
            if (bound == kUnchecked)
                continue;
            if (bound == kNotDetected)
            {
                EXPECT_LT(r.stringLevel[slot], 0.01f) << "slot " << slot;
                continue;
            }
            EXPECT_GT(r.stringLevel[slot], 0.5f) << "slot " << slot << " at " << seconds << " s";
            EXPECT_LE(std::fabs(error[slot]), bound) << "slot " << slot << " at " << seconds << " s";
        }
    }
}

const EngineSetup kGuitar{Instrument::Guitar, 0, 440, false};
const EngineSetup kBass{Instrument::Bass, 0, 440, false};

EngineSetup with(EngineSetup s, int drop, int reference)
{
    s.drop = drop;
    s.referenceHz = reference;
    return s;
}

// Bounds: the measured error plus at least 0.25 cents, rounded up to 0.5. The
// low strings start far from the smoothers' resting value and are still
// settling at one second, the more so on bass. On a bass dropped by five the
// low E sounds B0 in unison with the low B, and the two beat in its band: its
// slot drops out by two seconds. At A4 = 435 Hz the low B is first detected
// after one second.
INSTANTIATE_TEST_SUITE_P(
    Strum, ChordTuning,
    testing::Values(
        ChordCase{"guitar_E", kGuitar, {3.0, 1.5, 1.0, 1.5, 1.5, 4.0}, {1.0, 1.0, 1.0, 1.5, 1.0, 0.5}},
        ChordCase{"guitar_Eb",
                  with(kGuitar, 1, 440),
                  {3.5, 1.5, 0.5, 1.0, 2.0, 4.0},
                  {1.0, 1.0, 0.5, 1.5, 0.5, 0.5}},
        ChordCase{"guitar_D",
                  with(kGuitar, 2, 440),
                  {3.0, 1.5, 0.5, 1.5, 2.0, 4.5},
                  {1.0, 1.0, 1.0, 1.5, 0.5, 0.5}},
        ChordCase{"guitar_Db",
                  with(kGuitar, 3, 440),
                  {3.5, 1.5, 1.0, 1.5, 2.0, 4.0},
                  {1.0, 1.0, 1.0, 1.5, 0.5, 0.5}},
        ChordCase{"guitar_C",
                  with(kGuitar, 4, 440),
                  {3.5, 1.5, 0.5, 1.5, 2.0, 4.0},
                  {1.0, 1.0, 1.0, 1.5, 0.5, 0.5}},
        ChordCase{"guitar_B",
                  with(kGuitar, 5, 440),
                  {3.5, 1.5, 1.0, 1.0, 2.0, 3.5},
                  {1.0, 1.0, 1.0, 1.0, 1.0, 1.0}},
        ChordCase{"guitar_435Hz",
                  with(kGuitar, 0, 435),
                  {3.0, 1.5, 0.5, 1.5, 1.5, 3.5},
                  {1.0, 1.0, 0.5, 1.5, 1.0, 0.5}},
        ChordCase{"guitar_445Hz",
                  with(kGuitar, 0, 445),
                  {3.0, 1.5, 1.0, 1.0, 2.0, 4.0},
                  {1.0, 1.0, 1.0, 1.5, 1.0, 0.5}},
        ChordCase{"bass", kBass, {9.5, 2.5, 0.5, 0.5, 1.0, 3.5}, {1.5, 1.0, 1.0, 1.5, 1.5, 1.5}},
        ChordCase{"bass_D",
                  with(kBass, 2, 440),
                  {kNotDetected, 2.5, 1.0, 0.5, 1.5, 3.0},
                  {kNotDetected, 1.0, 1.0, 1.0, 1.5, 1.5}},
        ChordCase{"bass_B",
                  with(kBass, 5, 440),
                  {kNotDetected, 1.5, 0.5, 1.0, 1.0, 3.0},
                  {kNotDetected, kUnchecked, 1.0, 1.0, 1.5, 1.0}},
        ChordCase{"bass_435Hz",
                  with(kBass, 0, 435),
                  {kUnchecked, 2.0, 0.5, 0.5, 1.0, 3.0},
                  {1.5, 1.0, 1.0, 1.5, 1.5, 1.0}},
        ChordCase{"bass_445Hz",
                  with(kBass, 0, 445),
                  {7.5, 2.5, 0.5, 1.0, 1.0, 3.5},
                  {1.5, 1.0, 1.0, 0.5, 1.0, 1.5}}),
    [](const testing::TestParamInfo<ChordCase>& info) { return std::string(info.param.name); });

struct NoteCase
{
    Instrument instrument;
    int slot;
    double cents;
    double bound;
};

void PrintTo(const NoteCase& c, std::ostream* os)
{
    *os << (c.instrument == Instrument::Bass ? "bass" : "guitar") << " slot " << c.slot << " " << c.cents
        << " cents";
}

class SingleNoteTuning : public testing::TestWithParam<NoteCase>
{
};

// Pitch class of each open string, C = 0.
constexpr int kGuitarNote[6] = {4, 9, 2, 7, 11, 4};
constexpr int kBassNote[6] = {11, 4, 9, 2, 7, 0};

TEST_P(SingleNoteTuning, NeedleReadsTheDetuningInSingleNoteMode)
{
    const NoteCase& c = GetParam();
    const bool bass = c.instrument == Instrument::Bass;
    tonmira::synth::PluckedString s;
    s.frequency =
        tonmira::synth::openStringFrequency(c.instrument, c.slot) * tonmira::synth::centsToRatio(c.cents);
    s.decaySeconds = bass ? 3.5 : 2.5;
    s.inharmonicity = bass ? 2.0e-4 : 1.0e-4;
    constexpr double kRead = 2.0;
    EngineSetup setup;
    setup.instrument = c.instrument;
    const auto records = runEngine(renderStrings({s}, kRead + 0.1), setup);
    const SaltrunLib::tResults& r = records.at(blockAt(kRead));

    const double error =
        tonmira::reading::unshapeNeedle(r.monoNeedle) * tonmira::reading::kCentsPerUnit - c.cents;
    std::printf("note %s slot %d %+5.1f cents: error %+6.2f\n", bass ? "bass" : "guitar", c.slot, c.cents,
                error);
    EXPECT_EQ(r.noteIndex, bass ? kBassNote[c.slot] : kGuitarNote[c.slot]);
    EXPECT_LE(std::fabs(error), c.bound);
    EXPECT_EQ(r.polyDecision, 0.0f);
    EXPECT_EQ(SaltrunLib::curSettings.displayMode, 1);
    EXPECT_GT(r.meterLevel, 0.9f);
}

INSTANTIATE_TEST_SUITE_P(
    Guitar, SingleNoteTuning,
    testing::Values(NoteCase{Instrument::Guitar, 0, -20, 4.0}, NoteCase{Instrument::Guitar, 0, 0, 2.5},
                    NoteCase{Instrument::Guitar, 0, 12, 2.0}, NoteCase{Instrument::Guitar, 1, -20, 3.5},
                    NoteCase{Instrument::Guitar, 1, 0, 2.0}, NoteCase{Instrument::Guitar, 1, 12, 2.0},
                    NoteCase{Instrument::Guitar, 2, -20, 3.0}, NoteCase{Instrument::Guitar, 2, 0, 2.5},
                    NoteCase{Instrument::Guitar, 2, 12, 2.0}, NoteCase{Instrument::Guitar, 3, -20, 2.5},
                    NoteCase{Instrument::Guitar, 3, 0, 1.0}, NoteCase{Instrument::Guitar, 3, 12, 1.0},
                    NoteCase{Instrument::Guitar, 4, -20, 2.5}, NoteCase{Instrument::Guitar, 4, 0, 1.0},
                    NoteCase{Instrument::Guitar, 4, 12, 0.5}, NoteCase{Instrument::Guitar, 5, -20, 2.0},
                    NoteCase{Instrument::Guitar, 5, 0, 1.0}, NoteCase{Instrument::Guitar, 5, 12, 1.0}));

INSTANTIATE_TEST_SUITE_P(
    Bass, SingleNoteTuning,
    testing::Values(NoteCase{Instrument::Bass, 0, -20, 11.0}, NoteCase{Instrument::Bass, 0, 0, 8.0},
                    NoteCase{Instrument::Bass, 0, 12, 11.0}, NoteCase{Instrument::Bass, 1, -20, 10.5},
                    NoteCase{Instrument::Bass, 1, 0, 7.5}, NoteCase{Instrument::Bass, 1, 12, 10.0},
                    NoteCase{Instrument::Bass, 2, -20, 10.0}, NoteCase{Instrument::Bass, 2, 0, 7.0},
                    NoteCase{Instrument::Bass, 2, 12, 9.0}, NoteCase{Instrument::Bass, 3, -20, 9.0},
                    NoteCase{Instrument::Bass, 3, 0, 7.0}, NoteCase{Instrument::Bass, 3, 12, 8.5},
                    NoteCase{Instrument::Bass, 4, -20, 8.0}, NoteCase{Instrument::Bass, 4, 0, 6.0},
                    NoteCase{Instrument::Bass, 4, 12, 6.5}, NoteCase{Instrument::Bass, 5, -20, 7.0},
                    NoteCase{Instrument::Bass, 5, 0, 5.0}, NoteCase{Instrument::Bass, 5, 12, 5.0}));

TEST(Classifier, StrumSwitchesToChordDisplayAndSingleNoteStaysSingle)
{
    const auto chord =
        runEngine(renderStrings(tonmira::synth::strum(Instrument::Guitar, kDetune), 1.1), EngineSetup{});
    EXPECT_EQ(chord.at(blockAt(1.0)).polyDecision, 1.0f);
    EXPECT_EQ(SaltrunLib::curSettings.displayMode, 2);

    tonmira::synth::PluckedString s;
    s.frequency = 196.0;
    const auto note = runEngine(renderStrings({s}, 1.1), EngineSetup{});
    EXPECT_EQ(note.at(blockAt(1.0)).polyDecision, 0.0f);
    EXPECT_EQ(SaltrunLib::curSettings.displayMode, 1);
}

} // namespace
