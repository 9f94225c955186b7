// What the module path adds to the tuner's processing: a 256-frame stereo
// block of a strum through the built module as a host renders it (packet
// hand-over, the process procedure, the effect-parameters object, the meters)
// against the same block through the plug-in object linked into this
// program, and the diagnostic readout after each block on both paths.
#include "CQELTonmiraPlugInDSP.h"
#include "PluckedString.h"
#include "TempConfigFolder.h"
#include "TonmiraResultReadout.h"
#include "aaxhost/Instance.h"
#include "aaxhost/Module.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using namespace tonmira;
constexpr int kFrames = 256;
constexpr int kRate = 48000;

const std::vector<float>& Strum()
{
    static const double detune[6] = {-20.0, -7.0, 0.0, 3.0, 12.0, 25.0};
    static const std::vector<float> audio =
        synth::render(synth::strum(synth::Instrument::Guitar, detune), kRate, 4.0);
    return audio;
}

void SetRate(benchmark::State& state)
{
    state.counters["realtime_x"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrames / kRate, benchmark::Counter::kIsRate);
}

void BM_ModuleStereoBlocks(benchmark::State& state)
{
    const preset_test::TempConfigFolder config;
    const auto module = aaxhost::Module::open(TONMIRA_AAX_BUNDLE_DIR);
    aaxhost::InstanceSettings settings;
    settings.sampleRate = kRate;
    auto instance = module->createInstance(*module->findComponent(AAX_eStemFormat_Stereo), settings);
    const auto readout = reinterpret_cast<TonmiraCopyNewestResultProc>(module->lookUp(kTonmiraReadoutSymbol));
    const std::vector<float>& audio = Strum();
    std::vector<float> out[2] = {std::vector<float>(kFrames), std::vector<float>(kFrames)};
    float* outs[2] = {out[0].data(), out[1].data()};
    float words[SaltrunLib::kResultWords];
    const std::size_t blocks = audio.size() / kFrames;
    std::size_t block = 0;
    for (auto _ : state)
    {
        const float* source = audio.data() + block * kFrames;
        const float* ins[2] = {source, source};
        instance->render(ins, outs, kFrames);
        benchmark::DoNotOptimize(readout(&instance->parameters(), words, SaltrunLib::kResultWords));
        block = (block + 1) % blocks;
    }
    SetRate(state);
    instance.reset();
    module->unload();
}
BENCHMARK(BM_ModuleStereoBlocks);

void BM_InProcessStereoBlocks(benchmark::State& state)
{
    const preset_test::TempConfigFolder config;
    CQELTonmiraPlugInDSP plugIn;
    plugIn.SetSampleRate(kRate);
    plugIn.setInOutsNumber(2, 2);
    std::vector<float> audio = Strum();
    std::vector<float> out[2] = {std::vector<float>(kFrames), std::vector<float>(kFrames)};
    float* outs[2] = {out[0].data(), out[1].data()};
    SaltrunLib::tResults record;
    long changed[10];
    const std::size_t blocks = audio.size() / kFrames;
    std::size_t block = 0;
    for (auto _ : state)
    {
        float* source = audio.data() + block * kFrames;
        float* ins[2] = {source, source};
        long count = 0;
        plugIn.ProcessReplacing(ins, outs, kFrames, changed, count);
        benchmark::DoNotOptimize(plugIn.CopyNewestResult(record));
        block = (block + 1) % blocks;
    }
    SetRate(state);
}
BENCHMARK(BM_InProcessStereoBlocks);

} // namespace
