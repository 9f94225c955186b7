// The tuner's five user parameters and its built-in preset, declared once.
// Every party that needs the parameter list builds its own copy of the table.
//
// The plug-in numbers the parameters 1 to 5. The Audio Unit view bundle counts
// every index one lower and builds these sources with
// TONMIRA_PARAMETER_KEYS_FROM_ZERO defined, giving the keys 0 to 4.
#pragma once

#include "CQELAudioParameter.h"
#include "CQELAudioPreset.h"

#include <map>
#include <memory>

namespace Qelvaro
{

#ifdef TONMIRA_PARAMETER_KEYS_FROM_ZERO
constexpr long kTonmiraFirstParameterKey = 0;
#else
constexpr long kTonmiraFirstParameterKey = 1;
#endif

enum eAlgParams : long
{
    kSelectInstrument = kTonmiraFirstParameterKey,
    kDisplayMode,
    kDropTuning,
    kReferenceFrequency,
    kColorSet
};

constexpr long kTonmiraNumParameters = 5;
// The only algorithm id that fills the table.
constexpr long kTonmiraAlgorithmID = 0;

class QELTonmiraAudioParameters
{
public:
    // Only the tuner's algorithm id 0 fills the table; any other id leaves
    // both maps empty.
    explicit QELTonmiraAudioParameters(long id);

    // Creates the preset "Default" under key 0.
    void CreateBuiltInPresets();

    // Index 0..10 (reference pitch minus 435 Hz) of a normalised value of
    // "Reference Frequency": the first k with v < (k + 1) / 11, else 10.
    static int GetReferenceFrequencyIndex(float value);

    std::map<long, CQELAudioParameter> parameters;
    // Owned by the table until a user moves them out (the tuner algorithm
    // takes over the presets of its own table).
    std::map<long, std::unique_ptr<CQELAudioPreset>> presets;
};

} // namespace Qelvaro
