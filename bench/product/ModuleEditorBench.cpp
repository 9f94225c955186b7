// What the module's editor costs a host: the GUI made through the effect's
// factory, opened in a view (offscreen here) and closed, every cycle; and
// the same GUI opened and closed again.
#include "TempConfigFolder.h"
#include "aaxhost/EffectGUI.h"
#include "aaxhost/Instance.h"
#include "aaxhost/Module.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace tonmira;

struct TunerInstance
{
    TunerInstance()
        : module(aaxhost::Module::open(TONMIRA_AAX_BUNDLE_DIR)),
          instance(module->createInstance(*module->findComponent(AAX_eStemFormat_Mono)))
    {
    }
    ~TunerInstance()
    {
        instance.reset();
        module->unload();
    }

    const preset_test::TempConfigFolder config;
    std::shared_ptr<aaxhost::Module> module;
    std::unique_ptr<aaxhost::Instance> instance;
};

void BM_ModuleEditorMadeOpenedClosed(benchmark::State& state)
{
    TunerInstance tuner;
    for (auto _ : state)
    {
        const std::unique_ptr<aaxhost::EffectGUI> gui = tuner.instance->createGUI();
        gui->open(nullptr);
        gui->close();
    }
}
BENCHMARK(BM_ModuleEditorMadeOpenedClosed)->Unit(benchmark::kMillisecond);

void BM_ModuleEditorReopened(benchmark::State& state)
{
    TunerInstance tuner;
    const std::unique_ptr<aaxhost::EffectGUI> gui = tuner.instance->createGUI();
    for (auto _ : state)
    {
        gui->open(nullptr);
        gui->close();
    }
}
BENCHMARK(BM_ModuleEditorReopened)->Unit(benchmark::kMillisecond);

} // namespace
