// The tuner as the host's Audio Unit effect, driven as an Audio Unit host
// drives one: the tuner parameters through AUParameterSet (so that a view
// follows them), the output mute through the effect's editor-index property,
// the audio and the stream format through the effect's own calls, and the
// readout from the effect's records directly, never from the view's.
#include "TunerEffect.h"

#include "AudioUnitCocoaView.h"
#include "AudioUnitTunerEffect.h"
#include "CQELTonmiraParamInfo.h"
#include "QELAUCustomProperties.h"
#include "TonmiraParameterFacts.h"
#include "VestrelTonmiraDSP.h"

#include <AudioToolbox/AudioUnitUtilities.h>

namespace tonmira::host
{
namespace
{

using namespace Qelvaro;

// The host counts parameters as the plug-in object does (tuner 1-5, mute 7);
// the Audio Unit parameters and the editor's indices are one lower.
constexpr long kAudioUnitIndexOffset = 1;
static_assert(kTonmiraFirstParameterKey == kAudioUnitIndexOffset, "the host uses the plug-in's numbering");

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

class AudioUnitHostedTunerEffect final : public TunerEffect
{
public:
    RateRange analysedSampleRates() const override
    {
        return {VestrelTonmiraDSP::kMinAnalysedRate, VestrelTonmiraDSP::kMaxAnalysedRate};
    }
    void setSampleRate(double rate) override { instance.effect().setSampleRate(rate); }
    void setBlockSize(long frames) override { instance.effect().setBlockSize(frames); }
    void setChannels(long inputs, long outputs) override { instance.effect().setChannels(inputs, outputs); }

    void setParameter(long index, float normalised) override
    {
        if (isAudioUnitParameter(index))
        {
            const AudioUnitParameter parameter = audioUnitParameter(index);
            AUParameterSet(nullptr, nullptr, &parameter, table.ConvertControlParValue2Phys(index, normalised),
                           0);
            return;
        }
        const QELAUIndexValue record{static_cast<std::int32_t>(index - kAudioUnitIndexOffset), 0, normalised};
        AudioUnitSetProperty(instance.unit(), kQELAUProperty_SetIndexValue, kAudioUnitScope_Global, 0,
                             &record, sizeof record);
    }

    float getParameter(long index) override
    {
        if (isAudioUnitParameter(index))
        {
            AudioUnitParameterValue physical = 0;
            if (AudioUnitGetParameter(instance.unit(),
                                      static_cast<AudioUnitParameterID>(index - kAudioUnitIndexOffset),
                                      kAudioUnitScope_Global, 0, &physical) != noErr)
                return 0.0f;
            return table.ConvertPhysParValue2Control(index, physical);
        }
        QELAUIndexValue record{static_cast<std::int32_t>(index - kAudioUnitIndexOffset), 0, 0.0};
        UInt32 size = sizeof record;
        if (AudioUnitGetProperty(instance.unit(), kQELAUProperty_IndexValue, kAudioUnitScope_Global, 0,
                                 &record, &size) != noErr)
            return 0.0f;
        return static_cast<float>(record.value);
    }

    void process(float** in, float** out, long frames) override { instance.effect().render(in, out, frames); }

    bool readNewResult(SaltrunLib::tResults& result) override
    {
        return instance.effect().takeNewResult(result);
    }

    // The view bundle brings the editor and its controller.
    std::unique_ptr<EditorSession> createEditorSession() override
    {
        return std::make_unique<AudioUnitViewSession>(instance.unit());
    }

private:
    static bool isAudioUnitParameter(long index)
    {
        return index >= kTonmiraFirstParameterKey &&
               index < kTonmiraFirstParameterKey + kTonmiraNumParameters;
    }
    AudioUnitParameter audioUnitParameter(long index) const
    {
        return {instance.unit(), static_cast<AudioUnitParameterID>(index - kAudioUnitIndexOffset),
                kAudioUnitScope_Global, 0};
    }

    AudioUnitTunerEffectInstance instance;
    CQELTonmiraParamInfo table{kTonmiraAlgorithmID};
};

} // namespace

std::unique_ptr<TunerEffect> makeAudioUnitTunerEffect()
{
    return std::make_unique<AudioUnitHostedTunerEffect>();
}

} // namespace tonmira::host
