// An effect component whose answers to the view's custom properties the
// test scripts, that records what it was sent, and that fails the
// properties the test names. It keeps the references contract of the
// host's effect: it takes over what the view passes through 64001-64003,
// 64010, 64011 and 64015 and keeps its answers until the next exchange.
#pragma once

#include "QELAUCustomProperties.h"

#include <AudioUnit/AUComponentBase.h>
#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFString.h>

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace au_test
{

using namespace Qelvaro;

// Follows the CoreFoundation Create rule: the caller owns the returned string and must release it.
inline CFStringRef MakeString(const std::string& text)
{
    return CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8);
}

// Gives "" for a null string, and also when UTF-8 conversion into the 4096-byte buffer fails,
// which includes text too long for it.
inline std::string TextOf(CFStringRef string)
{
    char buffer[4096] = {};
    return string && CFStringGetCString(string, buffer, sizeof buffer, kCFStringEncodingUTF8) ? buffer : "";
}

// Scripted effect: test fields choose the answers, and the effect records what the controller
// sent. The failing set is consulted by GetPropertyInfo, SetProperty and GetParameter, but not by
// GetProperty.
class ScriptedEffect : public tonmira::au::ComponentBase
{
public:
    // Releases the last answer held for each exchanged property. Earlier ones were released when
    // replaced.
    ~ScriptedEffect() override
    {
        for (const auto& held : heldAnswers)
            CFRelease(held.second);
    }

    OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement, UInt32& size,
                             bool& writable) override
    {
        // A property named in failing reports InvalidProperty here, before any size is given.
        if (failing.count(id))
            return kAudioUnitErr_InvalidProperty;
        switch (id)
        {
        // Record properties are sized by their record. Every other property passes one CF
        // reference, a string or an array.
        case kQELAUProperty_SelectedPreset:
            size = sizeof(QELAUPresetNumber);
            break;
        case kQELAUProperty_IndexValue:
        case kQELAUProperty_IndexValueToEditor:
        case kQELAUProperty_SetIndexValue:
            size = sizeof(QELAUIndexValue);
            break;
        case kQELAUProperty_CustomFloatData:
        case kQELAUProperty_CustomFloatDataToEffect:
        case kQELAUProperty_CustomDataToEditor:
            size = sizeof(QELAUFloatData);
            break;
        default:
            size = sizeof(CFStringRef);
        }
        writable = true;
        return noErr;
    }

    OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement, void* data) override
    {
        // Every get is recorded, including those that fall to the default and fail.
        gets.push_back(id);
        switch (id)
        {
        case kQELAUProperty_FactoryPresets:
            // The array is created here and handed out, so the caller is left to release it.
            return handOut(presetArray(factoryNames), data);
        case kQELAUProperty_UserPresets:
            return handOut(presetArray(userNames), data);
        case kQELAUProperty_FactoryPresetInfos:
            return handOut(textArray(factoryInfos), data);
        case kQELAUProperty_UserPresetInfos:
            return handOut(textArray(userInfos), data);
        case kQELAUProperty_SelectedPreset:
        {
            QELAUPresetNumber record{};
            // Reads the record first, to record the number the caller put in it (the tests expect
            // -1), then writes selectedPreset back.
            std::memcpy(&record, data, sizeof record);
            askedSelectedWith.push_back(record.number);
            record.number = selectedPreset;
            std::memcpy(data, &record, sizeof record);
            return noErr;
        }
        case kQELAUProperty_PropertyTreeToEditor:
            return handOut(MakeString(treeToEditor), data);
        case kQELAUProperty_MessageToEditor:
            return handOut(MakeString(messageToEditor), data);
        case kQELAUProperty_IndexValue:
        {
            QELAUIndexValue record{};
            std::memcpy(&record, data, sizeof record);
            askedIndices.push_back(record.index);
            // operator[] gives 0.0 for an index that was never scripted, and inserts it into the
            // map.
            record.value = indexValues[record.index];
            std::memcpy(data, &record, sizeof record);
            return noErr;
        }
        case kQELAUProperty_IndexValueToEditor:
            // The scripted change is copied out whole, whatever the caller put in the record.
            std::memcpy(data, &indexChange, sizeof indexChange);
            return noErr;
        case kQELAUProperty_CustomFloatData:
        {
            QELAUFloatData record{};
            std::memcpy(&record, data, sizeof record);
            floatRequests.push_back(record);
            // Two-step protocol. With null data the effect reports how many floats it has, or
            // floatCountReported when that is set; with an array it fills it.
            if (record.data == nullptr)
                record.count = floatCountReported.value_or(static_cast<std::int64_t>(floats.size()));
            else
            {
                // Writes as many as it is asked for, as far as it has them.
                const std::int64_t n = std::min<std::int64_t>(record.count, floats.size());
                std::copy(floats.begin(), floats.begin() + n, record.data);
                record.count = n;
            }
            std::memcpy(data, &record, sizeof record);
            return noErr;
        }
        case kQELAUProperty_CustomDataToEditor:
        {
            QELAUCustomData record{};
            std::memcpy(&record, data, sizeof record);
            // The same two-step protocol for bytes. With a buffer, it copies the smaller of the
            // bytes it has and the size the caller gave.
            if (record.data == nullptr)
                record.size = static_cast<std::int64_t>(bytesToEditor.size());
            else
                std::memcpy(
                    record.data, bytesToEditor.data(),
                    std::min<std::size_t>(bytesToEditor.size(), static_cast<std::size_t>(record.size)));
            std::memcpy(data, &record, sizeof record);
            return noErr;
        }
        default:
            return kAudioUnitErr_InvalidProperty;
        }
    }

    // Each action is recorded before the failing check, so a property in failing is still recorded
    // and then reported as InvalidPropertyValue.
    OSStatus SetProperty(AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement, const void* data,
                         UInt32 size) override
    {
        switch (id)
        {
        case kQELAUProperty_PresetSave:
        case kQELAUProperty_PresetSaveAs:
        case kQELAUProperty_PresetDelete:
        {
            // The name arrives as the reference itself, and the effect takes it over and releases
            // it once its text is recorded.
            const auto name = static_cast<CFStringRef>(data);
            presetActions.emplace_back(id, TextOf(name));
            CFRelease(name);
            break;
        }
        case kQELAUProperty_ParameterText:
        case kQELAUProperty_Message:
        case kQELAUProperty_PropertyTreeToEffect:
        {
            // The data points to the caller's string variable. The sent string is held until the
            // next exchange on the same property, replacing and releasing the previous one. With a
            // scripted reply, the sent string is released at once and the variable is pointed at
            // the reply, which is then held instead.
            auto* variable = static_cast<CFStringRef*>(const_cast<void*>(data));
            exchanges.emplace_back(id, TextOf(*variable));
            CFStringRef& held = heldAnswers[id];
            if (held)
                CFRelease(held);
            held = *variable;
            const auto reply = replies.find(id);
            if (reply != replies.end())
            {
                CFRelease(held);
                held = MakeString(reply->second);
                *variable = held;
            }
            break;
        }
        case kQELAUProperty_SelectedPreset:
        {
            QELAUPresetNumber record{};
            std::memcpy(&record, data, sizeof record);
            selectedSets.push_back(record.number);
            break;
        }
        case kQELAUProperty_SetIndexValue:
        {
            QELAUIndexValue record{};
            // Copies the size the caller passed into a zeroed record.
            std::memcpy(&record, data, size);
            indexSets.push_back(record);
            break;
        }
        case kQELAUProperty_CustomFloatDataToEffect:
        {
            QELAUFloatData record{};
            std::memcpy(&record, data, size);
            // Copies the caller's floats out, so the recorded values outlive the caller's array.
            floatsSent.assign(record.data, record.data + record.count);
            floatsSentChannel = record.channel;
            break;
        }
        default:
            return kAudioUnitErr_InvalidProperty;
        }
        return failing.count(id) ? OSStatus{kAudioUnitErr_InvalidPropertyValue} : OSStatus{noErr};
    }

    OSStatus GetParameter(AudioUnitParameterID id, AudioUnitScope, AudioUnitElement,
                          AudioUnitParameterValue& value) override
    {
        // Reads are recorded before any failure, so failed reads also count.
        parameterReads.push_back(id);
        // Only ids 0 to 4 exist. The parameter failure entry in failing makes every read fail.
        if (id >= 5 || failing.count(kParameterFailure))
            return kAudioUnitErr_InvalidParameter;
        value = parameters[id];
        return noErr;
    }
    OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope, AudioUnitElement,
                          AudioUnitParameterValue value, UInt32) override
    {
        // Writes to ids 0 to 4 always succeed. The failing set is not consulted for writes.
        if (id >= 5)
            return kAudioUnitErr_InvalidParameter;
        parameters[id] = value;
        return noErr;
    }

    // Raises a change of the property on the global scope, element 0. The controller tests then
    // deliver it by advancing virtual time.
    void announce(AudioUnitPropertyID id) { PropertyChanged(id, kAudioUnitScope_Global, 0); }

    // Stands for "every parameter read fails" in failing.
    static constexpr AudioUnitPropertyID kParameterFailure = 1;

    // Script.
    std::set<AudioUnitPropertyID> failing;
    // Names and infos are exchanged as separate arrays, so their counts may differ on purpose.
    std::vector<std::string> factoryNames;
    std::vector<std::string> factoryInfos;
    std::vector<std::string> userNames;
    std::vector<std::string> userInfos;
    // Written into every selected-preset read.
    std::int32_t selectedPreset = 0;
    std::map<AudioUnitPropertyID, std::string> replies; // 64010, 64011, 64015; none: left as sent
    std::string treeToEditor;
    std::string messageToEditor;
    // Values for index-value reads, by index.
    std::map<std::int32_t, double> indexValues;
    // Copied out unchanged for each index-value-to-editor read.
    QELAUIndexValue indexChange{0, 0, 0.0};
    std::vector<float> floats;
    std::optional<std::int64_t> floatCountReported; // answer to the size query, when not floats.size()
    std::vector<unsigned char> bytesToEditor;
    // The five parameters, ids 0 to 4.
    float parameters[5] = {};

    // Record.
    std::vector<AudioUnitPropertyID> gets;
    // Each preset action with the text of the name it carried.
    std::vector<std::pair<AudioUnitPropertyID, std::string>> presetActions;
    // Each string exchange with the text the controller sent, before any reply replaced it.
    std::vector<std::pair<AudioUnitPropertyID, std::string>> exchanges;
    // Each number the controller set as the selected preset, including sets reported as failing.
    std::vector<std::int32_t> selectedSets;
    // The number the controller left in the record before each selected-preset read.
    std::vector<std::int32_t> askedSelectedWith;
    std::vector<std::int32_t> askedIndices;
    std::vector<QELAUIndexValue> indexSets;
    // Each custom-float record as the controller passed it in, before the effect filled it.
    std::vector<QELAUFloatData> floatRequests;
    std::vector<float> floatsSent;
    // -1 until floats are first sent to the effect.
    std::int64_t floatsSentChannel = -1;
    // Each parameter id read, including reads that failed.
    std::vector<AudioUnitParameterID> parameterReads;

private:
    // Stores the reference in the caller's variable without retaining it, so ownership passes to
    // the caller.
    OSStatus handOut(CFTypeRef reference, void* data)
    {
        *static_cast<CFTypeRef*>(data) = reference;
        return noErr;
    }

    // Release callback for preset arrays: frees each record's name and then the record itself,
    // when the array lets go of it.
    static void ReleasePreset(CFAllocatorRef, const void* value)
    {
        const auto* preset = static_cast<const AUPreset*>(value);
        CFRelease(preset->presetName);
        delete preset;
    }

    // Presets are numbered 0 to n-1 in list order. With no retain callback, the array stores the
    // new records as they are and frees them through ReleasePreset.
    static CFArrayRef presetArray(const std::vector<std::string>& names)
    {
        static const CFArrayCallBacks owning = {0, nullptr, ReleasePreset, nullptr, nullptr};
        std::vector<const void*> records;
        for (std::size_t i = 0; i < names.size(); ++i)
            records.push_back(new AUPreset{static_cast<SInt32>(i), MakeString(names[i])});
        return CFArrayCreate(nullptr, records.data(), static_cast<CFIndex>(records.size()), &owning);
    }

    // The array retains each string through the CFType callbacks, so the creation references are
    // released right after and the array ends up as the only owner.
    static CFArrayRef textArray(const std::vector<std::string>& texts)
    {
        std::vector<const void*> strings;
        for (const std::string& text : texts)
            strings.push_back(MakeString(text));
        CFArrayRef array = CFArrayCreate(nullptr, strings.data(), static_cast<CFIndex>(strings.size()),
                                         &kCFTypeArrayCallBacks);
        for (const void* string : strings)
            CFRelease(string);
        return array;
    }

    // The string currently held for each exchanged property. It is released when replaced and in
    // the destructor.
    std::map<AudioUnitPropertyID, CFStringRef> heldAnswers;
};

// A live instance of a ScriptedEffect, disposed at the end.
struct ScriptedUnit
{
    ScriptedUnit()
    {
        // The raw pointer is taken before the unique_ptr is moved into NewInstance, since created
        // is empty after the move.
        auto created = std::make_unique<ScriptedEffect>();
        effect = created.get();
        unit = tonmira::au::NewInstance(std::move(created));
    }
    ~ScriptedUnit() { AudioComponentInstanceDispose(unit); }
    // Not copyable, so the instance is disposed exactly once.
    ScriptedUnit(const ScriptedUnit&) = delete;
    ScriptedUnit& operator=(const ScriptedUnit&) = delete;

    ScriptedEffect* effect;
    AudioUnit unit;
};

} // namespace au_test
