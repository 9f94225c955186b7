// The tuner as an Audio Unit effect, driven as an Audio Unit host drives
// one: the tuner parameters through AUParameterSet (so that a view follows
// them), the output mute through the effect's editor-index property, the
// audio and the stream format through the instance's own calls, and the
// readout from the effect's records directly, never from the view's.
#include "HostedAudioUnit.h"

#include "AudioUnitCocoaView.h"
#include "PlatformLibraries.h"
#include "PluginLocation.h"
#include "QELAUCustomProperties.h"
#include "TonmiraHostContract.h"

#include <AudioToolbox/AudioUnitUtilities.h>

#include <dlfcn.h>

namespace tonmira::host
{
namespace
{

using Qelvaro::kQELAUProperty_IndexValue;
using Qelvaro::kQELAUProperty_SetIndexValue;
using Qelvaro::QELAUIndexValue;

// The host counts parameters as the plug-in object does (tuner 1-5, mute 7);
// the Audio Unit parameters and the editor's indices are one lower.
constexpr long kAudioUnitIndexOffset = 1;
static_assert(contract::kInstrument == kAudioUnitIndexOffset, "Audio Unit parameter 0 is the first");

// The effect's Cocoa view, from the view bundle the effect names; the view
// opens the editor's frame inside itself.
class AudioUnitViewSession final : public EditorSession
{
public:
    explicit AudioUnitViewSession(AudioUnit unit) : view(std::make_unique<AudioUnitCocoaView>(unit)) {}

    EditorSize size() const override
    {
        return view ? EditorSize{view->width(), view->height()} : EditorSize{};
    }
    void open(void* parentView) override { view->showIn(parentView); }
    // Releasing the view closes its editor and ends its controller.
    void close() override { view.reset(); }
    void* frameParent() const override { return view ? view->view() : nullptr; }

private:
    std::unique_ptr<AudioUnitCocoaView> view;
};

struct ModuleCloser
{
    void operator()(void* library) const { dlclose(library); }
};
using ModuleHandle = std::unique_ptr<void, ModuleCloser>;

class AudioUnitHostedTunerEffect final : public TunerEffect
{
public:
    AudioUnitHostedTunerEffect(ModuleHandle module, std::unique_ptr<HostedAudioUnit> instance)
        : module(std::move(module)), instance(std::move(instance))
    {
    }

    RateRange analysedSampleRates() const override
    {
        return {contract::kLowestAnalysedRate, contract::kHighestAnalysedRate};
    }
    void setSampleRate(double rate) override { instance->setSampleRate(rate); }
    void setBlockSize(long frames) override { instance->setBlockSize(frames); }
    void setChannels(long inputs, long outputs) override { instance->setChannels(inputs, outputs); }

    void setParameter(long index, float normalised) override
    {
        if (isAudioUnitParameter(index))
        {
            // An Audio Unit parameter is the choice itself.
            const AudioUnitParameter parameter = audioUnitParameter(index);
            const int choice = contract::tunerChoice(index, normalised);
            AUParameterSet(nullptr, nullptr, &parameter, static_cast<AudioUnitParameterValue>(choice), 0);
            return;
        }
        const QELAUIndexValue record{static_cast<std::int32_t>(index - kAudioUnitIndexOffset), 0, normalised};
        AudioUnitSetProperty(instance->unit(), kQELAUProperty_SetIndexValue, kAudioUnitScope_Global, 0,
                             &record, sizeof record);
    }

    float getParameter(long index) override
    {
        if (isAudioUnitParameter(index))
        {
            AudioUnitParameterValue choice = 0;
            if (AudioUnitGetParameter(instance->unit(),
                                      static_cast<AudioUnitParameterID>(index - kAudioUnitIndexOffset),
                                      kAudioUnitScope_Global, 0, &choice) != noErr)
                return 0.0f;
            return contract::normalisedChoice(index, static_cast<int>(choice));
        }
        QELAUIndexValue record{static_cast<std::int32_t>(index - kAudioUnitIndexOffset), 0, 0.0};
        UInt32 size = sizeof record;
        if (AudioUnitGetProperty(instance->unit(), kQELAUProperty_IndexValue, kAudioUnitScope_Global, 0,
                                 &record, &size) != noErr)
            return 0.0f;
        return static_cast<float>(record.value);
    }

    void process(float** in, float** out, long frames) override { instance->render(in, out, frames); }

    bool readNewResult(SaltrunLib::tResults& result) override { return instance->takeNewResult(result); }

    // The view bundle brings the editor and its controller.
    std::unique_ptr<EditorSession> createEditorSession() override
    {
        return std::make_unique<AudioUnitViewSession>(instance->unit());
    }

private:
    static bool isAudioUnitParameter(long index)
    {
        return index >= contract::kInstrument &&
               index < contract::kInstrument + contract::kTunerParameterCount;
    }
    AudioUnitParameter audioUnitParameter(long index) const
    {
        return {instance->unit(), static_cast<AudioUnitParameterID>(index - kAudioUnitIndexOffset),
                kAudioUnitScope_Global, 0};
    }

    // First, so that it goes last: the instance's code lives in the module.
    ModuleHandle module;
    std::unique_ptr<HostedAudioUnit> instance;
};

} // namespace

std::string builtAudioUnitModulePath()
{
    return defaultPluginPath(TONMIRA_HOST_AU_MODULE_PATH);
}

std::unique_ptr<TunerEffect> makeAudioUnitTunerEffect(const std::string& modulePath)
{
    loadPlatformLibraries();
    ModuleHandle module(dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!module)
        throw EffectError("the Audio Unit effect '" + modulePath + "' does not load: " + dlerror());
    const auto make =
        reinterpret_cast<NewHostedAudioUnitProc>(dlsym(module.get(), kNewHostedAudioUnitSymbol));
    if (make == nullptr)
        throw EffectError("the Audio Unit effect '" + modulePath + "' has no entry " +
                          kNewHostedAudioUnitSymbol);
    std::unique_ptr<HostedAudioUnit> instance(make());
    if (!instance)
        throw EffectError("the Audio Unit effect '" + modulePath + "' made no instance");
    return std::make_unique<AudioUnitHostedTunerEffect>(std::move(module), std::move(instance));
}

} // namespace tonmira::host
