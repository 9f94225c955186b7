// Packets from parameter changes to the controller's ports.

#include "PlugInFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace
{

using namespace plugin_fixture;

class Dispatch : public ::testing::Test
{
protected:
    // Initialize takes the fake controller host; each test starts from an initialised effect.
    void SetUp() override { ASSERT_EQ(effect.Initialize(&host), AAX_SUCCESS); }
    void TearDown() override
    {
        // Uninitialize must hand back every service the effect took, leaving the host's reference
        // count at zero.
        effect.Uninitialize();
        EXPECT_EQ(host.references, 0) << "the host's services are given back";
    }

    std::vector<Post>& posts() { return host.controller.posts; }

    ControllerHost host;
    Effect effect;
};

TEST_F(Dispatch, TheFirstDispatchPostsEveryPortOnceInItsValuesType)
{
    // The first dispatch posts every port once, and each post's byte size follows its value's
    // type.
    ASSERT_EQ(effect.GenerateCoefficients(), AAX_SUCCESS);
    ASSERT_EQ(posts().size(), 4u) << "gain and trim share one port";
    // Indexed by field, so the order of posting does not matter.
    std::map<AAX_CFieldIndex, Post> byPort;
    for (const Post& post : posts())
        byPort[post.field] = post;
    // Ports 0 and 1 carry int32 values, port 2 a double of 0.25 and port 3 eight bytes.
    EXPECT_EQ(byPort[0].bytes.size(), 4u);
    EXPECT_EQ(byPort[0].as<int32_t>(), 0);
    EXPECT_EQ(byPort[1].as<int32_t>(), 1);
    EXPECT_EQ(byPort[2].bytes.size(), 8u);
    EXPECT_DOUBLE_EQ(byPort[2].as<double>(), 0.25);
    EXPECT_EQ(byPort[3].bytes.size(), 8u);

    posts().clear();
    // The first dispatch cleans every packet, so a second dispatch posts nothing.
    EXPECT_EQ(effect.GenerateCoefficients(), AAX_SUCCESS);
    EXPECT_TRUE(posts().empty()) << "nothing is dirty any more";
}

TEST_F(Dispatch, AChangePostsOnlyThePortsItFeeds)
{
    effect.GenerateCoefficients();
    posts().clear();
    // Changing trim and bypass dirties only ports 3 and 0.
    ASSERT_EQ(effect.UpdateParameterNormalizedValue("trim", 0.75, AAX_eUpdateSource_Unspecified),
              AAX_SUCCESS);
    ASSERT_EQ(
        effect.UpdateParameterNormalizedValue(cDefaultMasterBypassID, 1.0, AAX_eUpdateSource_Unspecified),
        AAX_SUCCESS);
    ASSERT_EQ(effect.GenerateCoefficients(), AAX_SUCCESS);
    ASSERT_EQ(posts().size(), 2u);
    for (const Post& post : posts())
    {
        if (post.field == 0)
            EXPECT_EQ(post.as<int32_t>(), 1);
        else
        {
            EXPECT_EQ(post.field, 3);
            // Port 3 holds two floats, and the trim value of 0.75 is the second of them.
            EXPECT_FLOAT_EQ((post.as<std::array<float, 2>>()[1]), 0.75f);
        }
    }
    // Dirtying an unknown id succeeds but marks no packet, so the next dispatch posts nothing.
    EXPECT_EQ(effect.mPacketDispatcher.SetDirty("unknown"), AAX_SUCCESS);
    posts().clear();
    EXPECT_EQ(effect.GenerateCoefficients(), AAX_SUCCESS);
    EXPECT_TRUE(posts().empty());
}

TEST_F(Dispatch, FailuresAreReportedAndThePacketsLeftClean)
{
    host.controller.postResult = AAX_ERROR_POST_PACKET_FAILED;
    effect.failTrim = AAX_ERROR_PLUGIN_BEGIN;
    // Both the post and the trim handler fail; either error may be returned.
    const AAX_Result first = effect.GenerateCoefficients();
    EXPECT_TRUE(first == AAX_ERROR_POST_PACKET_FAILED || first == AAX_ERROR_PLUGIN_BEGIN) << first;
    EXPECT_EQ(posts().size(), 3u) << "the failing handler's port is not posted";

    effect.failTrim = AAX_SUCCESS;
    host.controller.postResult = AAX_SUCCESS;
    posts().clear();
    // After the failure every packet is clean, so nothing is posted again.
    EXPECT_EQ(effect.GenerateCoefficients(), AAX_SUCCESS);
    EXPECT_TRUE(posts().empty());
    // Gain shares trim's port, so a gain change reruns the failing trim handler, and its error is
    // returned.
    effect.UpdateParameterNormalizedValue("gain", 0.1, AAX_eUpdateSource_Unspecified);
    effect.failTrim = AAX_ERROR_PLUGIN_BEGIN;
    EXPECT_EQ(effect.GenerateCoefficients(), AAX_ERROR_PLUGIN_BEGIN);
}

TEST(DispatchWithoutHost, SingleValuesNeedAParameter)
{
    AAX_CPacketDispatcher dispatcher;
    Effect effect;
    // With no controller host, a single-value packet for gain fails with a null object error, and
    // the packet stays dirty and empty.
    dispatcher.Initialize(nullptr, &effect);
    AAX_CPacket packet(0);
    EXPECT_EQ(dispatcher.GenerateSingleValuePacket("gain", packet), AAX_ERROR_NULL_OBJECT);
    EXPECT_TRUE(packet.IsDirty());
    EXPECT_EQ(packet.GetSize(), 0u);
    EXPECT_EQ(dispatcher.RegisterPacket(nullptr, 0), AAX_ERROR_NULL_ARGUMENT);
}

} // namespace
