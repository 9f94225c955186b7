// The host side's cost around the toy effect: a render per block size
// (packet hand-over, context record, process call, meters), a parameter
// change with its packet followed by a render, and an instance's whole life.

#include "ToyGain.h"
#include "aaxhost/Instance.h"
#include "aaxhost/LinkedEntryPoints.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

using namespace tonmira::aaxhost;

std::shared_ptr<Module> toy()
{
    static const std::shared_ptr<Module> module = Module::fromEntryPoints(linkedEntryPoints(), "toy");
    return module;
}

struct Stereo
{
    explicit Stereo(size_t frames) : samples(4, std::vector<float>(frames, 0.25f))
    {
        in[0] = samples[0].data();
        in[1] = samples[1].data();
        out[0] = samples[2].data();
        out[1] = samples[3].data();
    }
    std::vector<std::vector<float>> samples;
    const float* in[2];
    float* out[2];
};

void BM_Render(benchmark::State& state)
{
    const int32_t frames = static_cast<int32_t>(state.range(0));
    auto instance = toy()->createInstance(*toy()->findComponent(AAX_eStemFormat_Stereo));
    Stereo audio(static_cast<size_t>(frames));
    for (auto _ : state)
    {
        instance->render(audio.in, audio.out, frames);
        benchmark::DoNotOptimize(audio.out[0][0]);
    }
    state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(BM_Render)->Arg(1)->Arg(64)->Arg(256)->Arg(4096);

void BM_ParameterChangeThenRender(benchmark::State& state)
{
    auto instance = toy()->createInstance(*toy()->findComponent(AAX_eStemFormat_Stereo));
    Stereo audio(256);
    double value = 0.0;
    for (auto _ : state)
    {
        value = value > 0.9 ? 0.0 : value + 0.01;
        instance->setParameter("gain", value);
        instance->render(audio.in, audio.out, 256);
        benchmark::DoNotOptimize(audio.out[0][0]);
    }
}
BENCHMARK(BM_ParameterChangeThenRender);

void BM_InstanceLife(benchmark::State& state)
{
    const ComponentRef stereo = *toy()->findComponent(AAX_eStemFormat_Stereo);
    for (auto _ : state)
        benchmark::DoNotOptimize(toy()->createInstance(stereo));
}
BENCHMARK(BM_InstanceLife);

} // namespace
