/*
 * Runs a list of named checks against one loaded module and gathers their outcomes into a report.
 * validateModule opens the bundle once into a ValidationContext that every check shares. It then
 * runs the checks in list order through runGuarded, timing each one and printing its name before
 * it runs and its verdict after. A load failure records the cause, fails only the first check with
 * kNotLoaded and returns at once. ValidationReport::passed then fails on a recorded loadError or
 * on any failed outcome.
 */
#include "ModuleValidator.h"

#include "Checks.h"

#include <chrono>
#include <exception>

namespace tonmira::host::validate
{
namespace
{

// Uses the steady clock, so changes to the wall clock during a run cannot skew a check's time.
double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Turns anything a check throws into a failed result, so one check's exception ends only that
// check and the rest of the list still runs.
CheckResult runGuarded(const Check& check, ValidationContext& context)
{
    try
    {
        return check.run(context);
    }
    catch (const std::exception& e)
    {
        return CheckResult::fail(e.what());
    }
    catch (...)
    {
        return CheckResult::fail("an exception that is no std::exception");
    }
}

} // namespace

void printCheckName(const std::string& name, std::FILE* out)
{
    // The name is left-justified in 20 columns so the verdicts that follow line up under each
    // other.
    std::fprintf(out, "%-20s ", name.c_str());
    std::fflush(out);
}

void printVerdict(const CheckOutcome& outcome, std::FILE* out)
{
    std::fprintf(out, "%s  %s (%.2f s)\n", outcome.result.passed ? "PASS" : "FAIL",
                 outcome.result.reason.c_str(), outcome.seconds);
    std::fflush(out);
}

void printSummary(const ValidationReport& report, uint32_t seed, std::FILE* out)
{
    size_t failed = 0;
    // Only failures are counted; the passed count is derived as checks minus failed, so 15
    // outcomes with 1 failure print "14 passed, 1 failed".
    for (const CheckOutcome& outcome : report.outcomes)
        failed += outcome.result.passed ? 0 : 1;
    const size_t checks = report.outcomes.size();
    std::fprintf(out, "%zu %s: %zu passed, %zu failed (seed %u, %.1f s)\n", checks,
                 checks == 1 ? "check" : "checks", checks - failed, failed, seed, report.seconds);
    std::fflush(out);
}

std::vector<Check> moduleChecks()
{
    // List order is run order, and every check receives the same context and module, so whatever
    // one check leaves in the module is what the next one starts from.
    return {
        {"description", checkDescription},
        {"lifecycle", checkLifecycle},
        {"rates and blocks", checkRatesAndBlocks},
        {"automation", checkAutomation},
        {"bypass", checkBypass},
        {"chunk round trip", checkChunkRoundTrip},
        {"malformed chunks", checkMalformedChunks},
        {"non-finite audio", checkNonFiniteAudio},
        {"second instance", checkSecondInstance},
        {"threads", checkThreads},
        {"editor cycles", checkEditorCycles},
        {"editor beside audio", checkEditorBesideAudio},
        {"editor parameters", checkEditorParameters},
        {"two editors", checkTwoEditors},
        {"unload", checkFinalUnload},
    };
}

bool ValidationReport::passed() const
{
    // A load failure fails the report even when no outcome exists: with an empty check list
    // nothing is recorded, and loadError alone decides.
    if (!loadError.empty())
        return false;
    for (const CheckOutcome& outcome : outcomes)
        if (!outcome.result.passed)
            return false;
    // An empty outcome list with no load error passes.
    return true;
}

ValidationReport validateModule(const std::string& bundlePath, uint32_t seed,
                                const std::vector<Check>& checks, std::FILE* out)
{
    const auto start = std::chrono::steady_clock::now();
    ValidationReport report;
    ValidationContext context;
    context.bundlePath = bundlePath;
    context.seed = seed;
    // Only the load is guarded here; when it throws, context.module is never set and no check
    // runs.
    try
    {
        context.module = TonmiraModule::openForChecks(bundlePath);
    }
    catch (const std::exception& e)
    {
        report.loadError = e.what();
        // With checks, the first one carries the load failure, timed from the start of validation
        // so the failed load attempt is included in its seconds.
        if (!checks.empty())
        {
            printCheckName(checks.front().name, out);
            CheckOutcome outcome{checks.front().name, CheckResult::fail(kNotLoaded), secondsSince(start)};
            printVerdict(outcome, out);
            report.outcomes.push_back(std::move(outcome));
        }
        report.seconds = secondsSince(start);
        return report;
    }
    for (const Check& check : checks)
    {
        printCheckName(check.name, out);
        // Each check's time starts here, so it excludes the load, while report.seconds below
        // covers the whole run including it.
        const auto checkStart = std::chrono::steady_clock::now();
        CheckOutcome outcome{check.name, runGuarded(check, context), 0.0};
        outcome.seconds = secondsSince(checkStart);
        printVerdict(outcome, out);
        report.outcomes.push_back(std::move(outcome));
    }
    report.seconds = secondsSince(start);
    return report;
}

} // namespace tonmira::host::validate
