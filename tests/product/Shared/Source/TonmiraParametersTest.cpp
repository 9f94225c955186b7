// Built twice: against the plug-in's table (keys 1 to 5) and against the
// Audio Unit view bundle's (keys 0 to 4).
#include "CQELTonmiraParamInfo.h"
#include "QELTonmiraAudioParameters.h"
#include "TonmiraParameterFacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

#ifdef TONMIRA_PARAMETER_KEYS_FROM_ZERO
// Keys start at 0 when the bundle's numbering macro is defined and at 1 otherwise; every key check
// below is offset from this value.
constexpr long kFirstKey = 0;
#else
constexpr long kFirstKey = 1;
#endif

// The labels double as the list range: maxValue is labels.size() - 1, and the default control
// value is defaultIndex divided by that maximum.
struct ExpectedParameter
{
    const char* name;
    std::vector<std::string> labels;
    double defaultIndex;
};

// The entries are listed in key order, so the loop below walks keys kFirstKey to kFirstKey + 4 in
// step.
const ExpectedParameter kExpected[] = {
    {"Select Instrument", {"Guitar", "Bass"}, 0},
    {"Display Mode", {"Needle", "Stream"}, 0},
    {"Drop Tuning", {"E", "Eb", "D", "Db", "C", "B"}, 0},
    {"Reference Frequency", {"435", "436", "437", "438", "439", "440", "441", "442", "443", "444", "445"}, 5},
    {"Color Set", {"Red & Green", "Yellow & Blue"}, 0},
};

TEST(TonmiraParameterTable, DeclaresTheFiveListParametersUnderTheirKeys)
{
    const Qelvaro::QELTonmiraAudioParameters table(0);
    ASSERT_EQ(table.parameters.size(), 5u);
    EXPECT_EQ(Qelvaro::kSelectInstrument, kFirstKey);
    EXPECT_EQ(Qelvaro::kColorSet, kFirstKey + 4);
    long key = kFirstKey;
    for (const ExpectedParameter& expected : kExpected)
    {
        SCOPED_TRACE(expected.name);
        const auto found = table.parameters.find(key++);
        ASSERT_NE(found, table.parameters.end());
        const CQELAudioParameter& parameter = found->second;
        EXPECT_EQ(parameter.name, expected.name);
        EXPECT_EQ(parameter.physUnits, expected.labels);
        EXPECT_EQ(parameter.taperType, kTaperList);
        EXPECT_EQ(parameter.owner, nullptr);
        EXPECT_EQ(parameter.minValue, 0.0);
        EXPECT_EQ(parameter.maxValue, static_cast<double>(expected.labels.size() - 1));
        EXPECT_EQ(parameter.stepValue, 1.0);
        EXPECT_FALSE(parameter.notAutomatable);
        EXPECT_EQ(parameter.auxValue, 0);
        EXPECT_TRUE(parameter.auxFlag);
        EXPECT_EQ(parameter.defaultPhysValue, expected.defaultIndex);
        EXPECT_EQ(parameter.physValue, expected.defaultIndex);
        // For Reference Frequency this is 5 / 10 = 0.5; for a two-label parameter with default 0
        // it is 0.
        EXPECT_DOUBLE_EQ(parameter.controlValue, expected.defaultIndex / (expected.labels.size() - 1));
        EXPECT_EQ(parameter.GetParameterString(false, false, -1.0), expected.labels[expected.defaultIndex]);
    }
}

TEST(TonmiraParameterTable, BuiltInPresetIsDefault)
{
    const Qelvaro::QELTonmiraAudioParameters table(0);
    ASSERT_EQ(table.presets.size(), 1u);
    const CQELAudioPreset& preset = *table.presets.at(0);
    EXPECT_EQ(preset.name, "Default");
    EXPECT_EQ(preset.values, (std::vector<float>{0, 0, 0, 5, 0}));
    EXPECT_TRUE(preset.builtIn);
}

// Any id other than 0 leaves both the table and the param info empty, and the first index is then
// 0 whichever numbering is built.
TEST(TonmiraParameterTable, OtherIdsLeaveTheTableEmpty)
{
    for (const long id : {1L, -1L, 42L})
    {
        const Qelvaro::QELTonmiraAudioParameters table(id);
        EXPECT_TRUE(table.parameters.empty());
        EXPECT_TRUE(table.presets.empty());
        CQELTonmiraParamInfo info(id);
        EXPECT_EQ(info.GetNumParameters(), 0);
        EXPECT_EQ(info.GetFirstParameterIndex(), 0);
        EXPECT_EQ(info.GetAudioParameter(kFirstKey), nullptr);
        EXPECT_TRUE(info.GetBuiltInPresets().empty());
    }
}

// The index is the control value times 11, rounded down and clamped to 0–10. 0.9 × 11 = 9.9 gives
// 9, while 0.90909094 is just above 10/11 and gives 10. Negative values give 0, and values above 1
// give 10.
TEST(ReferenceFrequencyIndex, BinsControlValuesByElevenths)
{
    struct Case
    {
        float control;
        int index;
    };
    const Case cases[] = {{0.0f, 0},         {-0.3f, 0}, {0.5f, 5}, {0.9f, 9},
                          {0.90909094f, 10}, {1.0f, 10}, {7.0f, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(Qelvaro::QELTonmiraAudioParameters::GetReferenceFrequencyIndex(c.control), c.index)
            << c.control;

    // Each single-precision edge (k + 1) / 11 opens the next bin.
    for (int k = 0; k < 10; ++k)
    {
        // The edge is computed in float, as the function sees it; the next float toward zero must
        // still fall in the lower bin.
        const float edge = static_cast<float>(k + 1) / 11.0f;
        EXPECT_EQ(Qelvaro::QELTonmiraAudioParameters::GetReferenceFrequencyIndex(edge), k + 1);
        EXPECT_EQ(Qelvaro::QELTonmiraAudioParameters::GetReferenceFrequencyIndex(std::nextafter(edge, 0.0f)),
                  k);
    }

    // The control value of every choice falls into that choice's bin.
    for (int k = 0; k <= 10; ++k)
        EXPECT_EQ(Qelvaro::QELTonmiraAudioParameters::GetReferenceFrequencyIndex(k / 10.0f), k);
}

TEST(TonmiraChoiceRules, DropTuningSplitsAtTheSixthsTheTunerUses)
{
    // The last edge is 0.8333334, one float above the single-precision 5/6:
    // 5/6 itself is still C.
    const float fiveSixths = 5.0f / 6.0f;
    struct Case
    {
        float control;
        int choice;
    };
    // The choice is the control value times 6, rounded down and clamped to 0–5. For example, 0.6 ×
    // 6 = 3.6 gives 3, and 0.8 × 6 = 4.8 gives 4.
    const Case cases[] = {{0.0f, 0},        {0.2f, 1},       {0.4f, 2},        {0.6f, 3},
                          {0.8f, 4},        {1.0f, 5},       {0.16666666f, 0}, {0.16666667f, 1},
                          {0.49999997f, 2}, {0.8333334f, 5}, {fiveSixths, 4},  {-1.0f, 0},
                          {3.0f, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(Qelvaro::DropTuningChoice(c.control), c.choice) << c.control;
}

TEST(TonmiraChoiceRules, TwoChoicesSplitAtOneHalf)
{
    EXPECT_EQ(Qelvaro::TwoChoiceIndex(0.49999997f), 0);
    EXPECT_EQ(Qelvaro::TwoChoiceIndex(0.5f), 1);
    EXPECT_EQ(Qelvaro::TwoChoiceIndex(-2.0f), 0);
    EXPECT_EQ(Qelvaro::TwoChoiceIndex(1.0f), 1);
}

// With keys from 1, these are 7, 8 and 9, the mute, input-count and active-flag numbers the
// plug-in tests use.
TEST(TonmiraParameterIndices, EffectParametersFollowTheTunerParameters)
{
    EXPECT_EQ(Qelvaro::kOutputMute, kFirstKey + 6);
    EXPECT_EQ(Qelvaro::kInputCount, kFirstKey + 7);
    EXPECT_EQ(Qelvaro::kInstanceActive, kFirstKey + 8);
}

class TonmiraParamInfoTest : public testing::Test
{
protected:
    CQELTonmiraParamInfo info{0};
};

TEST_F(TonmiraParamInfoTest, CountsAndFirstIndex)
{
    EXPECT_EQ(info.GetNumParameters(), 5);
    EXPECT_EQ(info.GetNumDSPParameters(), 5);
    EXPECT_EQ(info.GetFirstParameterIndex(), kFirstKey);
}

TEST_F(TonmiraParamInfoTest, ParametersByIndex)
{
    // Keys just outside the five-entry range, and far negative keys, return null rather than a
    // neighbouring entry.
    EXPECT_EQ(info.GetAudioParameter(kFirstKey - 1), nullptr);
    EXPECT_EQ(info.GetAudioParameter(kFirstKey + 5), nullptr);
    EXPECT_EQ(info.GetAudioParameter(-100), nullptr);
    const CQELAudioParameter* reference = info.GetAudioParameter(Qelvaro::kReferenceFrequency);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->name, "Reference Frequency");
    EXPECT_EQ(reference->physValue, 5.0);
    EXPECT_EQ(reference->controlValue, 0.5);
    EXPECT_EQ(reference->GetParameterString(false, false, -1.0), "440");
    const CQELAudioParameter* drop = info.GetAudioParameter(Qelvaro::kDropTuning);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->GetParameterString(false, false, 3.0), "Db");
    // A pointer into the table, not a copy.
    EXPECT_EQ(info.GetAudioParameter(Qelvaro::kDropTuning), drop);
}

TEST_F(TonmiraParamInfoTest, ConversionsGoThroughTheParameter)
{
    // Drop Tuning spans 0–5, so control 0.6 maps to 3 and back. A physical value of 12 for
    // Reference Frequency exceeds its 0–10 range, and its control value is clamped to 1.0.
    EXPECT_FLOAT_EQ(info.ConvertControlParValue2Phys(Qelvaro::kDropTuning, 0.6f), 3.0f);
    EXPECT_FLOAT_EQ(info.ConvertPhysParValue2Control(Qelvaro::kDropTuning, 3.0f), 0.6f);
    EXPECT_FLOAT_EQ(info.ConvertPhysParValue2Control(Qelvaro::kReferenceFrequency, 12.0f), 1.0f);
    // Without a parameter the value comes back unchanged.
    EXPECT_FLOAT_EQ(info.ConvertControlParValue2Phys(kFirstKey + 7, 0.7f), 0.7f);
    EXPECT_FLOAT_EQ(info.ConvertPhysParValue2Control(kFirstKey + 7, 4.0f), 4.0f);
}

TEST_F(TonmiraParamInfoTest, NoCustomValueStrings)
{
    float value = 0.25f;
    EXPECT_FALSE(info.ParamHasCustomValueToString(Qelvaro::kDisplayMode));
    EXPECT_EQ(info.GetCustomValueToString(Qelvaro::kDisplayMode, 1.0f), "");
    // When there is no custom conversion, the output argument is left as it was (0.25).
    EXPECT_FALSE(info.GetCustomStringToValue(Qelvaro::kDisplayMode, "Stream", value));
    EXPECT_EQ(value, 0.25f);
}

TEST_F(TonmiraParamInfoTest, BuiltInPresetsAreSharedWithTheTable)
{
    const auto first = info.GetBuiltInPresets();
    const auto second = info.GetBuiltInPresets();
    ASSERT_EQ(first.size(), 1u);
    // Both calls return the same preset object, not separate copies.
    EXPECT_EQ(first.at(0), second.at(0));
    EXPECT_EQ(first.at(0)->name, "Default");
}

TEST(TonmiraParamInfoOwnership, DeletingThroughTheInterfaceFreesTheTable)
{
    // Leak-checked under the address sanitizer.
    std::unique_ptr<IQELParamInfoInterface> info = std::make_unique<CQELTonmiraParamInfo>(0);
    // The table must be released when the object is deleted through the base-interface pointer.
    EXPECT_EQ(info->GetNumParameters(), 5);
}

} // namespace
