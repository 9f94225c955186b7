/*
 * Maps normalised positions onto integral states and back. A real value is constrained by clamping
 * alone, while a value reached from a position is rounded before the clamp.
 */
#pragma once

// A taper over the whole-numbered states min..max: like the linear taper, but
// the real value is rounded half away from zero to the nearest state.

#include "AAX.h"
#include "AAX_ITaperDelegate.h"
#include "standin/AAXTaperMath.h"

#include <cmath>

template <typename T> class AAX_CStateTaperDelegate : public AAX_ITaperDelegate<T>
{
public:
    explicit AAX_CStateTaperDelegate(T minValue = 0, T maxValue = 1)
        : mMinValue(minValue), mMaxValue(maxValue)
    {
    }

    AAX_CStateTaperDelegate* Clone() const override { return new AAX_CStateTaperDelegate(*this); }
    T GetMaximumValue() const override { return mMaxValue; }
    T GetMinimumValue() const override { return mMinValue; }
    // No rounding happens here, so SetValue with 2.6 on a float parameter keeps 2.6. Only values
    // reached from a normalised position are whole.
    T ConstrainRealValue(T value) const override { return AAX_TaperMath::Clamp(value, mMinValue, mMaxValue); }
    T NormalizedToReal(double normalizedValue) const override
    {
        const double real = AAX_TaperMath::RealFromNormalized(normalizedValue, static_cast<double>(mMinValue),
                                                              static_cast<double>(mMaxValue));
        // std::round takes halves away from zero. On 0..3, position 0.5 gives 1.5 and then state
        // 2.
        return ConstrainRealValue(static_cast<T>(std::round(real)));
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
