/*
 * Tests CQELAudioParameter, starting with its static conversions between a physical value and a
 * 0..1 control value for each taper kind. It also covers round trips across both scales, text
 * formatting, clamping and NaN refusal in the setters, construction, copying under a new owner,
 * and step counting. Parameterised suites carry a label that gives both the generated test name
 * and the PrintTo output. A fixture with a minimal CQELDSPAlgInterface subclass shows that each
 * setter sets paramsChanged on the owner the parameter was built with.
 */
#include "CQELAudioParameter.h"
#include "CQELDSPAlgInterface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace
{

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The constructor arguments after the range are step, default value, taper, notAutomatable,
// auxValue and auxFlag. Here the step is 1 and the default is the minimum.
CQELAudioParameter MakeParameter(int taper, double minValue, double maxValue,
                                 std::vector<std::string> units = {}, std::string name = "Level",
                                 CQELDSPAlgInterface* owner = nullptr)
{
    return CQELAudioParameter(owner, std::move(name), std::move(units), minValue, maxValue, 1.0, minValue,
                              taper, false, 0, true);
}

const std::vector<std::string> kInstrumentLabels = {"Guitar", "Bass"};

struct ConversionCase
{
    const char* label;
    int taper;
    double minValue;
    double maxValue;
    double input;
    double expected;
};

// gtest prints only the label of a failing case instead of a dump of the struct's bytes.
void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << c.label;
}

class PhysToControl : public testing::TestWithParam<ConversionCase>
{
};

TEST_P(PhysToControl, MapsOntoTheControlScale)
{
    const ConversionCase& c = GetParam();
    // Integer tapers round the input half away from zero before mapping to (x - min) / (max -
    // min). For example, 2.5 becomes 3, giving (3 + 10) / 20 = 0.65, and -2.5 gives 7 / 20 = 0.35.
    // A list value 3 of 0..5 maps to 0.6.
    EXPECT_NEAR(CQELAudioParameter::_FromPhysToControl(c.input, c.taper, c.minValue, c.maxValue), c.expected,
                1e-12);
}

// Linear results are clamped to 0..1, and an empty range gives 0 instead of a division by zero.
// Log maps the geometric mean of the range to 0.5 and anything at or below the minimum, negatives
// included, to 0. Quadratic is the square root of the linear fraction: 25 of 0..100 gives 0.5, and
// 400 gives 2.0 unclamped. Below the minimum it gives 0 rather than NaN. A kind number past the
// defined ones maps linearly.
INSTANTIATE_TEST_SUITE_P(
    Tapers, PhysToControl,
    testing::Values(ConversionCase{"linear", kTaperLinear, 0, 10, 2.5, 0.25},
                    ConversionCase{"linearClampsBelow", kTaperLinear, 0, 10, -5, 0.0},
                    ConversionCase{"linearClampsAbove", kTaperLinear, 0, 10, 15, 1.0},
                    ConversionCase{"emptyRange", kTaperLinear, 3, 3, 7, 0.0},
                    ConversionCase{"integerRoundsUpAwayFromZero", kTaperInteger, -10, 10, 2.5, 0.65},
                    ConversionCase{"integerRoundsDownAwayFromZero", kTaperInteger, -10, 10, -2.5, 0.35},
                    ConversionCase{"list", kTaperList, 0, 5, 3, 0.6},
                    ConversionCase{"logMiddle", kTaperLog, 20, 20000, std::sqrt(20.0 * 20000.0), 0.5},
                    ConversionCase{"logBelowIsZero", kTaperLog, 20, 20000, 10, 0.0},
                    ConversionCase{"logAboveIsOne", kTaperLog, 20, 20000, 40000, 1.0},
                    ConversionCase{"logOfNegativeIsZero", kTaperLog, 20, 20000, -1, 0.0},
                    ConversionCase{"quadratic", kTaperQuadratic, 0, 100, 25, 0.5},
                    ConversionCase{"quadraticUnclampedAbove", kTaperQuadratic, 0, 100, 400, 2.0},
                    ConversionCase{"quadraticBelowIsZeroNotNaN", kTaperQuadratic, 0, 100, -1, 0.0},
                    ConversionCase{"quadraticEmptyRange", kTaperQuadratic, 5, 5, 5, 0.0},
                    ConversionCase{"kindAboveEightIsLinear", 9, 0, 4, 1, 0.25}),
    [](const auto& info) { return std::string(info.param.label); });

class ControlToPhys : public testing::TestWithParam<ConversionCase>
{
};

TEST_P(ControlToPhys, MapsOntoThePhysicalRange)
{
    const ConversionCase& c = GetParam();
    EXPECT_NEAR(CQELAudioParameter::_FromControlToPhys(c.input, c.taper, c.minValue, c.maxValue), c.expected,
                1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Tapers, ControlToPhys,
    testing::Values(ConversionCase{"linear", kTaperLinear, 0, 10, 0.25, 2.5},
                    ConversionCase{"integerHalfAwayFromZeroNegative", kTaperInteger, -10, 10, 0.475, -1.0},
                    ConversionCase{"integerHalfAwayFromZeroPositive", kTaperInteger, -10, 10, 0.525, 1.0},
                    ConversionCase{"integerZeroStaysZero", kTaperInteger, -10, 10, 0.49, 0.0},
                    ConversionCase{"logBottom", kTaperLog, 20, 20000, 0.0, 20.0},
                    ConversionCase{"logMiddle", kTaperLog, 20, 20000, 0.5, std::sqrt(20.0 * 20000.0)},
                    ConversionCase{"quadratic", kTaperQuadratic, 0, 100, 0.5, 25.0},
                    ConversionCase{"minusInf", kTaperMinusInf, -60, 0, 0.5, -30.0},
                    ConversionCase{"offAtMax", kTaperOffAtMax, 0, 10, 1.0, 10.0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ControlToPhys, LogTopIsTheMaximumBitForBit)
{
    // exp(ln(max)) would miss the maximum by rounding.
    for (const double maxValue : {20000.0, 3.3, 0.7, 12345.678})
        EXPECT_EQ(CQELAudioParameter::_FromControlToPhys(1.0, kTaperLog, 0.01, maxValue), maxValue);
}

// Every kind converts a physical value to a control value and back to the
// same physical value, across its whole range.
TEST(ConversionRoundTrip, PhysicalValuesSurviveTheControlScale)
{
    struct Range
    {
        int taper;
        double minValue;
        double maxValue;
    };
    // Kind 9 is past the named taper constants and takes the linear fallback.
    const Range ranges[] = {{kTaperLinear, -24, 24},   {kTaperInteger, -10, 10},
                            {kTaperTwoLabels, 0, 1},   {kTaperList, 0, 10},
                            {kTaperLog, 20, 20000},    {kTaperMinusInf, -96, 12},
                            {kTaperQuadratic, 0, 500}, {kTaperOffAtMin, 0, 100},
                            {kTaperOffAtMax, 1, 50},   {9, -1, 1}};
    for (const Range& r : ranges)
    {
        for (int i = 0; i <= 40; ++i)
        {
            // Takes 41 evenly spaced samples, both ends included.
            double phys = r.minValue + (r.maxValue - r.minValue) * i / 40.0;
            // The integer kind only holds whole numbers and rounds on the way back, so a
            // fractional sample would return rounded and fail the comparison.
            if (r.taper == kTaperInteger)
                phys = std::round(phys);
            const double control =
                CQELAudioParameter::_FromPhysToControl(phys, r.taper, r.minValue, r.maxValue);
            // Any physical value inside its range lands inside 0..1 on the control scale.
            EXPECT_GE(control, 0.0);
            EXPECT_LE(control, 1.0);
            const double back =
                CQELAudioParameter::_FromControlToPhys(control, r.taper, r.minValue, r.maxValue);
            // The tolerance is relative to the value's size, with a floor of 1, so values near
            // zero are checked against an absolute 1e-9.
            EXPECT_NEAR(back, phys, 1e-9 * std::max(1.0, std::fabs(phys)))
                << "taper " << r.taper << " at " << phys;
        }
    }
}

TEST(ConversionRoundTrip, ControlValuesSurviveThePhysicalRange)
{
    // The integer kind is left out because one physical step covers many control values: 0.49
    // reads back as 0, whose control value is 0.5.
    for (const int taper :
         {kTaperLinear, kTaperList, kTaperLog, kTaperMinusInf, kTaperQuadratic, kTaperOffAtMax})
    {
        for (int i = 0; i <= 50; ++i)
        {
            const double control = i / 50.0;
            // The range 2..2000 is positive throughout, so the log taper is defined everywhere on
            // it.
            const double phys = CQELAudioParameter::_FromControlToPhys(control, taper, 2, 2000);
            EXPECT_NEAR(CQELAudioParameter::_FromPhysToControl(phys, taper, 2, 2000), control, 1e-12)
                << "taper " << taper;
        }
    }
}

struct TextCase
{
    const char* label;
    int taper;
    double minValue;
    double maxValue;
    std::vector<std::string> units;
    double current; // physical value set before formatting
    bool withName;
    bool withUnit;
    // The value to format. A negative value or NaN means the parameter's current physical value is
    // formatted instead.
    double value;
    std::string expected;
};

// Makes gtest name a failing case by its label alone.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.label;
}

class ParameterText : public testing::TestWithParam<TextCase>
{
};

TEST_P(ParameterText, FormatsTheValue)
{
    const TextCase& c = GetParam();
    CQELAudioParameter parameter =
        MakeParameter(c.taper, c.minValue, c.maxValue, c.units, "Select Instrument");
    // Sets the current value first, because cases with a negative or NaN value format that current
    // value.
    parameter.SetPhysicalValue(c.current);
    // A list parameter shows the unit entry picked by the rounded value. With the unit requested,
    // the number is shown with one decimal and then the label. The name is printed only when the
    // unit is printed too. A rounded index past the last entry, as 1.7 or 1e300 gives here, yields
    // an empty text.
    EXPECT_EQ(parameter.GetParameterString(c.withName, c.withUnit, c.value), c.expected);
}

// Numbers carry one decimal and their text is cut at 15 characters. The integer kind rounds half
// away from zero and never prints "-0". Two-label parameters append the first unit below 0.5, the
// second above it, and none at exactly 0.5. "-Inf" and "Off" replace the number at the minimum or
// maximum their kind names and drop the unit. Kinds past the defined ones and empty unit lists
// still print the separating space.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ParameterText,
    testing::Values(
        TextCase{"listLabel", kTaperList, 0, 1, kInstrumentLabels, 0, false, false, 1.0, "Bass"},
        TextCase{"listWithUnit", kTaperList, 0, 1, kInstrumentLabels, 0, false, true, 1.0, "1.0 Bass"},
        TextCase{"listWithNameAndUnit", kTaperList, 0, 1, kInstrumentLabels, 0, true, true, 1.0,
                 "Select Instrument: 1.0 Bass"},
        TextCase{"nameAloneIsIgnored", kTaperList, 0, 1, kInstrumentLabels, 0, true, false, 0.0, "Guitar"},
        TextCase{"listIndexRoundsToMissingLabel", kTaperList, 0, 1, kInstrumentLabels, 0, false, false, 1.7,
                 ""},
        TextCase{"listHugeValueHasNoLabel", kTaperList, 0, 1, kInstrumentLabels, 0, false, false, 1e300, ""},
        TextCase{"negativeMeansCurrent", kTaperList, 0, 1, kInstrumentLabels, 1, false, false, -1.0, "Bass"},
        TextCase{"nanMeansCurrent", kTaperList, 0, 1, kInstrumentLabels, 1, false, false, kNaN, "Bass"},
        TextCase{"linear", kTaperLinear, 0, 10, {"Hz"}, 0, false, true, 2.5, "2.5 Hz"},
        TextCase{"linearNumberOnly", kTaperLinear, 0, 10, {"Hz"}, 0, false, false, 2.5, "2.5"},
        TextCase{"linearWithoutUnitEntries", kTaperLinear, 0, 10, {}, 0, false, true, 1.0, "1.0 "},
        TextCase{"numberTextIsAtMost15Characters",
                 kTaperLinear,
                 0,
                 1e20,
                 {"x"},
                 0,
                 false,
                 false,
                 1e20,
                 "100000000000000"},
        TextCase{
            "integerRoundsHalfAwayFromZero", kTaperInteger, -10, 10, {"dB"}, 0, false, true, 2.5, "3 dB"},
        TextCase{"integerCurrentNegative", kTaperInteger, -10, 10, {"dB"}, -2.5, false, false, -1.0, "-3"},
        TextCase{"integerNoNegativeZero", kTaperInteger, -10, 10, {"dB"}, -0.4, false, false, -1.0, "0"},
        TextCase{"twoLabelsBelowMiddle",
                 kTaperTwoLabels,
                 0,
                 1,
                 {"Left", "Right"},
                 0,
                 false,
                 true,
                 0.25,
                 "0.2 Left"},
        TextCase{"twoLabelsAboveMiddle",
                 kTaperTwoLabels,
                 0,
                 1,
                 {"Left", "Right"},
                 0,
                 false,
                 true,
                 0.75,
                 "0.8 Right"},
        TextCase{"twoLabelsAtMiddle", kTaperTwoLabels, 0, 1, {"Left", "Right"}, 0, false, true, 0.5, "0.5 "},
        TextCase{"log", kTaperLog, 20, 20000, {"Hz"}, 20, false, true, 440, "440.0 Hz"},
        TextCase{"minusInfAtMinimum", kTaperMinusInf, 0, 10, {"dB"}, 0, false, true, 0, "-Inf "},
        TextCase{"minusInfNumberOnly", kTaperMinusInf, 0, 10, {"dB"}, 0, false, false, 0, "-Inf"},
        TextCase{"minusInfAboveMinimum", kTaperMinusInf, 0, 10, {"dB"}, 0, false, true, 3, "3.0 dB"},
        TextCase{"quadratic", kTaperQuadratic, 0, 100, {"%"}, 0, false, true, 25, "25.0 %"},
        TextCase{"offAtMin", kTaperOffAtMin, 0, 10, {"ms"}, 0, false, true, 0, "Off "},
        TextCase{"offAtMinAbove", kTaperOffAtMin, 0, 10, {"ms"}, 0, false, true, 4, "4.0 ms"},
        TextCase{"offAtMax", kTaperOffAtMax, 0, 10, {"ms"}, 0, false, true, 10, "Off "},
        TextCase{"offAtMaxBelow", kTaperOffAtMax, 0, 10, {"ms"}, 0, false, true, 5, "5.0 ms"},
        TextCase{"kindAboveEightHasNoUnit", 9, 0, 10, {"ms"}, 0, false, true, 1, "1.0 "}),
    [](const auto& info) { return std::string(info.param.label); });

// A list parameter whose physical value was set between choices.
TEST(PhysicalValue, ListParameterReadsAsItsChoice)
{
    CQELAudioParameter parameter = MakeParameter(kTaperList, 0, 5);
    parameter.SetPhysicalValue(2.6);
    // GetPhysicalValue rounds a list value to the nearest choice, while the stored physValue keeps
    // the raw 2.6.
    EXPECT_EQ(parameter.GetPhysicalValue(), 3.0);
    EXPECT_DOUBLE_EQ(parameter.physValue, 2.6);
}

TEST(SetValue, ClampsToTheRangeAndKeepsBothScalesInStep)
{
    struct Case
    {
        bool control;
        double input;
        double expectedControl;
        double expectedPhys;
    };
    // With the range 10..20, control 1.5 clamps to 1.0, which means physical 20. Physical 2 clamps
    // to 10, which means control 0. Physical 12.5 gives control (12.5 - 10) / 10 = 0.25.
    const Case cases[] = {{true, 1.5, 1.0, 20.0},   {true, -0.2, 0.0, 10.0}, {true, 0.5, 0.5, 15.0},
                          {false, 25.0, 1.0, 20.0}, {false, 2.0, 0.0, 10.0}, {false, 12.5, 0.25, 12.5}};
    for (const Case& c : cases)
    {
        CQELAudioParameter parameter = MakeParameter(kTaperLinear, 10, 20);
        if (c.control)
            parameter.SetControlValue(c.input);
        else
            parameter.SetPhysicalValue(c.input);
        EXPECT_DOUBLE_EQ(parameter.controlValue, c.expectedControl) << c.input;
        EXPECT_DOUBLE_EQ(parameter.physValue, c.expectedPhys) << c.input;
    }
}

TEST(SetValue, NaNIsRefusedAndLosesNothing)
{
    CQELAudioParameter parameter = MakeParameter(kTaperLinear, 0, 10);
    parameter.SetPhysicalValue(4.0);
    // NaN is refused by both setters, so the last valid value stays on both scales: 4 of 0..10 is
    // control 0.4.
    parameter.SetPhysicalValue(kNaN);
    parameter.SetControlValue(kNaN);
    EXPECT_DOUBLE_EQ(parameter.physValue, 4.0);
    EXPECT_DOUBLE_EQ(parameter.controlValue, 0.4);
}

TEST(SetValue, DefaultChangesLeaveTheCurrentValue)
{
    CQELAudioParameter parameter = MakeParameter(kTaperLinear, 0, 10);
    parameter.SetPhysicalValue(4.0);
    // Changing the default updates both default fields, 8 / 10 = 0.8 on the control scale, and
    // leaves the current value alone.
    parameter.SetDefaultValue(8.0);
    EXPECT_DOUBLE_EQ(parameter.defaultPhysValue, 8.0);
    EXPECT_DOUBLE_EQ(parameter.defaultControlValue, 0.8);
    EXPECT_DOUBLE_EQ(parameter.physValue, 4.0);
}

TEST(Construction, DefaultSetsCurrentAndDefaultOnBothScales)
{
    // The default of 5 in 0..10 initialises both the current and the default values, giving
    // control 0.5 even with a list taper.
    const CQELAudioParameter parameter(nullptr, "Reference Frequency", std::vector<std::string>{"Hz"}, 0, 10,
                                       1, 5, kTaperList, true, 7, false);
    EXPECT_DOUBLE_EQ(parameter.physValue, 5.0);
    EXPECT_DOUBLE_EQ(parameter.defaultPhysValue, 5.0);
    EXPECT_DOUBLE_EQ(parameter.controlValue, 0.5);
    EXPECT_DOUBLE_EQ(parameter.defaultControlValue, 0.5);
    EXPECT_TRUE(parameter.notAutomatable);
    EXPECT_EQ(parameter.auxValue, 7);
    EXPECT_FALSE(parameter.auxFlag);
}

class OwnerFixture : public testing::Test
{
protected:
    // A concrete algorithm whose required overrides do nothing, so it serves purely as an owner to
    // observe.
    class Algorithm : public CQELDSPAlgInterface
    {
    public:
        Algorithm() : CQELDSPAlgInterface(48000.0, 256) {}
        void Init(bool) override {}
        void Suspend() override {}
        std::string ParRelations(long, float) override { return {}; }
    };

    // Two owners, so the test can show that only the parameter's own owner is marked.
    Algorithm first;
    Algorithm second;
};

TEST_F(OwnerFixture, EveryValueChangeMarksTheOwner)
{
    CQELAudioParameter parameter = MakeParameter(kTaperLinear, 0, 10, {}, "Level", &first);
    parameter.SetPhysicalValue(3.0);
    EXPECT_TRUE(first.paramsChanged);
    // Resetting the flag in between shows that SetControlValue marks the owner on its own,
    // independently of the earlier SetPhysicalValue.
    first.paramsChanged = false;
    parameter.SetControlValue(0.1);
    EXPECT_TRUE(first.paramsChanged);
    EXPECT_FALSE(second.paramsChanged);
}

TEST_F(OwnerFixture, CopiesUnderANewOwnerRoundListValues)
{
    CQELAudioParameter original = MakeParameter(kTaperList, 0, 5, {"a", "b"}, "Mode", &first);
    original.SetPhysicalValue(2.6);

    // The owner-replacing copy takes the physical value through the list rounding, so 2.6 arrives
    // as 3. The prefix form additionally prepends its text to the name.
    const CQELAudioParameter moved(&second, &original);
    EXPECT_EQ(moved.owner, &second);
    EXPECT_DOUBLE_EQ(moved.physValue, 3.0);
    EXPECT_EQ(moved.physUnits, original.physUnits);

    const CQELAudioParameter prefixed(&second, "Left ", &original);
    EXPECT_EQ(prefixed.name, "Left Mode");
    EXPECT_DOUBLE_EQ(prefixed.physValue, 3.0);

    CQELAudioParameter assigned = MakeParameter(kTaperLinear, 0, 1);
    // GetAllStuffFromOther does the same as the owner-replacing constructor for an object that
    // already exists.
    assigned.GetAllStuffFromOther(&second, &original);
    EXPECT_EQ(assigned.owner, &second);
    EXPECT_EQ(assigned.name, "Mode");
    EXPECT_DOUBLE_EQ(assigned.physValue, 3.0);

    // The ordinary copy constructor keeps both the original owner and the raw 2.6.
    const CQELAudioParameter plain(original);
    EXPECT_EQ(plain.owner, &first);
    EXPECT_DOUBLE_EQ(plain.physValue, 2.6);

    second.paramsChanged = false;
    // After the reassignment, value changes mark the new owner.
    assigned.SetControlValue(0.2);
    EXPECT_TRUE(second.paramsChanged);
}

TEST(StepCount, CountsStepsAcrossTheRange)
{
    struct Case
    {
        double minValue;
        double maxValue;
        double step;
        int expected;
    };
    // The count is (max - min) / step, so 20 / 0.5 = 40 and 19980 / 10 = 1998. A zero step gives
    // 0. A quotient too large for an int, as 1e300 / 1e-300 is, also gives 0.
    const Case cases[] = {{-10, 10, 0.5, 40}, {20, 20000, 10, 1998}, {0, 10, 0, 0}, {0, 1e300, 1e-300, 0}};
    for (const Case& c : cases)
    {
        CQELAudioParameter parameter(nullptr, "x", std::vector<std::string>{}, c.minValue, c.maxValue, c.step,
                                     c.minValue, kTaperLinear, false, 0, false);
        EXPECT_EQ(parameter.GetStepCount(), c.expected) << c.minValue << ".." << c.maxValue;
    }
}

} // namespace
