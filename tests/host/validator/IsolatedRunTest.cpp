// A program run in a process of its own, as the validator runs each check:
// what it wrote, how it ended, and the private preferences folder it got.
#include "IsolatedRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace
{

using namespace std::chrono_literals;
using tonmira::host::validate::IsolatedOutcome;
using tonmira::host::validate::runIsolated;

// Runs the script through /bin/sh -c as a program of its own; the 20 s default lets only the
// timeout test reach its limit.
IsolatedOutcome shell(const std::string& script, std::chrono::milliseconds limit = 20s)
{
    return runIsolated({"/bin/sh", "-c", script}, limit);
}

TEST(IsolatedRun, TellsHowTheProgramEnded)
{
    const struct
    {
        const char* script;
        // For an exited program status holds the exit code and out holds what it wrote; for a
        // signalled one status holds the signal number.
        IsolatedOutcome::End end;
        int status;
        const char* out;
        // Only the start of describeEnd's text is fixed here, so for signals it stops at "crashed
        // (signal N".
        const char* described;
    } cases[] = {
        {"echo PASS; exit 0", IsolatedOutcome::End::exited, 0, "PASS\n", "ended with exit code 0"},
        {"echo half; exit 3", IsolatedOutcome::End::exited, 3, "half\n", "ended with exit code 3"},
        {"echo before; kill -SEGV $$", IsolatedOutcome::End::signalled, 11, "before\n", "crashed (signal 11"},
        {"kill -ABRT $$", IsolatedOutcome::End::signalled, 6, "", "crashed (signal 6"},
    };
    for (const auto& c : cases)
    {
        const IsolatedOutcome outcome = shell(c.script);
        EXPECT_EQ(outcome.end, c.end) << c.script;
        EXPECT_EQ(outcome.status, c.status) << c.script;
        EXPECT_EQ(outcome.out, c.out) << c.script;
        // rfind(prefix, 0) returns 0 only when the text begins with the prefix, so this is a
        // starts-with test.
        EXPECT_EQ(outcome.describeEnd(300s).rfind(c.described, 0), 0u) << outcome.describeEnd(300s);
    }
}

TEST(IsolatedRun, KillsAProgramThatOutlivesItsTimeLimit)
{
    const auto start = std::chrono::steady_clock::now();
    // The program's own child holds the output open too: the limit still
    // holds.
    const IsolatedOutcome outcome = shell("echo started; sleep 30", 300ms);
    // A bound far below the 30 s sleep shows the run was not kept waiting by the sleeping
    // grandchild's hold on the output.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_EQ(outcome.end, IsolatedOutcome::End::timedOut);
    EXPECT_EQ(outcome.out, "started\n");
    // describeEnd words the limit it is handed, not the 300 ms this run had.
    EXPECT_EQ(outcome.describeEnd(5s), "timed out after 5 s");
}

TEST(IsolatedRun, GivesEachRunAFreshPreferencesFolderAndRemovesIt)
{
    ::setenv("XDG_CONFIG_HOME", "/the/user's/config", 1);
    // The first run prints its folder, lists it (nothing should follow), then leaves a file x
    // behind for the second run not to find.
    const IsolatedOutcome first =
        shell("echo \"$XDG_CONFIG_HOME\"; ls -A \"$XDG_CONFIG_HOME\"; touch \"$XDG_CONFIG_HOME/x\"");
    const IsolatedOutcome second = shell("echo \"$XDG_CONFIG_HOME\"; ls -A \"$XDG_CONFIG_HOME\"");
    ::unsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(first.end, IsolatedOutcome::End::exited);
    const std::string firstFolder = first.out.substr(0, first.out.find('\n'));
    const std::string secondFolder = second.out.substr(0, second.out.find('\n'));
    EXPECT_NE(firstFolder, "/the/user's/config");
    EXPECT_NE(firstFolder, secondFolder);
    // Output that is only the folder's line means ls -A listed nothing.
    EXPECT_EQ(first.out, firstFolder + "\n") << "the folder starts empty";
    EXPECT_EQ(second.out, secondFolder + "\n") << "nothing of the first run is left in the second's";
    EXPECT_FALSE(std::filesystem::exists(firstFolder));
    EXPECT_FALSE(std::filesystem::exists(secondFolder));
}

TEST(IsolatedRun, SaysWhenTheProgramCannotBeStarted)
{
    // notStarted tells a program that could not be run apart from one that ran and exited.
    const IsolatedOutcome outcome = runIsolated({"/nonexistent/program"}, 1s);
    EXPECT_EQ(outcome.end, IsolatedOutcome::End::notStarted);
    EXPECT_NE(outcome.describeEnd(1s).find("could not be started"), std::string::npos);
}

} // namespace
