#include "HostMain.h"

#include "HostRun.h"
#include "StopSignals.h"

#include <cstdio>

namespace tonmira::host
{

int hostMain(int argc, char** argv, const EffectMaker& makeEffect)
{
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
    const HostOptions& options = parsed.options;
    return runHost(
        options, [&] { return makeEffect(options); }, stdout, stderr);
}

} // namespace tonmira::host
