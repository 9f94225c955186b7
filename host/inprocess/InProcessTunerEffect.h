// The tuner's plug-in object driven in this process, the way a host binding
// drives it: the reference the module path is measured and compared against
// (tests, benchmarks, tonmira-host-inprocess). It has no editor and none of
// the host's parameters, meters or state.
#pragma once

#include "TunerEffect.h"

#include <memory>

namespace tonmira::host
{

std::unique_ptr<TunerEffect> makeInProcessTunerEffect();

} // namespace tonmira::host
