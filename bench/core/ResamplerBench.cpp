// Cost of building a resampler (on the audio thread at the first block) and
// of running it.
//
// The design costs O(5 * L) with L = 24000 / gcd(rate, 24000), so the worst
// integer rates are those with no common factor with 24000 (L = 24000,
// 120000 taps), e.g. 47999 or 383999; 47952 and 44056 are awkward rates with
// smaller L for comparison.

#include "CQELOverSampling.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
void BM_Design(benchmark::State& state)
{
    const int rate = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        CQELOverSampling<float> resampler(rate, 24000);
        benchmark::DoNotOptimize(resampler.getCoeffs().data());
    }
    CQELOverSampling<float> probe(rate, 24000);
    state.counters["taps"] = static_cast<double>(probe.getCoeffs().size());
}
BENCHMARK(BM_Design)
    ->Arg(48000)
    ->Arg(44100)
    ->Arg(96000)
    ->Arg(47952)
    ->Arg(44056)
    ->Arg(47999)
    ->Arg(383999)
    ->Unit(benchmark::kMicrosecond);

// One second of host audio in 256-frame blocks; the time per iteration is the
// cost per second of audio.
void BM_ResampleOneSecond(benchmark::State& state)
{
    const int rate = static_cast<int>(state.range(0));
    constexpr int block = 256;
    std::vector<float> input(static_cast<size_t>(rate));
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = static_cast<float>(0.5 * std::sin(0.01 * static_cast<double>(i)));
    std::vector<float> output(static_cast<size_t>(block * 24000 / rate + 32));
    CQELOverSampling<float> resampler(rate, 24000);
    for (auto _ : state)
    {
        for (int pos = 0; pos + block <= rate; pos += block)
            benchmark::DoNotOptimize(resampler.resamp(input.data() + pos, block, output.data()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * rate);
}
BENCHMARK(BM_ResampleOneSecond)
    ->Arg(48000)
    ->Arg(44100)
    ->Arg(47999)
    ->Arg(96000)
    ->Unit(benchmark::kMicrosecond);
} // namespace
