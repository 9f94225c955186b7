// The Tonmira AAX module as a host program loads and drives it, through the
// AAX layer's host side only: the bundle opened and registered, instances for
// mono or stereo audio, their host parameters, state chunk, meters and track
// name, audio through the process procedure, and the module's diagnostic
// readout of the tuner's result records (TonmiraHostContract.h). The host's
// run uses it; so can any program that checks or measures the module.
#pragma once

#include "TonmiraHostContract.h"
#include "TunerEffect.h"
#include "aaxhost/Instance.h"
#include "aaxhost/Module.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tonmira::host
{

class TonmiraInstance;

class TonmiraModule : public std::enable_shared_from_this<TonmiraModule>
{
public:
    // The bundle the build lays out; for an installed program, the one in
    // its prefix.
    static std::string builtBundlePath();

    // Opens and registers the bundle. EffectError saying why when it does
    // not load, its registration fails or a host would refuse its
    // description.
    static std::shared_ptr<TonmiraModule> open(const std::string& bundlePath);
    // Opens and registers the bundle whatever its registration and
    // description say, for a program that checks them itself. EffectError
    // only when it does not load.
    static std::shared_ptr<TonmiraModule> openForChecks(const std::string& bundlePath);

    aaxhost::Module& module() { return *module_; }
    const std::string& bundlePath() const { return bundlePath_; }

    // The component for audio of 1 (mono) or 2 (stereo) channels;
    // EffectError when the module has none.
    aaxhost::ComponentRef componentFor(int channels) const;
    // EffectError when there is no component or the instance cannot be made.
    std::unique_ptr<TonmiraInstance> createInstance(int channels, double sampleRate);

    // Null when the module exports no readout.
    contract::TonmiraCopyNewestResultProc readout() const { return readout_; }

private:
    TonmiraModule(std::string bundlePath, std::shared_ptr<aaxhost::Module> module);

    std::string bundlePath_;
    std::shared_ptr<aaxhost::Module> module_;
    contract::TonmiraCopyNewestResultProc readout_ = nullptr;
};

// One instance. Control calls on one thread at a time; render and
// readNewResult on the audio side (the same thread in this host).
class TonmiraInstance
{
public:
    TonmiraInstance(std::shared_ptr<TonmiraModule> module, std::unique_ptr<aaxhost::Instance> instance);

    aaxhost::Instance& host() { return *instance_; }
    const aaxhost::Instance& host() const { return *instance_; }
    int channels() const { return instance_->inputChannels(); }

    // channels() planar channels each; frames >= 0. Allocates nothing.
    AAX_Result render(const float* const* in, float* const* out, int32_t frames);
    // The readout: true and the record when one arrived since the last call.
    bool readNewResult(SaltrunLib::tResults& record);

    std::vector<HostParameter> parameters() const;
    std::optional<std::string> findParameter(const std::string& idOrName) const;
    // As automation does: EffectError for an identifier the host does not
    // know or a value outside 0..1.
    void automate(const std::string& id, double normalised);
    // As the editor does, through the data model: what the host does not
    // know goes to the plug-in object (the mute, index 7).
    AAX_Result request(const std::string& id, double normalised);
    // The data model's value, also for identifiers the host does not know.
    double value(const std::string& id) const;

    // Per channel, since the previous call.
    std::vector<ChannelPeaks> takePeaks();

    // The 'stch' chunk's text. EffectError when the plug-in does not give it.
    std::string saveState() const;
    // EffectError carrying the plug-in's result code when it refuses.
    void loadState(const std::string& text);
    void setTrackName(const std::string& name);

private:
    // First, so that it goes last: the readout's code lives in the module.
    std::shared_ptr<TonmiraModule> module_;
    std::unique_ptr<aaxhost::Instance> instance_;
};

// "AAX error -20026 (malformed chunk)": a result code as people read it.
std::string describeResult(AAX_Result result);

} // namespace tonmira::host
