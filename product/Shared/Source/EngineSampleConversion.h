// Float audio (full scale 1.0) to the tuner engine's 32-bit integer samples
// (full scale 2^24).
#pragma once

#include <cstdint>
#include <limits>

// Scales in single precision and truncates toward zero. Values beyond the
// int32 range (a magnitude of 128 or more before scaling) saturate, and a
// NaN gives 0, where a plain conversion would be undefined.
inline std::int32_t ToEngineSample(float sample)
{
    const float scaled = sample * 16777216.0f;
    if (scaled != scaled)
        return 0;
    if (scaled >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (scaled <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(scaled);
}
