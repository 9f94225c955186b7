// Parameters, tapers and display delegates of the plug-in side.

#include "AAX_CBinaryDisplayDelegate.h"
#include "AAX_CBinaryTaperDelegate.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "AAX_CStateDisplayDelegate.h"
#include "AAX_CStateTaperDelegate.h"
#include "AAX_Errors.h"

#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

namespace
{

using ::testing::ElementsAre;

// NaN input for the tapers, each expected to map to its minimum.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A display delegate's text for a value (and a length, when given).
template <typename Delegate, typename... Args> std::string shown(const Delegate& delegate, Args... args)
{
    AAX_CString text;
    // Any extra arguments go before the output pointer; the return value is dropped, so a failed
    // call yields whatever text holds.
    delegate.ValueToString(args..., &text);
    return text.StdString();
}

TEST(Tapers, MapBetweenNormalisedAndRealValues)
{
    const AAX_CLinearTaperDelegate<float> linear(-10.0f, 10.0f);
    // Per the table, this taper's results come out rounded to tenths: 0.33 gives 0.3 and 0.99
    // gives 1.0.
    const AAX_CLinearTaperDelegate<double, 10> tenths(0.0, 1.0);
    const AAX_CLinearTaperDelegate<int32_t> ints(0, 10);
    const AAX_CStateTaperDelegate<int32_t> states(0, 5);
    const AAX_CLinearTaperDelegate<float> flat(3.0f, 3.0f);
    // Out-of-range inputs (-2 and 7) clamp to the ends. The int taper truncates, 0.99 * 10 = 9.9
    // giving 9, while the state taper rounds, 0.33 * 5 = 1.65 giving 2 and 0.5 * 5 = 2.5 giving 3.
    const struct
    {
        double normalized;
        double linearReal, tenthsReal, intReal, stateReal;
    } cases[] = {
        {0.0, -10.0, 0.0, 0, 0}, {0.5, 0.0, 0.5, 5, 3},    {0.33, -3.4, 0.3, 3, 2}, {0.99, 9.8, 1.0, 9, 5},
        {1.0, 10.0, 1.0, 10, 5}, {-2.0, -10.0, 0.0, 0, 0}, {7.0, 10.0, 1.0, 10, 5}, {kNaN, -10.0, 0.0, 0, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(linear.NormalizedToReal(c.normalized), c.linearReal, 1e-5) << c.normalized;
        EXPECT_DOUBLE_EQ(tenths.NormalizedToReal(c.normalized), c.tenthsReal) << c.normalized;
        EXPECT_EQ(ints.NormalizedToReal(c.normalized), c.intReal) << c.normalized;
        EXPECT_EQ(states.NormalizedToReal(c.normalized), c.stateReal) << c.normalized;
    }
    // 5 on -10..10 is 0.75. 99 clamps to 1 and NaN gives 0. State 2 of 0..5 is 0.4. A flat range
    // maps to 0.5 and back to its single value.
    EXPECT_DOUBLE_EQ(linear.RealToNormalized(5.0f), 0.75);
    EXPECT_DOUBLE_EQ(linear.RealToNormalized(99.0f), 1.0);
    EXPECT_DOUBLE_EQ(linear.RealToNormalized(std::numeric_limits<float>::quiet_NaN()), 0.0);
    EXPECT_DOUBLE_EQ(states.RealToNormalized(2), 0.4);
    EXPECT_DOUBLE_EQ(flat.RealToNormalized(3.0f), 0.5);
    EXPECT_FLOAT_EQ(flat.NormalizedToReal(0.9), 3.0f);
}

TEST(Tapers, BinaryTaperIsOnAboveZero)
{
    const AAX_CBinaryTaperDelegate<bool> binary;
    EXPECT_FALSE(binary.NormalizedToReal(0.0));
    // Any value above zero is on; NaN is off.
    EXPECT_TRUE(binary.NormalizedToReal(0.01));
    EXPECT_FALSE(binary.NormalizedToReal(kNaN));
    EXPECT_DOUBLE_EQ(binary.RealToNormalized(true), 1.0);
    EXPECT_DOUBLE_EQ(binary.RealToNormalized(false), 0.0);
}

TEST(DisplayDelegates, WriteAndReadTheirText)
{
    const AAX_CNumberDisplayDelegate<float, 2, 0> number;
    const AAX_CNumberDisplayDelegate<double, 3, 1> spaced;
    AAX_CBinaryDisplayDelegate<bool> binary("bypass", "on");
    binary.AddShortenedStrings("byp", "on", 3);
    const char* labels[] = {"Guitar", "Bass", nullptr};
    // The state labels begin at the minimum of 1, so state 2 shows "Bass".
    AAX_CStateDisplayDelegate<int32_t> state(labels, 1);
    const char* shortLabels[] = {"Gt", "Bs", nullptr};
    state.AddShortenedStrings(shortLabels, 2);

    const struct
    {
        std::string text;
        std::string expected;
    } written[] = {
        {shown(number, 0.5f), "0.50"},   {shown(number, -1.005f), "-1.00"}, {shown(number, 12.345f, 3), "12"},
        {shown(spaced, 2.0), "2.000 "},  {shown(binary, false), "bypass"},  {shown(binary, false, 4), "byp"},
        {shown(binary, false, 2), "by"}, {shown(state, 2), "Bass"},         {shown(state, 1, 3), "Gt"},
    };
    for (const auto& w : written)
        EXPECT_EQ(w.text, w.expected);

    AAX_CString text;
    // Only states 1 and 2 have labels, so 0 and 3 give no text.
    EXPECT_FALSE(state.ValueToString(0, &text)) << "below the first state";
    EXPECT_FALSE(state.ValueToString(3, &text)) << "beyond the last state";

    float f = 0.0f;
    // Leading spaces are accepted; words and "nan" are refused.
    EXPECT_TRUE(number.StringToValue(AAX_CString(" 0.25"), &f));
    EXPECT_FLOAT_EQ(f, 0.25f);
    EXPECT_FALSE(number.StringToValue(AAX_CString("loud"), &f));
    EXPECT_FALSE(number.StringToValue(AAX_CString("nan"), &f));
    bool b = false;
    EXPECT_TRUE(binary.StringToValue(AAX_CString("on"), &b));
    EXPECT_TRUE(b);
    // Shortened labels parse as well, but the match is case-sensitive, so "On" fails.
    EXPECT_TRUE(binary.StringToValue(AAX_CString("byp"), &b));
    EXPECT_FALSE(b);
    EXPECT_FALSE(binary.StringToValue(AAX_CString("On"), &b));
    int32_t i = 0;
    EXPECT_TRUE(state.StringToValue(AAX_CString("Bs"), &i));
    EXPECT_EQ(i, 2);
    EXPECT_FALSE(state.StringToValue(AAX_CString("Cello"), &i));
}

// Records what a parameter asks of the host.
class RecordingDelegate final : public AAX_IAutomationDelegate
{
public:
    AAX_Result RegisterParameter(AAX_CParamID id) override { return note("register", id); }
    AAX_Result UnregisterParameter(AAX_CParamID id) override { return note("unregister", id); }
    AAX_Result PostSetValueRequest(AAX_CParamID id, double value) const override
    {
        return note("set " + std::to_string(value), id);
    }
    AAX_Result PostCurrentValue(AAX_CParamID id, double value) const override
    {
        return note("current " + std::to_string(value), id);
    }
    AAX_Result PostTouchRequest(AAX_CParamID id) override { return note("touch", id); }
    AAX_Result PostReleaseRequest(AAX_CParamID id) override { return note("release", id); }
    AAX_Result GetTouchState(AAX_CParamID, AAX_CBoolean*) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result ParameterNameChanged(AAX_CParamID id) override { return note("name", id); }

    // Mutable because the const post methods record calls too; each entry is the call's word
    // followed by the id.
    mutable std::vector<std::string> calls;

private:
    AAX_Result note(const std::string& what, AAX_CParamID id) const
    {
        calls.push_back(what + " " + id);
        return AAX_SUCCESS;
    }
};

AAX_CParameter<float> gainParameter()
{
    // The identifier is longer than 31 characters, the name carries a shortened form after its
    // newline, and the default is 1.0 on a 0..2 range with two decimals.
    return AAX_CParameter<float>("a_rather_long_identifier_beyond_31_characters", AAX_CString("Gain\nGn"),
                                 1.0f, AAX_CLinearTaperDelegate<float>(0.0f, 2.0f),
                                 AAX_CNumberDisplayDelegate<float, 2, 0>(), true);
}

TEST(Parameter, ChangesGoThroughTheHostAndTakeItsAnswer)
{
    AAX_CParameter<float> gain("gain", AAX_CString("Gain"), 1.0f, AAX_CLinearTaperDelegate<float>(0.0f, 2.0f),
                               AAX_CNumberDisplayDelegate<float, 2, 0>(), true);
    RecordingDelegate host;
    // Setting the delegate registers the parameter, and setting null at the end unregisters it.
    gain.SetAutomationDelegate(&host);
    gain.SetNormalizedValue(0.25);
    // 5 is clamped to 2, which is sent as normalized 1.0.
    gain.SetValue(5.0f); // constrained to the taper's range before it is asked for
    EXPECT_FLOAT_EQ(gain.GetValue(), 1.0f) << "a request changes nothing by itself";
    gain.UpdateNormalizedValue(0.25);
    // Only the first of two identical updates posts a current value; the update sets the value to
    // 0.25 * 2 = 0.5.
    gain.UpdateNormalizedValue(0.25);
    EXPECT_FLOAT_EQ(gain.GetValue(), 0.5f);
    gain.SetAutomationDelegate(nullptr);
    EXPECT_THAT(host.calls,
                ElementsAre("register gain", "touch gain", "set 0.250000 gain", "release gain", "touch gain",
                            "set 1.000000 gain", "release gain", "current 0.250000 gain", "unregister gain"));

    // Without a host the value changes at once.
    gain.SetNormalizedValue(1.0);
    EXPECT_FLOAT_EQ(gain.GetValue(), 2.0f);
    // Back to the default of 1.0.
    gain.SetToDefaultValue();
    EXPECT_FLOAT_EQ(gain.GetValue(), 1.0f);
}

TEST(Parameter, ConvertsOnlyItsOwnValueType)
{
    AAX_CParameter<float> gain = gainParameter();
    // The identifier is cut to its first 31 characters.
    EXPECT_STREQ(gain.Identifier(), "a_rather_long_identifier_beyond");
    float f = 0.0f;
    bool b = false;
    int32_t i = 0;
    double d = 0.0;
    // Only the float accessors succeed, because the parameter's type is float.
    EXPECT_TRUE(gain.GetValueAsFloat(&f));
    EXPECT_FALSE(gain.GetValueAsBool(&b));
    EXPECT_FALSE(gain.GetValueAsInt32(&i));
    EXPECT_FALSE(gain.GetValueAsDouble(&d));
    EXPECT_FALSE(gain.SetValueWithDouble(0.5));
    EXPECT_TRUE(gain.SetValueWithFloat(0.5f));
    EXPECT_FLOAT_EQ(gain.GetValue(), 0.5f);
    // 1.5 on 0..2 is 0.75; the text "1.00" parses to 0.5, and normalized 1.0 displays as "2.00".
    EXPECT_TRUE(gain.GetNormalizedValueFromFloat(1.5f, &d));
    EXPECT_DOUBLE_EQ(d, 0.75);
    EXPECT_FALSE(gain.GetNormalizedValueFromInt32(1, &d));
    EXPECT_TRUE(gain.GetNormalizedValueFromString(AAX_CString("1.00"), &d));
    EXPECT_DOUBLE_EQ(d, 0.5);
    EXPECT_FALSE(gain.GetNormalizedValueFromString(AAX_CString("x"), &d));
    AAX_CString text;
    EXPECT_TRUE(gain.GetStringFromNormalizedValue(1.0, text));
    EXPECT_EQ(text, "2.00");
    EXPECT_TRUE(gain.SetValueFromString(AAX_CString("1.5")));
    EXPECT_FLOAT_EQ(gain.GetValue(), 1.5f);
}

TEST(Parameter, StepsAndNamesFitTheHostsDisplay)
{
    AAX_CParameter<float> gain = gainParameter();
    // 128 steps by default. With 5 steps there are 4 intervals, so step 3 is 0.75, step 9 clamps
    // to 1.0, and 0.6 * 4 = 2.4 gives step 2.
    EXPECT_EQ(gain.GetNumberOfSteps(), 128u);
    gain.SetNumberOfSteps(5);
    EXPECT_DOUBLE_EQ(gain.GetNormalizedValueFromStep(3), 0.75);
    EXPECT_DOUBLE_EQ(gain.GetNormalizedValueFromStep(9), 1.0);
    EXPECT_EQ(gain.GetStepValueFromNormalizedValue(0.6), 2u);
    gain.SetStepValue(4);
    EXPECT_FLOAT_EQ(gain.GetValue(), 2.0f);

    // ShortenedName returns the longest name that fits: "Gain" in 31, "Gn" in 3, "G" in 1; with 0,
    // "G" is returned as the shortest.
    gain.AddShortenedName(AAX_CString("G"));
    EXPECT_EQ(gain.ShortenedName(31), "Gain");
    EXPECT_EQ(gain.ShortenedName(3), "Gn");
    EXPECT_EQ(gain.ShortenedName(1), "G");
    EXPECT_EQ(gain.ShortenedName(0), "G");
}

TEST(Parameter, ChangingTheTaperKeepsTheRealOrTheNormalisedValue)
{
    AAX_CParameter<float> gain = gainParameter(); // 0..2 at 1.0
    AAX_CLinearTaperDelegate<float> wider(0.0f, 4.0f);
    // true keeps the real value of 1.0, which on 0..4 is normalized 0.25.
    gain.SetTaperDelegate(wider, true);
    EXPECT_FLOAT_EQ(gain.GetValue(), 1.0f);
    EXPECT_DOUBLE_EQ(gain.GetNormalizedValue(), 0.25);
    AAX_CLinearTaperDelegate<float> narrow(0.0f, 1.0f);
    // false keeps the normalized 0.25, which on 0..1 is real 0.25.
    gain.SetTaperDelegate(narrow, false);
    EXPECT_DOUBLE_EQ(gain.GetNormalizedValue(), 0.25);
    AAX_CBinaryTaperDelegate<bool> otherType;
    gain.SetTaperDelegate(otherType, false); // ignored: not a float taper
    EXPECT_FLOAT_EQ(gain.GetValue(), 0.25f);
}

TEST(String, FormatsAndParsesInTheCLocale)
{
    AAX_CString text("x=");
    // AppendNumber rounds to 3 decimals and AppendHex pads to 4 digits.
    text.AppendNumber(3.14159, 3).Append(" ").AppendNumber(int32_t{-7}).Append(" ").AppendHex(255, 4);
    EXPECT_EQ(text, "x=3.142 -7 00ff");
    double d = 0.0;
    // Leading spaces are skipped and parsing stops at the trailing "dB".
    EXPECT_TRUE(AAX_CString("  2.5e1dB").ToDouble(&d));
    EXPECT_DOUBLE_EQ(d, 25.0);
    // Out-of-range values are refused: 1e999 overflows a double, and 99999999999 overflows an
    // int32.
    EXPECT_FALSE(AAX_CString("1e999").ToDouble(&d));
    int32_t i = 0;
    EXPECT_FALSE(AAX_CString("99999999999").ToInteger(&i));
    // "x=3.142 " is 8 characters, so "-7" starts at index 8.
    EXPECT_EQ(text.FindFirst("-7"), 8u);
    EXPECT_EQ(text.FindFirst("?"), AAX_CString::kInvalidIndex);
}

} // namespace
