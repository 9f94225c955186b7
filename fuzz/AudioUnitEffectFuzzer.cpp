// The host's Audio Unit effect taking what a view sends it: one request a
// line, its first character naming the property and the rest its argument
//   m message (64011)  p parameter text (64010)  t state tree (64015)
//   s / a / d save / save as / delete a user preset (64001-64003)
//   n select preset NUMBER (64014)   i set editor INDEX VALUE (71006)
//   g read editor INDEX (71000)      v set parameter ID VALUE
//   f read custom floats CHANNEL COUNT (71001)
// Whatever comes, every exchange leaves a string the caller can read, the
// effect's values stay numbers, its state survives being written and read
// again, and nothing leaks (the leak checker runs with the fuzzer).
#include "AudioUnitTunerEffect.h"
#include "FuzzSupport.h"
#include "QELAUCustomProperties.h"
#include "TempConfigFolder.h"

#include <AudioToolbox/AudioUnitUtilities.h>
#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace Qelvaro;

constexpr std::size_t kMaxRequests = 32;

OSStatus Set(AudioUnit unit, AudioUnitPropertyID id, const void* data, UInt32 size)
{
    return AudioUnitSetProperty(unit, id, kAudioUnitScope_Global, 0, data, size);
}

OSStatus Get(AudioUnit unit, AudioUnitPropertyID id, void* data, UInt32 size)
{
    return AudioUnitGetProperty(unit, id, kAudioUnitScope_Global, 0, data, &size);
}

void Exchange(AudioUnit unit, AudioUnitPropertyID id, const std::string& text)
{
    CFStringRef variable = CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8);
    if (!variable)
        return;
    Set(unit, id, &variable, sizeof variable);
    if (!variable || CFGetTypeID(variable) != CFStringGetTypeID())
        fuzz_support::Fail("an exchange left no string in the variable");
}

void PresetAction(AudioUnit unit, AudioUnitPropertyID id, const std::string& name)
{
    CFStringRef reference = CFStringCreateWithCString(nullptr, name.c_str(), kCFStringEncodingUTF8);
    if (reference)
        Set(unit, id, reference, sizeof reference);
}

void Request(AudioUnit unit, char kind, const std::string& argument)
{
    std::istringstream numbers(argument);
    double first = 0;
    double second = 0;
    numbers >> first >> second;
    const auto integer = [](double value)
    { return std::isfinite(value) ? static_cast<std::int32_t>(std::clamp(value, -2e9, 2e9)) : 0; };
    switch (kind)
    {
    case 'm':
        return Exchange(unit, kQELAUProperty_Message, argument);
    case 'p':
        return Exchange(unit, kQELAUProperty_ParameterText, argument);
    case 't':
        return Exchange(unit, kQELAUProperty_PropertyTreeToEffect, argument);
    case 's':
        return PresetAction(unit, kQELAUProperty_PresetSave, argument);
    case 'a':
        return PresetAction(unit, kQELAUProperty_PresetSaveAs, argument);
    case 'd':
        return PresetAction(unit, kQELAUProperty_PresetDelete, argument);
    case 'n':
    {
        QELAUPresetNumber record{};
        record.number = integer(first);
        Set(unit, kQELAUProperty_SelectedPreset, &record, sizeof record);
        return;
    }
    case 'i':
    {
        const QELAUIndexValue record{integer(first), 0, second};
        Set(unit, kQELAUProperty_SetIndexValue, &record, sizeof record);
        return;
    }
    case 'g':
    {
        QELAUIndexValue record{integer(first), 0, 0.0};
        if (Get(unit, kQELAUProperty_IndexValue, &record, sizeof record) == noErr &&
            !std::isfinite(record.value))
            fuzz_support::Fail("an editor index reads as no number");
        return;
    }
    case 'v':
        AudioUnitSetParameter(unit, static_cast<AudioUnitParameterID>(integer(first)), kAudioUnitScope_Global,
                              0, static_cast<float>(second), 0);
        return;
    case 'f':
    {
        // The caller's buffer holds what it asks for.
        const std::int64_t count = std::clamp<std::int64_t>(integer(second), 0, 64);
        std::vector<float> buffer(static_cast<std::size_t>(count) + 1, -7.0f);
        QELAUFloatData record{buffer.data(), integer(first), count};
        Get(unit, kQELAUProperty_CustomFloatData, &record, sizeof record);
        if (record.count < 0 || record.count > count || buffer[static_cast<std::size_t>(count)] != -7.0f)
            fuzz_support::Fail("custom float data went past what was asked for");
        return;
    }
    default:
        return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static preset_test::TempConfigFolder folder;
    tonmira::host::AudioUnitTunerEffectInstance au("/tmp/GUI-Tonmira.bundle");

    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    for (std::size_t n = 0; n < kMaxRequests && std::getline(lines, line); ++n)
    {
        if (!line.empty())
            Request(au.unit(), line[0], line.substr(1));
    }

    for (AudioUnitParameterID id = 0; id < 5; ++id)
    {
        AudioUnitParameterValue value = 0;
        if (AudioUnitGetParameter(au.unit(), id, kAudioUnitScope_Global, 0, &value) != noErr ||
            !std::isfinite(value))
            fuzz_support::Fail("a parameter reads as no number");
    }
    // Every preset list comes whole, with one info per preset.
    for (const auto& [list, infoList] :
         {std::pair{kQELAUProperty_FactoryPresets, kQELAUProperty_FactoryPresetInfos},
          std::pair{kQELAUProperty_UserPresets, kQELAUProperty_UserPresetInfos}})
    {
        CFArrayRef presets = nullptr;
        CFArrayRef infos = nullptr;
        if (Get(au.unit(), list, &presets, sizeof presets) != noErr ||
            Get(au.unit(), infoList, &infos, sizeof infos) != noErr ||
            CFArrayGetCount(presets) != CFArrayGetCount(infos))
            fuzz_support::Fail("a preset list and its infos do not pair up");
        CFRelease(presets);
        CFRelease(infos);
    }
    fuzz_support::CheckStateRoundTrip(au.effect().plugInObject());
    return 0;
}
