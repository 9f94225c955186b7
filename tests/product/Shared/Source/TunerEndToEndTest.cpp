// A strum at the host's rate, through VestrelTonmiraDSP in host blocks, tunes
// as the engine does on a render of the same strum at its own 24000 Hz; the
// audio comes out as it went in (or silent while muted).
#include "DisplayShaping.h"
#include "HostBlocks.h"
#include "PluckedString.h"
#include "VestrelTonmiraDSP.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <vector>

namespace
{

using tonmira::synth::Instrument;
using tonmira::testing::HostBlocks;

constexpr double kDetuneCents[6] = {-20.0, -7.0, 0.0, 3.0, 12.0, 25.0};
constexpr double kSeconds = 1.6;
constexpr int kComparedRecord = 35; // the record covering about 1.5 s of audio
constexpr double kToleranceCents = 0.25;

struct Settings
{
    Instrument instrument = Instrument::Guitar;
    int drop = 0; // semitones down
    int referenceHz = 440;
};

struct EndToEndCase
{
    int rate;
    int frames;
    bool muted;
    Settings settings;
};

void PrintTo(const EndToEndCase& c, std::ostream* os)
{
    *os << c.rate << " Hz, " << c.frames << " frames" << (c.muted ? ", muted" : "")
        << (c.settings.instrument == Instrument::Bass ? ", bass" : ", guitar") << ", drop " << c.settings.drop
        << ", " << c.settings.referenceHz << " Hz";
}

std::vector<tonmira::synth::PluckedString> Strum(const Settings& s)
{
    return tonmira::synth::strum(s.instrument, kDetuneCents, s.referenceHz, s.drop, 0.05);
}

// The engine straight on a 24000 Hz render: the record after the given
// number of 1024-sample blocks.
SaltrunLib::tResults EngineAtItsOwnRate(const Settings& s, int records)
{
    constexpr int kBlock = SaltrunLib::SaltrunAudioInterface::kBlockSize;
    const std::vector<std::int32_t> audio = tonmira::synth::toEngineSamples(
        tonmira::synth::render(Strum(s), SaltrunLib::SaltrunAudioInterface::kSampleRate, kSeconds));
    SaltrunLib::SaltrunAudioInterface engine;
    engine.AudioInit();
    engine.SelectInstrument(s.instrument == Instrument::Bass ? 1 : 0);
    engine.SetReferenceFrequency(s.referenceHz);
    engine.SetDropTune(-s.drop);
    engine.SetMonoDisplayView(0);
    std::vector<std::int32_t> in(kBlock);
    std::vector<std::int32_t> out(kBlock);
    for (int block = 0; block < records; ++block)
    {
        std::copy(audio.begin() + block * kBlock, audio.begin() + (block + 1) * kBlock, in.begin());
        engine.ProcessAudio(in.data(), out.data(), kBlock);
    }
    return engine.getAlgoResults();
}

// The engine keeps process-wide state that a reset does not clear entirely;
// the reference therefore runs in a child process forked before this process
// has touched the engine, so both runs start from the same state.
SaltrunLib::tResults EngineAtItsOwnRateInFreshProcess(const Settings& s, int records)
{
    int channel[2];
    if (pipe(channel) != 0)
        ADD_FAILURE() << "pipe";
    const pid_t child = fork();
    if (child == 0)
    {
        close(channel[0]);
        const SaltrunLib::tResults record = EngineAtItsOwnRate(s, records);
        const bool written = write(channel[1], &record, sizeof record) == static_cast<ssize_t>(sizeof record);
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    SaltrunLib::tResults record{};
    const ssize_t got = read(channel[0], &record, sizeof record);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(got, static_cast<ssize_t>(sizeof record));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return record;
}

double StringCents(const SaltrunLib::tResults& r, int slot)
{
    return tonmira::reading::unshapeStringDeviation(r.stringDeviation[slot]) *
           tonmira::reading::kCentsPerUnit;
}

class TunerEndToEnd : public testing::TestWithParam<EndToEndCase>
{
};

TEST_P(TunerEndToEnd, TunesAsTheEngineAtItsOwnRateAndPassesAudioThrough)
{
    const EndToEndCase& c = GetParam();
    const Settings& s = c.settings;

    const SaltrunLib::tResults direct = EngineAtItsOwnRateInFreshProcess(s, kComparedRecord);

    VestrelTonmiraDSP dsp(48000.0, 256);
    dsp.SetSampleRate(c.rate);
    // The parameters as the host sends them, on the control scale.
    dsp.SetParameterControlValue(1, s.instrument == Instrument::Bass ? 1.0 : 0.0);
    dsp.SetParameterControlValue(3, s.drop / 5.0);
    dsp.SetParameterControlValue(4, (s.referenceHz - 435) / 10.0);
    dsp.SetMuteOutput(c.muted);

    const std::vector<float> source = tonmira::synth::render(Strum(s), c.rate, kSeconds);
    HostBlocks host(2, c.frames);
    SaltrunLib::tResults viaPlugIn{};
    int records = 0;
    for (std::size_t start = 0; records < kComparedRecord && start + c.frames <= source.size();
         start += c.frames)
    {
        host.Load({source}, start);
        host.Process(dsp);
        for (int ch = 0; ch < 2; ++ch)
        {
            const std::vector<float> expected = c.muted ? std::vector<float>(c.frames, 0.0f) : host.in[ch];
            ASSERT_EQ(std::memcmp(host.Output(ch), expected.data(), sizeof(float) * c.frames), 0)
                << "channel " << ch << " at frame " << start;
        }
        long count = 0;
        const float* words = dsp.GetCustomFloatData(0, count);
        if (count == SaltrunLib::kResultWords)
        {
            std::memcpy(&viaPlugIn, words, sizeof viaPlugIn);
            ++records;
        }
    }
    ASSERT_EQ(records, kComparedRecord);

    EXPECT_EQ(viaPlugIn.polyDecision, 1.0f);
    EXPECT_EQ(viaPlugIn.polyDecision, direct.polyDecision);
    int detected = 0;
    for (int slot = 0; slot < 6; ++slot)
    {
        const double plugInCents = StringCents(viaPlugIn, slot);
        const double directCents = StringCents(direct, slot);
        std::printf("slot %d: plug-in %+7.2f c (level %.2f), engine %+7.2f c (level %.2f)\n", slot,
                    plugInCents, viaPlugIn.stringLevel[slot], directCents, direct.stringLevel[slot]);
        EXPECT_NEAR(viaPlugIn.stringLevel[slot], direct.stringLevel[slot], 0.02f) << "slot " << slot;
        if (direct.stringLevel[slot] > 0.5f)
        {
            ++detected;
            EXPECT_NEAR(plugInCents, directCents, kToleranceCents) << "slot " << slot;
        }
    }
    // A strum the engine reads on (nearly) every string, or the comparison
    // says little.
    EXPECT_GE(detected, 5);
}

const Settings kGuitar{};

INSTANTIATE_TEST_SUITE_P(
    Strum, TunerEndToEnd,
    testing::Values(EndToEndCase{44100, 64, false, kGuitar}, EndToEndCase{44100, 256, false, kGuitar},
                    EndToEndCase{44100, 1000, false, kGuitar}, EndToEndCase{96000, 64, false, kGuitar},
                    EndToEndCase{96000, 256, false, kGuitar}, EndToEndCase{96000, 1000, false, kGuitar},
                    EndToEndCase{96000, 256, true, kGuitar},
                    EndToEndCase{44100, 256, false, Settings{Instrument::Guitar, 3, 445}},
                    EndToEndCase{96000, 1000, false, Settings{Instrument::Bass, 0, 435}}));

} // namespace
