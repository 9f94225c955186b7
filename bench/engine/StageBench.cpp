// Cost of each analysis stage for one 1024-sample block, on the state a
// strummed chord leaves: decimation, the six strings' band-passes, the
// string detectors' ASDFs and minimum searches, the single-note tuner
// (pre-emphasis, onset detector, 142-lag ASDF, features, classifier) and the
// display update. The input stage is what BM_ChordBlock costs beyond these.
#include "PluckedString.h"
#include "SaltrunDisplay.h"
#include "SaltrunLib.h"
#include "SaltrunMono.h"
#include "SaltrunPoly.h"
#include "SaltrunTables.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
using namespace SaltrunLib;
constexpr int kBlock = SaltrunAudioInterface::kBlockSize;

// An engine that has analysed two seconds of a chord, and the next block.
struct ChordState
{
    SaltrunAudioInterface engine;
    std::vector<std::int32_t> block;

    ChordState()
    {
        using namespace tonmira;
        static const double detune[6] = {-20.0, -7.0, 0.0, 3.0, 12.0, 25.0};
        const auto audio = synth::toEngineSamples(synth::render(
            synth::strum(synth::Instrument::Guitar, detune), SaltrunAudioInterface::kSampleRate, 2.0));
        engine.AudioInit();
        std::vector<std::int32_t> in(kBlock), out(kBlock);
        const std::size_t blocks = audio.size() / kBlock;
        for (std::size_t b = 0; b + 1 < blocks; ++b)
        {
            std::copy_n(audio.begin() + b * kBlock, kBlock, in.begin());
            engine.ProcessAudio(in.data(), out.data(), kBlock);
        }
        block.assign(audio.end() - kBlock, audio.end());
    }
};

ChordState& chordState()
{
    static ChordState state;
    return state;
}

const std::int16_t* const* bandPassRows()
{
    static const std::int16_t* rows[kNumStrings];
    const std::int16_t* const current[kNumStrings] = {pBpFiltCoeff_Elow, pBpFiltCoeff_A, pBpFiltCoeff_D,
                                                      pBpFiltCoeff_G,    pBpFiltCoeff_B, pBpFiltCoeff_EHi};
    std::copy(current, current + kNumStrings, rows);
    return rows;
}

void BM_StageDecimator(benchmark::State& state)
{
    const ChordState& s = chordState();
    for (auto _ : state)
    {
        DownFirLowRate(s.block.data(), outputBufferLowRateDownFir, kBlock, 4, m_dataLowRate);
        benchmark::DoNotOptimize(outputBufferLowRateDownFir);
    }
}
BENCHMARK(BM_StageDecimator);

void BM_StageBandPasses(benchmark::State& state)
{
    chordState();
    const std::int16_t* const* rows = bandPassRows();
    for (auto _ : state)
        for (int half = 0; half < 2; ++half)
        {
            std::int32_t* out[kNumStrings];
            for (int slot = 0; slot < kNumStrings; ++slot)
                out[slot] = soundbufferOutBpFilt[slot] + half * kStringHalf;
            bpfiltStrings(outputBufferLowRateDownFir + half * kStringHalf, rows, out, kStringHalf);
            benchmark::DoNotOptimize(soundbufferOutBpFilt);
        }
}
BENCHMARK(BM_StageBandPasses);

void BM_StageStringDetectors(benchmark::State& state)
{
    chordState();
    for (auto _ : state)
        for (int half = 0; half < 2; ++half)
        {
            const int current = half * kStringHalf;
            for (int slot = 0; slot < kNumStrings; ++slot)
                Poly_ASDF(soundbufferOutBpFilt[slot] + (kStringHalf - current),
                          soundbufferOutBpFilt[slot] + current, *ASDFOutputs[slot], ASDFLagStrct[slot]);
            for (int slot = 0; slot < kNumStrings; ++slot)
                polyMinSearch(*ASDFOutputs[slot], &OutDectFreq[slot], ASDFLagAndSearchStrt[slot],
                              MedfiltPolyFilterStates[slot]);
            benchmark::DoNotOptimize(OutDectFreq);
        }
}
BENCHMARK(BM_StageStringDetectors);

void BM_StageSingleNoteTuner(benchmark::State& state)
{
    const ChordState& s = chordState();
    for (auto _ : state)
    {
        // MonoTuner pre-emphasises the stored block in place: give it the raw block each time.
        std::memcpy(storeBlock(ProcessBufferNmb), s.block.data(), sizeof(std::int32_t) * kBlock);
        MonoTuner(storeBlock(ProcessBufferNmb), outputBufferLowRateDownFir);
        benchmark::DoNotOptimize(MonoTunerData);
    }
}
BENCHMARK(BM_StageSingleNoteTuner);

void BM_StageDisplay(benchmark::State& state)
{
    chordState();
    for (auto _ : state)
    {
        updateDisplay();
        benchmark::DoNotOptimize(unpackedLedData);
    }
}
BENCHMARK(BM_StageDisplay);
} // namespace
