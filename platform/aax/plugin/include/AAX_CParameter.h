/*
 * Holds one parameter's real value and default, and converts between real, normalised, step and
 * text forms through an owned taper delegate and display delegate. Setters constrain through the
 * taper first. With an automation delegate attached they leave mValue alone and post a touch, a
 * set request and a release. mValue then changes only in UpdateNormalizedValue, which echoes the
 * new value back. Typed accessors succeed only when the requested type is exactly T. Name variants
 * are rebuilt on every name change, and ShortenedName picks from them.
 */
#pragma once

// A parameter whose real value has type T (bool, int32_t, float or double),
// with its taper and display delegates. Changes go through the host: with an
// automation delegate attached, SetValue and SetNormalizedValue post a set
// request and the value changes only when the host answers through
// UpdateNormalizedValue.

#include "AAX_Assert.h"
#include "AAX_CString.h"
#include "AAX_IAutomationDelegate.h"
#include "AAX_IDisplayDelegate.h"
#include "AAX_IParameter.h"
#include "AAX_ITaperDelegate.h"
#include "standin/AAXTaperMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

template <typename T> class AAX_CParameter : public AAX_IParameter
{
    // The value type is limited at compile time, so each typed accessor below matches exactly one
    // of these four.
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                      std::is_same_v<T, double>,
                  "parameter values are bool, int32_t, float or double");

public:
    // These are step counts: two for a discrete control and 128 for a continuous one. A new
    // parameter starts with the continuous count whatever its T.
    enum Defaults
    {
        eParameterDefaultNumStepsDiscrete = 2,
        eParameterDefaultNumStepsContinuous = 128
    };

    // The delegates are copied; the identifier is cut to 31 characters.
    AAX_CParameter(AAX_CParamID identifier, const AAX_IString& name, T defaultValue,
                   const AAX_ITaperDelegate<T>& taperDelegate, const AAX_IDisplayDelegate<T>& displayDelegate,
                   bool automatable = false)
        : mName(name), mAutomatable(automatable), mDefaultValue(defaultValue), mValue(defaultValue),
          mTaper(taperDelegate.Clone()), mDisplay(displayDelegate.Clone())
    {
        // A null identifier becomes empty. The copy stops one short of the buffer, and the
        // zero-initialised array supplies the terminator.
        const char* const given = identifier != nullptr ? identifier : "";
        std::memcpy(mIdentifier, given, std::min(std::strlen(given), sizeof mIdentifier - 1));
        RebuildNameVariants();
        // This runs through SetValue, which constrains the default via the taper. No automation
        // delegate exists yet, so the result lands in mValue directly, while mDefaultValue itself
        // stays as given.
        SetToDefaultValue();
    }
    AAX_CParameter(const AAX_IString& identifier, const AAX_IString& name, T defaultValue,
                   const AAX_ITaperDelegate<T>& taperDelegate, const AAX_IDisplayDelegate<T>& displayDelegate,
                   bool automatable = false)
        : AAX_CParameter(identifier.Get(), name, defaultValue, taperDelegate, displayDelegate, automatable)
    {
    }
    // The parameter cannot be copied because it owns its delegates through unique_ptr.
    AAX_CParameter(const AAX_CParameter&) = delete;
    AAX_CParameter& operator=(const AAX_CParameter&) = delete;
    // Forgets the automation delegate without unregistering: the manager
    // unregisters parameters it removes while the host is there.
    ~AAX_CParameter() override = default;

    // The real value.
    void SetValue(T newValue)
    {
        // The value is constrained first, so both the posted normalised value and the stored real
        // value lie within the taper's range.
        const T constrained = mTaper->ConstrainRealValue(newValue);
        if (mAutomationDelegate != nullptr)
            RequestNormalizedValue(mTaper->RealToNormalized(constrained));
        else
            mValue = constrained;
    }
    T GetValue() const { return mValue; }
    // Unlike SetValue, this never goes through the automation delegate, and it does not move the
    // current value.
    void SetDefaultValue(T newDefaultValue) { mDefaultValue = mTaper->ConstrainRealValue(newDefaultValue); }
    T GetDefaultValue() const { return mDefaultValue; }
    const AAX_ITaperDelegate<T>* TaperDelegate() const { return mTaper.get(); }
    const AAX_IDisplayDelegate<T>* DisplayDelegate() const { return mDisplay.get(); }

    // AAX_IParameter
    AAX_CParamID Identifier() const override { return mIdentifier; }
    // Rebuilding keeps mNameVariants in step with the new name, so ShortenedName sees its
    // '\n'-separated forms.
    void SetName(const AAX_CString& name) override
    {
        mName = name;
        RebuildNameVariants();
    }
    const AAX_CString& Name() const override { return mName; }
    // Shortened names accumulate, and duplicates are kept.
    void AddShortenedName(const AAX_CString& name) override
    {
        mShortenedNames.push_back(name);
        RebuildNameVariants();
    }
    // Picks the longest variant no longer than iNumCharacters, with ties going to the earliest. If
    // none fits, or the limit is negative, it falls back to the shortest variant. For example,
    // with variants "Gain" and "Gn", a limit of 3 gives "Gn", and so does a limit of 1.
    const AAX_CString& ShortenedName(int32_t iNumCharacters) const override
    {
        const AAX_CString* best = nullptr;
        const AAX_CString* shortest = nullptr;
        for (const AAX_CString& variant : mNameVariants)
        {
            if (shortest == nullptr || variant.Length() < shortest->Length())
                shortest = &variant;
            if (iNumCharacters >= 0 && variant.Length() <= static_cast<uint32_t>(iNumCharacters) &&
                (best == nullptr || variant.Length() > best->Length()))
                best = &variant;
        }
        if (best != nullptr)
            return *best;
        // mName is returned only when the name has no non-empty line and no shortened names were
        // added.
        return shortest != nullptr ? *shortest : mName;
    }
    void ClearShortenedNames() override
    {
        mShortenedNames.clear();
        RebuildNameVariants();
    }

    bool Automatable() const override { return mAutomatable; }
    // Setting the same delegate again does nothing, so it is not registered twice. Switching
    // unregisters from the old delegate before registering with the new one, and null just
    // detaches.
    void SetAutomationDelegate(AAX_IAutomationDelegate* iAutomationDelegate) override
    {
        if (iAutomationDelegate == mAutomationDelegate)
            return;
        if (mAutomationDelegate != nullptr)
            mAutomationDelegate->UnregisterParameter(mIdentifier);
        mAutomationDelegate = iAutomationDelegate;
        if (mAutomationDelegate != nullptr)
            mAutomationDelegate->RegisterParameter(mIdentifier);
    }
    // Touch and Release do nothing without an automation delegate.
    void Touch() override
    {
        if (mAutomationDelegate != nullptr)
            mAutomationDelegate->PostTouchRequest(mIdentifier);
    }
    void Release() override
    {
        if (mAutomationDelegate != nullptr)
            mAutomationDelegate->PostReleaseRequest(mIdentifier);
    }

    // With a host, the input is clamped to the normalised range before it is posted. Without one,
    // out-of-range input is left to the taper's NormalizedToReal.
    void SetNormalizedValue(double newNormalizedValue) override
    {
        if (mAutomationDelegate != nullptr)
            RequestNormalizedValue(AAX_TaperMath::ClampNormalized(newNormalizedValue));
        else
            mValue = mTaper->NormalizedToReal(newNormalizedValue);
    }
    // This is derived from mValue on each call, so it always reflects the current taper.
    double GetNormalizedValue() const override { return mTaper->RealToNormalized(mValue); }
    // The default is stored as the real value the taper gives for this position, and the current
    // value is unchanged.
    void SetNormalizedDefaultValue(double normalizedDefault) override
    {
        mDefaultValue = mTaper->NormalizedToReal(normalizedDefault);
    }
    double GetNormalizedDefaultValue() const override { return mTaper->RealToNormalized(mDefaultValue); }
    // With an automation delegate attached, this posts a request rather than resetting mValue.
    void SetToDefaultValue() override { SetValue(mDefaultValue); }

    // Any count is accepted. Fewer than two makes every position map to step 0, and every step map
    // to position 0.0.
    void SetNumberOfSteps(uint32_t numSteps) override { mNumSteps = numSteps; }
    uint32_t GetNumberOfSteps() const override { return mNumSteps; }
    uint32_t GetStepValue() const override { return GetStepValueFromNormalizedValue(GetNormalizedValue()); }
    // Steps are spread evenly over 0..1. With 5 steps, step 2 is 2/4 = 0.5, and steps past the
    // last are clamped to 1.0.
    double GetNormalizedValueFromStep(uint32_t iStep) const override
    {
        if (mNumSteps < 2)
            return 0.0;
        return std::min(1.0, static_cast<double>(iStep) / static_cast<double>(mNumSteps - 1));
    }
    uint32_t GetStepValueFromNormalizedValue(double normalizedValue) const override
    {
        if (mNumSteps < 2)
            return 0;
        // lround takes halves away from zero. With 5 steps, 0.625 * 4 = 2.5 becomes step 3.
        return static_cast<uint32_t>(std::lround(AAX_TaperMath::ClampNormalized(normalizedValue) *
                                                 static_cast<double>(mNumSteps - 1)));
    }
    // This goes through SetNormalizedValue, so a host-attached parameter only requests the step.
    void SetStepValue(uint32_t iStep) override { SetNormalizedValue(GetNormalizedValueFromStep(iStep)); }

    // The text comes from the stored real value, not from a request still pending with the host.
    bool GetValueString(AAX_CString* valueString) const override
    {
        return mDisplay->ValueToString(mValue, valueString);
    }
    bool GetValueString(int32_t iMaxNumChars, AAX_CString* valueString) const override
    {
        return mDisplay->ValueToString(mValue, iMaxNumChars, valueString);
    }

    // Each typed conversion succeeds only when its argument type is T exactly. For example,
    // GetNormalizedValueFromInt32 on a float parameter returns false without touching the output.
    bool GetNormalizedValueFromBool(bool value, double* normalizedValue) const override
    {
        return NormalizedFrom(value, normalizedValue);
    }
    bool GetNormalizedValueFromInt32(int32_t value, double* normalizedValue) const override
    {
        return NormalizedFrom(value, normalizedValue);
    }
    bool GetNormalizedValueFromFloat(float value, double* normalizedValue) const override
    {
        return NormalizedFrom(value, normalizedValue);
    }
    bool GetNormalizedValueFromDouble(double value, double* normalizedValue) const override
    {
        return NormalizedFrom(value, normalizedValue);
    }
    // Parsed text is constrained by the taper before it is normalised, just like a typed value.
    bool GetNormalizedValueFromString(const AAX_CString& valueString, double* normalizedValue) const override
    {
        T value{};
        if (normalizedValue == nullptr || !mDisplay->StringToValue(valueString, &value))
            return false;
        *normalizedValue = mTaper->RealToNormalized(mTaper->ConstrainRealValue(value));
        return true;
    }
    bool GetBoolFromNormalizedValue(double normalizedValue, bool* value) const override
    {
        return RealFrom(normalizedValue, value);
    }
    bool GetInt32FromNormalizedValue(double normalizedValue, int32_t* value) const override
    {
        return RealFrom(normalizedValue, value);
    }
    bool GetFloatFromNormalizedValue(double normalizedValue, float* value) const override
    {
        return RealFrom(normalizedValue, value);
    }
    bool GetDoubleFromNormalizedValue(double normalizedValue, double* value) const override
    {
        return RealFrom(normalizedValue, value);
    }
    // Formats the value that the position would give, without changing the parameter.
    bool GetStringFromNormalizedValue(double normalizedValue, AAX_CString& valueString) const override
    {
        return mDisplay->ValueToString(mTaper->NormalizedToReal(normalizedValue), &valueString);
    }
    bool GetStringFromNormalizedValue(double normalizedValue, int32_t iMaxNumChars,
                                      AAX_CString& valueString) const override
    {
        return mDisplay->ValueToString(mTaper->NormalizedToReal(normalizedValue), iMaxNumChars, &valueString);
    }
    // Text the display delegate cannot parse leaves the value unchanged. Parsed values go through
    // SetValue, so they are constrained and, with a host, only requested.
    bool SetValueFromString(const AAX_CString& newValueString) override
    {
        T value{};
        if (!mDisplay->StringToValue(newValueString, &value))
            return false;
        SetValue(value);
        return true;
    }

    bool GetValueAsBool(bool* value) const override { return ValueAs(value); }
    bool GetValueAsInt32(int32_t* value) const override { return ValueAs(value); }
    bool GetValueAsFloat(float* value) const override { return ValueAs(value); }
    bool GetValueAsDouble(double* value) const override { return ValueAs(value); }
    // The AAX_IString getter and setter always fail. Text goes through GetValueString and
    // SetValueFromString instead.
    bool GetValueAsString(AAX_IString*) const override { return false; }
    bool SetValueWithBool(bool value) override { return SetWith(value); }
    bool SetValueWithInt32(int32_t value) override { return SetWith(value); }
    bool SetValueWithFloat(float value) override { return SetWith(value); }
    bool SetValueWithDouble(double value) override { return SetWith(value); }
    bool SetValueWithString(const AAX_IString&) override { return false; }

    // Changing the type does not change the number of steps.
    void SetType(AAX_EParameterType iControlType) override { mType = iControlType; }
    AAX_EParameterType GetType() const override { return mType; }
    void SetOrientation(AAX_EParameterOrientation iOrientation) override { mOrientation = iOrientation; }
    AAX_EParameterOrientation GetOrientation() const override { return mOrientation; }

    // A taper for another value type is silently ignored. The normalised position is sampled
    // before the swap. With inPreserveValue the real value is kept and constrained by the new
    // taper; otherwise the old position carries over. With linear tapers, 5 on 0..10 moved to
    // 0..20 stays 5 when preserved, or becomes 10 from position 0.5. mValue is written directly,
    // bypassing the host.
    void SetTaperDelegate(AAX_ITaperDelegateBase& inTaperDelegate, bool inPreserveValue = true) override
    {
        const auto* taper = dynamic_cast<const AAX_ITaperDelegate<T>*>(&inTaperDelegate);
        if (taper == nullptr)
            return;
        const double normalized = GetNormalizedValue();
        mTaper.reset(taper->Clone());
        mValue = inPreserveValue ? mTaper->ConstrainRealValue(mValue) : mTaper->NormalizedToReal(normalized);
        mDefaultValue = mTaper->ConstrainRealValue(mDefaultValue);
    }
    // A display delegate for another value type is ignored.
    void SetDisplayDelegate(AAX_IDisplayDelegateBase& inDisplayDelegate) override
    {
        if (const auto* display = dynamic_cast<const AAX_IDisplayDelegate<T>*>(&inDisplayDelegate))
            mDisplay.reset(display->Clone());
    }

    // Converts the host's position through the taper and stores it directly, bypassing the request
    // path. An unchanged value is dropped, except on the very first update, which is always taken.
    // Each accepted value is posted back to the delegate as the current value.
    void UpdateNormalizedValue(double newNormalizedValue) override
    {
        const T newValue = mTaper->NormalizedToReal(newNormalizedValue);
        if (newValue == mValue && !mNeedsFirstNotice)
            return;
        mValue = newValue;
        mNeedsFirstNotice = false;
        if (mAutomationDelegate != nullptr)
            mAutomationDelegate->PostCurrentValue(mIdentifier, GetNormalizedValue());
    }

private:
    // Called only while an automation delegate is attached. Each set request is bracketed by a
    // touch and a release.
    void RequestNormalizedValue(double normalized)
    {
        Touch();
        mAutomationDelegate->PostSetValueRequest(mIdentifier, normalized);
        Release();
    }

    // if constexpr discards the branch for other types, so for them the final false is the only
    // code generated. The same holds for the three helpers below.
    template <typename V> bool NormalizedFrom(V value, double* normalizedValue) const
    {
        if constexpr (std::is_same_v<V, T>)
        {
            if (normalizedValue == nullptr)
                return false;
            *normalizedValue = mTaper->RealToNormalized(mTaper->ConstrainRealValue(value));
            return true;
        }
        return false;
    }
    // No constraint is applied beyond the taper's own NormalizedToReal.
    template <typename V> bool RealFrom(double normalizedValue, V* value) const
    {
        if constexpr (std::is_same_v<V, T>)
        {
            if (value == nullptr)
                return false;
            *value = mTaper->NormalizedToReal(normalizedValue);
            return true;
        }
        return false;
    }
    // Reads mValue as stored, not any value still pending with the host.
    template <typename V> bool ValueAs(V* value) const
    {
        if constexpr (std::is_same_v<V, T>)
        {
            if (value == nullptr)
                return false;
            *value = mValue;
            return true;
        }
        return false;
    }
    // Succeeds whenever the type matches, even when the value was only requested from the host.
    template <typename V> bool SetWith(V value)
    {
        if constexpr (std::is_same_v<V, T>)
        {
            SetValue(value);
            return true;
        }
        return false;
    }

    // The name's '\n'-separated variants and the abbreviations.
    void RebuildNameVariants()
    {
        mNameVariants.clear();
        const std::string& full = mName.StdString();
        size_t start = 0;
        // The loop runs until start passes the end, so the last segment is handled. Empty
        // segments, from "\n\n" or a leading or trailing '\n', are skipped. For example,
        // "Frequency\nFreq\nF" gives three variants.
        while (start <= full.size())
        {
            const size_t end = std::min(full.find('\n', start), full.size());
            if (end > start)
                mNameVariants.push_back(AAX_CString(full.substr(start, end - start)));
            start = end + 1;
        }
        // Added shortened names come after the name's own lines, so on equal length ShortenedName
        // prefers a line of the name.
        for (const AAX_CString& name : mShortenedNames)
            mNameVariants.push_back(name);
    }

    // This buffer is fixed-size and zero-filled, so Identifier() can return it as a C string for
    // as long as the object lives.
    char mIdentifier[kAAX_ParameterIdentifierMaxSize] = {};
    AAX_CString mName;
    std::vector<AAX_CString> mShortenedNames;
    std::vector<AAX_CString> mNameVariants;
    bool mAutomatable;
    AAX_EParameterType mType = AAX_eParameterType_Continuous;
    AAX_EParameterOrientation mOrientation = AAX_eParameterOrientation_Default;
    uint32_t mNumSteps = eParameterDefaultNumStepsContinuous;
    T mDefaultValue;
    T mValue;
    std::unique_ptr<AAX_ITaperDelegate<T>> mTaper;
    std::unique_ptr<AAX_IDisplayDelegate<T>> mDisplay;
    // The delegate is not owned; the parameter only registers and unregisters with it.
    AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
    bool mNeedsFirstNotice = true; // the host's first value is always acknowledged
};
