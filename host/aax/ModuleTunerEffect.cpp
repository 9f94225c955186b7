/*
 * Implements the tuner effect over a loaded module. The constructor requires the module's readout,
 * setChannels creates the instance with the stored sample rate, and most other calls go through
 * instance(), which throws until setChannels has run. setParameter picks host automation for
 * identifiers the instance lists as host parameters and uses the data model otherwise. loadState
 * checks after loading whether the state was taken whole, and restores the previous state when it
 * was not.
 */
#include "ModuleTunerEffect.h"

#include "BundleBitmaps.h"
#include "ModuleEditorSession.h"
#include "StateText.h"
#include "TonmiraHostContract.h"

namespace tonmira::host
{

ModuleTunerEffect::ModuleTunerEffect(std::shared_ptr<TonmiraModule> module) : module(std::move(module))
{
    if (this->module->readout() == nullptr)
        throw EffectError("the plug-in '" + this->module->bundlePath() + "' exports no readout (" +
                          contract::kReadoutSymbol + "): it is no Tonmira module");
}

TunerEffect::RateRange ModuleTunerEffect::analysedSampleRates() const
{
    return {contract::kLowestAnalysedRate, contract::kHighestAnalysedRate};
}

void ModuleTunerEffect::setSampleRate(double rate)
{
    // The rate is only stored here; it reaches the plug-in when setChannels creates the instance,
    // so it must be set before setChannels.
    sampleRate = rate;
}

void ModuleTunerEffect::setBlockSize(long /*frames*/)
{
    // An AAX host passes no block size: each render says its own.
}

void ModuleTunerEffect::setChannels(long inputs, long /*outputs*/)
{
    // Each call replaces any earlier instance, and the set of host parameter IDs is rebuilt from
    // the new one.
    made = module->createInstance(static_cast<int>(inputs), sampleRate);
    hostIDs.clear();
    for (const HostParameter& parameter : made->parameters())
        hostIDs.insert(parameter.id);
}

TonmiraInstance& ModuleTunerEffect::instance()
{
    if (!made)
        throw EffectError("the effect is used before its rate and channels are set");
    return *made;
}

void ModuleTunerEffect::setParameter(long index, float normalised)
{
    const std::string id = contract::parameterID(index);
    // Example: if "par5" is a host ID it is automated, and a value outside 0..1 throws; otherwise
    // request is used and its AAX result is not checked.
    if (hostIDs.count(id) != 0)
        instance().automate(id, normalised);
    else
        instance().request(id, normalised);
}

float ModuleTunerEffect::getParameter(long index)
{
    return static_cast<float>(instance().value(contract::parameterID(index)));
}

void ModuleTunerEffect::process(float** in, float** out, long frames)
{
    made->render(in, out, static_cast<int32_t>(frames));
}

bool ModuleTunerEffect::readNewResult(SaltrunLib::tResults& result)
{
    return made->readNewResult(result);
}

std::unique_ptr<EditorSession> ModuleTunerEffect::createEditorSession()
{
    requireBundleBitmaps(module->bundlePath(), "the plug-in bundle");
    return std::make_unique<ModuleEditorSession>(instance());
}

std::vector<HostParameter> ModuleTunerEffect::hostParameters()
{
    return instance().parameters();
}

std::optional<std::string> ModuleTunerEffect::findHostParameter(const std::string& idOrName)
{
    return instance().findParameter(idOrName);
}

void ModuleTunerEffect::setHostParameter(const std::string& id, double normalised)
{
    instance().automate(id, normalised);
}

std::vector<ChannelPeaks> ModuleTunerEffect::takePeaks()
{
    return instance().takePeaks();
}

std::string ModuleTunerEffect::saveState()
{
    return instance().saveState();
}

void ModuleTunerEffect::loadState(const std::string& text)
{
    // The plug-in takes another plug-in's state, or one with a value it
    // cannot read, without a word and keeps what it had: the host says so,
    // and what was taken goes back. A text of no state's form the player
    // refuses before the audio (notAState).
    const std::string before = instance().saveState();
    instance().loadState(text);
    // The comparison takes the given text, the state from before and the state read back after
    // loading; on any reported shortfall the earlier state is loaded again before the error is
    // thrown.
    if (const std::optional<std::string> untaken = stateNotTaken(text, before, instance().saveState()))
    {
        instance().loadState(before);
        throw EffectError(*untaken + "; nothing was loaded");
    }
}

void ModuleTunerEffect::setTrackName(const std::string& name)
{
    instance().setTrackName(name);
}

} // namespace tonmira::host
