// One thread produces tuner results while another polls them, as the audio
// thread and the editor's timer do. Run under ThreadSanitizer (label "tsan").
#include "HostBlocks.h"
#include "TunerResultHandoff.h"
#include "VestrelTonmiraDSP.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace
{

using tonmira::testing::HostBlocks;

// A record whose every word says which publication it came from.
SaltrunLib::tResults Stamped(std::int32_t sequence)
{
    SaltrunLib::tResults record{};
    const float value = static_cast<float>(sequence);
    record.monoNeedle = record.streamValue = record.polyDecision = value;
    record.meterLevel = record.noteLevel = record.inTuneLevel = value;
    record.noteIndex = sequence;
    for (int s = 0; s < 6; ++s)
        record.stringDeviation[s] = record.stringLevel[s] = value;
    return record;
}

TEST(ResultHandoff, ReaderSeesWholeRecordsInOrder)
{
    constexpr std::int32_t kRecords = 200000;
    TunerResultHandoff handoff;
    std::atomic<bool> done{false};

    std::thread writer(
        [&]
        {
            for (std::int32_t sequence = 1; sequence <= kRecords; ++sequence)
            {
                handoff.WriteSlot() = Stamped(sequence);
                handoff.Publish();
            }
            done = true;
        });

    std::int32_t last = 0;
    long taken = 0;
    bool finished = false;
    while (!finished)
    {
        finished = done; // one more Take after the writer is done
        if (!handoff.Take())
            continue;
        const SaltrunLib::tResults record = handoff.ReadSlot();
        ++taken;
        const SaltrunLib::tResults expected = Stamped(record.noteIndex);
        ASSERT_EQ(std::memcmp(&record, &expected, sizeof record), 0) << "torn record " << record.noteIndex;
        ASSERT_GT(record.noteIndex, last);
        last = record.noteIndex;
    }
    writer.join();
    EXPECT_EQ(last, kRecords);
    EXPECT_GT(taken, 0);
    EXPECT_FALSE(handoff.Take());
}

TEST(ResultHandoff, UntakenRecordStaysWhileTheWriterGoesOn)
{
    TunerResultHandoff handoff;
    handoff.WriteSlot() = Stamped(1);
    handoff.Publish();
    ASSERT_TRUE(handoff.Take());
    const SaltrunLib::tResults* held = &handoff.ReadSlot();
    for (std::int32_t sequence = 2; sequence < 10; ++sequence)
    {
        handoff.WriteSlot() = Stamped(sequence);
        handoff.Publish();
    }
    EXPECT_EQ(held->noteIndex, 1);
    ASSERT_TRUE(handoff.Take());
    EXPECT_EQ(handoff.ReadSlot().noteIndex, 9);
}

// The algorithm processes audio on one thread while the host's main thread
// polls the custom float data, copying each new record at once, and changes
// parameters, the mute and the sample rate as a host and an editor would.
TEST(VestrelTonmiraDSPThreads, ProcessingWhilePollingResults)
{
    VestrelTonmiraDSP dsp(48000.0, 64);
    std::atomic<bool> done{false};
    constexpr int kBlocks = 6000; // 8 s of audio: about 190 engine blocks

    std::thread audio(
        [&]
        {
            HostBlocks host(2, 64);
            std::vector<float> source(64 * 64);
            for (std::size_t i = 0; i < source.size(); ++i)
                source[i] = 0.3f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 110.0 * i / 48000.0));
            for (int b = 0; b < kBlocks; ++b)
            {
                host.Load({source}, (b % 64) * 64u);
                host.Process(dsp);
            }
            done = true;
        });

    long records = 0;
    float copy[SaltrunLib::kResultWords];
    bool finished = false;
    for (long poll = 0; !finished; ++poll)
    {
        finished = done;
        dsp.SetParameterControlValue(4, (poll % 11) / 10.0);
        dsp.SetMuteOutput(poll % 2 == 0);
        if (poll % 500 == 0)
            dsp.SetSampleRate(poll % 1000 == 0 ? 48000.0 : 44100.0);
        long count = 0;
        const float* words = dsp.GetCustomFloatData(0, count);
        ASSERT_NE(words, nullptr);
        if (count == SaltrunLib::kResultWords)
        {
            std::memcpy(copy, words, sizeof copy);
            ++records;
        }
        std::this_thread::yield();
    }
    audio.join();
    EXPECT_GT(records, 0);
    EXPECT_LE(records, kBlocks * 64 / 1024);
}

} // namespace
