/*
 * Shows a numeric value as the label of its state and parses labels back. Labels are stored as
 * copies. Optional sets of shortened labels, aligned by index with the full ones, are used when
 * text must fit a length and are also accepted when parsing.
 */
#pragma once

// One label per whole-numbered state, starting at minState. A value without
// a label has no text; text is read back only when it equals a label.

#include "AAX_CString.h"
#include "AAX_IDisplayDelegate.h"

#include <cmath>
#include <cstdint>
#include <vector>

template <typename T> class AAX_CStateDisplayDelegate : public AAX_IDisplayDelegate<T>
{
public:
    // `strings` ends with a null entry.
    explicit AAX_CStateDisplayDelegate(const char* const* strings, T minState = 0) : mMinState(minState)
    {
        // Stops at the first null entry, and a null array gives no labels.
        for (int32_t i = 0; strings != nullptr && strings[i] != nullptr; ++i)
            mStrings.push_back(AAX_CString(strings[i]));
    }
    AAX_CStateDisplayDelegate(int32_t numStates, const char* const* strings, T minState = 0)
        : mMinState(minState)
    {
        // Reads exactly numStates entries, with no end marker looked for, so the array must hold
        // that many.
        for (int32_t i = 0; strings != nullptr && i < numStates; ++i)
            mStrings.push_back(AAX_CString(strings[i]));
    }
    explicit AAX_CStateDisplayDelegate(const std::vector<AAX_IString*>& strings, T minState = 0)
        : mMinState(minState)
    {
        // A null entry keeps its slot as an empty label, so the labels after it keep their states.
        for (const AAX_IString* text : strings)
            mStrings.push_back(text != nullptr ? AAX_CString(*text) : AAX_CString());
    }

    AAX_CStateDisplayDelegate* Clone() const override { return new AAX_CStateDisplayDelegate(*this); }

    // Shorter labels, one per state, used where the full ones do not fit.
    void AddShortenedStrings(const char* const* strings, int32_t length)
    {
        (void)length; // the labels' own lengths decide where they fit
        std::vector<AAX_CString> shortened;
        // Each set is cut to the number of full labels and stops at its first null entry, so a
        // short set covers only the first states.
        for (size_t i = 0; strings != nullptr && i < mStrings.size() && strings[i] != nullptr; ++i)
            shortened.push_back(AAX_CString(strings[i]));
        mShortened.push_back(std::move(shortened));
    }

    bool ValueToString(T value, AAX_CString* valueString) const override
    {
        const int64_t index = indexOf(value);
        if (valueString == nullptr || index < 0)
            return false;
        *valueString = mStrings[static_cast<size_t>(index)];
        return true;
    }

    bool ValueToString(T value, int32_t maxNumChars, AAX_CString* valueString) const override
    {
        if (!ValueToString(value, valueString))
            return false;
        // Returns early when the label already fits or no limit was asked for.
        if (maxNumChars < 0 || valueString->Length() <= static_cast<uint32_t>(maxNumChars))
            return true;
        const size_t index = static_cast<size_t>(indexOf(value));
        const AAX_CString* best = nullptr;
        for (const std::vector<AAX_CString>& variant : mShortened)
        {
            // Among the shortened sets, the longest label for this state that fits wins, and a set
            // lacking this state is passed over. If none fits, the full label is cut to
            // maxNumChars characters.
            if (index >= variant.size() || variant[index].Length() > static_cast<uint32_t>(maxNumChars))
                continue;
            if (best == nullptr || variant[index].Length() > best->Length())
                best = &variant[index];
        }
        if (best != nullptr)
            *valueString = *best;
        else
            valueString->StdString().resize(static_cast<size_t>(maxNumChars));
        return true;
    }

    bool StringToValue(const AAX_CString& valueString, T* value) const override
    {
        if (value == nullptr)
            return false;
        for (size_t i = 0; i < mStrings.size(); ++i)
        {
            // A match must be exact and case-sensitive. For each state, lowest first, the full
            // label and then each of its shortened labels are tried.
            bool matches = valueString == mStrings[i];
            for (const std::vector<AAX_CString>& variant : mShortened)
                matches = matches || (i < variant.size() && valueString == variant[i]);
            if (matches)
            {
                *value = static_cast<T>(static_cast<double>(mMinState) + static_cast<double>(i));
                return true;
            }
        }
        return false;
    }

private:
    // -1 when the value has no label.
    int64_t indexOf(T value) const
    {
        // The value is rounded to the nearest state. With minState 1 and three labels, 2.4 picks
        // the second label, while 3.6 gives offset 3 and has none. The negated test also rejects
        // NaN.
        const double offset = std::round(static_cast<double>(value) - static_cast<double>(mMinState));
        if (!(offset >= 0.0) || offset >= static_cast<double>(mStrings.size()))
            return -1;
        return static_cast<int64_t>(offset);
    }

    T mMinState;
    std::vector<AAX_CString> mStrings;
    std::vector<std::vector<AAX_CString>> mShortened;
};
