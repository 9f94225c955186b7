// tonmira-host: plays the host's part for the tuner effect on this machine,
// loading the AAX plug-in module.
#include "HostMain.h"
#include "ModuleTunerEffect.h"

int main(int argc, char** argv)
{
    using namespace tonmira::host;
    return hostMain(argc, argv,
                    [](const HostOptions& options)
                    {
                        return std::make_unique<ModuleTunerEffect>(TonmiraModule::open(
                            options.pluginPath.value_or(TonmiraModule::builtBundlePath())));
                    });
}
