// Root of the framework's plug-in object: the table of algorithms it owns,
// the current one, and the preset save and delete hooks.
#pragma once

#include "CQELAudioPreset.h"
#include "CQELDSPAlgInterface.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Stores presets outside the plug-in object. The framework calls it only when
// preset files are enabled and a handler is set.
class IQELPresetFileHandler
{
public:
    virtual void AlgorithmInitialized(CQELDSPAlgInterface* algorithm) = 0;
    virtual void DeletePreset(const std::string& name, CQELDSPAlgInterface* algorithm) = 0;
    virtual void SavePreset(CQELAudioPreset* preset, CQELDSPAlgInterface* algorithm, bool overwrite) = 0;

protected:
    ~IQELPresetFileHandler() = default;
};

class CQELPlugInInterface
{
public:
    using AlgorithmMap = std::map<std::int64_t, std::unique_ptr<CQELDSPAlgInterface>>;

    CQELPlugInInterface(bool presetFilesEnabled, bool secondaryFlag);
    virtual ~CQELPlugInInterface();
    CQELPlugInInterface(const CQELPlugInInterface&) = delete;
    CQELPlugInInterface& operator=(const CQELPlugInInterface&) = delete;

    // Both act only with a current algorithm, preset files enabled and a
    // handler set.
    virtual void SavePresetToXML(std::string name, bool overwrite);
    virtual void DeletePresetFromXML(std::string name);
    virtual float GetPlugInParameter(long index) = 0;
    virtual void SetPlugInProgram(long program) = 0;
    virtual void PresetLoaded() = 0;
    virtual void SetPlugInParameter(long index, float value) = 0;
    virtual void SetPlugInParameter(long, float, long*, long&) {}
    virtual void SetPlugInProgramWillBeChanged() {}

    // Physical values of the current algorithm's parameters in key order.
    std::vector<float> GetAlgParameterValues();
    // The reverse, while values remain.
    void SetAlgParameterValues(const std::vector<float>& values);
    long GetNumPresets();
    std::string GetPresetsPath(bool) { return std::string(); }
    void ShowHelp() {}

    CQELDSPAlgInterface* currentAlgorithm = nullptr; // one of algorithms, or null
    std::int64_t currentAlgorithmIndex = 0;
    AlgorithmMap algorithms;
    IQELPresetFileHandler* presetFileHandler = nullptr; // not owned
    bool presetFilesEnabled;
    bool secondaryFlag; // stored for products; the framework reads nothing from it
};
