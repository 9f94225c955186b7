// Cost of the whole engine: one 1024-sample block of a strummed chord or of
// a single note, with the real-time factor (seconds of audio analysed per CPU
// second) as a counter; and a chord left to ring out into digital silence,
// 180 s from a fresh engine each time, with and without flush-to-zero
// (flushToZero:1, the guard the plug-in's processing sets).
#include "PluckedString.h"
#include "QELScopedFlushToZero.h"
#include "SaltrunLib.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace
{
using namespace tonmira;
constexpr int kBlock = SaltrunLib::SaltrunAudioInterface::kBlockSize;
constexpr double kRate = SaltrunLib::SaltrunAudioInterface::kSampleRate;
constexpr double kSeconds = 4.0;
constexpr double kRingingSeconds = 40.0;
constexpr double kRingOutSeconds = 180.0;
const double kDetune[6] = {-20.0, -7.0, 0.0, 3.0, 12.0, 25.0};

void runBlocks(benchmark::State& state, const std::vector<std::int32_t>& audio)
{
    SaltrunLib::SaltrunAudioInterface engine;
    engine.AudioInit();
    std::vector<std::int32_t> in(kBlock);
    std::vector<std::int32_t> out(kBlock);
    const std::size_t blocks = audio.size() / kBlock;
    std::size_t block = 0;
    for (auto _ : state)
    {
        std::copy_n(audio.begin() + block * kBlock, kBlock, in.begin());
        engine.ProcessAudio(in.data(), out.data(), kBlock);
        benchmark::DoNotOptimize(engine.getAlgoResults());
        block = (block + 1) % blocks;
    }
    state.counters["realtime_x"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kBlock / kRate, benchmark::Counter::kIsRate);
}

void BM_ChordBlock(benchmark::State& state)
{
    static const auto audio = synth::toEngineSamples(
        synth::render(synth::strum(synth::Instrument::Guitar, kDetune), kRate, kSeconds));
    runBlocks(state, audio);
}
BENCHMARK(BM_ChordBlock);

void BM_SingleNoteBlock(benchmark::State& state)
{
    synth::PluckedString note;
    note.frequency = 110.0;
    static const auto audio = synth::toEngineSamples(synth::render({note}, kRate, kSeconds));
    runBlocks(state, audio);
}
BENCHMARK(BM_SingleNoteBlock);

// The samples reach 0 after about 37 s. The input filters' double-precision
// memories decay on through the subnormal range between about 50 and 160 s,
// where each of their operations costs some hundred cycles unless flushed.
void BM_ChordRingOut(benchmark::State& state)
{
    static const auto audio = []
    {
        auto samples = synth::toEngineSamples(
            synth::render(synth::strum(synth::Instrument::Guitar, kDetune), kRate, kRingingSeconds));
        samples.resize(static_cast<std::size_t>(kRingOutSeconds * kRate), 0);
        return samples;
    }();
    std::optional<Qelvaro::CQELScopedFlushToZero> flushToZero;
    if (state.range(0) != 0)
        flushToZero.emplace();
    std::vector<std::int32_t> in(kBlock);
    std::vector<std::int32_t> out(kBlock);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto engine = std::make_unique<SaltrunLib::SaltrunAudioInterface>();
        engine->AudioInit();
        state.ResumeTiming();
        for (std::size_t pos = 0; pos + kBlock <= audio.size(); pos += kBlock)
        {
            std::copy_n(audio.begin() + static_cast<std::ptrdiff_t>(pos), kBlock, in.begin());
            engine->ProcessAudio(in.data(), out.data(), kBlock);
            benchmark::DoNotOptimize(engine->getAlgoResults());
        }
    }
    state.counters["realtime_x"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kRingOutSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ChordRingOut)->ArgName("flushToZero")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
