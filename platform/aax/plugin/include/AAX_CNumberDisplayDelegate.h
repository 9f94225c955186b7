/*
 * Formats a parameter's value as a fixed-decimal number and parses typed text back into T. The
 * length-limited ValueToString builds on the unlimited one and then truncates its text.
 */
#pragma once

// A number with Precision decimals, followed by a space when SpaceAfter is
// not 0 (for a unit that a decorator appends).

#include "AAX_CString.h"
#include "AAX_IDisplayDelegate.h"

#include <cstdint>

template <typename T, uint32_t Precision = 2, uint32_t SpaceAfter = 0>
class AAX_CNumberDisplayDelegate : public AAX_IDisplayDelegate<T>
{
public:
    AAX_CNumberDisplayDelegate* Clone() const override { return new AAX_CNumberDisplayDelegate(*this); }

    bool ValueToString(T value, AAX_CString* valueString) const override
    {
        if (valueString == nullptr)
            return false;
        valueString->Clear();
        valueString->AppendNumber(static_cast<double>(value), static_cast<int32_t>(Precision));
        if (SpaceAfter != 0)
            valueString->Append(" ");
        return true;
    }

    // Cut to maxNumChars, without a dangling decimal point.
    bool ValueToString(T value, int32_t maxNumChars, AAX_CString* valueString) const override
    {
        if (!ValueToString(value, valueString))
            return false;
        // A negative maxNumChars means no limit.
        if (maxNumChars >= 0 && valueString->Length() > static_cast<uint32_t>(maxNumChars))
        {
            std::string& text = valueString->StdString();
            // The leading characters are kept. For example, "12.50" with maxNumChars 3 becomes
            // "12.", and then "12" once the trailing point is dropped.
            text.resize(static_cast<size_t>(maxNumChars));
            if (!text.empty() && text.back() == '.')
                text.pop_back();
        }
        return true;
    }

    bool StringToValue(const AAX_CString& valueString, T* value) const override
    {
        double number = 0.0;
        // This fails on a null output or on text that does not parse. For an integer T the parsed
        // double is truncated by the cast, so "2.9" yields 2.
        if (value == nullptr || !valueString.ToDouble(&number))
            return false;
        *value = static_cast<T>(number);
        return true;
    }
};
