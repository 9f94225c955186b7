/*
 * Parses the command line and reports errors or help. It sends --validate to the validator when
 * one is given, and otherwise runs the host with stop signals in place.
 */
#include "HostMain.h"

#include "HostRun.h"
#include "StopSignals.h"

#include <cstdio>

namespace tonmira::host
{

int hostMain(int argc, char** argv, const EffectMaker& makeEffect, const ModuleValidator& validate)
{
    const ParsedOptions parsed = parseHostOptions(argc, argv);
    if (!parsed.error.empty())
    {
        std::fprintf(stderr, "tonmira-host: %s\n", parsed.error.c_str());
        std::fprintf(stderr, "try 'tonmira-host --help'\n");
        // Exit code 2 marks a bad command line, as it does for a missing validator below.
        return 2;
    }
    if (parsed.showHelp)
    {
        std::fputs(hostUsage(), stdout);
        return 0;
    }
    const HostOptions& options = parsed.options;
    if (options.validate)
    {
        if (!validate)
        {
            std::fprintf(stderr,
                         "tonmira-host: --validate checks a plug-in module, and this program loads none\n");
            return 2;
        }
        // Nothing to clean up: Ctrl-C ends a validation at once.
        return validate(options);
    }
    // Lives until runHost returns, so it covers the whole run.
    const StopSignals stopSignals;
    return runHost(
        options, [&] { return makeEffect(options); }, stdout, stderr);
}

} // namespace tonmira::host
