// The tuner's parameter indices and the normalised values of their choices,
// as a host sets them.
#pragma once

namespace tonmira::host
{

enum ParameterIndex : long
{
    kInstrument = 1,
    kDisplayMode = 2,
    kDropTuning = 3,
    kReferenceFrequency = 4,
    kColorSet = 5,
    kOutputMute = 7,
};

// A list parameter's control value for choice i of n is i / (n - 1).
inline float choiceToNormalised(int choice, int choices)
{
    return choices > 1 ? static_cast<float>(choice) / static_cast<float>(choices - 1) : 0.0f;
}

constexpr int kDropChoices = 6;      // E, Eb, D, Db, C, B
constexpr int kReferenceChoices = 11; // 435..445 Hz
constexpr int kLowestReferenceHz = 435;

} // namespace tonmira::host
