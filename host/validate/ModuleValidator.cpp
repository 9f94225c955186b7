/*
 * Runs an ordered list of checks against one loaded plug-in module and collects their outcomes.
 * validateModule opens the module once, gives every check the same context (path, seed and
 * module), times each check and prints its line as soon as it finishes. runValidation chooses the
 * seed, prints the summary and turns the report into an exit status. Because the checks share one
 * module, their order matters, and the unload check is listed last.
 */
#include "ModuleValidator.h"

#include "Checks.h"

#include <chrono>
#include <exception>
#include <random>

namespace tonmira::host::validate
{
namespace
{

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

CheckResult runGuarded(const Check& check, ValidationContext& context)
{
    try
    {
        // A thrown exception becomes that check's failure, so the remaining checks still run.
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

std::vector<Check> moduleChecks()
{
    // The order of this list is the running order. Each entry pairs the name printed in the report
    // with its function.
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
    // A module that never loaded fails even though no outcome is recorded. With a clean load and
    // no checks at all, the report passes.
    if (!loadError.empty())
        return false;
    for (const CheckOutcome& outcome : outcomes)
        if (!outcome.result.passed)
            return false;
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
    try
    {
        // If opening throws, no check runs, and the report holds only the load error and the time
        // taken.
        context.module = TonmiraModule::openForChecks(bundlePath);
    }
    catch (const std::exception& e)
    {
        report.loadError = e.what();
        report.seconds = secondsSince(start);
        return report;
    }
    for (const Check& check : checks)
    {
        // The name goes out first: a check that crashes the process shows
        // where it did.
        std::fprintf(out, "%-20s ", check.name.c_str());
        std::fflush(out);
        const auto checkStart = std::chrono::steady_clock::now();
        // The outcome's time starts at zero and is filled in after the check returns.
        CheckOutcome outcome{check.name, runGuarded(check, context), 0.0};
        outcome.seconds = secondsSince(checkStart);
        std::fprintf(out, "%s  %s (%.2f s)\n", outcome.result.passed ? "PASS" : "FAIL",
                     outcome.result.reason.c_str(), outcome.seconds);
        std::fflush(out);
        report.outcomes.push_back(std::move(outcome));
    }
    report.seconds = secondsSince(start);
    return report;
}

int runValidation(const std::string& bundlePath, std::optional<uint32_t> seed, std::FILE* out, std::FILE* err)
{
    // Without a given seed, one is drawn at random. It is printed here and again in the summary,
    // so a failing run can be repeated with the same seed.
    const uint32_t chosenSeed = seed ? *seed : std::random_device{}();
    std::fprintf(out, "validating %s (seed %u)\n", bundlePath.c_str(), chosenSeed);
    const ValidationReport report = validateModule(bundlePath, chosenSeed, moduleChecks(), out);
    if (!report.loadError.empty())
    {
        std::fprintf(err, "tonmira-host: %s\n", report.loadError.c_str());
        // A load error gives status 1 and no summary line.
        return 1;
    }
    size_t failed = 0;
    for (const CheckOutcome& outcome : report.outcomes)
        failed += outcome.result.passed ? 0 : 1;
    std::fprintf(out, "%zu checks: %zu passed, %zu failed (seed %u, %.1f s)\n", report.outcomes.size(),
                 report.outcomes.size() - failed, failed, chosenSeed, report.seconds);
    // The status is 0 only when every check passed.
    return report.passed() ? 0 : 1;
}

} // namespace tonmira::host::validate
