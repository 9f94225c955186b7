/*
 * Implements the Audio Unit effect by routing each property call through a table of property
 * shapes that checks id, scope and element before a handler runs, and by moving the five
 * parameters between the Audio Unit's numbering and the plug-in object's. The plug-in object calls
 * back into this object as its editor. Those callbacks fill message and index-change queues and
 * latest-value slots, and each one raises a property-change event. The view then drains these
 * through property gets. Tuner result records are pulled from the plug-in object's channel 0 float
 * data. Each record is handed once to the host through takeNewResult and once to the view through
 * its float-data reads, and the view must read after a size query to receive what that query
 * reported.
 */
#include "AudioUnitTunerEffect.h"

#include "PluginLocation.h"
#include "QELAUCustomProperties.h"
#include "QELFXCommonFunctions.h"
#include "QELPluginMessages.h"
#include "QELPropertyTreeXML.h"
#include "TonmiraParameterFacts.h"

#include <AudioToolbox/AudioUnitUtilities.h>
#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFURL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace tonmira::host
{
namespace
{

using namespace Qelvaro;

// Capacity of the change lists the plug-in object fills (it reports none).
constexpr long kChangeListSize = 16;

// The plug-in object counts from 1, the Audio Unit and the editor from 0.
constexpr long kPlugInIndexOffset = 1;
// Editor index plus this offset must land on the plug-in's first parameter key, so Audio Unit
// parameter 0 reaches plug-in parameter 1; this assertion stops the build if the two numberings
// drift apart.
static_assert(kTonmiraFirstParameterKey == kPlugInIndexOffset, "the effect sits on the plug-in's numbering");

// The returned string is a new reference the caller owns, or null when creation fails; HandOut and
// exchange both treat null as an allocation failure.
CFStringRef MakeString(const std::string& text)
{
    return CFStringCreateWithCString(kCFAllocatorDefault, text.c_str(), kCFStringEncodingUTF8);
}

std::string TextOf(CFStringRef string)
{
    // The UTF-8 copy is malloc'd, so it is freed with std::free; a null copy gives empty text
    // rather than an exception.
    const std::unique_ptr<char, decltype(&std::free)> text(QELCFStringCopyUTF8String(string), &std::free);
    return text ? std::string(text.get()) : std::string();
}

bool IsString(CFTypeRef reference)
{
    // Guards every CFString a caller passes in, since the property data is untyped and may hold
    // any CF object or null.
    return reference != nullptr && CFGetTypeID(reference) == CFStringGetTypeID();
}

struct PropertyShape
{
    UInt32 size;
    bool writable;
};

// The size and writability of every property the effect has.
std::optional<PropertyShape> ShapeOf(AudioUnitPropertyID id)
{
    constexpr UInt32 kReference = sizeof(CFStringRef);
    switch (id)
    {
    case kAudioUnitProperty_CocoaUI:
        return PropertyShape{sizeof(AudioUnitCocoaViewInfo), false};
    case kQELAUProperty_PresetSave:
    case kQELAUProperty_PresetSaveAs:
    case kQELAUProperty_PresetDelete:
    case kQELAUProperty_ParameterText:
    case kQELAUProperty_Message:
    case kQELAUProperty_PropertyTreeToEffect:
        return PropertyShape{kReference, true};
    case kQELAUProperty_UserPresets:
    case kQELAUProperty_FactoryPresets:
    case kQELAUProperty_FactoryPresetInfos:
    case kQELAUProperty_UserPresetInfos:
    case kQELAUProperty_PropertyTreeToEditor:
    case kQELAUProperty_MessageToEditor:
        return PropertyShape{kReference, false};
    case kQELAUProperty_SelectedPreset:
        return PropertyShape{sizeof(QELAUPresetNumber), true};
    case kQELAUProperty_IndexValue:
    case kQELAUProperty_IndexValueToEditor:
        return PropertyShape{sizeof(QELAUIndexValue), false};
    case kQELAUProperty_SetIndexValue:
        return PropertyShape{sizeof(QELAUIndexValue), true};
    case kQELAUProperty_CustomFloatData:
        return PropertyShape{sizeof(QELAUFloatData), false};
    case kQELAUProperty_CustomDataToEditor:
        return PropertyShape{sizeof(QELAUCustomData), false};
    case kQELAUProperty_CustomFloatDataToEffect:
        return PropertyShape{sizeof(QELAUFloatData), true};
    default:
        return std::nullopt;
    }
}

// The status of addressing a property, and its shape when it is there.
OSStatus Address(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, PropertyShape& shape)
{
    // The property is checked before scope and element, so an unknown property reports
    // InvalidProperty even when its scope is also wrong.
    const std::optional<PropertyShape> found = ShapeOf(id);
    if (!found)
        return kAudioUnitErr_InvalidProperty;
    if (scope != kAudioUnitScope_Global)
        return kAudioUnitErr_InvalidScope;
    if (element != 0)
        return kAudioUnitErr_InvalidElement;
    shape = *found;
    return noErr;
}

// The status of addressing one of the five parameters.
OSStatus AddressParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element)
{
    if (scope != kAudioUnitScope_Global)
        return kAudioUnitErr_InvalidScope;
    if (element != 0)
        return kAudioUnitErr_InvalidElement;
    // The id is unsigned, so this one bound rejects everything outside 0 .. kTonmiraNumParameters
    // - 1.
    if (id >= static_cast<AudioUnitParameterID>(kTonmiraNumParameters))
        return kAudioUnitErr_InvalidParameter;
    return noErr;
}

// A property that hands out a new reference.
OSStatus HandOut(CFTypeRef reference, void* data)
{
    // A null reference from a copy or create call is taken as an allocation failure, and the
    // caller's variable is left untouched.
    if (!reference)
        return kAudio_MemFullError;
    *static_cast<CFTypeRef*>(data) = reference;
    return noErr;
}

// A decimal index with nothing else but blanks around it.
std::optional<long> ParseIndex(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // errno is cleared so that ERANGE seen afterwards comes from this strtol call alone.
    errno = 0;
    const long index = std::strtol(begin, &end, 10);
    // Parameter indices are small; a huge one is no index, and offsetting it
    // into the plug-in's numbering must not overflow.
    if (end == begin || errno == ERANGE || index < std::numeric_limits<int>::min() ||
        index > std::numeric_limits<int>::max())
        return std::nullopt;
    // strtol already skips leading whitespace, but only spaces are accepted after the digits: " 3
    // " gives 3, while "3x", "3\t" or "" give nullopt.
    while (*end == ' ')
        ++end;
    if (*end != '\0')
        return std::nullopt;
    return index;
}

} // namespace

std::string AudioUnitTunerEffect::BuiltViewBundlePath()
{
    return defaultPluginPath(TONMIRA_HOST_AU_VIEW_BUNDLE_DIR);
}

AudioUnitTunerEffect::AudioUnitTunerEffect(std::string viewBundlePath)
    : presets(plugin), viewBundlePath(std::move(viewBundlePath))
{
    plugin.SetPlugEditorMessageInterface(this);
}

AudioUnitTunerEffect::~AudioUnitTunerEffect()
{
    // Detaches the editor interface before the members go, so the plug-in object can no longer
    // call back into this object while it is being destroyed; then each held answer's reference is
    // released.
    plugin.SetPlugEditorMessageInterface(nullptr);
    for (const auto& held : heldAnswers)
    {
        if (held.second)
            CFRelease(held.second);
    }
}

OSStatus AudioUnitTunerEffect::GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope,
                                               AudioUnitElement element, UInt32& dataSize, bool& writable)
{
    PropertyShape shape{};
    const OSStatus status = Address(id, scope, element, shape);
    if (status != noErr)
        return status;
    dataSize = shape.size;
    writable = shape.writable;
    return noErr;
}

OSStatus AudioUnitTunerEffect::GetProperty(AudioUnitPropertyID id, AudioUnitScope scope,
                                           AudioUnitElement element, void* data)
{
    // Addressing runs first so that a bad id, scope or element gives the same status here as from
    // GetPropertyInfo.
    PropertyShape shape{};
    const OSStatus status = Address(id, scope, element, shape);
    if (status != noErr)
        return status;
    switch (id)
    {
    case kAudioUnitProperty_CocoaUI:
        return getCocoaUI(data);
    case kQELAUProperty_UserPresets:
    case kQELAUProperty_FactoryPresets:
        return HandOut(presets.copyPresetArray(id == kQELAUProperty_UserPresets), data);
    case kQELAUProperty_UserPresetInfos:
    case kQELAUProperty_FactoryPresetInfos:
        return HandOut(presets.copyInfoArray(id == kQELAUProperty_UserPresetInfos), data);
    case kQELAUProperty_SelectedPreset:
    {
        QELAUPresetNumber record{};
        record.number = static_cast<std::int32_t>(presets.selectedPreset());
        std::memcpy(data, &record, sizeof record);
        return noErr;
    }
    case kQELAUProperty_PropertyTreeToEditor:
    {
        std::string xml;
        // The latest tree sent by the plug-in object wins; before any has been sent, the current
        // state tree is serialised instead.
        if (treeXML)
            xml = *treeXML;
        else
        {
            boost::property_tree::ptree tree;
            plugin.getStateTree(tree);
            if (!WritePropertyTreeXML(tree, xml, 0))
                return kAudioUnitErr_CannotDoInCurrentContext;
        }
        return HandOut(MakeString(xml), data);
    }
    case kQELAUProperty_IndexValue:
        return getIndexValue(data);
    case kQELAUProperty_CustomFloatData:
        return getFloatData(data);
    case kQELAUProperty_MessageToEditor:
        return takeMessage(data);
    case kQELAUProperty_CustomDataToEditor:
        return getCustomData(data);
    case kQELAUProperty_IndexValueToEditor:
        return takeIndexChange(data);
    default:
        // Properties the effect only takes.
        return kAudioUnitErr_InvalidProperty;
    }
}

OSStatus AudioUnitTunerEffect::SetProperty(AudioUnitPropertyID id, AudioUnitScope scope,
                                           AudioUnitElement element, const void* data, UInt32 dataSize)
{
    PropertyShape shape{};
    OSStatus status = Address(id, scope, element, shape);
    if (status != noErr)
        return status;
    // The shape's writability is checked before any handler, so a read-only property reports
    // PropertyNotWritable rather than an invalid-value status.
    if (!shape.writable)
        return kAudioUnitErr_PropertyNotWritable;
    switch (id)
    {
    case kQELAUProperty_PresetSave:
    case kQELAUProperty_PresetSaveAs:
    case kQELAUProperty_PresetDelete:
        return presetAction(id, data, dataSize);
    case kQELAUProperty_ParameterText:
    case kQELAUProperty_Message:
    case kQELAUProperty_PropertyTreeToEffect:
        return exchange(id, data, dataSize);
    case kQELAUProperty_SelectedPreset:
    {
        if (data == nullptr || dataSize != sizeof(QELAUPresetNumber))
            return kAudioUnitErr_InvalidPropertyValue;
        QELAUPresetNumber record{};
        std::memcpy(&record, data, sizeof record);
        status = presets.select(record.number);
        // A new preset changes parameter values behind the listeners' backs, so every listener is
        // told; a failed select tells none.
        if (status == noErr)
            notifyAllParameters();
        return status;
    }
    case kQELAUProperty_SetIndexValue:
        if (data == nullptr || dataSize != sizeof(QELAUIndexValue))
            return kAudioUnitErr_InvalidPropertyValue;
        return setIndexValue(data);
    case kQELAUProperty_CustomFloatDataToEffect:
    {
        if (data == nullptr || dataSize != sizeof(QELAUFloatData))
            return kAudioUnitErr_InvalidPropertyValue;
        QELAUFloatData record{};
        std::memcpy(&record, data, sizeof record);
        // A negative count or null buffer would be passed straight on to the DSP, so both are
        // refused here.
        if (record.data == nullptr || record.count < 0)
            return kAudioUnitErr_InvalidPropertyValue;
        plugin.SetCustomFloatDataToDSP(static_cast<long>(record.channel), record.data,
                                       static_cast<long>(record.count));
        return noErr;
    }
    default:
        return kAudioUnitErr_PropertyNotWritable;
    }
}

OSStatus AudioUnitTunerEffect::GetParameter(AudioUnitParameterID id, AudioUnitScope scope,
                                            AudioUnitElement element, AudioUnitParameterValue& value)
{
    const OSStatus status = AddressParameter(id, scope, element);
    if (status == noErr)
        value = plugin.GetAUParameter(static_cast<long>(id) + kPlugInIndexOffset);
    return status;
}

OSStatus AudioUnitTunerEffect::SetParameter(AudioUnitParameterID id, AudioUnitScope scope,
                                            AudioUnitElement element, AudioUnitParameterValue value,
                                            UInt32 /*bufferOffsetInFrames*/)
{
    const OSStatus status = AddressParameter(id, scope, element);
    if (status != noErr)
        return status;
    // NaN or infinity is refused before it reaches the plug-in object; finite values go on
    // unclamped, in physical units.
    if (!std::isfinite(value))
        return kAudio_ParamError;
    long changes[kChangeListSize];
    long count = 0;
    plugin.SetAUParameter(static_cast<long>(id) + kPlugInIndexOffset, value, changes, count);
    return noErr;
}

void AudioUnitTunerEffect::setSampleRate(double rate)
{
    plugin.SetSampleRate(rate);
}

void AudioUnitTunerEffect::setBlockSize(long frames)
{
    plugin.SetBlockSize(frames);
}

void AudioUnitTunerEffect::setChannels(long inputs, long outputs)
{
    plugin.setInOutsNumber(inputs, outputs);
}

void AudioUnitTunerEffect::render(float** in, float** out, long frames)
{
    long changes[kChangeListSize];
    long count = 0;
    // The change list is scratch space the plug-in object requires and is discarded after the
    // block.
    plugin.ProcessReplacing(in, out, frames, changes, count);
}

void AudioUnitTunerEffect::pullResult()
{
    long count = 0;
    // Only a block of exactly kResultWords words on channel 0 counts as a new record; anything
    // else leaves the previous record and both flags as they were.
    const float* words = plugin.GetCustomFloatDataFromDSP(0, count);
    if (!words || count != SaltrunLib::kResultWords)
        return;
    std::copy(words, words + SaltrunLib::kResultWords, latestResult.begin());
    // Two flags let the host and the view each take the same record once, independently of each
    // other.
    hostHasNewResult = true;
    viewHasNewResult = true;
}

bool AudioUnitTunerEffect::takeNewResult(SaltrunLib::tResults& result)
{
    // Pulls first, so a record produced since the last render or view read is seen here.
    pullResult();
    if (!hostHasNewResult)
        return false;
    std::memcpy(&result, latestResult.data(), sizeof result);
    hostHasNewResult = false;
    return true;
}

OSStatus AudioUnitTunerEffect::getFloatData(void* data)
{
    QELAUFloatData record{};
    std::memcpy(&record, data, sizeof record);
    std::vector<float> available;
    if (record.channel == 0)
    {
        // A size query promises the next read what it reported; a query
        // without a read is overtaken by the next one that finds a new
        // record.
        if (record.data == nullptr || !viewPromise)
        {
            pullResult();
            if (viewHasNewResult)
            {
                viewPromise = std::vector<float>(latestResult.begin(), latestResult.end());
                viewHasNewResult = false;
            }
            else if (!viewPromise)
                viewPromise = std::vector<float>{latestResult[0]};
        }
        available = *viewPromise;
        // Only a read with a buffer clears the promise; a second size query keeps or replaces it.
        if (record.data != nullptr)
            viewPromise.reset();
    }
    else
    {
        long count = 0;
        const float* words = plugin.GetCustomFloatDataFromDSP(static_cast<long>(record.channel), count);
        // Other channels are passed through as the DSP gives them, with no promise and no
        // once-only rule.
        if (words && count > 0)
            available.assign(words, words + count);
    }
    if (record.data == nullptr)
        record.count = static_cast<std::int64_t>(available.size());
    else
    {
        // The copy is bounded by both the caller's count and what is available: asking for 100
        // when 42 words are available writes 42 and reports 42, and a negative count writes
        // nothing.
        const auto written = static_cast<std::size_t>(
            std::clamp<std::int64_t>(record.count, 0, static_cast<std::int64_t>(available.size())));
        std::copy(available.begin(), available.begin() + static_cast<std::ptrdiff_t>(written), record.data);
        record.count = static_cast<std::int64_t>(written);
    }
    std::memcpy(data, &record, sizeof record);
    return noErr;
}

OSStatus AudioUnitTunerEffect::getCustomData(void* data)
{
    // Before the plug-in object has sent any custom data, this property is not in use; afterwards
    // the latest data can be read any number of times.
    if (customData.empty())
        return kAudioUnitErr_PropertyNotInUse;
    QELAUCustomData record{};
    std::memcpy(&record, data, sizeof record);
    if (record.data == nullptr)
        record.size = static_cast<std::int64_t>(customData.size());
    else
    {
        // As with float data, a null buffer is a size query and a read is clamped to the caller's
        // byte count.
        const auto written = static_cast<std::size_t>(
            std::clamp<std::int64_t>(record.size, 0, static_cast<std::int64_t>(customData.size())));
        std::memcpy(record.data, customData.data(), written);
        record.size = static_cast<std::int64_t>(written);
    }
    std::memcpy(data, &record, sizeof record);
    return noErr;
}

OSStatus AudioUnitTunerEffect::getIndexValue(void* data)
{
    QELAUIndexValue record{};
    std::memcpy(&record, data, sizeof record);
    // Only editor indices 0 .. kEditorIndices - 1 are answered; the value comes from the plug-in
    // index one above.
    if (record.index < 0 || record.index >= kEditorIndices)
        return kAudioUnitErr_InvalidPropertyValue;
    record.value = plugin.GetPlugInParameter(record.index + kPlugInIndexOffset);
    std::memcpy(data, &record, sizeof record);
    return noErr;
}

OSStatus AudioUnitTunerEffect::takeIndexChange(void* data)
{
    if (indexChanges.empty())
        return kAudioUnitErr_PropertyNotInUse;
    // Entries leave in the order their indices were first queued; a later value for a queued index
    // replaced it in place.
    const QELAUIndexValue record{indexChanges.front().first, 0, indexChanges.front().second};
    indexChanges.erase(indexChanges.begin());
    std::memcpy(data, &record, sizeof record);
    // The view reads one entry per notification, so another event is raised while entries remain.
    if (!indexChanges.empty())
        PropertyChanged(kQELAUProperty_IndexValueToEditor, kAudioUnitScope_Global, 0);
    return noErr;
}

OSStatus AudioUnitTunerEffect::takeMessage(void* data)
{
    if (messages.empty())
        return kAudioUnitErr_PropertyNotInUse;
    // The string is created before the entry is popped, so an allocation failure leaves the
    // message queued for a later get.
    CFStringRef message = MakeString(messages.front());
    if (!message)
        return kAudio_MemFullError;
    messages.pop_front();
    *static_cast<CFStringRef*>(data) = message;
    if (!messages.empty())
        PropertyChanged(kQELAUProperty_MessageToEditor, kAudioUnitScope_Global, 0);
    return noErr;
}

OSStatus AudioUnitTunerEffect::getCocoaUI(void* data)
{
    // The path is marked as a directory because the view is a bundle; both references go to the
    // caller inside the view info.
    CFURLRef location = CFURLCreateFromFileSystemRepresentation(
        kCFAllocatorDefault, reinterpret_cast<const UInt8*>(viewBundlePath.data()),
        static_cast<CFIndex>(viewBundlePath.size()), true);
    CFStringRef factory = MakeString(kViewFactoryClass);
    if (!location || !factory)
    {
        // On a partial failure, whichever reference was created is released so nothing leaks.
        if (location)
            CFRelease(location);
        if (factory)
            CFRelease(factory);
        return kAudioUnitErr_InvalidPropertyValue;
    }
    AudioUnitCocoaViewInfo info{location, {factory}};
    std::memcpy(data, &info, sizeof info);
    return noErr;
}

OSStatus AudioUnitTunerEffect::setIndexValue(const void* data)
{
    QELAUIndexValue record{};
    std::memcpy(&record, data, sizeof record);
    // Non-finite values are refused, and finite ones are clamped into 0..1: index 7 with 1.5 sets
    // plug-in index 8 to 1.0.
    if (record.index < 0 || record.index >= kEditorIndices || !std::isfinite(record.value))
        return kAudioUnitErr_InvalidPropertyValue;
    const long index = record.index + kPlugInIndexOffset;
    long changes[kChangeListSize];
    long count = 0;
    plugin.SetPlugInParameter(index, static_cast<float>(std::clamp(record.value, 0.0, 1.0)), changes, count);
    // Whoever follows the index learns what the effect now holds.
    SendParameter(index, plugin.GetPlugInParameter(index));
    return noErr;
}

OSStatus AudioUnitTunerEffect::presetAction(AudioUnitPropertyID id, const void* data, UInt32 dataSize)
{
    if (data == nullptr || dataSize != sizeof(CFStringRef))
        return kAudioUnitErr_InvalidPropertyValue;
    // The effect takes over the reference passed as the data pointer.
    const auto name = static_cast<CFStringRef>(data);
    const bool isString = IsString(name);
    const std::string text = isString ? TextOf(name) : std::string();
    // Released before the type check, so a non-string object is still consumed as the header
    // promises.
    CFRelease(name);
    if (!isString)
        return kAudioUnitErr_InvalidPropertyValue;
    switch (id)
    {
    case kQELAUProperty_PresetSave:
        return presets.save(text);
    case kQELAUProperty_PresetSaveAs:
        return presets.saveAs(text);
    default:
        return presets.remove(text);
    }
}

OSStatus AudioUnitTunerEffect::exchange(AudioUnitPropertyID id, const void* data, UInt32 dataSize)
{
    if (data == nullptr || dataSize != sizeof(CFStringRef))
        return kAudioUnitErr_InvalidPropertyValue;
    // The variable is the caller's: the effect takes over what it holds and
    // leaves its answer there.
    auto* variable = static_cast<CFStringRef*>(const_cast<void*>(data));
    // The request is read before anything is written back, because the same variable receives the
    // answer.
    const CFStringRef request = *variable;
    const bool isString = IsString(request);
    const std::optional<std::string> reply = answer(id, isString ? TextOf(request) : std::string());
    // A missing reply still leaves empty text in the variable, while the returned status reports
    // the failure.
    CFStringRef answered = MakeString(reply.value_or(std::string()));
    if (!answered)
    {
        // Nothing to leave in its place: the request stays, held as the answer.
        answered = request;
        if (answered)
            CFRetain(answered);
    }
    // The new answer replaces the held one for this property only, so each property keeps at most
    // one held reference.
    const CFStringRef previous = heldAnswers[id];
    heldAnswers[id] = answered;
    if (previous)
        CFRelease(previous);
    // A caller that hands back the effect's own previous answer did not own it.
    if (request && request != previous)
        CFRelease(request);
    *variable = answered;
    // Success needs both a string request and a reply; a non-string request or an unparsable one
    // yields an invalid-value status.
    return isString && reply ? OSStatus{noErr} : OSStatus{kAudioUnitErr_InvalidPropertyValue};
}

std::optional<std::string> AudioUnitTunerEffect::answer(AudioUnitPropertyID id, const std::string& request)
{
    switch (id)
    {
    case kQELAUProperty_ParameterText:
    {
        // The text is an editor index, so the plug-in object is asked for the parameter one above
        // it.
        const std::optional<long> index = ParseIndex(request);
        if (!index)
            return std::nullopt;
        return plugin.GetParameterString(*index + kPlugInIndexOffset, true, true);
    }
    case kQELAUProperty_Message:
        return plugin.ProcessMessage(request);
    default:
    {
        boost::property_tree::ptree tree;
        if (!ReadPropertyTreeXML(request, tree))
            return std::nullopt;
        const boost::property_tree::ptree reply = plugin.ProcessPropertyTree(tree);
        std::string xml;
        // An empty reply tree becomes empty text without serialising, and a serialising failure
        // counts as no answer.
        if (!reply.empty() && !WritePropertyTreeXML(reply, xml, 0))
            return std::nullopt;
        return xml;
    }
    }
}

void AudioUnitTunerEffect::notifyAllParameters()
{
    // AnyParameter tells every listener of this instance at once instead of one notification per
    // parameter.
    const AudioUnitParameter every{GetInstance(), kAUParameterListener_AnyParameter, kAudioUnitScope_Global,
                                   0};
    AUParameterListenerNotify(nullptr, nullptr, &every);
}

void AudioUnitTunerEffect::SendMessageString(std::string message)
{
    // The binding's part of a state load: every parameter to the host and the
    // view.
    if (message == kUpdateParameterValuesMessage)
        notifyAllParameters();
    // The queue keeps at most kMaxQueuedMessages messages; the oldest is dropped so the newest
    // always gets in.
    if (messages.size() >= kMaxQueuedMessages)
        messages.pop_front();
    messages.push_back(std::move(message));
    PropertyChanged(kQELAUProperty_MessageToEditor, kAudioUnitScope_Global, 0);
}

void AudioUnitTunerEffect::SendParameter(long index, float value)
{
    const long editorIndex = index - kPlugInIndexOffset;
    // Plug-in indices 1-5 are Audio Unit parameters 0-4, which listeners follow directly, so they
    // are never queued.
    if (editorIndex >= 0 && editorIndex < kTonmiraNumParameters)
    {
        const AudioUnitParameter parameter{GetInstance(), static_cast<AudioUnitParameterID>(editorIndex),
                                           kAudioUnitScope_Global, 0};
        AUParameterListenerNotify(nullptr, nullptr, &parameter);
        return;
    }
    // Indices beyond what the editor answers are dropped silently.
    if (editorIndex < 0 || editorIndex >= kEditorIndices)
        return;
    const auto queued =
        std::find_if(indexChanges.begin(), indexChanges.end(),
                     [editorIndex](const auto& change) { return change.first == editorIndex; });
    // One entry per index: a repeat update overwrites the queued value, so the view sees only the
    // latest one.
    if (queued != indexChanges.end())
        queued->second = value;
    else
        indexChanges.emplace_back(static_cast<std::int32_t>(editorIndex), value);
    PropertyChanged(kQELAUProperty_IndexValueToEditor, kAudioUnitScope_Global, 0);
}

void AudioUnitTunerEffect::SendCustomData(void* data, int size)
{
    // Null or empty data is ignored and keeps the previous custom data available.
    if (!data || size < 1)
        return;
    const auto* bytes = static_cast<const unsigned char*>(data);
    customData.assign(bytes, bytes + size);
    PropertyChanged(kQELAUProperty_CustomDataToEditor, kAudioUnitScope_Global, 0);
}

void AudioUnitTunerEffect::SendPropertyTree(boost::property_tree::ptree& tree, bool /*flag*/)
{
    std::string xml;
    // When serialising fails, the previously stored tree stays and no event is raised.
    if (!WritePropertyTreeXML(tree, xml, 0))
        return;
    treeXML = std::move(xml);
    PropertyChanged(kQELAUProperty_PropertyTreeToEditor, kAudioUnitScope_Global, 0);
}

AudioUnitTunerEffectInstance::AudioUnitTunerEffectInstance(std::string viewBundlePath)
{
    auto created = std::make_unique<AudioUnitTunerEffect>(std::move(viewBundlePath));
    // The raw pointer is taken before ownership moves into the instance, so effect() can reach the
    // object for as long as the handle lives.
    effectObject = created.get();
    handle = tonmira::au::NewInstance(std::move(created));
}

AudioUnitTunerEffectInstance::~AudioUnitTunerEffectInstance()
{
    // Disposing the handle ends the instance that owns the effect, so effect() must not be used
    // after this object is gone.
    AudioComponentInstanceDispose(handle);
}

} // namespace tonmira::host
