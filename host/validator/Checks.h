// The module's checks, each a function over the loaded module (ModuleValidator.h
// lists them in the order they run).
#pragma once

#include "ModuleValidator.h"
#include "TonmiraHostContract.h"

namespace tonmira::host::validate
{

// The rate the checks play at where they do not vary it.
constexpr double kRate = 48000.0;
using contract::kStateChunkID;
constexpr const char* kBypassID = contract::kBypassParameterID;

// "where: problem", or empty when there is no problem.
inline std::string withContext(const std::string& where, const std::string& problem)
{
    return problem.empty() ? problem : where + ": " + problem;
}

// The description: identifiers, names, stem formats, context fields, meter
// lists and descriptions in order, properties in order, factories.
CheckResult checkDescription(ValidationContext& context);

// 100 instances made, initialised and destroyed, each the only live one and
// active; then the module unloads cleanly and loads again.
CheckResult checkLifecycle(ValidationContext& context);
// The last check: the module unloads cleanly after all the others.
CheckResult checkFinalUnload(ValidationContext& context);

// Each component at each common rate in blocks of 1 to 4096 frames.
CheckResult checkRatesAndBlocks(ValidationContext& context);
// Every host parameter automated at random while the audio plays.
CheckResult checkAutomation(ValidationContext& context);
// Bypass on and off, with the meters' rules.
CheckResult checkBypass(ValidationContext& context);
// NaN, infinite and subnormal samples, then a tone the tuner must hear.
CheckResult checkNonFiniteAudio(ValidationContext& context);
// A second instance while the first lives: passes its audio through.
CheckResult checkSecondInstance(ValidationContext& context);

// The state chunk saved, compared and loaded back.
CheckResult checkChunkRoundTrip(ValidationContext& context);
// Malformed and hostile chunks: refused or ignored, changing nothing.
CheckResult checkMalformedChunks(ValidationContext& context);

// Audio on one thread while parameters, chunks and notifications arrive on
// another.
CheckResult checkThreads(ValidationContext& context);

// The editor opened and closed 50 times, made anew every fifth time: no
// error, one steady size, its view gone from the host's view when closed,
// nothing of the host or the module held once it is gone.
CheckResult checkEditorCycles(ValidationContext& context);
// The editor opened, woken and closed on this thread while another plays
// audio through the instance.
CheckResult checkEditorBesideAudio(ValidationContext& context);
// Automation of par1 to par5, a loaded state and the bypass with the editor
// open: what the editor hears of each and what it shows.
CheckResult checkEditorParameters(ValidationContext& context);
// Two instances, each with its editor open: each hears and shows only its
// own instance's changes, and goes on when the other closes.
CheckResult checkTwoEditors(ValidationContext& context);

} // namespace tonmira::host::validate
