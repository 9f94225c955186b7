/*
 * Tests VestrelTonmiraDSP as a host would drive it: HostBlocks feeds planar blocks through it, and
 * the helpers count, with a resampler of their own, when the engine should finish a block of 1024
 * resampled samples, then compare that with the host blocks after which TakeNewResult sees a new
 * record. Other cases check the default parameters and presets, pass-through, mute and bypass
 * output, sample-rate validation and rebuilding, channel setups, degenerate blocks, flush-to-zero
 * handling, the result record protocol and the change flags. Each test builds its own processor,
 * so no state passes between tests.
 */
#include "VestrelTonmiraDSP.h"
#include "EngineSampleConversion.h"
#include "HostBlocks.h"
#include "PluckedString.h"
#include "QELScopedFlushToZero.h"
#include "TonmiraHostContract.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{

using tonmira::testing::HostBlocks;
using tonmira::testing::TakeNewResult;

constexpr double kPi = 3.14159265358979323846;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Returns `frames` samples of amplitude·sin(2πf·i/rate); a negative amplitude gives the inverted
// wave, as the second channel of the output test uses.
std::vector<float> Sine(double frequency, double rate, std::size_t frames, float amplitude)
{
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = amplitude * static_cast<float>(std::sin(2.0 * kPi * frequency * i / rate));
    return samples;
}

// Number of samples the resampler yields for a whole stream in one call.
int ResampledCount(int rate, std::size_t frames)
{
    // Only the number of outputs matters, so a fresh resampler is fed silence; the output vector
    // leaves room for three samples per input frame plus 64.
    CQELOverSampling<float> reference(rate, VestrelTonmiraDSP::kEngineRate);
    const std::vector<float> input(frames, 0.0f);
    std::vector<float> output(frames * 3 + 64);
    return reference.resamp(input.data(), static_cast<int>(frames), output.data());
}

// The 1-based host blocks in which the engine completes at least one block
// of 1024 resampled samples, counted with a resampler of its own.
std::vector<int> ExpectedResultBlocks(int rate, int frames, int blocks)
{
    CQELOverSampling<float> reference(rate, VestrelTonmiraDSP::kEngineRate);
    const std::vector<float> input(frames, 0.0f);
    std::vector<float> output(frames * 3 + 64);
    std::vector<int> expected;
    long total = 0;
    for (int b = 1; b <= blocks; ++b)
    {
        // Integer division counts completed engine blocks: at 48000 Hz with 256 frames the totals
        // run 129, 257, … 1025, so the count first rises in block 8. A host block that completes
        // two engine blocks at once is still listed only once.
        const long before = total / 1024;
        total += reference.resamp(input.data(), frames, output.data());
        if (total / 1024 > before)
            expected.push_back(b);
    }
    return expected;
}

// Processes `blocks` host blocks of the source and returns the 1-based block
// numbers after which a new result record was there.
std::vector<int> ResultBlocks(VestrelTonmiraDSP& dsp, HostBlocks& host, const std::vector<float>& source,
                              int blocks, int firstBlock = 1)
{
    // firstBlock shifts the numbering so that a run continuing an earlier one, as in the
    // odd-samples test, reports blocks in the same count.
    std::vector<int> found;
    for (int b = 0; b < blocks; ++b)
    {
        // Block b reads the source from frame b·frames, so each call starts again at frame 0 of
        // the source it is given.
        host.Load({source}, static_cast<std::size_t>(b) * host.frames);
        host.Process(dsp);
        if (TakeNewResult(dsp))
            found.push_back(firstBlock + b);
    }
    return found;
}

bool SameBits(const float* a, const float* b, int n)
{
    // Comparing bits, unlike ==, treats a NaN as equal to itself and tells -0.0 from 0.0, so
    // pass-through is checked exactly.
    return std::memcmp(a, b, sizeof(float) * n) == 0;
}

TEST(VestrelTonmiraDSPSetup, StartsWithTheDefaultPresetLoaded)
{
    VestrelTonmiraDSP dsp(48000.0, 256);
    EXPECT_EQ(dsp.algName, "Tonmira");
    EXPECT_EQ(dsp.algShortName, "Tonmira");
    char code[4];
    std::memcpy(code, &dsp.uniqueID, 4); // little-endian memory order
    EXPECT_EQ(std::string(code, 4), "MTXV");

    // Physical defaults of parameters 1 to 5; the loop expects the keys in ascending order from 1
    // with no gaps.
    const std::vector<double> defaults = {0, 0, 0, 5, 0};
    ASSERT_EQ(dsp.parameters.size(), 5u);
    long key = 1;
    for (const auto& entry : dsp.parameters)
    {
        EXPECT_EQ(entry.first, key);
        EXPECT_EQ(entry.second->owner, &dsp);
        EXPECT_EQ(entry.second->physValue, defaults[key - 1]);
        ++key;
    }
    ASSERT_EQ(dsp.presets.size(), 1u);
    EXPECT_EQ(dsp.presets.at(0)->name, "Default");
    EXPECT_EQ(dsp.currentPreset, dsp.presets.at(0).get());
    // The constructor leaves paramsChanged set so the first processed block applies the
    // parameters; the flags test shows it cleared after that block.
    EXPECT_TRUE(dsp.paramsChanged);
    EXPECT_EQ(dsp.ParRelations(1, 0.5f), "");
}

TEST(VestrelTonmiraDSPSetup, StoredDefaultPresetBecomesCurrentAndDefault)
{
    VestrelTonmiraDSP dsp(48000.0, 256);
    const CQELAudioPreset stored("Default", {1, 1, 2, 7, 1}, true);
    // Applying the stored preset and then passing nullptr leaves the stored values in force: the
    // null call neither resets them nor clears the current preset.
    dsp.SetDefaultAudioPreset(&stored);
    dsp.SetDefaultAudioPreset(nullptr);

    const std::vector<double> expected = {1, 1, 2, 7, 1};
    std::size_t i = 0;
    for (const auto& entry : dsp.parameters)
    {
        EXPECT_EQ(entry.second->GetPhysicalValue(), expected[i]);
        EXPECT_EQ(entry.second->defaultPhysValue, expected[i]);
        // The default control value follows the loaded physical value, matching the current
        // control value for each parameter.
        EXPECT_DOUBLE_EQ(entry.second->defaultControlValue, entry.second->controlValue);
        ++i;
    }
    ASSERT_NE(dsp.currentPreset, nullptr);
    // Preset 0 becomes current, and it is a separate object holding the stored values rather than
    // the caller's preset itself.
    EXPECT_EQ(dsp.currentPreset, dsp.GetAudioPreset(0L));
    EXPECT_NE(dsp.currentPreset, &stored);
    EXPECT_EQ(dsp.currentPreset->values, stored.values);
}

TEST(VestrelTonmiraDSPSetup, StoredPresetOfTheWrongSizeLeavesNoDanglingCurrentPreset)
{
    VestrelTonmiraDSP dsp(48000.0, 256);
    const CQELAudioPreset stored("Old", {1, 1}, true);
    dsp.SetDefaultAudioPreset(&stored); // replaces preset 0, which was current
    EXPECT_EQ(dsp.GetAudioPreset(0L)->name, "Old");
    // A preset with two values for five parameters is stored under index 0 but not applied: the
    // current preset becomes null rather than pointing at the replaced object, and parameter 4
    // keeps its default of 5.
    EXPECT_EQ(dsp.currentPreset, nullptr);
    EXPECT_EQ(dsp.GetAudioParameter(4)->physValue, 5.0);
    EXPECT_EQ(dsp.GetAudioParameter(4)->defaultPhysValue, 5.0);
}

TEST(EngineSampleConversion, ScalesTruncatesAndSaturates)
{
    struct Case
    {
        float sample;
        std::int32_t expected;
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // The cases show the conversion: multiply by 2^24 and truncate toward zero, so 0.99999994
    // gives 16777215 and ±4e-8 (about ±0.67) gives 0. Results beyond the int32 range saturate,
    // since 128·2^24 = 2^31 is one past the maximum, infinities saturate by sign, and NaN gives 0.
    const Case cases[] = {{0.0f, 0},
                          {1.0f, 16777216},
                          {-0.5f, -8388608},
                          {0.99999994f, 16777215},
                          {-0.99999994f, -16777215},
                          {4.0e-8f, 0},
                          {-4.0e-8f, 0},
                          {127.99999f, 2147483520},
                          {128.0f, kMax},
                          {-128.0f, kMin},
                          {1.0e9f, kMax},
                          {-1.0e9f, kMin},
                          {kInf, kMax},
                          {-kInf, kMin},
                          {kNaN, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ToEngineSample(c.sample), c.expected) << c.sample;
}

enum class OutputMode
{
    Normal,
    Muted,
    Bypassed
};

struct OutputCase
{
    const char* label;
    OutputMode mode;
    bool inPlace;
};

// Names the case by its label in gtest output instead of a byte dump.
void PrintTo(const OutputCase& c, std::ostream* os)
{
    *os << c.label;
}

class VestrelTonmiraDSPOutput : public testing::TestWithParam<OutputCase>
{
};

TEST_P(VestrelTonmiraDSPOutput, PassesMutesOrBypassesAndAnalysesUnlessBypassed)
{
    const OutputCase& c = GetParam();
    VestrelTonmiraDSP dsp(48000.0, 256);
    dsp.SetMuteOutput(c.mode == OutputMode::Muted);
    dsp.SetIsBypassed(c.mode == OutputMode::Bypassed);
    EXPECT_EQ(dsp.GetMuteOutput(), c.mode == OutputMode::Muted);
    HostBlocks host(2, 256, c.inPlace);
    const std::vector<std::vector<float>> sources = {Sine(110.0, 48000.0, 256 * 16, 0.5f),
                                                     Sine(330.0, 48000.0, 256 * 16, -0.25f)};
    int results = 0;
    for (int b = 0; b < 16; ++b)
    {
        host.Load(sources, b * 256u);
        // The input is copied before processing because in the in-place cases the output
        // overwrites the same buffer.
        const std::vector<std::vector<float>> input = host.in;
        host.Process(dsp);
        results += TakeNewResult(dsp) ? 1 : 0;
        for (int ch = 0; ch < 2; ++ch)
        {
            // The peak is the largest absolute sample of the block as it went in; the input meter
            // must report exactly that value.
            const float inputPeak =
                std::fabs(*std::max_element(input[ch].begin(), input[ch].end(),
                                            [](float a, float b) { return std::fabs(a) < std::fabs(b); }));
            EXPECT_EQ(host.peakIn[ch], inputPeak);
            if (c.mode == OutputMode::Muted)
            {
                EXPECT_EQ(std::vector<float>(host.Output(ch), host.Output(ch) + 256),
                          std::vector<float>(256, 0.0f));
                EXPECT_EQ(host.peakOut[ch], 0.0f);
            }
            else
            {
                // Normal and bypassed output are both bit-identical to the input; only mute
                // changes the audio.
                EXPECT_TRUE(SameBits(host.Output(ch), input[ch].data(), 256)) << "block " << b;
                EXPECT_EQ(host.peakOut[ch], inputPeak);
            }
        }
    }
    // 48000 Hz in 256-frame blocks: 129 + 7 * 128 samples complete the first
    // engine block after 8 host blocks.
    EXPECT_EQ(results, c.mode == OutputMode::Bypassed ? 0 : 2);
    // Unless bypassed, the processor keeps the host's latest meter arrays as its inputMeters and
    // outputMeters pointers.
    if (c.mode != OutputMode::Bypassed)
    {
        EXPECT_EQ(dsp.inputMeters, host.peakIn.data());
        EXPECT_EQ(dsp.outputMeters, host.peakOut.data());
    }
}

// The label doubles as the generated test name, so each case appears under its label, such as
// mutedInPlace.
INSTANTIATE_TEST_SUITE_P(Modes, VestrelTonmiraDSPOutput,
                         testing::Values(OutputCase{"normal", OutputMode::Normal, false},
                                         OutputCase{"normalInPlace", OutputMode::Normal, true},
                                         OutputCase{"muted", OutputMode::Muted, false},
                                         OutputCase{"mutedInPlace", OutputMode::Muted, true},
                                         OutputCase{"bypassed", OutputMode::Bypassed, false},
                                         OutputCase{"bypassedInPlace", OutputMode::Bypassed, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(VestrelTonmiraDSPCadence, FirstBlocksYield129Then128Samples)
{
    VestrelTonmiraDSP dsp(48000.0, 256);
    HostBlocks host(2, 256);
    const std::vector<float> source = Sine(82.4, 48000.0, 256 * 40, 0.3f);
    // Totals of 129 + 128·(n−1) cross 1024·k when n = 8k: 1025 after block 8, 2049 after 16, 3073
    // after 24, so a record appears every eighth host block.
    EXPECT_EQ(ResultBlocks(dsp, host, source, 40), (std::vector<int>{8, 16, 24, 32, 40}));
}

struct CadenceCase
{
    int rate;
    int frames;
};

void PrintTo(const CadenceCase& c, std::ostream* os)
{
    *os << c.rate << " Hz, " << c.frames << " frames";
}

class VestrelTonmiraDSPBlockSizes : public testing::TestWithParam<CadenceCase>
{
};

// Every resampled sample reaches the engine, in blocks of 1024, whatever the
// host's rate and block size; the record is new after each block in which the
// engine ran.
TEST_P(VestrelTonmiraDSPBlockSizes, EngineRunsOncePer1024ResampledSamples)
{
    const CadenceCase& c = GetParam();
    VestrelTonmiraDSP dsp(48000.0, 256);
    dsp.SetSampleRate(c.rate);
    HostBlocks host(2, c.frames);
    // Half a second of input, cut down to whole host blocks; the expected blocks come from an
    // independent resampler fed the same block sizes, so its rounding is matched exactly.
    const std::size_t total = static_cast<std::size_t>(c.rate) / 2; // half a second
    const int blocks = static_cast<int>(total / c.frames);
    const std::vector<float> source = Sine(196.0, c.rate, total, 0.5f);
    EXPECT_EQ(ResultBlocks(dsp, host, source, blocks), ExpectedResultBlocks(c.rate, c.frames, blocks));
    EXPECT_TRUE(dsp.getIsValidSampleRate());
}

// Block sizes from 1 to 8192 frames and rates from 8000 to 192000 Hz, including the uneven integer
// 44101, cover host blocks that complete no engine block, one, or several at once.
INSTANTIATE_TEST_SUITE_P(RatesAndBlocks, VestrelTonmiraDSPBlockSizes,
                         testing::Values(CadenceCase{48000, 1}, CadenceCase{48000, 7}, CadenceCase{48000, 64},
                                         CadenceCase{48000, 8192}, CadenceCase{44100, 1},
                                         CadenceCase{44100, 1000}, CadenceCase{44100, 8192},
                                         CadenceCase{96000, 256}, CadenceCase{192000, 8192},
                                         CadenceCase{24000, 333}, CadenceCase{8000, 1},
                                         CadenceCase{8000, 8192}, CadenceCase{22050, 512},
                                         CadenceCase{44101, 256}));

TEST(VestrelTonmiraDSPRate, ChangeRebuildsTheResamplersAtTheNextBlock)
{
    VestrelTonmiraDSP dsp(48000.0, 256);
    HostBlocks host(2, 256);
    const std::vector<float> first = Sine(110.0, 48000.0, 256 * 10, 0.5f);
    const std::vector<float> second = Sine(110.0, 96000.0, 256 * 100, 0.5f);
    // The same host is reused; the second source is a 96000 Hz sine starting again at its frame 0.
    int results = static_cast<int>(ResultBlocks(dsp, host, first, 10).size());
    dsp.SetSampleRate(96000.0);
    results += static_cast<int>(ResultBlocks(dsp, host, second, 100).size());
    // The collected samples carry over; the new resampler starts afresh.
    const int expected = (ResampledCount(48000, 256 * 10) + ResampledCount(96000, 256 * 100)) / 1024;
    EXPECT_EQ(results, expected);
}

TEST(VestrelTonmiraDSPRate, UnusableRatesPassAudioThroughWithoutAnalysis)
{
    // Zero, negative, too low, too high and non-finite rates each make checkSampleRate false,
    // while the constructor's 48000 passes.
    const double rates[] = {0.0,    -48000.0,     100.0,
                            1.0e12, std::nan(""), std::numeric_limits<double>::infinity()};
    for (const double rate : rates)
    {
        SCOPED_TRACE(rate);
        VestrelTonmiraDSP dsp(48000.0, 256);
        EXPECT_TRUE(dsp.checkSampleRate());
        dsp.SetSampleRate(rate);
        EXPECT_FALSE(dsp.checkSampleRate());
        HostBlocks host(2, 256);
        const std::vector<float> source = Sine(110.0, 48000.0, 256 * 16, 0.5f);
        EXPECT_TRUE(ResultBlocks(dsp, host, source, 16).empty());
        EXPECT_FALSE(dsp.getIsValidSampleRate());
        // While the rate is unusable, the block is still copied through bit for bit and no record
        // is produced.
        EXPECT_TRUE(SameBits(host.Output(0), host.in[0].data(), 256));

        dsp.SetSampleRate(48000.0);
        // After 48000 is restored, records again arrive after blocks 8 and 16, so no samples were
        // collected toward the engine while the rate was invalid.
        EXPECT_EQ(ResultBlocks(dsp, host, source, 16), (std::vector<int>{8, 16}));
        EXPECT_TRUE(dsp.getIsValidSampleRate());
    }
}

TEST(VestrelTonmiraDSPChannels, MonoSetupsTouchOnlyTheFirstChannel)
{
    for (const auto& io :
         {std::pair<long, long>{1, 2}, std::pair<long, long>{2, 1}, std::pair<long, long>{1, 1}})
    {
        VestrelTonmiraDSP dsp(48000.0, 256);
        // Any setup with a single input or a single output returns 0, and the processor then reads
        // and writes only channel 0.
        EXPECT_EQ(dsp.setIOSetup(io.first, io.second), 0);
        EXPECT_EQ(dsp.numInputs, 2); // the base counts stay as they were
        // One channel of buffers and peaks: any access to a second one is out
        // of bounds under the address sanitizer.
        HostBlocks host(1, 256);
        const std::vector<float> source = Sine(110.0, 48000.0, 256 * 16, 0.5f);
        EXPECT_EQ(ResultBlocks(dsp, host, source, 16), (std::vector<int>{8, 16}));
        EXPECT_TRUE(SameBits(host.Output(0), host.in[0].data(), 256));
    }
}

TEST(VestrelTonmiraDSPChannels, NoChannelsProcessesNothing)
{
    VestrelTonmiraDSP dsp(48000.0, 256);
    dsp.setIOSetup(0, 2);
    // With zero channels the processor touches neither buffers nor meters, so null channel
    // pointers and null meter arrays go through without a record.
    float* none[1] = {nullptr};
    long changed = 0;
    dsp.ProcessReplacing(none, none, nullptr, nullptr, 256, nullptr, changed);
    EXPECT_FALSE(TakeNewResult(dsp));
}

TEST(VestrelTonmiraDSPBlocks, EmptyOrNegativeBlocksAndNullBuffersDoNothing)
{
    VestrelTonmiraDSP dsp(48000.0, 256);
    HostBlocks host(2, 4);
    // 7.0 marks the output so that any write made by a non-positive block would show.
    host.out[0].assign(4, 7.0f);
    long changed = 0;
    for (const long frames : {0L, -1L, -4096L})
    {
        dsp.ProcessReplacing(host.inPointers.data(), host.outPointers.data(), host.peakIn.data(),
                             host.peakOut.data(), frames, nullptr, changed);
        EXPECT_EQ(host.out[0], std::vector<float>(4, 7.0f));
        EXPECT_EQ(host.peakIn[0], 0.0f);
        EXPECT_EQ(host.peakOut[1], 0.0f);
    }
    // Null channel arrays with a positive frame count are ignored as well and yield no record.
    dsp.ProcessReplacing(nullptr, nullptr, host.peakIn.data(), host.peakOut.data(), 4, nullptr, changed);
    EXPECT_FALSE(TakeNewResult(dsp));
}

TEST(VestrelTonmiraDSPBlocks, OddSamplesPassThroughAndAnalysisGoesOn)
{
    VestrelTonmiraDSP dsp(48000.0, 256);
    HostBlocks host(2, 256);
    // These land at source indices 100, 137, … 322: the first five fall in host block 1 and the
    // last two, at 285 and 322, in block 2.
    const std::vector<float> odd = {kNaN, kInf, -kInf, 1.0e30f, -200.0f, 128.0f, 0.5f};
    std::vector<float> source = Sine(110.0, 48000.0, 256 * 16, 0.5f);
    for (std::size_t i = 0; i < odd.size(); ++i)
        source[100 + 37 * i] = odd[i];

    host.Load({source}, 0);
    host.Process(dsp);
    EXPECT_TRUE(SameBits(host.Output(0), host.in[0].data(), 256));
    EXPECT_EQ(host.peakIn[0], kInf); // the NaN is no peak
    EXPECT_EQ(host.peakOut[0], kInf);

    // The rest of the source continues from frame 256, numbered from block 2, and records still
    // arrive after blocks 8 and 16, so non-finite input does not stop the analysis.
    std::vector<int> found =
        ResultBlocks(dsp, host, std::vector<float>(source.begin() + 256, source.end()), 15, 2);
    EXPECT_EQ(found, (std::vector<int>{8, 16}));
}

// The block runs with flush-to-zero and denormals-are-zero: a subnormal input
// meters as silence and still passes through bit for bit; afterwards the
// caller's own mode is back.
TEST(VestrelTonmiraDSPBlocks, ProcessingFlushesSubnormalsAndRestoresTheCallersMode)
{
    using Qelvaro::CQELScopedFlushToZero;
    // Targets without flush-to-zero bits cannot show the effect, so the test is skipped there.
    if (CQELScopedFlushToZero::kModeBits == 0)
        GTEST_SKIP() << "no flush-to-zero mode on this target";
    VestrelTonmiraDSP dsp(48000.0, 256);
    HostBlocks host(2, 256);
    // Three times the smallest subnormal is still subnormal; with denormals treated as zero, its
    // peak meters as 0.
    host.Load({std::vector<float>(256, std::numeric_limits<float>::denorm_min() * 3.0f)}, 0);
    ASSERT_FALSE(CQELScopedFlushToZero::IsActive());
    host.Process(dsp);
    EXPECT_FALSE(CQELScopedFlushToZero::IsActive());
    EXPECT_EQ(host.peakIn[0], 0.0f);
    EXPECT_EQ(host.peakOut[1], 0.0f);
    EXPECT_TRUE(SameBits(host.Output(1), host.in[1].data(), 256));
    {
        // Inside the caller's own scope the mode is still on after processing, so the processor
        // restores the mode it found rather than clearing it.
        const CQELScopedFlushToZero callersOwn;
        host.Process(dsp);
        EXPECT_TRUE(CQELScopedFlushToZero::IsActive());
    }
}

TEST(VestrelTonmiraDSPResults, NewRecordIsReportedOnceOnChannelZero)
{
    VestrelTonmiraDSP dsp(48000.0, 256);
    // A record is 19 floats and is served only on channel 0; channel 1 reports a size of 0.
    EXPECT_EQ(dsp.GetCustomFloatDataSize(0), 19);
    EXPECT_EQ(dsp.GetCustomFloatDataSize(1), 0);
    HostBlocks host(2, 256);
    const std::vector<float> source = Sine(110.0, 48000.0, 256 * 8, 0.5f);
    for (int b = 0; b < 8; ++b)
    {
        host.Load({source}, b * 256u);
        host.Process(dsp);
    }
    long count = 0;
    // With a new record pending, channel 1 gets a count of 1 and leaves the record untaken;
    // channel 0 then gets all 19 floats, and later calls on either channel return the same pointer
    // with a count of 1.
    const float* other = dsp.GetCustomFloatData(1, count);
    EXPECT_EQ(count, 1); // channel 1 leaves the new record for channel 0
    const float* record = dsp.GetCustomFloatData(0, count);
    EXPECT_EQ(count, 19);
    EXPECT_NE(record, nullptr);
    EXPECT_EQ(dsp.GetCustomFloatData(0, count), record);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(dsp.GetCustomFloatData(1, count), record);
    EXPECT_EQ(count, 1);
    EXPECT_NE(other, nullptr);
}

TEST(VestrelTonmiraDSPFlags, ChangesAreServedAtTheNextProcessedBlock)
{
    VestrelTonmiraDSP dsp(48000.0, 256);
    HostBlocks host(2, 256);
    // The first processed block applies the pending state and clears both flags.
    host.Process(dsp);
    EXPECT_FALSE(dsp.paramsChanged);
    EXPECT_FALSE(dsp.needsReinit);

    dsp.SetParameterControlValue(3, 0.6);
    dsp.SetSampleRate(44100.0);
    dsp.SetIsBypassed(true);
    host.Process(dsp); // a bypassed block re-initialises nothing
    EXPECT_TRUE(dsp.paramsChanged);
    EXPECT_TRUE(dsp.needsReinit);

    dsp.SetIsBypassed(false);
    host.Process(dsp);
    EXPECT_FALSE(dsp.paramsChanged);
    EXPECT_FALSE(dsp.needsReinit);
    // Control value 0.6 on parameter 3 maps to physical 3.0 once an unbypassed block applies it.
    EXPECT_EQ(dsp.GetAudioParameter(3)->GetPhysicalValue(), 3.0);
}

// What a host reading the records relies on: their period, and how long
// the strings lit before a change of tuning stay lit after it.
TEST(VestrelTonmiraDSPResults, ATuningChangeLeavesTheStringsLitBeforeLitForTheContractsRecords)
{
    using namespace tonmira;
    // Each record spans one engine block of kBlockSize samples at kSampleRate, and that is the
    // period the contract gives a reading host.
    EXPECT_EQ(contract::kRecordSeconds, static_cast<double>(SaltrunLib::SaltrunAudioInterface::kBlockSize) /
                                            SaltrunLib::SaltrunAudioInterface::kSampleRate);

    // A guitar strum in drop D, read in drop D; then the bass in drop D,
    // whose low B is not analysed, so nothing lights that string anew.
    constexpr double kInTune[6] = {};
    const std::vector<float> source =
        synth::render(synth::strum(synth::Instrument::Guitar, kInTune, 440.0, 2), 48000.0, 3.0);
    VestrelTonmiraDSP dsp(48000.0, 256);
    HostBlocks host(2, 256);
    dsp.SetParameterControlValue(contract::kDropTuning, 0.4);
    // The change comes at block 281 of 562 (72000/256 and 144000/256, rounded down), halfway
    // through the three seconds of audio.
    const int changeBlock = 48000 * 3 / 2 / 256;
    SaltrunLib::tResults record{};
    int litAfterChange = 0;
    for (int b = 0; b < 48000 * 3 / 256; ++b)
    {
        if (b == changeBlock)
        {
            // record holds the latest record copied before the change, and the low string must be
            // fully lit in it.
            ASSERT_GE(record.stringLevel[0], 0.99f) << "the low string is lit before the change";
            dsp.SetParameterControlValue(contract::kInstrument, 1.0);
        }
        host.Load({source}, static_cast<std::size_t>(b) * host.frames);
        host.Process(dsp);
        // Blocks without a new record are skipped, so each record is counted once.
        if (!dsp.CopyNewestResult(record))
            continue;
        // Records from the change onward that still show the low string at half level or more are
        // counted, and their number must equal the contract's carry-over.
        if (b >= changeBlock && record.stringLevel[0] >= 0.5f)
            ++litAfterChange;
    }
    EXPECT_EQ(litAfterChange, contract::kRecordsCarriedOverATuningChange);
}

TEST(VestrelTonmiraDSPFlags, PlayingFlagReportsChanges)
{
    VestrelTonmiraDSP dsp(48000.0, 256);
    EXPECT_FALSE(dsp.getIsPlaying());
    // setIsPlaying returns true only when the value actually changes.
    EXPECT_TRUE(dsp.setIsPlaying(true));
    EXPECT_FALSE(dsp.setIsPlaying(true));
    EXPECT_TRUE(dsp.getIsPlaying());
}

} // namespace
