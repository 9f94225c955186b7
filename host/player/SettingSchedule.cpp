#include "SettingSchedule.h"

#include <algorithm>

namespace tonmira::host
{

SettingSchedule::SettingSchedule(TunerEffect& effect, const std::vector<ParameterSetting>& settings,
                                 const std::vector<StartOption>& startOptions, int rate)
    : effect(effect), settings(resolveSettings(effect, settings, startOptions, rate))
{
}

void SettingSchedule::applyUpTo(long long frame)
{
    for (; next < settings.size() && settings[next].frame <= frame; ++next)
        effect.setHostParameter(settings[next].id, settings[next].value);
}

long SettingSchedule::blockFrom(long long frame, long block) const
{
    if (next >= settings.size())
        return block;
    return static_cast<long>(std::min<long long>(block, settings[next].frame - frame));
}

void SettingSchedule::reportUnapplied(double endSeconds, std::FILE* err) const
{
    for (std::size_t i = next; i < settings.size(); ++i)
        std::fprintf(err, "tonmira-host: --set '%s' lies past the end of the audio (%.3f s); not applied\n",
                     settings[i].given.c_str(), endSeconds);
}

} // namespace tonmira::host
