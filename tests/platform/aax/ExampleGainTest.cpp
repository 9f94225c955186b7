// A plug-in written as the SDK's examples write theirs runs right in the
// host side; the same plug-in reading the meter field as one pointer per
// meter does not; and its buffered ports hand over an automation point with
// the block that reaches it.

#include "AaxHostSupport.h"
#include "ExampleGainAlg.h"
#include "aaxhost/Description.h"
#include "aaxhost/Instance.h"
#include "aaxhost/Module.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace
{

using namespace tonmira::aaxhost;
using aax_host_support::Buffers;
using aax_host_support::makeInstance;

// The input and output meter readings after one block of 0.8 at half gain.
std::pair<float, float> metersAfterHalfGain(const char* bundle)
{
    const auto module = Module::open(bundle);
    std::pair<float, float> readings;
    {
        const auto instance = makeInstance(*module, AAX_eStemFormat_Mono);
        EXPECT_EQ(instance->setParameter(examplegain::kGainID, 0.5), AAX_SUCCESS);
        const Buffers in(1, 64, 0.8f);
        Buffers out(1, 64);
        EXPECT_EQ(instance->render(in.in(), out.out(), 64), AAX_SUCCESS);
        EXPECT_FLOAT_EQ(out[0][63], 0.4f);
        readings = {instance->meter(examplegain::eMeterTap_Input).current,
                    instance->meter(examplegain::eMeterTap_Output).current};
    }
    module->unload();
    return readings;
}

TEST(ExampleGain, TheSDKsMeterReadingIsRightAndOnePointerPerMeterIsCaught)
{
    const std::pair<float, float> sdkStyle = metersAfterHalfGain(EXAMPLE_BUNDLE);
    EXPECT_FLOAT_EQ(sdkStyle.first, 0.8f);
    EXPECT_FLOAT_EQ(sdkStyle.second, 0.4f);

    // The host hands over one pointer: the second meter read as a pointer of
    // its own leads where no meter reads.
    const std::pair<float, float> perMeter = metersAfterHalfGain(EXAMPLE_PER_METER_BUNDLE);
    EXPECT_FLOAT_EQ(perMeter.first, 0.8f);
    EXPECT_FLOAT_EQ(perMeter.second, 0.0f) << "the output meter never reaches its tap";
}

TEST(ExampleGain, ItsBufferedPortsTakeAnAutomationPointWithTheBlockThatReachesIt)
{
    const auto module = Module::open(EXAMPLE_BUNDLE);
    EXPECT_TRUE(checkDescription(module->description()).empty());
    {
        const auto instance = makeInstance(*module, AAX_eStemFormat_Mono);
        ASSERT_EQ(instance->component().field(FieldKind::DataInPort)->portType, AAX_eDataInPortType_Buffered);
        ASSERT_EQ(instance->setParameterAt(examplegain::kGainID, 0.25, 128), AAX_SUCCESS);
        const Buffers in(1, 64, 1.0f);
        Buffers out(1, 64);
        const float expected[] = {1.0f, 1.0f, 0.25f, 0.25f}; // blocks at 0, 64, 128, 192
        for (const float gain : expected)
        {
            ASSERT_EQ(instance->render(in.in(), out.out(), 64), AAX_SUCCESS);
            EXPECT_FLOAT_EQ(out[0][0], gain);
        }
    }
    module->unload();
}

} // namespace
