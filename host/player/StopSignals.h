// SIGINT and SIGTERM end a run cleanly: the handler only notes the signal,
// and the run checks it between blocks, so it can remove what it has not
// finished writing and exit with the conventional status (128 + signal).
// A second signal of either kind ends the process at once.
#pragma once

#include <csignal>

namespace tonmira::host
{

class StopSignals
{
public:
    // Installs the handlers for the life of the object.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked the run to stop, or 0.
    static int received();

private:
    struct sigaction previousInterrupt = {};
    struct sigaction previousTerminate = {};
};

} // namespace tonmira::host
