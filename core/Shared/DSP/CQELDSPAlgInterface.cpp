/*
 * Implements the algorithm base's shared bookkeeping. Parameters and presets sit in key-ordered
 * maps of owned objects, and a preset loads by walking its values alongside the parameters in key
 * order. Setting the sample rate or block size raises needsReinit, and parameter changes raise
 * paramsChanged. The processing hooks are empty defaults, and ComputeTapTempo turns the interval
 * between two taps into tempo and rate values.
 */
#include "CQELDSPAlgInterface.h"

#include "QELTickCount.h"

#include <utility>

// Both maps are still empty here, so each cursor starts at its map's begin, which is also its end.
CQELDSPAlgInterface::CQELDSPAlgInterface(double sampleRate, unsigned long blockSize)
    : uniqueID(QELFourCharCode("qel1")), blockSize(blockSize), sampleRate(sampleRate),
      paramCursor(parameters.begin()), presetCursor(presets.begin())
{
}

CQELDSPAlgInterface::~CQELDSPAlgInterface() = default;

void CQELDSPAlgInterface::LoadAudioPreset(long key)
{
    CQELAudioPreset* preset = GetAudioPreset(key);
    // The count check keeps the paired walk below from running past the values; on a mismatch
    // currentPreset is left unchanged.
    if (!preset || preset->values.size() != parameters.size())
        return;
    auto value = preset->values.begin();
    for (auto& entry : parameters)
        entry.second->SetPhysicalValue(*value++);
    currentPreset = preset;
}

void CQELDSPAlgInterface::LoadAudioPreset(const std::string& name)
{
    CQELAudioPreset* preset = GetAudioPreset(name);
    if (!preset)
        return;
    // The key is found by pointer identity so the keyed overload does the loading; among duplicate
    // names the first in key order wins.
    for (const auto& entry : presets)
    {
        if (entry.second.get() == preset)
        {
            LoadAudioPreset(entry.first);
            return;
        }
    }
}

CQELAudioPreset* CQELDSPAlgInterface::GetAudioPreset(const std::string& name)
{
    for (const auto& entry : presets)
    {
        if (entry.second->name == name)
            return entry.second.get();
    }
    return nullptr;
}

CQELAudioPreset* CQELDSPAlgInterface::GetAudioPreset(long key)
{
    const auto found = presets.find(key);
    return found != presets.end() ? found->second.get() : nullptr;
}

void CQELDSPAlgInterface::DeleteAudioPreset(const std::string& name)
{
    // The current name is copied before the erase, because the erase destroys the preset that
    // currentPreset may point to.
    const std::string currentName = currentPreset ? currentPreset->name : std::string();
    for (auto entry = presets.begin(); entry != presets.end(); ++entry)
    {
        if (entry->second->name == name)
        {
            presets.erase(entry);
            break;
        }
    }
    if (name == currentName)
        currentPreset = GetAudioPreset(0L);

    PresetMap renumbered;
    long key = 0;
    // Moving the unique_ptrs keeps the preset objects in place, so currentPreset stays valid; keys
    // 0, 2, 3 become 0, 1, 2.
    for (auto& entry : presets)
        renumbered.emplace(key++, std::move(entry.second));
    presets = std::move(renumbered);
    // Replacing the map leaves the old iterators pointing nowhere, so the cursor restarts at the
    // new map's beginning.
    presetCursor = presets.begin();
}

long CQELDSPAlgInterface::GetNumBuiltInPresets()
{
    long count = 0;
    for (const auto& entry : presets)
        count += entry.second->builtIn ? 1 : 0;
    return count;
}

void CQELDSPAlgInterface::SetParameterControlValue(long key, double control)
{
    if (CQELAudioParameter* parameter = GetAudioParameter(key))
        parameter->SetControlValue(control);
    paramsChanged = true;
}

long CQELDSPAlgInterface::setIOSetup(long inputs, long outputs)
{
    numInputs = inputs;
    numOutputs = outputs;
    // Accepts any counts and always returns 0.
    return 0;
}

long CQELDSPAlgInterface::getNumOutputs()
{
    return numOutputs;
}

void CQELDSPAlgInterface::SetAuxPtr(float**, long, long, long) {}

void CQELDSPAlgInterface::ProcessReplacing(float**, float**, float*, float*, long) {}

// The changed-parameter arguments are ignored; the call goes to the five-argument overload that
// subclasses override.
void CQELDSPAlgInterface::ProcessReplacing(float** in, float** out, float* peakIn, float* peakOut,
                                           long frames, long*, long&)
{
    ProcessReplacing(in, out, peakIn, peakOut, frames);
}

void CQELDSPAlgInterface::SetSampleRate(double rate)
{
    sampleRate = rate;
    // Only records the change; the processing side must check the flag and reinitialise.
    needsReinit = true;
}

void CQELDSPAlgInterface::SetBufferSize(unsigned long frames)
{
    blockSize = frames;
    needsReinit = true;
}

void CQELDSPAlgInterface::SetIsBypassed(bool bypassed)
{
    isBypassed = bypassed;
}

void CQELDSPAlgInterface::SetHostTempo(double bpm)
{
    hostTempo = bpm;
}

void CQELDSPAlgInterface::SetTiming(float value)
{
    timing = value;
}

float CQELDSPAlgInterface::GetTiming()
{
    return timing;
}

CQELAudioParameter* CQELDSPAlgInterface::GetAudioParameter(long key)
{
    const auto found = parameters.find(key);
    return found != parameters.end() ? found->second.get() : nullptr;
}

CQELAudioParameter* CQELDSPAlgInterface::FindParameterByName(const std::string& name, long& key)
{
    for (const auto& entry : parameters)
    {
        if (entry.second->name == name)
        {
            key = entry.first;
            return entry.second.get();
        }
    }
    return nullptr;
}

void CQELDSPAlgInterface::AddAudioPreset(std::unique_ptr<CQELAudioPreset> preset)
{
    if (!preset)
        return;
    // Example: keys 0, 1, 4 give the new preset key 5.
    const long key = presets.empty() ? 0 : presets.rbegin()->first + 1;
    presets.emplace(key, std::move(preset));
}

CQELAudioParameter* CQELDSPAlgInterface::GetNextParameter(long& key)
{
    // The cursor is not rewound here, so once the end is reached every further call returns null.
    if (paramCursor == parameters.end())
        return nullptr;
    key = paramCursor->first;
    CQELAudioParameter* parameter = paramCursor->second.get();
    ++paramCursor;
    return parameter;
}

void CQELDSPAlgInterface::ComputeTapTempo()
{
    const std::uint64_t now = GetTickCountMiliSeconds();
    // A timing of 0.5 means waiting for a first tap: that tap stores the time and sets timing to
    // 0, and the next tap measures from it and sets timing back to 0.5.
    if (timing == 0.5f)
    {
        lastTapTicks = static_cast<long>(now);
        timing = 0.0f;
        paramsChanged = true;
        return;
    }
    // Example: taps 500 ms apart set Tempo to 60000 / 500 = 120 and Rate to 120 / 60 = 2, each
    // clamped by SetPhysicalValue.
    const float interval = static_cast<float>(now) - static_cast<float>(lastTapTicks);
    lastTapTicks = 0;
    timing = 0.5f;
    long key = 0;
    if (CQELAudioParameter* tempo = FindParameterByName("Tempo", key))
        tempo->SetPhysicalValue(60000.0f / interval);
    if (CQELAudioParameter* rate = FindParameterByName("Rate", key))
        rate->SetPhysicalValue(60000.0f / interval / 60.0f);
    paramsChanged = true;
}
