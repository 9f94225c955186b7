// Cost of the whole tuner algorithm (peaks, resampling, the engine, pass-
// through) on stereo host audio in 256-frame blocks, with the real-time
// factor (seconds of audio per CPU second) as a counter; and the cost of the
// first block, which builds the resamplers and starts the engine on the
// audio thread.
#include "PluckedString.h"
#include "VestrelTonmiraDSP.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using namespace tonmira;
constexpr int kFrames = 256;
constexpr double kSeconds = 4.0;

std::vector<float> StrumAt(double rate)
{
    static const double detune[6] = {-20.0, -7.0, 0.0, 3.0, 12.0, 25.0};
    return synth::render(synth::strum(synth::Instrument::Guitar, detune), rate, kSeconds);
}

void BM_TunerStereoBlocks(benchmark::State& state)
{
    const int rate = static_cast<int>(state.range(0));
    std::vector<float> audio = StrumAt(rate);
    VestrelTonmiraDSP dsp(48000.0, kFrames);
    dsp.SetSampleRate(rate);
    // Both channels read the strum in place; the outputs are separate.
    std::vector<float> out[2] = {std::vector<float>(kFrames), std::vector<float>(kFrames)};
    float* outPointers[2] = {out[0].data(), out[1].data()};
    float peakIn[2];
    float peakOut[2];
    long changed = 0;
    const std::size_t blocks = audio.size() / kFrames;
    std::size_t block = 0;
    for (auto _ : state)
    {
        float* const source = audio.data() + block * kFrames;
        float* inPointers[2] = {source, source};
        dsp.ProcessReplacing(inPointers, outPointers, peakIn, peakOut, kFrames, nullptr, changed);
        long count = 0;
        benchmark::DoNotOptimize(dsp.GetCustomFloatData(0, count));
        benchmark::ClobberMemory();
        block = (block + 1) % blocks;
    }
    state.counters["realtime_x"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrames / rate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TunerStereoBlocks)->Arg(48000)->Arg(44100)->Arg(96000);

// The first block at a host rate: Init(true) builds both resamplers (5 L
// taps each, L = 24000 / gcd(rate, 24000)) and resets the engine.
void BM_TunerFirstBlock(benchmark::State& state)
{
    const int rate = static_cast<int>(state.range(0));
    std::vector<float> in[2] = {std::vector<float>(kFrames, 0.1f), std::vector<float>(kFrames, 0.1f)};
    float* pointers[2] = {in[0].data(), in[1].data()};
    float peakIn[2];
    float peakOut[2];
    long changed = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto dsp = std::make_unique<VestrelTonmiraDSP>(48000.0, kFrames);
        dsp->SetSampleRate(rate);
        state.ResumeTiming();
        dsp->ProcessReplacing(pointers, pointers, peakIn, peakOut, kFrames, nullptr, changed);
        state.PauseTiming();
        dsp.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TunerFirstBlock)->Arg(48000)->Arg(44100)->Arg(44101)->Unit(benchmark::kMicrosecond);
} // namespace
