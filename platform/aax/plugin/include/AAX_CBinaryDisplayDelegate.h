#pragma once

// Two labels, for the false and the true state, with optional shorter
// variants for narrow displays. Text is read back only when it equals one of
// the labels.

#include "AAX_CString.h"
#include "AAX_IDisplayDelegate.h"

#include <cstdint>
#include <vector>

template <typename T> class AAX_CBinaryDisplayDelegate : public AAX_IDisplayDelegate<T>
{
public:
    AAX_CBinaryDisplayDelegate(const char* falseString, const char* trueString)
    {
        mVariants.push_back({AAX_CString(falseString), AAX_CString(trueString)});
    }

    AAX_CBinaryDisplayDelegate* Clone() const override { return new AAX_CBinaryDisplayDelegate(*this); }

    // Shorter labels for displays of `length` characters or fewer.
    void AddShortenedStrings(const char* falseString, const char* trueString, int32_t length)
    {
        (void)length; // the labels' own lengths decide where they fit
        mVariants.push_back({AAX_CString(falseString), AAX_CString(trueString)});
    }

    bool ValueToString(T value, AAX_CString* valueString) const override
    {
        if (valueString == nullptr)
            return false;
        *valueString = label(mVariants.front(), value);
        return true;
    }

    // The longest variant that fits; the shortest, cut, when none does.
    bool ValueToString(T value, int32_t maxNumChars, AAX_CString* valueString) const override
    {
        if (valueString == nullptr)
            return false;
        const AAX_CString* best = nullptr;
        const AAX_CString* shortest = nullptr;
        for (const Variant& variant : mVariants)
        {
            const AAX_CString& text = label(variant, value);
            if (shortest == nullptr || text.Length() < shortest->Length())
                shortest = &text;
            if (maxNumChars >= 0 && text.Length() > static_cast<uint32_t>(maxNumChars))
                continue;
            if (best == nullptr || text.Length() > best->Length())
                best = &text;
        }
        *valueString = best != nullptr ? *best : *shortest;
        if (maxNumChars >= 0 && valueString->Length() > static_cast<uint32_t>(maxNumChars))
            valueString->StdString().resize(static_cast<size_t>(maxNumChars));
        return true;
    }

    bool StringToValue(const AAX_CString& valueString, T* value) const override
    {
        if (value == nullptr)
            return false;
        for (const Variant& variant : mVariants)
        {
            if (valueString == variant.falseString)
            {
                *value = static_cast<T>(false);
                return true;
            }
            if (valueString == variant.trueString)
            {
                *value = static_cast<T>(true);
                return true;
            }
        }
        return false;
    }

private:
    struct Variant
    {
        AAX_CString falseString;
        AAX_CString trueString;
    };

    static const AAX_CString& label(const Variant& variant, T value)
    {
        return value > static_cast<T>(0) ? variant.trueString : variant.falseString;
    }

    std::vector<Variant> mVariants;
};
