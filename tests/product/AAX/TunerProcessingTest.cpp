// The process procedure as a host calls it: bypass, the peak meters with
// their held values, and the parameters a host reaches by identifier.
#include "TunerHost.h"

#include "AAX_Errors.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{

using namespace tuner_host;

// Each case gets a new mono instance, writes the two held meter values, renders one block and
// checks both meters. A processed meter ends at the larger of its held value and the block's peak
// magnitude. Under bypass the output meter takes the input meter's value, even when that is lower:
// "bypassed silence" holds 0.3 and 0.6 and ends with both at 0.3.
TEST_F(LinkedTuner, MetersKeepTheirHeldValuesAndFollowTheRulesOfBypass)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // heldIn and heldOut are written into the meter taps before rendering; in and out are the
    // meter readings expected after it.
    const struct
    {
        const char* what;
        bool bypass;
        bool mute;
        std::vector<float> input;
        float heldIn, heldOut;
        float in, out;
    } cases[] = {
        {"bypassed silence keeps the input meter, the output meter takes it",
         true,
         false,
         {0, 0, 0},
         0.3f,
         0.6f,
         0.3f,
         0.3f},
        {"bypassed signal", true, false, {0.1f, -0.5f, 0.2f}, 0.0f, 0.0f, 0.5f, 0.5f},
        {"bypassed, no frames: the output meter still takes the input's",
         true,
         false,
         {},
         0.4f,
         0.1f,
         0.4f,
         0.4f},
        {"processed, no frames: both held", false, false, {}, 0.4f, 0.1f, 0.4f, 0.1f},
        {"-1.0 counts as 1.0", false, false, {0.25f, -1.0f}, 0.0f, 0.0f, 1.0f, 1.0f},
        {"a smaller magnitude never lowers a meter", false, false, {0.25f}, 0.9f, 0.8f, 0.9f, 0.8f},
        {"a NaN raises nothing", false, false, {nan, 0.125f}, 0.0f, 0.0f, 0.125f, 0.125f},
        {"muted: the output is silent", false, true, {0.5f, -0.25f}, 0.0f, 0.0f, 0.5f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new instance per case, so no held value or parameter from an earlier case carries
        // over.
        const auto instance = makeInstance(*module, AAX_eStemFormat_Mono);
        instance->setParameter("MasterBypassID", c.bypass ? 1.0 : 0.0);
        // par7 is set through the data model, not as a host parameter; the muted case shows it
        // silences the output while the input meter still rises.
        instance->parameters().SetParameterNormalizedValue("par7", c.mute ? 1.0 : 0.0);
        std::vector<float> in = c.input;
        // Gives an empty input a buffer of its own, so the channel pointer is not null when the
        // block has no frames.
        in.reserve(1); // a channel even for no frames
        // At least one output sample, prefilled with -9 so any sample the render leaves alone
        // differs from the input.
        std::vector<float> out(std::max<size_t>(in.size(), 1), -9.0f);
        const float* ins[] = {in.data()};
        float* outs[] = {out.data()};
        // Tap 0 feeds meter 0, the input; tap 1 feeds meter 1, the output.
        instance->meterTaps()[0] = c.heldIn;
        instance->meterTaps()[1] = c.heldOut;
        ASSERT_EQ(instance->render(ins, outs, static_cast<int32_t>(in.size())), AAX_SUCCESS);
        EXPECT_EQ(instance->meter(0).current, c.in);
        EXPECT_EQ(instance->meter(1).current, c.out);
        if (c.bypass)
        {
            // With no frames the size is zero and memcmp compares nothing.
            EXPECT_EQ(std::memcmp(out.data(), in.data(), in.size() * sizeof(float)), 0)
                << "a copy, bit for bit";
        }
    }
}

// Four meters in the order input left, input right, output left, output right. Each reads the peak
// magnitude of its own channel, so the -0.2 at frame 5 on the left reads as 0.2 on both left
// meters.
TEST_F(LinkedTuner, StereoMetersFollowTheirChannels)
{
    const auto instance = makeInstance(*module, AAX_eStemFormat_Stereo);
    Buffers in(2, 64);
    Buffers out(2, 64);
    in[0][5] = -0.2f;
    in[1][9] = 0.7f;
    ASSERT_EQ(instance->render(in.in(), out.out(), 64), AAX_SUCCESS);
    const std::pair<AAX_CTypeID, float> expected[] = {
        {'MinL', 0.2f}, {'MinR', 0.7f}, {'MoL ', 0.2f}, {'MoR ', 0.7f}};
    ASSERT_EQ(instance->meterCount(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(instance->meterID(i), expected[i].first);
        EXPECT_EQ(instance->meter(i).current, expected[i].second);
    }
}

// Two instances, so that values which differ by instance (par8, par9) are checked on each.
TEST_F(LinkedTuner, IdentifiersTheHostDoesNotKnowReachThePlugInObject)
{
    const auto first = makeInstance(*module, AAX_eStemFormat_Mono);
    const auto second = makeInstance(*module, AAX_eStemFormat_Stereo);
    const struct
    {
        const char* id;
        double first, second;
    } reads[] = {
        {"par0", 0.0, 0.0}, {"par11", 0.0, 0.0}, {"par6", 0.0, 0.0}, {"par8", 1.0, 2.0}, // inputs
        {"par9", 1.0, 0.0}, // only the first instance is active
        {"par4", 0.5, 0.5}, // a host parameter: 440 Hz
    };
    for (const auto& r : reads)
    {
        EXPECT_EQ(valueOf(*first, r.id), r.first) << r.id;
        EXPECT_EQ(valueOf(*second, r.id), r.second) << r.id;
    }

    // A host parameter is a request the host answers; the mute is set at once
    // and the host hears nothing of it.
    first->clearAutomationEvents();
    // Setting par3 through the data model makes the instance record touch, set request, current
    // value and release, in that order, while par7 records nothing.
    EXPECT_EQ(first->parameters().SetParameterNormalizedValue("par3", 0.4), AAX_SUCCESS);
    EXPECT_EQ(first->parameters().SetParameterNormalizedValue("par7", 1.0), AAX_SUCCESS);
    std::vector<std::pair<AutomationEvent::Kind, std::string>> events;
    for (const AutomationEvent& e : first->automationEvents())
        events.emplace_back(e.kind, e.parameterID);
    const std::vector<std::pair<AutomationEvent::Kind, std::string>> expected = {
        {AutomationEvent::Kind::Touch, "par3"},
        {AutomationEvent::Kind::SetRequest, "par3"},
        {AutomationEvent::Kind::CurrentValue, "par3"},
        {AutomationEvent::Kind::Release, "par3"}};
    EXPECT_EQ(events, expected);
    // par7 reads back as set without waiting for any host answer.
    EXPECT_EQ(valueOf(*first, "par7"), 1.0);
    std::vector<float> in(32, 0.5f), out(32, 1.0f);
    const float* ins[] = {in.data()};
    float* outs[] = {out.data()};
    // The output is prefilled with 1.0, so a pass-through or an untouched buffer would show.
    first->render(ins, outs, 32);
    EXPECT_EQ(out, std::vector<float>(32, 0.0f)) << "muted";
}

// The parameter list holds the bypass and par1 to par5 in this order, each as text with two
// decimals; par4 reads 0.50 at its default.
TEST_F(LinkedTuner, HostsShowTheListParametersAsNumbers)
{
    const auto instance = makeInstance(*module, AAX_eStemFormat_Mono);
    instance->setParameter("par3", 0.4);
    std::vector<std::pair<std::string, std::string>> shown;
    for (const ParameterInfo& info : instance->parameterList())
        shown.emplace_back(info.id, info.valueText);
    const std::vector<std::pair<std::string, std::string>> expected = {{"MasterBypassID", "bypass"},
                                                                       {"par1", "0.00"},
                                                                       {"par2", "0.00"},
                                                                       {"par3", "0.40"},
                                                                       {"par4", "0.50"},
                                                                       {"par5", "0.00"}};
    EXPECT_EQ(shown, expected);
    // Asks for the bypass text of the value 1.0 with room for 32 characters.
    HostString text;
    EXPECT_EQ(instance->parameters().GetParameterStringFromValue("MasterBypassID", 1.0, &text, 32),
              AAX_SUCCESS);
    EXPECT_EQ(text.text(), "on");
}

} // namespace
