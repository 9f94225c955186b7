/*
 * Implements the parameter value type. The setters clamp their input, convert it to the other
 * domain through the static taper functions, store both atomics and then flag the owning
 * algorithm. The copy operations carry every field; the owner-taking constructors swap in a new
 * owner and round a list parameter's value. GetParameterString formats a value according to its
 * taper kind, taking the unit text from physUnits.
 */
#include "CQELAudioParameter.h"

#include "CQELDSPAlgInterface.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <utility>

namespace
{

// trunc(v + 0.5) for positive values, trunc(v - 0.5) otherwise; kept in double
// so that values beyond the integer range stay defined. Adding 0.0 turns a
// negative zero into zero, so that -0.4 prints as "0".
double RoundHalfAwayFromZero(double value)
{
    // Examples: 2.5 gives trunc(3.0) = 3, -2.5 gives trunc(-3.0) = -3, -0.4 gives trunc(-0.9) =
    // -0, plus 0.0 = 0.
    return std::trunc(value > 0.0 ? value + 0.5 : value - 0.5) + 0.0;
}

// The number part of a value text is at most 15 characters long.
std::string FormatNumber(const char* format, double value)
{
    // Fifteen characters and the terminator; snprintf cuts longer output to fit rather than
    // writing past the buffer.
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

const std::string& EntryOrEmpty(const std::vector<std::string>& entries, std::size_t index)
{
    static const std::string empty;
    // A static empty string lets the caller hold a valid reference when the index is out of range,
    // such as a two-label parameter that has only one unit.
    return index < entries.size() ? entries[index] : empty;
}

} // namespace

CQELAudioParameter::CQELAudioParameter(CQELDSPAlgInterface* owner, std::string name,
                                       std::vector<std::string> physUnits, double minValue, double maxValue,
                                       double stepValue, double defaultValue, int taperType,
                                       bool notAutomatable, int auxValue, bool auxFlag)
    : owner(owner), defaultPhysValue(defaultValue), physValue(defaultValue), minValue(minValue),
      maxValue(maxValue), stepValue(stepValue), physUnits(std::move(physUnits)), name(std::move(name)),
      taperType(taperType), notAutomatable(notAutomatable), auxValue(auxValue), auxFlag(auxFlag)
{
    // The default control value is derived here because the conversion needs minValue, maxValue
    // and taperType, which the initialiser list has already set.
    defaultControlValue = FromPhysToControl(defaultValue);
    controlValue = defaultControlValue;
}

CQELAudioParameter::CQELAudioParameter(CQELDSPAlgInterface* owner, std::string name,
                                       const std::string& physUnit, double minValue, double maxValue,
                                       double stepValue, double defaultValue, int taperType,
                                       bool notAutomatable, int auxValue, bool auxFlag)
    : CQELAudioParameter(owner, std::move(name), std::vector<std::string>{physUnit}, minValue, maxValue,
                         stepValue, defaultValue, taperType, notAutomatable, auxValue, auxFlag)
{
}

// std::atomic cannot be copied, so both current values are read with load() and stored.
CQELAudioParameter::CQELAudioParameter(const CQELAudioParameter& other)
    : owner(other.owner), controlValue(other.controlValue.load()), defaultPhysValue(other.defaultPhysValue),
      defaultControlValue(other.defaultControlValue), physValue(other.physValue.load()),
      minValue(other.minValue), maxValue(other.maxValue), stepValue(other.stepValue),
      physUnits(other.physUnits), name(other.name), taperType(other.taperType),
      notAutomatable(other.notAutomatable), auxValue(other.auxValue), auxFlag(other.auxFlag)
{
}

CQELAudioParameter& CQELAudioParameter::operator=(const CQELAudioParameter& other)
{
    owner = other.owner;
    // The same explicit loads as in the copy constructor, for the same reason.
    controlValue = other.controlValue.load();
    defaultPhysValue = other.defaultPhysValue;
    defaultControlValue = other.defaultControlValue;
    physValue = other.physValue.load();
    minValue = other.minValue;
    maxValue = other.maxValue;
    stepValue = other.stepValue;
    physUnits = other.physUnits;
    name = other.name;
    taperType = other.taperType;
    notAutomatable = other.notAutomatable;
    auxValue = other.auxValue;
    auxFlag = other.auxFlag;
    return *this;
}

CQELAudioParameter::CQELAudioParameter(CQELDSPAlgInterface* newOwner, const CQELAudioParameter* other)
    : CQELAudioParameter(*other)
{
    owner = newOwner;
    // Example: a list parameter copied with physValue 1.6 holds 2.
    if (taperType == kTaperList)
        physValue = std::trunc(physValue + 0.5);
}

CQELAudioParameter::CQELAudioParameter(CQELDSPAlgInterface* newOwner, const std::string& namePrefix,
                                       const CQELAudioParameter* other)
    : CQELAudioParameter(newOwner, other)
{
    // The prefix is added after the full copy, so the result is namePrefix followed by the other
    // parameter's name.
    name = namePrefix + name;
}

// Builds a temporary through the new-owner constructor and copy-assigns it, so the owner swap and
// list rounding match that constructor.
void CQELAudioParameter::GetAllStuffFromOther(CQELDSPAlgInterface* newOwner, const CQELAudioParameter* other)
{
    *this = CQELAudioParameter(newOwner, other);
}

double CQELAudioParameter::GetPhysicalValue() const
{
    const double value = physValue;
    // physValue itself stays unrounded; only the reading is rounded, so 1.4 reports choice 1.
    return taperType == kTaperList ? std::trunc(value + 0.5) : value;
}

void CQELAudioParameter::SetPhysicalValue(double value)
{
    if (std::isnan(value))
        return;
    // Clamping comes first, so the stored physical value lies in range and the control value is
    // computed from the clamped number.
    _BouncePhys(value);
    physValue = value;
    controlValue = FromPhysToControl(value);
    // The owner is flagged only after both values are stored.
    MarkOwnerChanged();
}

void CQELAudioParameter::SetControlValue(double control)
{
    if (std::isnan(control))
        return;
    _BounceControl(control);
    const double phys = FromControlToPhys(control);
    // A control value so small that the conversion lands exactly on the minimum is stored as 0, so
    // it matches the "-Inf" point.
    if (taperType == kTaperMinusInf && phys == minValue)
        control = 0.0;
    controlValue = control;
    physValue = phys;
    MarkOwnerChanged();
}

// Changes neither the current values nor the owner's flag.
void CQELAudioParameter::SetDefaultValue(double value)
{
    defaultPhysValue = value;
    defaultControlValue = FromPhysToControl(value);
}

double CQELAudioParameter::FromPhysToControl(double phys) const
{
    return _FromPhysToControl(phys, taperType, minValue, maxValue);
}

double CQELAudioParameter::FromControlToPhys(double control) const
{
    return _FromControlToPhys(control, taperType, minValue, maxValue);
}

double CQELAudioParameter::_FromPhysToControl(double phys, int taperType, double minValue, double maxValue)
{
    const double range = maxValue - minValue;
    // Example: range 0..100 with phys 25 gives ratio 0.25 and control 0.5; phys 400 gives ratio 4
    // and control 2.
    if (taperType == kTaperQuadratic)
    {
        // Unclamped above the range, as callers expect; below the minimum or on
        // an empty range the square root would be NaN, so that gives 0.
        const double ratio = range != 0.0 ? (phys - minValue) / range : 0.0;
        return ratio > 0.0 ? std::sqrt(ratio) : 0.0;
    }
    if (taperType == kTaperLog)
    {
        // Example: range 20..20000 with phys 632.46 (the geometric middle) gives control 0.5.
        double control = (std::log(phys) - std::log(minValue)) / (std::log(maxValue) - std::log(minValue));
        if (control > 1.0)
            control = 1.0;
        if (control < 0.0)
            control = 0.0;
        // A NaN here means a range or value the logarithm cannot take.
        return std::isnan(control) ? 0.0 : control;
    }
    // Every remaining kind, 9 and above included, converts linearly; an empty range gives 0
    // instead of dividing by zero.
    if (range == 0.0)
        return 0.0;
    if (phys < minValue)
        phys = minValue;
    if (phys > maxValue)
        phys = maxValue;
    // Example: range 0..10 with phys 3.6 rounds to 4 and gives control 0.4.
    if (taperType == kTaperInteger)
        phys = RoundHalfAwayFromZero(phys);
    return (phys - minValue) / range;
}

double CQELAudioParameter::_FromControlToPhys(double control, int taperType, double minValue, double maxValue)
{
    if (taperType == kTaperQuadratic)
        return (maxValue - minValue) * control * control + minValue;
    if (taperType == kTaperLog)
    {
        // The top of the range is returned exactly, where exp of a log might miss it by rounding.
        if (control == 1.0)
            return maxValue;
        const double logMin = std::log(minValue);
        return std::exp((std::log(maxValue) - logMin) * control + logMin);
    }
    // Example: an integer parameter over 0..10 at control 0.35 gives 3.5, which rounds to 4.
    const double phys = (maxValue - minValue) * control + minValue;
    return taperType == kTaperInteger ? RoundHalfAwayFromZero(phys) : phys;
}

void CQELAudioParameter::_BouncePhys(double& value) const
{
    if (value < minValue)
        value = minValue;
    if (value > maxValue)
        value = maxValue;
}

void CQELAudioParameter::_BounceControl(double& value)
{
    if (value < 0.0)
        value = 0.0;
    if (value > 1.0)
        value = 1.0;
}

void CQELAudioParameter::SetParameterPhysUnits(const std::vector<std::string>* units)
{
    if (units)
        physUnits = *units;
}

void CQELAudioParameter::SetParameterPhysUnits(const std::string& unit)
{
    physUnits = {unit};
}

int CQELAudioParameter::GetStepCount() const
{
    // The negated test also returns 0 for a NaN step, besides zero and negative steps.
    if (!(stepValue > 0.0))
        return 0;
    const double steps = std::trunc((maxValue - minValue) / stepValue);
    // Example: range 0..10 with step 0.3 gives trunc(33.3) = 33. A reversed range or more than
    // INT_MAX steps gives 0.
    return steps >= 0.0 && steps <= INT_MAX ? static_cast<int>(steps) : 0;
}

std::string CQELAudioParameter::GetParameterString(bool withName, bool withUnit, double value) const
{
    // The negated test catches NaN as well as negative values.
    if (!(value >= 0.0))
        value = physValue;

    // Integer parameters print their rounded value with no decimals; every other kind prints one
    // decimal, so 3.14 becomes "3.1".
    std::string number = taperType == kTaperInteger ? FormatNumber("%.0f", RoundHalfAwayFromZero(value))
                                                    : FormatNumber("%.1f", value);
    std::string unit;
    switch (taperType)
    {
    case kTaperLinear:
    case kTaperInteger:
    case kTaperLog:
    case kTaperQuadratic:
        unit = EntryOrEmpty(physUnits, 0);
        break;
    case kTaperTwoLabels:
    {
        // At exactly the middle the unit stays empty: range 0..10 at value 5 shows no label.
        const double middle = (minValue + maxValue) * 0.5;
        if (value < middle)
            unit = EntryOrEmpty(physUnits, 0);
        else if (value > middle)
            unit = EntryOrEmpty(physUnits, 1);
        break;
    }
    case kTaperList:
    {
        // Compared in double: a huge value must not be converted to an integer.
        const double index = std::trunc(value + 0.5);
        if (index < static_cast<double>(physUnits.size()))
            unit = EntryOrEmpty(physUnits, index > 0.0 ? static_cast<std::size_t>(index) : 0);
        break;
    }
    case kTaperMinusInf:
    case kTaperOffAtMin:
        // At or below the minimum the number itself becomes "-Inf" or "Off" and the unit stays
        // empty.
        if (value > minValue)
            unit = EntryOrEmpty(physUnits, 0);
        else
            number = taperType == kTaperMinusInf ? "-Inf" : "Off";
        break;
    case kTaperOffAtMax:
        if (value < maxValue)
            unit = EntryOrEmpty(physUnits, 0);
        else
            number = "Off";
        break;
    default:
        break;
    }

    if (withUnit)
        return (withName ? name + ": " : std::string()) + number + " " + unit;
    return taperType == kTaperList ? unit : number;
}

// Parameters also live without any algorithm (the Audio Unit view bundle
// holds the parameter classes but no algorithm base), so this must not ask
// for the algorithm's type information, as the sanitizer's type check of the
// member access would.
__attribute__((no_sanitize("vptr"))) void CQELAudioParameter::MarkOwnerChanged() const
{
    // A parameter without an owner changes only itself.
    if (owner)
        owner->paramsChanged = true;
}
