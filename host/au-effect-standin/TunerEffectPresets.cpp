/*
 * Serves an Audio Unit's preset properties from the tuner plug-in object's current algorithm.
 * Preset records and info texts are built as Core Foundation arrays that the caller owns.
 * Selection goes through the plug-in's program number, while saving and deleting edit the
 * algorithm's preset table and then call UpdatePresets. With no current algorithm, the count is
 * zero and every edit is refused.
 */
#include "TunerEffectPresets.h"

#include <AudioUnit/AudioUnitProperties.h>
#include <CoreFoundation/CFString.h>

#include <memory>
#include <vector>

namespace tonmira::host
{
namespace
{

// Returns a new string that the caller must release, or null when Core Foundation cannot make one
// from the text.
CFStringRef MakeString(const std::string& text)
{
    return CFStringCreateWithCString(kCFAllocatorDefault, text.c_str(), kCFStringEncodingUTF8);
}

// Release callback of the preset arrays: it frees both the record and its name, because the arrays
// retain nothing on insert. A null name is skipped.
void ReleasePresetRecord(CFAllocatorRef, const void* value)
{
    const auto* preset = static_cast<const AUPreset*>(value);
    if (preset->presetName)
        CFRelease(preset->presetName);
    delete preset;
}

// Version 0 with no retain callback, so the array takes over the records as given.
const CFArrayCallBacks kPresetRecordCallBacks = {0, nullptr, ReleasePresetRecord, nullptr, nullptr};

} // namespace

TunerEffectPresets::TunerEffectPresets(CQELPlugInDSP& plugin) : plugin(plugin) {}

CFArrayRef TunerEffectPresets::copyPresetArray(bool user) const
{
    const std::vector<std::string>& names = user ? plugin.userPresetNames : plugin.factoryPresetNames;
    // User numbers continue after the factory ones: with 2 factory presets, the first user preset
    // is number 2.
    const long first = user ? static_cast<long>(plugin.factoryPresetNames.size()) : 0;
    std::vector<const void*> records;
    records.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        records.push_back(
            new AUPreset{static_cast<SInt32>(first + static_cast<long>(i)), MakeString(names[i])});
    CFArrayRef array = CFArrayCreate(kCFAllocatorDefault, records.data(),
                                     static_cast<CFIndex>(records.size()), &kPresetRecordCallBacks);
    // When no array is made, nothing owns the records, so they are freed here.
    if (!array)
    {
        for (const void* record : records)
            ReleasePresetRecord(nullptr, record);
    }
    return array;
}

CFArrayRef TunerEffectPresets::copyInfoArray(bool user) const
{
    const std::vector<std::string>& infos = user ? plugin.userPresetAlgNames : plugin.factoryPresetAlgNames;
    std::vector<const void*> texts;
    texts.reserve(infos.size());
    for (const std::string& info : infos)
        texts.push_back(MakeString(info));
    CFArrayRef array = CFArrayCreate(kCFAllocatorDefault, texts.data(), static_cast<CFIndex>(texts.size()),
                                     &kCFTypeArrayCallBacks);
    // The array holds its own references.
    for (const void* text : texts)
        CFRelease(text);
    return array;
}

long TunerEffectPresets::presetCount() const
{
    return algorithm() ? static_cast<long>(algorithm()->presets.size()) : 0;
}

long TunerEffectPresets::selectedPreset() const
{
    return plugin.GetPlugInProgram();
}

OSStatus TunerEffectPresets::select(long number)
{
    // Valid numbers run from 0 to presetCount() - 1, for example 0 to 2 with three presets.
    if (number < 0 || number >= presetCount())
        return kAudioUnitErr_InvalidPropertyValue;
    plugin.SetPlugInProgram(number);
    return noErr;
}

OSStatus TunerEffectPresets::save(const std::string& name)
{
    if (!algorithm() || name.empty())
        return kAudioUnitErr_InvalidPropertyValue;
    CQELAudioPreset* existing = algorithm()->GetAudioPreset(name);
    // A factory preset is never overwritten, even when saved under its own name.
    if (existing && existing->builtIn)
        return kAudioUnitErr_InvalidPropertyValue;
    if (existing)
        existing->values = plugin.GetAlgParameterValues();
    else
        algorithm()->AddAudioPreset(
            std::make_unique<CQELAudioPreset>(name, plugin.GetAlgParameterValues(), false));
    // The selected preset now holds what is set.
    if (existing && existing == algorithm()->currentPreset)
        plugin.presetModified = false;
    plugin.UpdatePresets();
    return noErr;
}

OSStatus TunerEffectPresets::saveAs(const std::string& name)
{
    // Unlike save, any existing name is refused, factory or user, so saveAs never overwrites.
    if (!algorithm() || name.empty() || algorithm()->GetAudioPreset(name))
        return kAudioUnitErr_InvalidPropertyValue;
    algorithm()->AddAudioPreset(
        std::make_unique<CQELAudioPreset>(name, plugin.GetAlgParameterValues(), false));
    // The new preset is loaded and named as the current one, so the settings match it and it
    // counts as unmodified.
    algorithm()->LoadAudioPreset(name);
    plugin.currentPresetName = name;
    plugin.presetModified = false;
    plugin.UpdatePresets();
    return noErr;
}

OSStatus TunerEffectPresets::remove(const std::string& name)
{
    const CQELAudioPreset* existing = algorithm() ? algorithm()->GetAudioPreset(name) : nullptr;
    // Unknown names and factory presets both leave the table untouched.
    if (!existing || existing->builtIn)
        return kAudioUnitErr_InvalidPropertyValue;
    algorithm()->DeleteAudioPreset(name);
    plugin.UpdatePresets();
    return noErr;
}

} // namespace tonmira::host
