/*
 * Names a tuning from its instrument and drop label.
 */
#include "StringTuning.h"

namespace tonmira::host
{

std::string tuningName(const StringTuning& tuning)
{
    const std::string instrument = tuning.bass() ? "bass" : "guitar";
    // Zero, negative or out-of-table drops all read as standard tuning.
    if (tuning.drop <= 0 || tuning.drop >= tuning::kDropTuningChoices)
        return instrument + ", standard tuning";
    return instrument + ", drop " + tuning::kDropTuningLabels[tuning.drop];
}

} // namespace tonmira::host
