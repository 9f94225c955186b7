// Input outside the block contract: full-range int32 samples, odd block
// lengths and missing buffers leave the engine defined and its record sane.
#include "EngineRun.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <vector>

namespace
{
using SaltrunLib::SaltrunAudioInterface;
using SaltrunLib::tResults;

void expectSaneRecord(const tResults& r)
{
    // The record is read as kResultWords four-byte floats. Word 6 is skipped because noteIndex is
    // stored there as an integer, as ResultRecordTest's offsets show.
    const float* words = reinterpret_cast<const float*>(&r);
    for (int w = 0; w < SaltrunLib::kResultWords; ++w)
    {
        if (w != 6)
        {
            EXPECT_TRUE(std::isfinite(words[w])) << "word " << w;
        }
    }
    EXPECT_GE(r.monoNeedle, -1.0f);
    EXPECT_LE(r.monoNeedle, 1.0f);
    EXPECT_TRUE(r.polyDecision == 0.0f || r.polyDecision == 1.0f);
    EXPECT_GE(r.noteIndex, 0);
    EXPECT_LE(r.noteIndex, 11);
    for (int s = 0; s < 6; ++s)
    {
        EXPECT_GE(r.stringDeviation[s], -1.0f);
        EXPECT_LE(r.stringDeviation[s], 1.0f);
        EXPECT_GE(r.stringLevel[s], 0.0f);
        EXPECT_LE(r.stringLevel[s], 1.0f);
    }
}

TEST(Robustness, FullScaleInt32BlocksAreClampedNotOverflowed)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
    // Both instrument settings run 40 blocks, cycling through all-minimum, all-maximum,
    // alternating rails and uniform random samples, with the record checked after each block.
    for (const int instrument : {0, 1})
    {
        SaltrunAudioInterface engine;
        engine.AudioInit();
        engine.SelectInstrument(instrument);
        std::vector<std::int32_t> in(1024), out(1024);
        for (int block = 0; block < 40; ++block)
        {
            for (int i = 0; i < 1024; ++i)
            {
                switch (block % 4)
                {
                case 0:
                    in[i] = INT32_MIN;
                    break;
                case 1:
                    in[i] = INT32_MAX;
                    break;
                case 2:
                    in[i] = (i & 1) ? INT32_MAX : INT32_MIN;
                    break;
                default:
                    in[i] = any(random);
                    break;
                }
            }
            engine.ProcessAudio(in.data(), out.data(), 1024);
            expectSaneRecord(engine.getAlgoResults());
        }
        EXPECT_TRUE(std::isfinite(engine.getPeakMeterValue()));
        // The maximum int32 is 2^31 against the 2^24 full scale, so the held peak must not exceed
        // about 42.14 dB.
        EXPECT_LE(engine.getPeakMeterValue(), 20.0f * std::log10(2147483648.0f / 16777216.0f) + 0.01f);
    }
}

TEST(Robustness, OddBlockLengthsStayInsideOneBlock)
{
    SaltrunAudioInterface engine;
    engine.AudioInit();
    for (const int n : {0, -5, 1, 1023, 1025, 4096, INT_MAX})
    {
        // Exactly one block of storage: a longer walk would leave it.
        std::vector<std::int32_t> in(1024, 1000), out(1024, 7);
        engine.clearNewDataFlag();
        // For each length, zero, negative and huge included, the test expects both 1024-word
        // buffers to be zeroed and the flag to be set.
        engine.ProcessAudio(in.data(), out.data(), n);
        EXPECT_TRUE(engine.newDataPresent()) << n;
        EXPECT_EQ(in, std::vector<std::int32_t>(1024, 0)) << n;
        EXPECT_EQ(out, std::vector<std::int32_t>(1024, 0)) << n;
        expectSaneRecord(engine.getAlgoResults());
    }
}

TEST(Robustness, MissingBuffersAreIgnored)
{
    SaltrunAudioInterface engine;
    engine.AudioInit();
    std::vector<std::int32_t> buffer(1024, 5);
    // A null buffer on either side must leave the flag down and the other buffer unchanged.
    engine.ProcessAudio(nullptr, buffer.data(), 1024);
    engine.ProcessAudio(buffer.data(), nullptr, 1024);
    EXPECT_FALSE(engine.newDataPresent());
    EXPECT_EQ(buffer, std::vector<std::int32_t>(1024, 5));
}

} // namespace
