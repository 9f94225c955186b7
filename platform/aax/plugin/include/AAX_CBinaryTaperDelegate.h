#pragma once

// Two states: any normalised value above 0 is the true (1) state; a real
// value above 0 is normalised 1, anything else 0.

#include "AAX_ITaperDelegate.h"

template <typename T> class AAX_CBinaryTaperDelegate : public AAX_ITaperDelegate<T>
{
public:
    AAX_CBinaryTaperDelegate* Clone() const override { return new AAX_CBinaryTaperDelegate(*this); }
    T GetMaximumValue() const override { return static_cast<T>(true); }
    T GetMinimumValue() const override { return static_cast<T>(false); }
    T ConstrainRealValue(T value) const override { return value; }
    T NormalizedToReal(double normalizedValue) const override
    {
        return normalizedValue > 0.0 ? static_cast<T>(true) : static_cast<T>(false);
    }
    double RealToNormalized(T realValue) const override { return realValue > static_cast<T>(0) ? 1.0 : 0.0; }
};
