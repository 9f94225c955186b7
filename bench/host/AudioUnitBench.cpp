// What the Audio Unit path costs the view on the host's main thread: the
// editor's display read of custom float data (two property gets through the
// controller, on every 20 ms tick), a parameter change told to listeners,
// and delivering a batch of queued notices from the run loop.
#include "AudioUnitTunerEffect.h"
#include "CQELCocoaAUController.h"
#include "RecordingEditor.h"
#include "TempConfigFolder.h"

#include <AudioToolbox/AudioUnitUtilities.h>
#include <CoreFoundation/CFRunLoopSources.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

struct ViewOverEffect
{
    ViewOverEffect()
    {
        tonmira::cf::setVirtualTime(true, 100.0);
        controller.SetAU(au.unit());
    }
    preset_test::TempConfigFolder config;
    tonmira::host::AudioUnitTunerEffectInstance au;
    editor_test::RecordingEditor editor;
    Qelvaro::CQELCocoaAUController controller{&editor, 5};
};

void BM_DisplayRead(benchmark::State& state)
{
    ViewOverEffect view;
    long capacity = 19;
    auto* record = new float[19]();
    for (auto _ : state)
        benchmark::DoNotOptimize(view.controller.GetCustomFloatData(0, &record, capacity, 19));
    delete[] record;
}
BENCHMARK(BM_DisplayRead)->Unit(benchmark::kMicrosecond);

void Ignore(void*, void*, const AudioUnitParameter*, AudioUnitParameterValue) {}

// One AUParameterSet with that many queued listeners on the parameter.
void BM_ParameterSetToQueuedListeners(benchmark::State& state)
{
    ViewOverEffect view;
    std::vector<AUParameterListenerRef> listeners(static_cast<std::size_t>(state.range(0)));
    const AudioUnitParameter parameter{view.au.unit(), 3, kAudioUnitScope_Global, 0};
    for (AUParameterListenerRef& listener : listeners)
    {
        AUListenerCreate(Ignore, nullptr, nullptr, nullptr, 0.1f, &listener);
        AUListenerAddParameter(listener, nullptr, &parameter);
    }
    float value = 0;
    for (auto _ : state)
    {
        AUParameterSet(nullptr, nullptr, &parameter, value, 0);
        value = value < 10 ? value + 1 : 0;
    }
    for (AUParameterListenerRef listener : listeners)
        AUListenerDispose(listener);
}
BENCHMARK(BM_ParameterSetToQueuedListeners)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

// A changed parameter through the controller, and the run loop delivering
// what it caused to the controller's own listener.
void BM_EditorChangeAndDelivery(benchmark::State& state)
{
    ViewOverEffect view;
    double value = 0;
    for (auto _ : state)
    {
        view.controller.setParamNormalized(3, value);
        tonmira::cf::advanceVirtualTime(0.1);
        value = value < 1.0 ? value + 0.1 : 0.0;
    }
    state.counters["updates"] = static_cast<double>(view.editor.updates.size());
}
BENCHMARK(BM_EditorChangeAndDelivery)->Unit(benchmark::kMicrosecond);

} // namespace
