// The open strings the tuner tunes: an instrument in a drop tuning, with the
// names the readout gives its strings.
#pragma once

#include <array>
#include <string>

namespace tonmira::host
{

struct StringTuning
{
    bool bass = false;
    int drop = 0; // semitones down, 0..5 (the drop tuning's choice)

    bool operator==(const StringTuning& other) const { return bass == other.bass && drop == other.drop; }
    bool operator!=(const StringTuning& other) const { return !(*this == other); }
};

// Name with octave of a string slot's open note, low string first ("E2").
std::string openStringName(const StringTuning& tuning, int slot);

// "guitar, standard tuning", "bass, drop D".
std::string tuningName(const StringTuning& tuning);

// The pitch class's name, C = 0; "?" outside 0..11.
const char* pitchClassName(int pitchClass);

// Audio whose strings' true detuning is known (the demo), and the tuning it
// was played in.
struct KnownDetuning
{
    StringTuning tuning;
    std::array<double, 6> cents{};
};

} // namespace tonmira::host
