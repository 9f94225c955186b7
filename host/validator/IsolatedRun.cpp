/*
 * Runs a program as a child through posix_spawn, in a process group of its own, with its standard
 * output piped back and XDG_CONFIG_HOME pointed at a folder held by PreferencesFolder for the
 * length of the run. The parent reads the pipe with poll until the child closes its output or the
 * deadline passes, then reaps it, killing the whole group at the deadline. The outcome records the
 * exit code, the signal, a timeout, or why it never started, beside all output read. Pipe owns
 * both descriptors and closes whatever is still open when it goes.
 */
#include "IsolatedRun.h"

#include "PrivatePreferences.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tonmira::host::validate
{
namespace
{

using Clock = std::chrono::steady_clock;

// ends[0] is the read end and ends[1] the write end, each -1 once closed; copying is deleted so
// that no descriptor is closed twice.
class Pipe
{
public:
    Pipe() { ok = ::pipe(ends) == 0; }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    void closeRead() { closeEnd(ends[0]); }
    void closeWrite() { closeEnd(ends[1]); }

    int ends[2] = {-1, -1};
    bool ok = false;

private:
    // Setting the end to -1 makes a second close a no-op, so closeWrite in runIsolated followed by
    // the destructor closes it once.
    static void closeEnd(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
};

// This environment with XDG_CONFIG_HOME replaced.
std::vector<std::string> environmentWith(const std::string& configHome)
{
    std::vector<std::string> entries;
    // Drops every existing XDG_CONFIG_HOME entry, then adds one. The 16 covers the whole prefix
    // "XDG_CONFIG_HOME=" with its '=', so a longer name such as XDG_CONFIG_HOME_X is kept.
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::strncmp(*entry, "XDG_CONFIG_HOME=", 16) != 0)
            entries.emplace_back(*entry);
    entries.push_back("XDG_CONFIG_HOME=" + configHome);
    return entries;
}

// Pointers into the strings' own buffers, ended by a null as posix_spawn takes them; they stay
// valid only while `strings` lives unchanged, which is why runIsolated keeps named vectors for
// both.
std::vector<char*> pointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

std::string IsolatedOutcome::describeEnd(std::chrono::seconds limit) const
{
    switch (end)
    {
    case End::exited:
        return "ended with exit code " + std::to_string(status);
    case End::signalled:
    {
        // strsignal may give null; then only the number is printed.
        const char* const name = strsignal(status);
        return "crashed (signal " + std::to_string(status) + (name ? std::string(", ") + name : "") + ")";
    }
    case End::timedOut:
        return "timed out after " + std::to_string(limit.count()) + " s";
    case End::notStarted:
        break;
    }
    return "could not be started: " + out;
}

IsolatedOutcome runIsolated(const std::vector<std::string>& argv, std::chrono::milliseconds limit)
{
    IsolatedOutcome outcome;
    // Lives until the function returns, so the folder exists through the child's whole run and the
    // wait for it.
    const PreferencesFolder config;
    Pipe output;
    if (config.path.empty() || !output.ok)
    {
        outcome.out = std::string("no private folder or pipe: ") + std::strerror(errno);
        return outcome;
    }

    // Copied because pointersTo needs strings it can take non-const data from.
    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = environmentWith(config.path);
    std::vector<char*> argPointers = pointersTo(arguments);
    std::vector<char*> envPointers = pointersTo(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the write end and its copy of the read end is closed,
    // so that only the parent reads.
    if (posix_spawn_file_actions_adddup2(&actions, output.ends[1], STDOUT_FILENO) != 0 ||
        posix_spawn_file_actions_addclose(&actions, output.ends[0]) != 0)
    {
        posix_spawn_file_actions_destroy(&actions);
        outcome.out = "no way to collect the output";
        return outcome;
    }
    // A group of its own, so that whatever it starts ends with it at the
    // time limit.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // A group id of 0 makes the child's group id its own pid, so kill(-pid) reaches it and
    // anything it started that stayed in the group.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, argPointers[0], &actions, &attributes, argPointers.data(), envPointers.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end is closed at once, spawned or not; while the parent held a writer,
    // read would never see end-of-file.
    output.closeWrite();
    if (spawned != 0)
    {
        // posix_spawn returns the error number instead of setting errno, so it is passed to
        // strerror directly.
        outcome.out = arguments.front() + ": " + std::strerror(spawned);
        return outcome;
    }

    const Clock::time_point deadline = Clock::now() + limit;
    bool timedOut = false;
    char buffer[4096];
    for (;;)
    {
        // The time left is worked out afresh each turn and poll waits at most 1000 ms, so the
        // deadline is checked at least once a second even when the child writes nothing.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
        {
            timedOut = true;
            break;
        }
        pollfd readable{output.ends[0], POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        // An interrupted poll, or one that timed out, loops round; any other poll error ends
        // reading and goes on to the wait.
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;
        // A read of 0 bytes, end-of-file, or a failed read ends the loop; an interrupted read
        // retries.
        const ssize_t got = ::read(output.ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // the program closed its output: it ended or is ending
        outcome.out.append(buffer, static_cast<size_t>(got));
    }

    int status = 0;
    if (timedOut)
        ::kill(-pid, SIGKILL);
    else
    {
        // Its output is closed; it may still be on its way out.
        while (::waitpid(pid, &status, WNOHANG) == 0)
        {
            // The grace wait shares the one deadline, polled every millisecond, and a child still
            // running at the deadline is killed like one that never closed its output.
            if (Clock::now() >= deadline)
            {
                timedOut = true;
                ::kill(-pid, SIGKILL);
                break;
            }
            ::usleep(1000);
        }
    }
    if (timedOut)
    {
        // The killed child is reaped with a blocking wait, retried on interruption; its status is
        // not reported, but the output read so far stays in out.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
        outcome.end = IsolatedOutcome::End::timedOut;
        return outcome;
    }
    if (WIFSIGNALED(status))
    {
        outcome.end = IsolatedOutcome::End::signalled;
        outcome.status = WTERMSIG(status);
    }
    else
    {
        outcome.end = IsolatedOutcome::End::exited;
        outcome.status = WEXITSTATUS(status);
    }
    return outcome;
}

} // namespace tonmira::host::validate
