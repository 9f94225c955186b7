// The open strings the tuner tunes, as the readout names them: an
// instrument in a drop tuning (the facts are the contract's,
// TonmiraTuning.h).
#pragma once

#include "TonmiraTuning.h"

#include <array>
#include <string>

namespace tonmira::host
{

using StringTuning = tuning::Tuning;

// "guitar, standard tuning", "bass, drop D".
std::string tuningName(const StringTuning& tuning);

// Audio whose strings' true detuning is known (the demo), and the tuning it
// was played in.
struct KnownDetuning
{
    StringTuning tuning;
    std::array<double, 6> cents{};
};

} // namespace tonmira::host
