// The --set changes of one run, in the order they apply, each at its own
// frame.
#pragma once

#include "EffectControls.h"
#include "HostOptions.h"
#include "TunerEffect.h"

#include <cstdio>
#include <vector>

namespace tonmira::host
{

class SettingSchedule
{
public:
    // UsageError for a parameter the effect does not have, or one that a
    // setting and a start option (or two settings) set before playing.
    SettingSchedule(TunerEffect& effect, const std::vector<ParameterSetting>& settings,
                    const std::vector<StartOption>& startOptions, int rate);

    // Applies every change due at or before the frame.
    void applyUpTo(long long frame);

    // The frames of the block that starts at `frame`: at most `block`, and
    // ending where the next change applies, so that it takes effect at its
    // own frame.
    long blockFrom(long long frame, long block) const;

    // A notice for each change the audio ended before.
    void reportUnapplied(double endSeconds, std::FILE* err) const;

private:
    TunerEffect& effect;
    const std::vector<TimedSetting> settings;
    std::size_t next = 0;
};

} // namespace tonmira::host
