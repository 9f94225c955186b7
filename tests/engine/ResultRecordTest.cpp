/*
 * Pins the byte offsets of three tResults fields. It also checks that one ProcessAudio call zeroes
 * both buffers and raises the new-data flag, which clearNewDataFlag lowers.
 */
#include "SaltrunLib.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace
{

TEST(ResultRecord, NoteIndexIsTheSeventhWord)
{
    EXPECT_EQ(offsetof(SaltrunLib::tResults, noteIndex), 6 * 4u);
    EXPECT_EQ(offsetof(SaltrunLib::tResults, stringDeviation), 7 * 4u);
    EXPECT_EQ(offsetof(SaltrunLib::tResults, stringLevel), 13 * 4u);
}

TEST(ProcessAudio, ConsumesBothBuffersAndSetsTheFlag)
{
    // The engine is used here without AudioInit, so the buffer clearing and the flag must not
    // depend on it.
    SaltrunLib::SaltrunAudioInterface engine;
    std::vector<std::int32_t> in(1024, 1000);
    std::vector<std::int32_t> out(1024, 7);
    engine.ProcessAudio(in.data(), out.data(), 1024);
    EXPECT_EQ(in, std::vector<std::int32_t>(1024, 0));
    EXPECT_EQ(out, std::vector<std::int32_t>(1024, 0));
    EXPECT_TRUE(engine.newDataPresent());
    engine.clearNewDataFlag();
    EXPECT_FALSE(engine.newDataPresent());
}

} // namespace
