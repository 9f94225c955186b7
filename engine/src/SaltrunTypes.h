// Records shared by the engine's stages. The engine keeps all of its state in
// process-wide data (one engine per process); these are the shapes of it.
#pragma once

#include <cstdint>

namespace SaltrunLib
{

constexpr int kNumStrings = 6;
constexpr int kBlockLength = 1024;
constexpr int kLowRateBlock = 256; // one block at 6000 Hz
constexpr int kStringHalf = 128;   // string detectors work on half blocks
constexpr int kMonoLagCount = 142;

struct tSettings
{
    std::uint8_t modeSwitchMark;  // 1 after a switch to the chord display, 0 after one back
    std::uint8_t displayMode;     // 1 single note, 2 chord, 0 before AudioInit
    std::uint8_t instrumentCode;  // bit 1 = bass, bit 0 = stream view
    std::uint8_t drop;            // semitones the whole instrument is tuned down, 0..5
    std::int32_t referenceOffset; // A4 - 440 Hz
};

constexpr std::uint8_t kDisplayMono = 1;
constexpr std::uint8_t kDisplayPoly = 2;

inline bool isBass(const tSettings& s)
{
    return (s.instrumentCode & 2u) != 0;
}

// Output of one ASDF evaluation: one Q31 value per lag.
struct tASDFOutput
{
    std::int32_t flag; // -1: this evaluation is invalid
    float level;       // mean square of both windows / 2^46
    std::int32_t* values;
    std::int64_t previousEnergy; // energy of the window that becomes "previous"
};

// Lags of one ASDF evaluation. The per-lag arrays are present only for the
// single-note detector, whose windows, and so normalisations, vary per lag.
struct tASDFLagStrct
{
    std::int16_t windowLength;
    std::int16_t lagCount;
    const std::int16_t* lags;
    const std::uint16_t* windows;
    const std::uint16_t* shifts;
    const std::uint32_t* multipliers;
};

struct tASDFLagAndSearchStrt
{
    std::int16_t searchStart;
    std::int16_t searchEnd;
    std::int16_t interpolation; // 1: half-sample refinement
    const std::int16_t* lags;
    float minThreshold;
    float relLevelLimit;
};

// Constant per-string detector record, one per instrument, drop and slot.
struct tASDFData
{
    const std::int16_t* lags;
    std::int16_t searchStart;
    std::int16_t searchEnd;
    std::int16_t lagCount;
    float minThreshold;
    float relLevelLimit;
};

// Memories of one second-order section of the band-passes.
struct tBpSection
{
    std::int32_t x1;
    std::int32_t x2;
    std::int32_t y1;
    std::int32_t y2;
};

using tBpFilterState = tBpSection[3];

} // namespace SaltrunLib
