// SIGINT, SIGTERM, SIGHUP and SIGPIPE (a closed output pipe) end a run
// cleanly: the handler only notes the signal, and the run checks it between
// blocks and while it waits for standard input, so it can remove what it
// has not finished writing and exit with the conventional status
// (128 + signal).
#pragma once

#include <csignal>

namespace tonmira::host
{

// Thrown where the run notices a stop signal; it unwinds, removing what it
// staged.
struct StopRequested
{
    int signal;
};

class StopSignals
{
public:
    // Installs the handlers for the rest of the process: a signal that comes
    // after the run, while the program exits, is only noted too, so that the
    // exit status stays the run's (130 after a second Ctrl-C, not death by
    // the signal).
    StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The first signal that asked the run to stop, or 0.
    static int received();
};

// Throws StopRequested when a stop signal has come.
void throwIfStopRequested();

// Waits until a read of the descriptor will not block (data, its end or an
// error); throws StopRequested when a stop signal comes first, also one that
// came before the call.
void waitUntilReadable(int descriptor);

} // namespace tonmira::host
