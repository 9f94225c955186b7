// tonmira-host: plays the host's part for the tuner effect on this machine.
#include "HostOptions.h"
#include "HostRun.h"
#include "StopSignals.h"

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace tonmira::host;
    const ParsedOptions parsed = parseHostOptions(argc, argv);
    if (!parsed.error.empty())
    {
        std::fprintf(stderr, "tonmira-host: %s\n", parsed.error.c_str());
        std::fprintf(stderr, "try 'tonmira-host --help'\n");
        return 2;
    }
    if (parsed.showHelp)
    {
        std::fputs(hostUsage(), stdout);
        return 0;
    }
    const StopSignals stopSignals;
    const EffectFactory makeEffect =
        parsed.options.format == PluginFormat::au ? makeAudioUnitTunerEffect : makeInProcessTunerEffect;
    return runHost(parsed.options, makeEffect, stdout, stderr);
}
