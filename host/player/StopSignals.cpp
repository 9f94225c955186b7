#include "StopSignals.h"

#include <cerrno>
#include <initializer_list>
#include <poll.h>
#include <pthread.h>

namespace tonmira::host
{
namespace
{
volatile std::sig_atomic_t stopSignal = 0;

// Every stop signal, later ones too, is only noted: the run then unwinds and
// removes what it staged itself. A handler that removed staged files, or a
// later signal's default action, would race the run still writing them
// (frames, and staged files named where the file system holds no unnamed
// ones). The run is never long deaf to the flag: standard input is waited
// for in ppoll, which a signal always wakes, and no call is restarted after
// the handler (no SA_RESTART), so a write to a stalled pipe gives up too.
extern "C" void noteStopSignal(int signal)
{
    if (stopSignal == 0)
        stopSignal = signal;
}

sigset_t stopSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        sigaddset(&set, signal);
    return set;
}

// Blocks the stop signals in this thread for its life.
class BlockedStopSignals
{
public:
    BlockedStopSignals()
    {
        const sigset_t stops = stopSignalSet();
        pthread_sigmask(SIG_BLOCK, &stops, &before);
    }
    ~BlockedStopSignals() { pthread_sigmask(SIG_SETMASK, &before, nullptr); }
    BlockedStopSignals(const BlockedStopSignals&) = delete;
    BlockedStopSignals& operator=(const BlockedStopSignals&) = delete;

    const sigset_t& previous() const { return before; }

private:
    sigset_t before{};
};
} // namespace

StopSignals::StopSignals()
{
    stopSignal = 0;
    struct sigaction action = {};
    action.sa_handler = noteStopSignal;
    action.sa_mask = stopSignalSet();
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Started under nohup, the run keeps SIGHUP ignored as it was asked to.
    struct sigaction hangUp = {};
    sigaction(SIGHUP, nullptr, &hangUp);
    if (hangUp.sa_handler != SIG_IGN)
        sigaction(SIGHUP, &action, nullptr);
    // Caught even when it came ignored: a closed output pipe then ends the
    // run as it does anyway where the signal is not ignored.
    sigaction(SIGPIPE, &action, nullptr);
}

int StopSignals::received()
{
    return stopSignal;
}

void throwIfStopRequested()
{
    if (const int signal = StopSignals::received())
        throw StopRequested{signal};
}

void waitUntilReadable(int descriptor)
{
    // With the signals blocked between the check and the wait, none can slip
    // in after the check and leave the wait asleep: ppoll unblocks them only
    // while it waits.
    const BlockedStopSignals blocked;
    for (;;)
    {
        throwIfStopRequested();
        pollfd input{descriptor, POLLIN, 0};
        const int ready = ::ppoll(&input, 1, nullptr, &blocked.previous());
        if (ready > 0 || (ready < 0 && errno != EINTR))
            return; // the read tells what came
    }
}

} // namespace tonmira::host
