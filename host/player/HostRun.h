// One run of the host: audio in, the effect driven block by block as a plug-in
// host does, the tuner's readings out.
#pragma once

#include "HostOptions.h"
#include "TunerEffect.h"

#include <cstdio>
#include <functional>
#include <memory>

namespace tonmira::host
{

using EffectFactory = std::function<std::unique_ptr<TunerEffect>()>;

// Returns the process exit code: 0 done, 1 the audio could not be read or
// written, or the editor could not be shown or its pictures written, 2 the
// outputs name the input or each other, 128 + the signal when a stop signal
// (see StopSignals) ended the run. Outputs appear only when the run completes.
int runHost(const HostOptions& options, const EffectFactory& makeEffect, std::FILE* out, std::FILE* err);

} // namespace tonmira::host
