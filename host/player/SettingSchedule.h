// The --set changes of one run, in the order they apply, each at its own
// frame.
#pragma once

#include "HostOptions.h"
#include "TunerEffect.h"

#include <cstdio>
#include <string>
#include <vector>

namespace tonmira::host
{

// A --set at the frame at which it applies.
struct TimedSetting
{
    long long frame = 0;
    std::string id;
    double value = 0.0;
    std::string given;
};

class SettingSchedule
{
public:
    // The settings as the command line resolved them by the host contract.
    // EffectError for a parameter the loaded plug-in turns out not to have
    // (a bundle given with --plugin that offers other parameters).
    SettingSchedule(TunerEffect& effect, const std::vector<ParameterSetting>& settings, int rate);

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
    const std::vector<TimedSetting> settings; // by time, then as given
    std::size_t next = 0;
};

} // namespace tonmira::host
