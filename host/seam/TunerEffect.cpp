/*
 * Gives each optional TunerEffect operation a default that throws EffectError naming what is
 * lacking, for any adapter that does not override it.
 */
#include "TunerEffect.h"

namespace tonmira::host
{
namespace
{
// Marked noreturn so the non-void defaults below need no return statement.
[[noreturn]] void lacks(const char* what)
{
    throw EffectError(std::string("this effect has no ") + what);
}
} // namespace

std::vector<HostParameter> TunerEffect::hostParameters()
{
    lacks("host parameters");
}

std::optional<std::string> TunerEffect::findHostParameter(const std::string& /*idOrName*/)
{
    lacks("host parameters");
}

void TunerEffect::setHostParameter(const std::string& /*id*/, double /*normalised*/)
{
    lacks("host parameters");
}

std::vector<ChannelPeaks> TunerEffect::takePeaks()
{
    lacks("meters");
}

std::string TunerEffect::saveState()
{
    lacks("state chunk");
}

void TunerEffect::loadState(const std::string& /*text*/)
{
    lacks("state chunk");
}

void TunerEffect::setTrackName(const std::string& /*name*/)
{
    lacks("track name");
}

} // namespace tonmira::host
