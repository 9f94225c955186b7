// The program around one run: the command line, help, version, errors, stop
// signals.
#pragma once

#include "HostOptions.h"
#include "TunerEffect.h"

#include <functional>
#include <memory>

namespace tonmira::host
{

using EffectMaker = std::function<std::unique_ptr<TunerEffect>(const HostOptions&)>;

// Returns the process exit code (see runHost; 2 for a bad command line).
int hostMain(int argc, char** argv, const EffectMaker& makeEffect);

} // namespace tonmira::host
