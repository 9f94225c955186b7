/*
 * Turns the --set changes into frame numbers sorted by frame. While processing, `next` marks the
 * first change not yet applied. `applyUpTo` applies the due changes and moves it on, and
 * `blockFrom` cuts the next block short at the following change. Whatever is left past the audio's
 * end is reported.
 */
#include "SettingSchedule.h"

#include <algorithm>
#include <cmath>

namespace tonmira::host
{
namespace
{

std::vector<TimedSetting> scheduled(TunerEffect& effect, const std::vector<ParameterSetting>& settings,
                                    int sampleRate)
{
    std::vector<TimedSetting> timed;
    for (const ParameterSetting& setting : settings)
    {
        // A lookup that gives back anything but the same id means the plug-in lacks that
        // parameter.
        if (effect.findHostParameter(setting.id) != setting.id)
            throw EffectError("--set '" + setting.given + "': the loaded plug-in has no parameter " +
                              setting.id);
        // A time far past any audio stays past it, not wrapped round.
        const double frame = std::min(setting.seconds * sampleRate, 1e18);
        // At 48000 Hz, 1.5 seconds becomes frame 72000.
        timed.push_back({std::llround(frame), setting.id, setting.value, setting.given});
    }
    // A stable sort keeps changes at one frame in command-line order, so the one given last is
    // applied last and stays.
    std::stable_sort(timed.begin(), timed.end(),
                     [](const TimedSetting& a, const TimedSetting& b) { return a.frame < b.frame; });
    return timed;
}

} // namespace

SettingSchedule::SettingSchedule(TunerEffect& effect, const std::vector<ParameterSetting>& settings, int rate)
    : effect(effect), settings(scheduled(effect, settings, rate))
{
}

void SettingSchedule::applyUpTo(long long frame)
{
    // Each change is applied once, since `next` only moves forward.
    for (; next < settings.size() && settings[next].frame <= frame; ++next)
        effect.setHostParameter(settings[next].id, settings[next].value);
}

long SettingSchedule::blockFrom(long long frame, long block) const
{
    // With no changes left, the block keeps its full length.
    if (next >= settings.size())
        return block;
    // From frame 1000, with the next change at 1200 and a block of 512, the block is cut to 200
    // frames.
    return static_cast<long>(std::min<long long>(block, settings[next].frame - frame));
}

void SettingSchedule::reportUnapplied(double endSeconds, std::FILE* err) const
{
    // Changes from `next` on were never reached.
    for (std::size_t i = next; i < settings.size(); ++i)
        std::fprintf(err, "tonmira-host: --set '%s' lies past the end of the audio (%.3f s); not applied\n",
                     settings[i].given.c_str(), endSeconds);
}

} // namespace tonmira::host
