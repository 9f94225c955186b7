// The program around one run: the command line, help, errors, stop signals.
#pragma once

#include "HostOptions.h"
#include "TunerEffect.h"

#include <functional>
#include <memory>

namespace tonmira::host
{

using EffectMaker = std::function<std::unique_ptr<TunerEffect>(const HostOptions&)>;

// Checks the plug-in module the options name (--validate); returns the exit
// code.
using ModuleValidator = std::function<int(const HostOptions&)>;

// Returns the process exit code (see runHost; 2 for a bad command line). A
// program without a validator refuses --validate.
int hostMain(int argc, char** argv, const EffectMaker& makeEffect, const ModuleValidator& validate = {});

} // namespace tonmira::host
