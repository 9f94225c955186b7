#include "StringTuning.h"

#include "TonmiraHostContract.h"

namespace tonmira::host
{
namespace
{
constexpr const char* kPitchClasses[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
// MIDI numbers of the open strings in standard tuning.
constexpr int kGuitarMidi[6] = {40, 45, 50, 55, 59, 64};
constexpr int kBassMidi[6] = {23, 28, 33, 38, 43, 48};
} // namespace

std::string openStringName(const StringTuning& tuning, int slot)
{
    // A dropped bass does not analyse its low B, which keeps its name.
    const int midi =
        tuning.bass ? kBassMidi[slot] - (slot == 0 ? 0 : tuning.drop) : kGuitarMidi[slot] - tuning.drop;
    return std::string(kPitchClasses[midi % 12]) + std::to_string(midi / 12 - 1);
}

std::string tuningName(const StringTuning& tuning)
{
    const std::string instrument = tuning.bass ? "bass" : "guitar";
    if (tuning.drop <= 0 || tuning.drop >= contract::kDropTuningChoices)
        return instrument + ", standard tuning";
    return instrument + ", drop " + contract::kDropTuningLabels[tuning.drop];
}

const char* pitchClassName(int pitchClass)
{
    return pitchClass >= 0 && pitchClass < 12 ? kPitchClasses[pitchClass] : "?";
}

} // namespace tonmira::host
