// A data-in port's delivery as each port type asks of a host: which posted
// packet the algorithm sees at the start of each block.

#include "DataInPort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

using tonmira::aaxhost::DataInPort;

struct Post
{
    int32_t value;
    AAX_CTimestamp stamp;     // the automation time, or the next block's start
    AAX_CTimestamp nextBlock; // where the next block starts when it is posted
};

// The value the algorithm sees in each block of 100 samples after the posts
// made before it (posts[b] before block b).
std::vector<int32_t> seen(AAX_EDataInPortType type, const std::vector<std::vector<Post>>& postsBeforeBlock)
{
    DataInPort port(0, sizeof(int32_t), type);
    std::vector<int32_t> values;
    AAX_CTimestamp blockStart = 0;
    for (const std::vector<Post>& posts : postsBeforeBlock)
    {
        for (const Post& post : posts)
            EXPECT_TRUE(port.post(&post.value, post.stamp, post.nextBlock));
        port.deliver(blockStart);
        values.push_back(*static_cast<const int32_t*>(port.data()));
        blockStart += 100;
    }
    return values;
}

TEST(DataInPort, DeliversWhatEachPortTypeAsks)
{
    const struct
    {
        const char* what;
        AAX_EDataInPortType type;
        std::vector<std::vector<Post>> posts;
        std::vector<int32_t> expected;
    } cases[] = {
        {"unbuffered: the newest packet, whatever its stamp",
         AAX_eDataInPortType_Unbuffered,
         {{{1, 0, 0}, {2, 250, 0}}, {}, {}},
         {2, 2, 2}},
        {"buffered: packets posted now arrive with the next block, the newest first",
         AAX_eDataInPortType_Buffered,
         {{{1, 0, 0}, {2, 0, 0}}, {{3, 100, 100}}, {}},
         {2, 3, 3}},
        {"buffered: an automation point waits for the block that reaches it",
         AAX_eDataInPortType_Buffered,
         {{{1, 0, 0}, {5, 200, 0}}, {}, {}, {}},
         {1, 1, 5, 5}},
        {"buffered: points due together give the one posted last",
         AAX_eDataInPortType_Buffered,
         {{{1, 0, 0}, {5, 120, 0}, {6, 150, 0}}, {}, {}},
         {1, 1, 6}},
        {"buffered: a point posted after a change made now comes when it is due",
         AAX_eDataInPortType_Buffered,
         {{{7, 0, 0}, {5, 200, 0}}, {}, {}, {}},
         {7, 7, 5, 5}},
        {"buffered: a point posted before a later change made now is passed over",
         AAX_eDataInPortType_Buffered,
         {{{5, 150, 0}}, {{7, 100, 100}}, {}},
         {0, 7, 7}},
        {"incremental: the newest before the first call, then one a call",
         AAX_eDataInPortType_Incremental,
         {{{1, 0, 0}, {2, 0, 0}}, {{3, 100, 100}, {4, 100, 100}}, {}, {}},
         {2, 3, 4, 4}},
        {"incremental: a packet stamped later waits, and those behind it",
         AAX_eDataInPortType_Incremental,
         {{{1, 0, 0}}, {{5, 250, 100}, {6, 100, 100}}, {}, {}, {}},
         {1, 1, 1, 5, 6}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(seen(c.type, c.posts), c.expected) << c.what;
}

TEST(DataInPort, AFullQueueRefusesAndLosesNothingQueued)
{
    DataInPort port(0, sizeof(int32_t), AAX_eDataInPortType_Incremental);
    int32_t value = 0;
    ASSERT_TRUE(port.post(&value, 0, 0));
    port.deliver(0); // the first call
    for (value = 1; value <= static_cast<int32_t>(DataInPort::kQueueLength); ++value)
        ASSERT_TRUE(port.post(&value, 0, 0)) << value;
    EXPECT_FALSE(port.post(&value, 0, 0)) << "one more than the queue holds";
    for (int32_t expected = 1; expected <= static_cast<int32_t>(DataInPort::kQueueLength); ++expected)
    {
        port.deliver(0);
        ASSERT_EQ(*static_cast<const int32_t*>(port.data()), expected);
    }
    EXPECT_TRUE(port.post(&value, 0, 0)) << "room again";

    // A buffered port queues only what is stamped ahead; what is due now
    // always fits.
    DataInPort buffered(0, sizeof(int32_t), AAX_eDataInPortType_Buffered);
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(buffered.post(&i, 0, 0));
    for (uint32_t i = 0; i < DataInPort::kQueueLength; ++i)
        ASSERT_TRUE(buffered.post(&value, 500, 0));
    EXPECT_FALSE(buffered.post(&value, 500, 0));
    buffered.deliver(0);
    EXPECT_EQ(*static_cast<const int32_t*>(buffered.data()), 999);
}

} // namespace
