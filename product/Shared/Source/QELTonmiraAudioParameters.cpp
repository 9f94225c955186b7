/*
 * Builds the tuner's five list parameters from one declaration array, with their defaults taken
 * from the built-in preset. Only algorithm id 0 gets this table. The build-variant definition
 * records which key numbering this object was compiled with.
 */
#include "QELTonmiraAudioParameters.h"

#include <iterator>
#include <string>
#include <vector>

#ifdef TONMIRA_PARAMETER_KEYS_FROM_ZERO
QEL_BUILD_VARIANT_DEFINITION(TonmiraParameterNumbering, TonmiraParameterKeysFromZero)
#else
QEL_BUILD_VARIANT_DEFINITION(TonmiraParameterNumbering, TonmiraParameterKeysFromOne)
#endif

namespace Qelvaro
{

namespace
{

struct ParameterDeclaration
{
    long key;
    const char* name;
    std::vector<std::string> labels;
};

template <std::size_t N> std::vector<std::string> Labels(const char* const (&labels)[N])
{
    return std::vector<std::string>(std::begin(labels), std::end(labels));
}

// Declaration order must match the order of the built-in preset's values: `position` walks both
// together.
const ParameterDeclaration kDeclarations[] = {
    {kSelectInstrument, TonmiraParameterName(kSelectInstrument), Labels(kInstrumentLabels)},
    {kDisplayMode, TonmiraParameterName(kDisplayMode), Labels(kDisplayModeLabels)},
    {kDropTuning, TonmiraParameterName(kDropTuning), Labels(kDropTuningLabels)},
    {kReferenceFrequency, TonmiraParameterName(kReferenceFrequency), Labels(kReferenceFrequencyLabels)},
    {kColorSet, TonmiraParameterName(kColorSet), Labels(kColorSetLabels)},
};

} // namespace

QELTonmiraAudioParameters::QELTonmiraAudioParameters(long id)
{
    if (id != kTonmiraAlgorithmID)
        return;
    // The presets must exist before the loop, because the defaults come from preset 0. `at` throws
    // if it is missing.
    CreateBuiltInPresets();
    const CQELAudioPreset& defaults = *presets.at(0);
    std::size_t position = 0;
    for (const ParameterDeclaration& declaration : kDeclarations)
    {
        // Each parameter is a list from 0 to the label count minus 1, in steps of 1. For example,
        // 11 reference labels give a range of 0 to 10, with default 5.
        const double maximum = static_cast<double>(declaration.labels.size() - 1);
        parameters.emplace(declaration.key,
                           CQELAudioParameter(nullptr, declaration.name, declaration.labels, 0.0, maximum,
                                              1.0, defaults.values.at(position++), kTaperList, false, 0,
                                              true));
    }
}

void QELTonmiraAudioParameters::CreateBuiltInPresets()
{
    // Values are in declaration order. The 5 is reference choice 5, which is 435 + 5 = 440 Hz.
    presets[0] =
        std::make_unique<CQELAudioPreset>("Default", std::vector<float>{0.0f, 0.0f, 0.0f, 5.0f, 0.0f}, true);
}

int QELTonmiraAudioParameters::GetReferenceFrequencyIndex(float value)
{
    return ReferenceFrequencyChoice(value);
}

} // namespace Qelvaro
