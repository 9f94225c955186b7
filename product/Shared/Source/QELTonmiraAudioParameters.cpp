#include "QELTonmiraAudioParameters.h"

#include <string>
#include <vector>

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

const ParameterDeclaration kDeclarations[] = {
    {kSelectInstrument, "Select Instrument", {"Guitar", "Bass"}},
    {kDisplayMode, "Display Mode", {"Needle", "Stream"}},
    {kDropTuning, "Drop Tuning", {"E", "Eb", "D", "Db", "C", "B"}},
    {kReferenceFrequency,
     "Reference Frequency",
     {"435", "436", "437", "438", "439", "440", "441", "442", "443", "444", "445"}},
    {kColorSet, "Color Set", {"Red & Green", "Yellow & Blue"}},
};

// Upper bounds of the bins 0..9 of the reference frequency, (k + 1) / 11 in
// single precision.
constexpr float kReferenceBinEdges[] = {1.0f / 11, 2.0f / 11, 3.0f / 11, 4.0f / 11, 5.0f / 11,
                                        6.0f / 11, 7.0f / 11, 8.0f / 11, 9.0f / 11, 10.0f / 11};

} // namespace

QELTonmiraAudioParameters::QELTonmiraAudioParameters(long id)
{
    if (id != kTonmiraAlgorithmID)
        return;
    CreateBuiltInPresets();
    const CQELAudioPreset& defaults = *presets.at(0);
    std::size_t position = 0;
    for (const ParameterDeclaration& declaration : kDeclarations)
    {
        const double maximum = static_cast<double>(declaration.labels.size() - 1);
        parameters.emplace(declaration.key,
                           CQELAudioParameter(nullptr, declaration.name, declaration.labels, 0.0, maximum,
                                              1.0, defaults.values.at(position++), kTaperList, false, 0,
                                              true));
    }
}

void QELTonmiraAudioParameters::CreateBuiltInPresets()
{
    presets[0] =
        std::make_unique<CQELAudioPreset>("Default", std::vector<float>{0.0f, 0.0f, 0.0f, 5.0f, 0.0f}, true);
}

int QELTonmiraAudioParameters::GetReferenceFrequencyIndex(float value)
{
    for (int k = 0; k < 10; ++k)
    {
        if (value < kReferenceBinEdges[k])
            return k;
    }
    return 10;
}

} // namespace Qelvaro
