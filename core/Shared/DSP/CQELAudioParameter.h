// One effect parameter: a physical value in the parameter's own unit paired
// with a normalised control value in 0..1, the taper that maps one onto the
// other, and the text shown for a value.
#pragma once

#include <atomic>
#include <string>
#include <vector>

class CQELDSPAlgInterface;

// How control and physical values map onto each other and how a value is
// written as text. Kinds 9 and above convert linearly and carry no unit text.
enum eQELTaperType
{
    kTaperLinear = 0,    // linear; first unit entry
    kTaperInteger = 1,   // linear, physical rounded half away from zero; printed as a whole number
    kTaperTwoLabels = 2, // linear; first entry below the middle of the range, second above it
    kTaperList = 3,      // linear; trunc(physical + 0.5) indexes the label list
    kTaperLog = 4,       // logarithmic; first unit entry
    kTaperMinusInf = 5,  // linear; "-Inf" at the minimum
    kTaperQuadratic = 6, // quadratic; first unit entry
    kTaperOffAtMin = 7,  // linear; "Off" at the minimum
    kTaperOffAtMax = 8   // linear; "Off" at the maximum
};

// A plain value type. Every value change marks the owning algorithm's
// parameters as changed when there is an owner.
//
// The fields are public: the framework's plug-in object, host bindings and
// editors read them directly. Write values only through the setters, which
// keep controlValue and physValue in step. The two current values are
// atomics: the host's main thread sets them while the audio thread reads
// them (the owner's paramsChanged flag says when to look).
class CQELAudioParameter
{
public:
    CQELAudioParameter(CQELDSPAlgInterface* owner, std::string name, std::vector<std::string> physUnits,
                       double minValue, double maxValue, double stepValue, double defaultValue, int taperType,
                       bool notAutomatable, int auxValue, bool auxFlag);
    CQELAudioParameter(CQELDSPAlgInterface* owner, std::string name, const std::string& physUnit,
                       double minValue, double maxValue, double stepValue, double defaultValue, int taperType,
                       bool notAutomatable, int auxValue, bool auxFlag);
    // Copies every field of other except its owner; a list parameter's
    // physical value is rounded to its choice on the way.
    CQELAudioParameter(CQELDSPAlgInterface* owner, const CQELAudioParameter* other);
    // As above, with the name prefixed.
    CQELAudioParameter(CQELDSPAlgInterface* owner, const std::string& namePrefix,
                       const CQELAudioParameter* other);
    CQELAudioParameter(const CQELAudioParameter& other);
    CQELAudioParameter& operator=(const CQELAudioParameter& other);

    // The assignment form of the copy under a new owner.
    void GetAllStuffFromOther(CQELDSPAlgInterface* newOwner, const CQELAudioParameter* other);

    // physValue; for a list parameter the choice index trunc(physValue + 0.5).
    double GetPhysicalValue() const;
    // Clamped to [minValue, maxValue]. A NaN is refused and changes nothing.
    void SetPhysicalValue(double value);
    // Clamped to [0, 1]. A NaN is refused and changes nothing.
    void SetControlValue(double control);
    void SetDefaultValue(double value);

    double FromPhysToControl(double phys) const;
    double FromControlToPhys(double control) const;
    static double _FromPhysToControl(double phys, int taperType, double minValue, double maxValue);
    static double _FromControlToPhys(double control, int taperType, double minValue, double maxValue);

    void _BouncePhys(double& value) const;
    static void _BounceControl(double& value);

    void SetParameterPhysUnits(const std::vector<std::string>* units);
    void SetParameterPhysUnits(const std::string& unit);

    // Number of steps across the range, (max - min) / step truncated; 0 when
    // the step is 0 or does not fit the range.
    int GetStepCount() const;

    // The text of a value; a negative value or NaN stands for the current
    // physical value. Without withUnit a list parameter gives its label and
    // any other kind its number.
    std::string GetParameterString(bool withName, bool withUnit, double value) const;

    CQELDSPAlgInterface* owner = nullptr;
    std::atomic<double> controlValue{0.0};
    double defaultPhysValue = 0.0;
    double defaultControlValue = 0.0;
    std::atomic<double> physValue{0.0};
    double minValue = 0.0;
    double maxValue = 0.0;
    double stepValue = 0.0;
    std::vector<std::string> physUnits;
    std::string name;
    int taperType = kTaperLinear;
    bool notAutomatable = false;
    int auxValue = 0;
    bool auxFlag = false;

private:
    void MarkOwnerChanged() const;
};
