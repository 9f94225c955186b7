/*
 * Connects the current algorithm's parameter and preset tables to an external preset file handler.
 * Saving takes a snapshot of the parameter values from GetAlgParameterValues and stores it in a
 * new or existing preset before the handler writes that preset. Deleting removes the preset from
 * the algorithm before the handler is told. SetAlgParameterValues writes a snapshot back by
 * position.
 */
#include "CQELPlugInInterface.h"

#include "QEL_PresetsParserMacros.h"

CQELPlugInInterface::CQELPlugInInterface(bool presetFilesEnabled, bool secondaryFlag)
    : presetFilesEnabled(presetFilesEnabled), secondaryFlag(secondaryFlag)
{
}

CQELPlugInInterface::~CQELPlugInInterface() = default;

void CQELPlugInInterface::SavePresetToXML(std::string name, bool overwrite)
{
    if (!currentAlgorithm || !presetFilesEnabled || !presetFileHandler)
    {
        return;
    }
    CQELDSPAlgInterface& algorithm = *currentAlgorithm;
    CQELAudioPreset* preset = nullptr;
    // With overwrite, the target is the algorithm's current preset, looked up by its own name; the
    // name argument is used only when that lookup yields null.
    if (overwrite)
    {
        const std::string currentName =
            algorithm.currentPreset ? algorithm.currentPreset->name : std::string();
        preset = algorithm.GetAudioPreset(currentName);
    }
    if (!preset)
    {
        auto added = std::make_unique<CQELAudioPreset>(name, GetAlgParameterValues(), false);
        // The raw pointer is read before the move hands the preset over to the algorithm.
        preset = added.get();
        algorithm.AddAudioPreset(std::move(added));
    }
    if (overwrite)
    {
        preset->values = GetAlgParameterValues();
    }
    presetFileHandler->SavePreset(preset, &algorithm, overwrite);
}

void CQELPlugInInterface::DeletePresetFromXML(std::string name)
{
    if (!currentAlgorithm || !presetFilesEnabled || !presetFileHandler)
    {
        return;
    }
    currentAlgorithm->DeleteAudioPreset(name);
    presetFileHandler->DeletePreset(name, currentAlgorithm);
}

std::vector<float> CQELPlugInInterface::GetAlgParameterValues()
{
    std::vector<float> values;
    if (!currentAlgorithm)
    {
        return values;
    }
    // Both cursors are rewound so that the GetNextParameter walk starts at the first entry,
    // whatever an earlier walk left behind.
    currentAlgorithm->paramCursor = currentAlgorithm->parameters.begin();
    currentAlgorithm->presetCursor = currentAlgorithm->presets.begin();
    long key = 0;
    while (const CQELAudioParameter* parameter = currentAlgorithm->GetNextParameter(key))
    {
        values.push_back(static_cast<float>(parameter->GetPhysicalValue()));
    }
    return values;
}

void CQELPlugInInterface::SetAlgParameterValues(const std::vector<float>& values)
{
    if (!currentAlgorithm)
    {
        return;
    }
    auto value = values.begin();
    for (auto& entry : currentAlgorithm->parameters)
    {
        // Values pair with parameters by position in the map's order; surplus values are ignored
        // and parameters past the last value keep theirs.
        if (value == values.end())
        {
            break;
        }
        entry.second->SetPhysicalValue(*value++);
    }
}

long CQELPlugInInterface::GetNumPresets()
{
    return currentAlgorithm ? static_cast<long>(currentAlgorithm->presets.size()) : 0;
}
