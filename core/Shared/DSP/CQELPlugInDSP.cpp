/*
 * Implements the plug-in object that host bindings call. It maps the host's flat parameter and
 * program numbers onto the algorithms in `algorithms`, which are keyed by position, and runs the
 * current algorithm on each host block. InitializeDSPAlgoriths and UpdatePresets fill the offset
 * tables and preset-name lists. The Resolve* methods and GetPlugInProgram read those tables, so
 * their results mean nothing until InitializeDSPAlgoriths has run. Program loads and parameter
 * edits use the tick count in `programLoadTime` to decide when the preset counts as modified. They
 * report to the editor through SendStateTreeToEditor.
 */
#include "CQELPlugInDSP.h"

#include "QELGetHostType.h"
#include "QELPluginMessages.h"
#include "QELTickCount.h"
#include "QEL_PresetsParserMacros.h"

#include <algorithm>
#include <cmath>
#include <cstring>

CQELPlugInDSP::CQELPlugInDSP(bool presetFilesEnabled, bool secondaryFlag)
    : CQELPlugInInterface(presetFilesEnabled, secondaryFlag), effectID(QELFourCharCode("eee0")),
      algorithmCursor(algorithms.begin())
{
    // The counts start at 0, so this call is not skipped as unchanged. It sizes the aux vectors to
    // two values each and forces the safe input copies to be reallocated.
    setInOutsNumber(2, 2);
}

CQELPlugInDSP::~CQELPlugInDSP() = default;

// Uses find rather than operator[], so an absent key gives null and never inserts an empty entry
// into the map.
CQELDSPAlgInterface* CQELPlugInDSP::AlgorithmAt(std::int64_t key)
{
    const auto found = algorithms.find(key);
    return found != algorithms.end() ? found->second.get() : nullptr;
}

// The index goes straight to the current algorithm. It is not resolved through the parameter
// offset tables.
float CQELPlugInDSP::GetPlugInParameter(long index)
{
    if (!currentAlgorithm)
    {
        return 0.0f;
    }
    const CQELAudioParameter* parameter = currentAlgorithm->GetAudioParameter(index);
    return parameter ? static_cast<float>(parameter->controlValue) : 0.0f;
}

void CQELPlugInDSP::SetPlugInParameter(long index, float value)
{
    long numChanged = 0;
    SetPlugInParameter(index, value, nullptr, numChanged);
}

// Example: a program loads at tick 10000. An edit at tick 10300 is 300 ms after the load, below
// 501, so it changes nothing. An edit at tick 10600 sets the flag and sends the rebuilt tree.
// Later edits find the flag already set and send nothing. Before any program load, or with no
// editor attached, edits never mark the preset modified.
void CQELPlugInDSP::ApplyPresetModifiedRule()
{
    if (!programLoaded || !editorMessage)
    {
        return;
    }
    const bool wasModified = presetModified;
    const auto sinceLoad = static_cast<std::int64_t>(GetTickCountMiliSeconds() - programLoadTime);
    if (sinceLoad < kPresetModifiedDelayMs)
    {
        return;
    }
    presetModified = true;
    if (!wasModified)
    {
        SendStateTreeToEditor(Qelvaro::kActionGUIWantsUpdate, true);
    }
}

// `numChanged` is reset only when a change list is supplied. `paramSetFlag` is set on every call,
// and the VST and RTAS setters return it.
void CQELPlugInDSP::SetPlugInParameter(long index, float value, long* changedParams, long& numChanged)
{
    ApplyPresetModifiedRule();
    if (changedParams)
    {
        numChanged = 0;
    }
    paramSetFlag = 1;
    if (currentAlgorithm)
    {
        if (CQELAudioParameter* parameter = currentAlgorithm->GetAudioParameter(index))
        {
            parameter->SetControlValue(value);
        }
    }
}

// Each parameter of the loaded preset is pushed back through SetPlugInParameter with local indices
// 0..count-1. That path can mark the preset modified, so the flag is cleared after the loop. The
// load time is then restarted, which opens a new 501 ms window.
void CQELPlugInDSP::SetPlugInProgram(long program)
{
    long local = 0;
    CQELDSPAlgInterface* algorithm = ResolvePresetIndex(program, local);
    if (algorithm)
    {
        algorithm->LoadAudioPreset(local);
        const long count = static_cast<long>(algorithm->parameters.size());
        for (long i = 0; i < count; ++i)
        {
            const CQELAudioParameter* parameter = algorithm->GetAudioParameter(i);
            SetPlugInParameter(i, parameter ? static_cast<float>(parameter->controlValue) : 0.0f);
        }
    }
    presetModified = false;
    programLoaded = true;
    if (algorithm)
    {
        if (const CQELAudioPreset* preset = algorithm->GetAudioPreset(local))
        {
            currentPresetName = preset->name;
        }
    }
    programLoadTime = GetTickCountMiliSeconds();
    SendStateTreeToEditor(Qelvaro::kActionGUIWantsUpdate, true);
}

void CQELPlugInDSP::SetSampleRate(double rate)
{
    // NaN, infinities, zero and negative rates are dropped before they reach any algorithm.
    if (!std::isfinite(rate) || rate <= 0.0)
    {
        return;
    }
    for (auto& entry : algorithms)
    {
        entry.second->SetSampleRate(rate);
    }
}

void CQELPlugInDSP::SetBlockSize(long frames)
{
    if (frames < 1)
    {
        return;
    }
    for (auto& entry : algorithms)
    {
        entry.second->SetBufferSize(static_cast<unsigned long>(frames));
    }
}

std::string CQELPlugInDSP::GetEffectName(bool shortName) const
{
    return shortName ? effectShortName : effectName;
}

long CQELPlugInDSP::GetID()
{
    return static_cast<long>(effectID);
}

void CQELPlugInDSP::Suspend()
{
    for (auto& entry : algorithms)
    {
        entry.second->Suspend();
    }
}

// Unchanged counts return early and keep the existing buffers. Otherwise every algorithm gets the
// new setup, and `safeInputsLength` is set to -1 so the next block reallocates its input copies.
long CQELPlugInDSP::setInOutsNumber(long inputs, long outputs)
{
    if (inputs < 0 || outputs < 0 || (inputs == numInputs && outputs == numOutputs))
    {
        return 0;
    }
    auxInputs.assign(static_cast<std::size_t>(inputs), 0.0f);
    auxOutputs.assign(static_cast<std::size_t>(outputs), 0.0f);
    numInputs = inputs;
    numOutputs = outputs;
    for (auto& entry : algorithms)
    {
        entry.second->setIOSetup(inputs, outputs);
    }
    safeInputsLength = -1;
    return 0;
}

long CQELPlugInDSP::getNumInputs()
{
    return static_cast<long>(numInputs);
}

long CQELPlugInDSP::getNumOutputs()
{
    return static_cast<long>(numOutputs);
}

void CQELPlugInDSP::SetAuxPointers(float** aux, long a, long b, long c)
{
    if (currentAlgorithm)
    {
        currentAlgorithm->SetAuxPtr(aux, a, b, c);
    }
}

// Copies are allocated for max(8, numInputs) channels. They are reallocated only when a block is
// longer than the stored length or the channel count differs. Example: with 2 inputs, a 512-frame
// block allocates 8 × 512. A later 256-frame block reuses those buffers and overwrites the first
// 256 frames of channels 0 and 1, while channels 2..7 stay zero. A null host array or a null
// channel gives silence.
void CQELPlugInDSP::CreateSafeInputs(long frames, float** in)
{
    const std::size_t channels = std::max<std::size_t>(kMinSafeInputs, static_cast<std::size_t>(numInputs));
    if (safeInputsLength < frames || safeInputs.size() != channels)
    {
        safeInputs.assign(channels, std::vector<float>(static_cast<std::size_t>(frames), 0.0f));
        safeInputPointers.resize(channels);
        for (std::size_t i = 0; i < channels; ++i)
        {
            safeInputPointers[i] = safeInputs[i].data();
        }
        safeInputsLength = frames;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(numInputs); ++i)
    {
        float* copy = safeInputPointers[i];
        if (in && in[i])
        {
            std::memcpy(copy, in[i], static_cast<std::size_t>(frames) * sizeof(float));
        }
        else
        {
            std::fill_n(copy, frames, 0.0f);
        }
    }
}

// With no current algorithm, the call returns before resetting `numChanged`. The algorithm's
// buffer size is brought in line with the host block before processing. The algorithm reads the
// safe copies, never the host's input arrays.
void CQELPlugInDSP::ProcessReplacing(float** in, float** out, long frames, long* changedParams,
                                     long& numChanged)
{
    if (!currentAlgorithm)
    {
        return;
    }
    numChanged = 0;
    if (frames < 1)
    {
        return;
    }
    if (currentAlgorithm->blockSize != static_cast<unsigned long>(frames))
    {
        currentAlgorithm->SetBufferSize(static_cast<unsigned long>(frames));
    }
    CreateSafeInputs(frames, in);
    currentAlgorithm->ProcessReplacing(safeInputPointers.data(), out, auxInputs.data(), auxOutputs.data(),
                                       frames, changedParams, numChanged);
}

float CQELPlugInDSP::GetVSTParameter(long index)
{
    return GetPlugInParameter(index);
}

// The value is converted from control to physical units when `paramInfo` is set; otherwise the
// control value is returned.
float CQELPlugInDSP::GetAUParameter(long index)
{
    const float value = GetPlugInParameter(index);
    return paramInfo ? paramInfo->ConvertControlParValue2Phys(index, value) : value;
}

float CQELPlugInDSP::GetRTASParameter(long index)
{
    return GetPlugInParameter(index);
}

float CQELPlugInDSP::ConvertPhysParValue2Control(long index, float phys)
{
    return paramInfo ? paramInfo->ConvertPhysParValue2Control(index, phys) : phys;
}

float CQELPlugInDSP::CovertControlValue2Phys(long index, float control)
{
    return paramInfo ? paramInfo->ConvertControlParValue2Phys(index, control) : control;
}

float* CQELPlugInDSP::GetCustomFloatDataFromDSP(long, long& count)
{
    count = 0;
    return nullptr;
}

std::string CQELPlugInDSP::GetParameterString(long index, bool withName, bool withUnit)
{
    long local = 0;
    CQELDSPAlgInterface* algorithm = ResolveParamterIndex(index, local);
    const CQELAudioParameter* parameter = algorithm ? algorithm->GetAudioParameter(local) : nullptr;
    return parameter ? parameter->GetParameterString(withName, withUnit, -1.0) : std::string();
}

long CQELPlugInDSP::GetNumParameters()
{
    return paramInfo ? paramInfo->GetNumDSPParameters() : 0;
}

long CQELPlugInDSP::GetFirstParameterIndex()
{
    return paramInfo ? paramInfo->GetFirstParameterIndex() : 0;
}

std::vector<long> CQELPlugInDSP::getChanges(int&)
{
    return {};
}

// Non-finite tempos are ignored. The change is detected against the current algorithm's tempo
// only, but every algorithm gets the new tempo and is flagged as having changed parameters.
void CQELPlugInDSP::CheckTempo(double bpm)
{
    if (!currentAlgorithm || !std::isfinite(bpm) || bpm == currentAlgorithm->hostTempo)
    {
        return;
    }
    for (auto& entry : algorithms)
    {
        entry.second->SetHostTempo(bpm);
        entry.second->paramsChanged = true;
    }
}

// The first call builds a cache. It loads preset 0 into every algorithm and reads the current
// algorithm's values over the whole global index range. Each call then copies the cache and loads
// the requested factory preset into its algorithm. It overlays that algorithm's values at key +
// offset, and only for keys already in the cache. The loaded presets stay loaded afterwards.
std::map<long, float> CQELPlugInDSP::getValuesForHostPreset(long program)
{
    if (!hostPresetValuesReady)
    {
        for (auto& entry : algorithms)
        {
            entry.second->LoadAudioPreset(0L);
        }
        const long first = GetFirstParameterIndex();
        const long count = GetNumParameters();
        for (long i = first; i < first + count; ++i)
        {
            hostPresetValues[i] = GetPlugInParameter(i);
        }
        hostPresetValuesReady = true;
    }
    std::map<long, float> values = hostPresetValues;
    long local = 0;
    CQELDSPAlgInterface* algorithm = ResolveFactoryPresetIndex(program, local);
    if (!algorithm)
    {
        return values;
    }
    algorithm->LoadAudioPreset(local);
    const long offset = ResolveDSPParametersOffset(algorithm);
    for (const auto& entry : algorithm->parameters)
    {
        const auto found = values.find(entry.first + offset);
        if (found != values.end())
        {
            found->second = static_cast<float>(entry.second->controlValue);
        }
    }
    return values;
}

// The flat number is the preset's position plus the algorithm's preset offset. Example: offsets
// {0, 12}, algorithm 1, fourth preset gives 3 + 12 = 15. When the current preset is not among the
// algorithm's presets, the result is count + offset, one past the algorithm's range.
long CQELPlugInDSP::GetPlugInProgram()
{
    const std::size_t position = static_cast<std::size_t>(currentAlgorithmIndex);
    const long offset =
        position < algPresetOffsets.size() ? static_cast<long>(algPresetOffsets[position]) : 0;
    if (!currentAlgorithm)
    {
        return offset;
    }
    const long count = static_cast<long>(currentAlgorithm->presets.size());
    for (long i = 0; i < count; ++i)
    {
        const CQELAudioPreset* preset = currentAlgorithm->GetAudioPreset(i);
        if (preset && preset == currentAlgorithm->currentPreset)
        {
            return i + offset;
        }
    }
    return count + offset;
}

// Built-in preset counts are summed in key order. Example: counts 4 and 6 with index 7: 0 + 4 is
// not above 7, then 4 + 6 is, so the second algorithm is chosen with local 7 - 4 = 3. An index
// beyond all built-ins falls back to the first algorithm with local 0.
CQELDSPAlgInterface* CQELPlugInDSP::ResolveFactoryPresetIndex(long index, long& local)
{
    long total = 0;
    for (auto& entry : algorithms)
    {
        const long builtIn = entry.second->GetNumBuiltInPresets();
        if (total + builtIn > index)
        {
            local = index - total;
            return entry.second.get();
        }
        total += builtIn;
    }
    local = 0;
    return algorithms.empty() ? nullptr : algorithms.begin()->second.get();
}

void CQELPlugInDSP::SetProgram(std::map<long, float>& values)
{
    if (static_cast<long>(values.size()) != GetNumParameters())
    {
        return;
    }
    for (const auto& entry : values)
    {
        SetPlugInParameter(entry.first, entry.second);
    }
}

// Positions below the built-in count go to the factory lists and the rest to the user lists. Full
// names read "algorithm : preset". `presetCount` counts both kinds, so the preset offsets span
// factory and user presets alike.
void CQELPlugInDSP::AppendPresetNames(CQELDSPAlgInterface& algorithm)
{
    const std::string& algorithmName = algorithm.algShortName;
    const long builtIn = algorithm.GetNumBuiltInPresets();
    const long count = static_cast<long>(algorithm.presets.size());
    for (long i = 0; i < count; ++i)
    {
        const CQELAudioPreset* preset = algorithm.GetAudioPreset(i);
        const std::string presetName = preset ? preset->name : std::string();
        const bool factory = i < builtIn;
        (factory ? factoryPresetFullNames : userPresetFullNames)
            .push_back(algorithmName + " : " + presetName);
        (factory ? factoryPresetNames : userPresetNames).push_back(presetName);
        (factory ? factoryPresetAlgNames : userPresetAlgNames).push_back(algorithmName);
        ++presetCount;
    }
}

void CQELPlugInDSP::InitializeDSPAlgoriths()
{
    // Clears every list, so that a second call rebuilds rather than appends.
    algorithmNames.clear();
    algParameterOffsets.clear();
    algPresetOffsets.clear();
    factoryPresetNames.clear();
    factoryPresetFullNames.clear();
    factoryPresetAlgNames.clear();
    userPresetNames.clear();
    userPresetFullNames.clear();
    userPresetAlgNames.clear();
    presetCount = 0;
    // Algorithm-specific parameters are numbered after the global and common ones. Example: first
    // index 0, 2 global and 3 common give 5.
    nextParameterIndex = GetFirstParameterIndex() + numGlobalParams + numCommonParams;
    for (algorithmCursor = algorithms.begin(); algorithmCursor != algorithms.end(); ++algorithmCursor)
    {
        CQELDSPAlgInterface& algorithm = *algorithmCursor->second;
        // Each algorithm is current in turn, so the preset file handler sees it as current during
        // its callback. Afterwards the current algorithm is reset to key 0.
        currentAlgorithm = &algorithm;
        algorithm.paramCursor = algorithm.parameters.begin();
        algorithm.presetCursor = algorithm.presets.begin();
        if (presetFilesEnabled && presetFileHandler)
        {
            presetFileHandler->AlgorithmInitialized(&algorithm);
        }
        algParameterOffsets.push_back(nextParameterIndex);
        algPresetOffsets.push_back(presetCount);
        // The common parameters are shared across algorithms, so each algorithm advances the
        // numbering by its size minus the common count. Example: algorithms of 10 and 8 parameters
        // give offsets {5, 12} and leave 17.
        nextParameterIndex += static_cast<std::int64_t>(algorithm.parameters.size()) - numCommonParams;
        algorithmNames.push_back(algorithm.algShortName);
        AppendPresetNames(algorithm);
    }
    currentAlgorithmIndex = 0;
    currentAlgorithm = AlgorithmAt(0);
    if (currentAlgorithm)
    {
        currentAlgorithm->LoadAudioPreset(0L);
    }
}

// Rebuilds only the preset lists and preset offsets. The parameter offsets are left as they were.
void CQELPlugInDSP::UpdatePresets()
{
    factoryPresetNames.clear();
    factoryPresetFullNames.clear();
    factoryPresetAlgNames.clear();
    userPresetNames.clear();
    userPresetFullNames.clear();
    userPresetAlgNames.clear();
    algPresetOffsets.clear();
    presetCount = 0;
    for (auto& entry : algorithms)
    {
        algPresetOffsets.push_back(presetCount);
        AppendPresetNames(*entry.second);
    }
}

void* CQELPlugInDSP::GetDataChunk(long& size)
{
    size = 0;
    return nullptr;
}

void CQELPlugInDSP::setTrackInfo(QELTrackInfo& info)
{
    trackInfo = info;
}

bool CQELPlugInDSP::setIsPlaying(bool playing)
{
    const bool changed = playing != isPlaying;
    isPlaying = playing;
    return changed;
}

bool CQELPlugInDSP::getIsPlaying()
{
    return isPlaying;
}

CQELDSPAlgInterface* CQELPlugInDSP::ResolveParamterIndex(long index, long& local)
{
    const long first = GetFirstParameterIndex();
    // Common parameters, indices outside the plug-in's range, and calls made before the table
    // exists all go to the first algorithm with the index unchanged.
    if (index < first + numCommonParams || index >= first + GetNumParameters() || algParameterOffsets.empty())
    {
        local = index;
        return algorithms.empty() ? nullptr : algorithms.begin()->second.get();
    }
    std::size_t k = 0;
    // The offsets ascend, so this keeps the last table position whose offset is at or below the
    // index. The key used for lookup is that position.
    for (std::size_t i = 0; i < algParameterOffsets.size(); ++i)
    {
        if (algParameterOffsets[i] <= index)
        {
            k = i;
        }
    }
    // Example with offsets {5, 12}: index 14 selects position 1 with local 14 - (12 - 5) = 7. The
    // algorithm's own parameters therefore start right after its common ones.
    local = index - static_cast<long>(algParameterOffsets[k] - algParameterOffsets[0]);
    return AlgorithmAt(static_cast<std::int64_t>(k));
}

CQELDSPAlgInterface* CQELPlugInDSP::ResolvePresetIndex(long program, long& local)
{
    if (algPresetOffsets.empty())
    {
        local = program;
        return AlgorithmAt(0);
    }
    std::size_t k = 0;
    for (std::size_t i = 0; i < algPresetOffsets.size(); ++i)
    {
        if (algPresetOffsets[i] <= program)
        {
            k = i;
        }
    }
    // Example with preset offsets {0, 12}: program 15 selects position 1 with local 3.
    local = program - static_cast<long>(algPresetOffsets[k]);
    return AlgorithmAt(static_cast<std::int64_t>(k));
}

long CQELPlugInDSP::ResolveDSPParametersOffset(CQELDSPAlgInterface* algorithm)
{
    for (const auto& entry : algorithms)
    {
        if (entry.second.get() != algorithm)
        {
            continue;
        }
        const std::int64_t k = entry.first;
        // Key 0 and keys without a table entry give offset 0. An algorithm that is not in the map
        // also gives 0.
        if (k <= 0 || static_cast<std::size_t>(k) >= algParameterOffsets.size())
        {
            return 0;
        }
        return static_cast<long>(algParameterOffsets[static_cast<std::size_t>(k)] - algParameterOffsets[0]);
    }
    return 0;
}

bool CQELPlugInDSP::SetVSTParameter(long index, float value, long* changedParams, long& numChanged)
{
    SetPlugInParameter(index, value, changedParams, numChanged);
    return paramSetFlag != 0;
}

bool CQELPlugInDSP::SetRTASParameter(long index, float value, long* changedParams, long& numChanged)
{
    SetPlugInParameter(index, value, changedParams, numChanged);
    return paramSetFlag != 0;
}

// The physical value is converted to a control value, and `paramInfo` may adjust dependent
// parameters before the value is stored. Without `paramInfo`, the value is stored as given.
void CQELPlugInDSP::SetAUParameter(long index, float physical, long* changedParams, long& numChanged)
{
    float value = physical;
    if (paramInfo)
    {
        value = paramInfo->ConvertPhysParValue2Control(index, physical);
        paramInfo->ModifyParametersAccordigTo(index, value);
    }
    SetPlugInParameter(index, value, changedParams, numChanged);
}

void CQELPlugInDSP::SetPlugEditorMessageInterface(IQELPlugEditorMessage* message)
{
    editorMessage = message;
}

void CQELPlugInDSP::setGlobalAndCommonParamsNumber(long global, long common)
{
    numGlobalParams = global;
    numCommonParams = common;
}

CQELAudioPreset* CQELPlugInDSP::GetAudioPreset(long key)
{
    return currentAlgorithm ? currentAlgorithm->GetAudioPreset(key) : nullptr;
}

int CQELPlugInDSP::getHostAppTypeID()
{
    return QELGetHostType::GetHostType();
}

std::string CQELPlugInDSP::getHostAppName()
{
    return QELGetHostType::GetHostName(QELGetHostType::GetHostType());
}
