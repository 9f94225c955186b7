// The tuner's five user parameters and its built-in preset, declared once.
// Every party that needs the parameter list builds its own copy of the table.
// The keys, names, labels and choice rules come from TonmiraParameterFacts.h.
//
// Built twice: keys 1 to 5 for the plug-in, 0 to 4 for the Audio Unit view
// bundle (TONMIRA_PARAMETER_KEYS_FROM_ZERO). A program holds one of the two
// builds; one that holds objects of both does not link (QELBuildVariant.h).
#pragma once

#include "CQELAudioParameter.h"
#include "CQELAudioPreset.h"
#include "QELBuildVariant.h"
#include "TonmiraParameterFacts.h"

#ifdef TONMIRA_PARAMETER_KEYS_FROM_ZERO
QEL_BUILD_VARIANT_REFERENCE(TonmiraParameterKeysFromZero)
#else
QEL_BUILD_VARIANT_REFERENCE(TonmiraParameterKeysFromOne)
#endif

#include <map>
#include <memory>

namespace Qelvaro
{

class QELTonmiraAudioParameters
{
public:
    // Only the tuner's algorithm id 0 fills the table; any other id leaves
    // both maps empty.
    explicit QELTonmiraAudioParameters(long id);

    // Creates the preset "Default" under key 0.
    void CreateBuiltInPresets();

    // Index 0..10 (reference pitch minus 435 Hz) of a normalised value of
    // "Reference Frequency": the first k with v < (k + 1) / 11, else 10
    // (ReferenceFrequencyChoice).
    static int GetReferenceFrequencyIndex(float value);

    std::map<long, CQELAudioParameter> parameters;
    // Owned by the table until a user moves them out (the tuner algorithm
    // takes over the presets of its own table).
    std::map<long, std::unique_ptr<CQELAudioPreset>> presets;
};

} // namespace Qelvaro
