// The stand-in's component entry: what the host's Audio Unit adapter looks
// up in this module to make an instance of the effect.
#include "AudioUnitTunerEffect.h"
#include "HostedAudioUnit.h"

#include <exception>
#include <type_traits>

namespace
{

using tonmira::host::AudioUnitTunerEffectInstance;

class HostedTunerEffect final : public tonmira::host::HostedAudioUnit
{
public:
    AudioUnit unit() const override { return instance.unit(); }
    void setSampleRate(double rate) override { instance.effect().setSampleRate(rate); }
    void setBlockSize(long frames) override { instance.effect().setBlockSize(frames); }
    void setChannels(long inputs, long outputs) override { instance.effect().setChannels(inputs, outputs); }
    void render(float** in, float** out, long frames) override { instance.effect().render(in, out, frames); }
    bool takeNewResult(SaltrunLib::tResults& result) override
    {
        return instance.effect().takeNewResult(result);
    }

private:
    AudioUnitTunerEffectInstance instance;
};

} // namespace

extern "C" __attribute__((visibility("default"))) tonmira::host::HostedAudioUnit* TonmiraNewHostedAudioUnit()
{
    // No exception crosses the module's edge: the host is told by a null.
    try
    {
        return new HostedTunerEffect;
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}

static_assert(std::is_same_v<decltype(&TonmiraNewHostedAudioUnit), tonmira::host::NewHostedAudioUnitProc>,
              "the entry has the type the host calls it by");
