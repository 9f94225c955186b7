#include "HostMain.h"

#include "HostRun.h"
#include "StopSignals.h"
#include "TonmiraVersion.h"

#include <cstdio>

namespace tonmira::host
{

int hostMain(int argc, char** argv, const EffectMaker& makeEffect)
{
    const ParsedOptions parsed = parseHostOptions(argc, argv);
    if (!parsed.error.empty())
    {
        std::fprintf(stderr, "tonmira-host: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.showHelp)
    {
        std::fputs(hostUsage().c_str(), stdout);
        return 0;
    }
    if (parsed.showVersion)
    {
        std::printf("tonmira-host %s\n", tonmira::kVersion);
        return 0;
    }
    const HostOptions& options = parsed.options;
    const StopSignals stopSignals;
    return runHost(
        options, [&] { return makeEffect(options); }, stdout, stderr);
}

} // namespace tonmira::host
