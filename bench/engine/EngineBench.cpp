// Cost of one 1024-sample block through the whole engine, for a strummed
// chord and for a single note, with the real-time factor (seconds of audio
// analysed per CPU second) as a counter.
#include "PluckedString.h"
#include "SaltrunLib.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
using namespace tonmira;
constexpr int kBlock = SaltrunLib::SaltrunAudioInterface::kBlockSize;
constexpr double kRate = SaltrunLib::SaltrunAudioInterface::kSampleRate;
constexpr double kSeconds = 4.0;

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
    static const double detune[6] = {-20.0, -7.0, 0.0, 3.0, 12.0, 25.0};
    static const auto audio = synth::toEngineSamples(
        synth::render(synth::strum(synth::Instrument::Guitar, detune), kRate, kSeconds));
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
} // namespace
