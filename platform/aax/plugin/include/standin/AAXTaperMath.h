#pragma once

// Arithmetic the stand-in's tapers share: this layer's own, no header of
// the SDK's.

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace AAX_TaperMath
{

// Within 0..1; a value that is not a number counts as 0.
inline double ClampNormalized(double value)
{
    if (!(value > 0.0))
        return 0.0;
    return value < 1.0 ? value : 1.0;
}

// Within the range whichever way round its ends are given; a value that is
// not a number becomes the lower end.
template <typename T> T Clamp(T value, T a, T b)
{
    const T low = a < b ? a : b;
    const T high = a < b ? b : a;
    if constexpr (std::is_floating_point_v<T>)
    {
        if (std::isnan(value))
            return low;
    }
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

// The point of min..max a normalised value names.
inline double RealFromNormalized(double normalizedValue, double minValue, double maxValue)
{
    return ClampNormalized(normalizedValue) * (maxValue - minValue) + minValue;
}

// Where a value (already within the range) lies in min..max; the middle for
// an empty range.
inline double NormalizedFromReal(double realValue, double minValue, double maxValue)
{
    if (maxValue == minValue)
        return 0.5;
    return (realValue - minValue) / (maxValue - minValue);
}

inline double RoundToPrecision(double value, int32_t precision)
{
    return std::round(value * precision) / precision;
}

} // namespace AAX_TaperMath
