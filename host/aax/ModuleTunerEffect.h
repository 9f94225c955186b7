// The tuner effect as the host program drives it: an instance of the loaded
// Tonmira module, made once the audio's rate and channels are known.
#pragma once

#include "TonmiraPlugin.h"
#include "TunerEffect.h"

#include <memory>
#include <set>
#include <string>

namespace tonmira::host
{

class ModuleTunerEffect final : public TunerEffect
{
public:
    // EffectError when the module exports no readout: the host could show
    // no reading.
    explicit ModuleTunerEffect(std::shared_ptr<TonmiraModule> module);

    RateRange analysedSampleRates() const override;
    void setSampleRate(double rate) override;
    void setBlockSize(long frames) override;
    // Makes the instance: the mono or the stereo component.
    void setChannels(long inputs, long outputs) override;
    // A tuner parameter as host automation; an index without a host
    // parameter (the mute) through the data model.
    void setParameter(long index, float normalised) override;
    float getParameter(long index) override;
    void process(float** in, float** out, long frames) override;
    // The module's readout: the editor's own reads never take its records.
    bool readNewResult(SaltrunLib::tResults& result) override;
    // The module's editor over the instance (ModuleEditorSession).
    std::unique_ptr<EditorSession> createEditorSession() override;

    std::vector<HostParameter> hostParameters() override;
    std::optional<std::string> findHostParameter(const std::string& idOrName) override;
    void setHostParameter(const std::string& id, double normalised) override;
    std::vector<ChannelPeaks> takePeaks() override;
    std::string saveState() override;
    // Also EffectError for a state the plug-in takes but not whole (another
    // plug-in's, a parameter left as it was): then it keeps its own.
    void loadState(const std::string& text) override;
    void setTrackName(const std::string& name) override;

    // EffectError before setChannels.
    TonmiraInstance& instance();

private:
    std::shared_ptr<TonmiraModule> module;
    std::unique_ptr<TonmiraInstance> made;
    std::set<std::string> hostIDs;
    double sampleRate = 48000.0;
};

} // namespace tonmira::host
