// tonmira-validate: checks an AAX module the way a strict host's validator
// does. A check is a named function over the loaded module; the validator
// runs a list of them in order, prints one line per check and a summary. A
// group of checks (the editor's, say) is one more list to append.
#pragma once

#include "AAX_Errors.h"
#include "TonmiraPlugin.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tonmira::host::validate
{

struct CheckResult
{
    bool passed = true;
    std::string reason; // short: what was seen, or what went wrong

    static CheckResult pass(std::string reason) { return {true, std::move(reason)}; }
    static CheckResult fail(std::string reason) { return {false, std::move(reason)}; }
};

// What the checks share: the bundle and the module loaded from it (a check
// may unload and open it again), and the seed of whatever is random.
struct ValidationContext
{
    std::string bundlePath;
    std::shared_ptr<TonmiraModule> module;
    uint32_t seed = 0;
};

struct Check
{
    std::string name;
    std::function<CheckResult(ValidationContext&)> run;
};

// The module's checks in the order they run: the description, instance
// lifecycles, audio, parameters, state chunks, instances side by side,
// threads, the editor, and last the unload.
std::vector<Check> moduleChecks();

struct CheckOutcome
{
    std::string name;
    CheckResult result;
    double seconds = 0.0;
};

// A module that does not load fails the first check with this reason, and no
// other check runs.
constexpr char kNotLoaded[] = "the module does not load";

struct ValidationReport
{
    std::string loadError; // why the module does not load
    std::vector<CheckOutcome> outcomes;
    double seconds = 0.0;

    bool passed() const;
};

// Opens the bundle and runs the checks in this process, printing each line
// to `out` as its check ends (a check that throws fails with the exception's
// message). When the bundle does not open, the first check fails with
// kNotLoaded and loadError says why.
ValidationReport validateModule(const std::string& bundlePath, uint32_t seed,
                                const std::vector<Check>& checks, std::FILE* out);

// A check's line, "name  PASS  reason (0.12 s)", printed in two parts: the
// name as the check starts, so that a check that ends the process shows
// where it did, and the verdict when it ends.
void printCheckName(const std::string& name, std::FILE* out);
void printVerdict(const CheckOutcome& outcome, std::FILE* out);
// The report's last line: "15 checks: 14 passed, 1 failed (seed 7, 1.2 s)".
void printSummary(const ValidationReport& report, uint32_t seed, std::FILE* out);

} // namespace tonmira::host::validate
