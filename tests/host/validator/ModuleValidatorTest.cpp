// The validator against the built module, where every check must pass, and
// tonmira-validate against a module broken in one way at a time, where
// exactly the checks that hold it to that rule must fail.
#include "ModuleValidator.h"
#include "BrokenTonmira.h"
#include "TempConfigFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>

namespace
{

using namespace tonmira::host::validate;

// The checks that failed, each with its reason.
std::map<std::string, std::string> failures(const ValidationReport& report)
{
    std::map<std::string, std::string> failed;
    for (const CheckOutcome& outcome : report.outcomes)
        if (!outcome.result.passed)
            failed[outcome.name] = outcome.result.reason;
    return failed;
}

ValidationReport validate(const std::string& bundle, uint32_t seed)
{
    std::FILE* const sink = std::tmpfile();
    ValidationReport report = validateModule(bundle, seed, moduleChecks(), sink);
    std::fclose(sink);
    return report;
}

TEST(ModuleValidator, TheBuiltModulePassesEveryCheck)
{
    const preset_test::TempConfigFolder config;
    const ValidationReport report = validate(TONMIRA_AAX_BUNDLE_DIR, 20261212);
    EXPECT_TRUE(report.loadError.empty()) << report.loadError;
    EXPECT_EQ(report.outcomes.size(), moduleChecks().size());
    EXPECT_EQ(failures(report), (std::map<std::string, std::string>{}));
}

TEST(ModuleValidator, AModuleThatDoesNotLoadFailsTheFirstCheckOnly)
{
    const ValidationReport report = validate("/nonexistent/Missing.aaxplugin", 1);
    EXPECT_FALSE(report.passed());
    EXPECT_NE(report.loadError.find("does not load"), std::string::npos) << report.loadError;
    ASSERT_EQ(report.outcomes.size(), 1u);
    EXPECT_EQ(failures(report),
              (std::map<std::string, std::string>{{"description", "the module does not load"}}));
}

struct BrokenCase
{
    const char* rule; // "" for the module unbroken
    std::set<std::string> failing;
};

// The case's name in the test's name: the rule.
void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << (*c.rule ? c.rule : "none");
}

class BrokenModule : public ::testing::TestWithParam<BrokenCase>
{
};

// tonmira-validate's output, each check in its own process.
std::string runValidateProgram(const std::string& rule)
{
    const std::string command = std::string("env ") + broken::kFaultVariable + "=" + rule + " " +
                                TONMIRA_VALIDATE_PATH + " --seed 77 --plugin " + BROKEN_BUNDLE;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    std::array<char, 4096> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr)
        out += buffer.data();
    return out;
}

TEST_P(BrokenModule, FailsExactlyTheChecksOfItsRule)
{
    const std::string out = runValidateProgram(GetParam().rule);
    ASSERT_NE(out.find(" checks: "), std::string::npos) << out;
    // "name                 FAIL  reason (0.01 s)"
    std::set<std::string> failed;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.size() > 27 && line.compare(21, 6, "FAIL  ") == 0)
        {
            failed.insert(line.substr(0, line.find_last_not_of(' ', 20) + 1));
            std::printf("%s\n", line.c_str());
        }
    EXPECT_EQ(failed, GetParam().failing) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenModule,
    ::testing::Values(
        BrokenCase{"", {}}, BrokenCase{"meter-order", {"description"}},
        // Within a check, every instance after the first stays inactive
        // beside the leaked one and does not tune; a check that makes one
        // instance only, in a process of its own, meets no leaked one.
        BrokenCase{"leak", {"lifecycle", "rates and blocks", "bypass", "second instance", "unload"}},
        BrokenCase{"host-reference", {"lifecycle", "unload"}},
        BrokenCase{"odd-block-tail", {"rates and blocks", "automation"}},
        // The editor shows what the plug-in holds, not what the host set.
        BrokenCase{"stuck-parameter", {"automation", "editor parameters"}},
        // The automation sets the bypass at random.
        BrokenCase{"bypass-meter", {"bypass", "automation"}},
        // A host refuses to save a state whose size changed.
        BrokenCase{"chunk-size",
                   {"chunk round trip", "automation", "malformed chunks", "threads", "editor parameters"}},
        BrokenCase{"accept-malformed", {"malformed chunks"}}, BrokenCase{"nan-meter", {"non-finite audio"}},
        BrokenCase{"second-mutes", {"second instance"}}, BrokenCase{"load-glitch", {"threads"}},
        BrokenCase{"view-left-open", {"editor cycles"}}, BrokenCase{"open-glitch", {"editor beside audio"}},
        BrokenCase{"ignored-update", {"editor parameters"}}, BrokenCase{"shared-editor", {"two editors"}}));

} // namespace
