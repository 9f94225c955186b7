/*
 * Maps a normalised position linearly onto the real range given at construction, and back. Every
 * conversion into the real domain ends in ConstrainRealValue, so rounding and clamping happen in
 * one place. RealToNormalized constrains its input first, so an out-of-range real is treated as
 * the nearest bound.
 */
#pragma once

// Real value = normalised * (max - min) + min, rounded to a multiple of
// 1/RealPrecision when RealPrecision is not 0, and kept within min..max.

#include "AAX.h"
#include "AAX_ITaperDelegate.h"
#include "standin/AAXTaperMath.h"

#include <cstdint>

template <typename T, int32_t RealPrecision = 0> class AAX_CLinearTaperDelegate : public AAX_ITaperDelegate<T>
{
public:
    explicit AAX_CLinearTaperDelegate(T minValue = 0, T maxValue = 1)
        : mMinValue(minValue), mMaxValue(maxValue)
    {
    }

    AAX_CLinearTaperDelegate* Clone() const override { return new AAX_CLinearTaperDelegate(*this); }
    T GetMaximumValue() const override { return mMaxValue; }
    T GetMinimumValue() const override { return mMinValue; }
    T ConstrainRealValue(T value) const override
    {
        // Rounding is compiled in only when RealPrecision is non-zero. It happens before the
        // clamp, so a value rounded just past a bound is still pulled back inside.
        if constexpr (RealPrecision != 0)
            value =
                static_cast<T>(AAX_TaperMath::RoundToPrecision(static_cast<double>(value), RealPrecision));
        return AAX_TaperMath::Clamp(value, mMinValue, mMaxValue);
    }
    T NormalizedToReal(double normalizedValue) const override
    {
        const double real = AAX_TaperMath::RealFromNormalized(normalizedValue, static_cast<double>(mMinValue),
                                                              static_cast<double>(mMaxValue));
        // The double result is cast to T before it is constrained, so for an integer T the cast
        // truncates toward zero before any rounding step.
        return ConstrainRealValue(static_cast<T>(real));
    }
    double RealToNormalized(T realValue) const override
    {
        return AAX_TaperMath::NormalizedFromReal(static_cast<double>(ConstrainRealValue(realValue)),
                                                 static_cast<double>(mMinValue),
                                                 static_cast<double>(mMaxValue));
    }

private:
    T mMinValue;
    T mMaxValue;
};
