#include "HostMain.h"

#include "HostRun.h"
#include "StopSignals.h"
#include "TonmiraVersion.h"

#include <cstdio>
#include <sys/resource.h>

namespace tonmira::host
{

namespace
{
// Each picture the run has not yet named holds a descriptor of its unnamed
// file until the end, so a run with many --snapshot-at times needs more than
// the customary soft limit of 1024: it may take what the hard limit allows.
void allowEveryOpenFileTheSystemLets()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max)
    {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}
} // namespace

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
    allowEveryOpenFileTheSystemLets();
    const StopSignals stopSignals;
    return runHost(
        options, [&] { return makeEffect(options); }, stdout, stderr);
}

} // namespace tonmira::host
