// tonmira-host: plays the host's part for the tuner effect on this machine,
// loading the AAX plug-in module, or the Audio Unit effect whose editor is
// the view bundle's Cocoa view.
#include "HostMain.h"
#include "HostedAudioUnit.h"
#include "ModuleTunerEffect.h"

int main(int argc, char** argv)
{
    using namespace tonmira::host;
    return hostMain(argc, argv,
                    [](const HostOptions& options) -> std::unique_ptr<TunerEffect>
                    {
                        if (options.format == PluginFormat::au)
                            return makeAudioUnitTunerEffect();
                        return std::make_unique<ModuleTunerEffect>(TonmiraModule::open(
                            options.pluginPath.value_or(TonmiraModule::builtBundlePath())));
                    });
}
