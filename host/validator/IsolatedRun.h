// A program run in a process of its own, as the validator runs each check:
// its standard output collected, a time limit, and a private preferences
// folder, so that neither another check nor the user's saved defaults can
// reach it.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace tonmira::host::validate
{

struct IsolatedOutcome
{
    enum class End
    {
        exited,    // status is the exit code
        signalled, // status is the signal
        timedOut,  // killed at the time limit
        notStarted // the process could not be made; out says why
    };
    End end = End::notStarted;
    int status = 0;
    std::string out; // what the program wrote to its standard output

    // "crashed (signal 11, Segmentation fault)", "timed out after 300 s", ...
    std::string describeEnd(std::chrono::seconds limit) const;
};

// Runs argv (argv[0] a path) with this process's environment, but for
// XDG_CONFIG_HOME, which names a new empty folder that is removed again
// afterwards. Its standard error is this process's. Killed when it runs
// longer than `limit`.
IsolatedOutcome runIsolated(const std::vector<std::string>& argv, std::chrono::milliseconds limit);

} // namespace tonmira::host::validate
