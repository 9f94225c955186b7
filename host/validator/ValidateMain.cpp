#include "ValidateMain.h"

#include "IsolatedRun.h"
#include "ModuleValidator.h"
#include "OptionParser.h"
#include "PluginLocation.h"
#include "PrivatePreferences.h"
#include "TonmiraVersion.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tonmira::host::validate
{
namespace
{

constexpr char kProgram[] = "tonmira-validate";
// A check in a process of its own that runs longer than this has hung.
constexpr std::chrono::seconds kCheckTimeLimit{300};

// What a process that runs one check for its parent writes: one line,
// "PASS\treason", "FAIL\treason" or "LOAD\twhy the module did not load".
constexpr char kPassWord[] = "PASS";
constexpr char kFailWord[] = "FAIL";
constexpr char kLoadWord[] = "LOAD";

struct Options
{
    std::string plugin = TonmiraModule::builtBundlePath();
    std::optional<uint32_t> seed;
    std::vector<std::string> checkNames; // none: every check
    bool inProcess = false;
    bool verdictOnly = false; // a child run for one check
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    return text;
}

// The child's verdict line "WORD\treason" among what it wrote; nullopt when
// there is none.
std::optional<std::pair<std::string, std::string>> verdictIn(const std::string& said)
{
    std::optional<std::pair<std::string, std::string>> verdict;
    size_t start = 0;
    while (start < said.size())
    {
        const size_t end = std::min(said.find('\n', start), said.size());
        const std::string line = said.substr(start, end - start);
        for (const char* word : {kPassWord, kFailWord, kLoadWord})
            if (line.rfind(std::string(word) + "\t", 0) == 0)
                verdict.emplace(word, line.substr(std::char_traits<char>::length(word) + 1));
        start = end + 1;
    }
    return verdict;
}

// The checks named, in the order they run.
std::vector<Check> selectedChecks(const std::vector<std::string>& names)
{
    std::vector<Check> selected;
    for (Check& check : moduleChecks())
        if (names.empty() || std::find(names.begin(), names.end(), check.name) != names.end())
            selected.push_back(std::move(check));
    return selected;
}

// The child's side: the checks in this process, reported to the parent.
int reportVerdicts(const Options& options, uint32_t seed)
{
    std::FILE* const sink = std::tmpfile();
    const ValidationReport report =
        validateModule(options.plugin, seed, selectedChecks(options.checkNames), sink ? sink : stderr);
    if (sink)
        std::fclose(sink);
    if (!report.loadError.empty())
    {
        std::printf("%s\t%s\n", kLoadWord, oneLine(report.loadError).c_str());
        return 0;
    }
    for (const CheckOutcome& outcome : report.outcomes)
        std::printf("%s\t%s\n", outcome.result.passed ? kPassWord : kFailWord,
                    oneLine(outcome.result.reason).c_str());
    return 0;
}

// The parent's side: each check in a fresh process with private preferences.
ValidationReport validateIsolated(const std::string& self, const Options& options, uint32_t seed)
{
    const auto start = std::chrono::steady_clock::now();
    ValidationReport report;
    for (const Check& check : selectedChecks(options.checkNames))
    {
        printCheckName(check.name, stdout);
        const auto checkStart = std::chrono::steady_clock::now();
        const IsolatedOutcome run =
            runIsolated({self, "--in-process", "--verdict-only", "--plugin", options.plugin, "--seed",
                         std::to_string(seed), "--check", check.name},
                        kCheckTimeLimit);
        CheckOutcome outcome{check.name, CheckResult::fail(""), secondsSince(checkStart)};
        const auto verdict = verdictIn(run.out);
        const bool ended = run.end == IsolatedOutcome::End::exited && run.status == 0;
        const bool notLoaded = ended && verdict && verdict->first == kLoadWord;
        if (notLoaded)
        {
            outcome.result = CheckResult::fail(kNotLoaded);
            report.loadError = verdict->second;
        }
        else if (!ended)
            outcome.result = CheckResult::fail("the check's process " + run.describeEnd(kCheckTimeLimit));
        else if (!verdict)
            outcome.result = CheckResult::fail("the check's process gave no verdict");
        else
            outcome.result = {verdict->first == kPassWord, verdict->second};
        printVerdict(outcome, stdout);
        report.outcomes.push_back(std::move(outcome));
        if (notLoaded)
            break; // nor would the next check's process load it
    }
    report.seconds = secondsSince(start);
    return report;
}

// The path this program runs from, to run itself again.
std::string ownPath(const char* argv0)
{
    const std::string self = programPath();
    return self.empty() ? argv0 : self;
}

} // namespace

int validateMain(int argc, char** argv)
{
    Options options;
    std::vector<std::string> checkNames;
    for (const Check& check : moduleChecks())
        checkNames.push_back(check.name);

    commandline::OptionParser parser(
        "Checks the Tonmira AAX plug-in module as a strict host does, prints each check's result,\n"
        "and exits 0 only when all pass. Each check runs in a process of its own, with\n"
        "preferences of its own.",
        kProgram);
    CLI::App& app = parser.app();
    bool showVersion = false;
    app.add_flag("--version", showVersion, "show the version");
    parser.add("--plugin", options.plugin, "PATH",
               "the AAX plug-in bundle (default: the build's, or the one an installed prefix holds)",
               "the folder of an AAX plug-in bundle");
    constexpr long kLargestSeed = std::numeric_limits<uint32_t>::max();
    const std::string seeds = "a whole number from 0 to " + std::to_string(kLargestSeed);
    parser.add("--seed", options.seed, "N", "the seed of the random automation (default: a new one)", seeds,
               commandline::wholeNumberFrom(seeds, 0, kLargestSeed));
    const std::string checkName = "the name of a check (--help lists them)";
    parser
        .add("--check", options.checkNames, "NAME", "run only these checks (repeatable, or several names)",
             checkName, commandline::nameOf(checkNames, checkName))
        ->expected(1, -1)
        ->allow_extra_args(); // several names after one --check
    app.add_flag("--in-process", options.inProcess,
                 "run the checks in this process, one after another, with preferences of their own");
    // Hidden: how the program runs itself for one check.
    app.add_flag("--verdict-only", options.verdictOnly)->group("");
    app.footer("checks: " + commandline::joined(checkNames, ", "));
    const commandline::OptionParser::Outcome parsed =
        parser.parse(argc, argv,
                     [](const std::vector<std::string>& strays)
                     {
                         return "'" + strays.front() + "' is not an option: " + kProgram +
                                " takes options only (--help lists them)";
                     });
    if (!parsed.error.empty())
    {
        std::fprintf(stderr, "%s: %s\n", kProgram, oneLine(parsed.error).c_str());
        return 2;
    }
    if (parsed.helpAsked)
    {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    }
    if (showVersion)
    {
        std::printf("%s %s\n", kProgram, tonmira::kVersion);
        return 0;
    }

    const uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    if (options.verdictOnly)
        return reportVerdicts(options, seed);

    // In this process the checks get private preferences as each check's
    // process does, made before the module loads.
    std::optional<PrivatePreferences> preferences;
    if (options.inProcess)
    {
        preferences.emplace();
        if (!preferences->made())
        {
            std::fprintf(stderr, "%s: cannot make a preferences folder for the checks in TMPDIR\n", kProgram);
            return 1;
        }
    }
    std::printf("validating %s (seed %u)\n", options.plugin.c_str(), seed);
    std::fflush(stdout);
    const ValidationReport report =
        options.inProcess ? validateModule(options.plugin, seed, selectedChecks(options.checkNames), stdout)
                          : validateIsolated(ownPath(argv[0]), options, seed);
    // The cause on a line of its own between the check lines (flushed as each
    // ends) and the summary, also where both streams share a terminal.
    if (!report.loadError.empty())
        std::fprintf(stderr, "%s: %s\n", kProgram, oneLine(report.loadError).c_str());
    printSummary(report, seed, stdout);
    return report.passed() ? 0 : 1;
}

} // namespace tonmira::host::validate
