// The tuner engine's result record: what the editor's display draws, without
// the engine itself.
#pragma once

#include <cstdint>

namespace SaltrunLib
{

// The 19-word result record. Every word is 32 bits wide; word 6 is an int32,
// the others are floats. Consumers that receive the record as a float array
// (custom float data) must read word 6 as an integer, never as a float.
struct tResults
{
    float monoNeedle;         // 0: single-note needle, -1..1 (+-50 cents)
    float streamValue;        // 1: shaped, unsmoothed deviation for the stream view
    float polyDecision;       // 2: 1 = chord, 0 = single note
    float meterLevel;         // 3: presence envelope of a single note
    float noteLevel;          // 4: visibility envelope of the note symbol
    float inTuneLevel;        // 5: envelope of the in-tune indication
    std::int32_t noteIndex;   // 6: pitch class 0 = C .. 11 = B
    float stringDeviation[6]; // 7-12: per string, -1..1 (+-50 cents)
    float stringLevel[6];     // 13-18: per string brightness envelope
};

constexpr int kResultWords = 19;
static_assert(sizeof(tResults) == kResultWords * 4, "the record is 19 consecutive 32-bit words");

} // namespace SaltrunLib
