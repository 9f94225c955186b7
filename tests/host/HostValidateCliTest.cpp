// tonmira-host --validate as a person runs it: the built module passes, a
// broken one fails with the check named, and command lines it cannot take.
#include "HostCliFixture.h"

namespace
{

using host_test::HostCli;
using host_test::RunResult;

// Counts matches, overlapping ones included, because each search restarts one character after the
// start of the last match. For example, "aaa" holds "aa" twice.
size_t countOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(HostCli, ValidateChecksTheBuiltModuleAndPrintsItsSeed)
{
    // The seed given on the command line must be echoed both in the header line "(seed 42)" and in
    // the closing tally.
    const RunResult r = run({"--validate", "--seed", "42"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("(seed 42)"), std::string::npos) << r.out;
    // Each passing check prints " PASS " with spaces on both sides, so 15 occurrences means all 15
    // checks passed.
    EXPECT_EQ(countOf(r.out, " PASS "), 15u) << r.out;
    EXPECT_NE(r.out.find("15 checks: 15 passed, 0 failed (seed 42,"), std::string::npos) << r.out;
}

TEST_F(HostCli, ValidateFailsABrokenModuleNamingTheCheck)
{
    // The second argument goes in front of the command. Here it sets TONMIRA_BROKEN_RULE for the
    // run against the broken bundle.
    const RunResult r = run({"--validate", "--seed", "1", "--plugin", BROKEN_BUNDLE},
                            "env TONMIRA_BROKEN_RULE=accept-malformed ");
    // A failed check exits 1. The failing check's line and the 14-to-1 tally must both appear on
    // standard output.
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("malformed chunks     FAIL  an empty state gave AAX error 0"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("15 checks: 14 passed, 1 failed"), std::string::npos) << r.out;
}

// Command lines that cannot go with --validate exit 2. A plug-in path that does not load exits 1.
TEST_F(HostCli, ValidateRefusesWhatItCannotDo)
{
    const struct
    {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    } cases[] = {
        {{"--validate", "--format", "au"}, 2, "cannot be combined with --format au"},
        {{"--validate", "song.wav"}, 2, "takes only --plugin and --seed, not 'song.wav'"},
        {{"--validate", "--mute"}, 2, "not '--mute'"},
        {{"--seed", "3"}, 2, "it needs --validate"},
        {{"--validate", "--seed", "-1"}, 2, "--seed takes a whole number"},
        {{"--validate", "--plugin", "/nonexistent/X.aaxplugin"}, 1, "does not load"},
    };
    for (const auto& c : cases)
    {
        const RunResult r = run(c.args);
        // The first and last arguments are printed together to name the failing case.
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.front() << " " << c.args.back() << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

} // namespace
