/*
 * Carries an editor's parameter, message, preset, property-tree and custom-data traffic to an
 * Audio Unit effect, and brings the effect's changes back to the editor. Outgoing calls become
 * parameter sets with notifications or AudioUnitSetProperty/GetProperty calls on custom
 * properties; text travels as CFString references, and the text found in the reference afterwards
 * is the reply. SetAU must run before any traffic: it fills the parameters array with the bound
 * unit, registers a parameter listener and an event listener for the followed properties, then
 * pushes every current value to the editor. Platform callbacks enter through the two dispatcher
 * functions and reach parameterListener or eventListener; onPropertyChange then routes property
 * changes to the editor's message, tree, custom-data or view entry point.
 */
#include "CQELCocoaAUController.h"

#include "QELAUCustomProperties.h"
#include "QELCFHolder.h"
#include "QELFXCommonFunctions.h"
#include "QELPluginMessages.h"
#include "QELPropertyTreeXML.h"

#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace Qelvaro
{
namespace
{

// Intervals are in seconds, as the Audio Unit listener API takes them: parameter changes reach the
// editor at most every 0.1 s.
constexpr Float32 kParameterNotificationInterval = 0.1f;
// Event listener notification interval and granularity, both in seconds, passed together to
// AUEventListenerCreate in SetAU.
constexpr Float32 kEventNotificationInterval = 0.05f;
constexpr Float32 kEventGranularity = 0.05f;

// The property changes the editor follows, in the order they are registered.
constexpr AudioUnitPropertyID kFollowedProperties[] = {
    kQELAUProperty_MessageToEditor, kQELAUProperty_CustomDataToEditor, kQELAUProperty_IndexValueToEditor,
    kQELAUProperty_PropertyTreeToEditor};

// More floats than any channel carries: a count above it is taken for a
// broken answer rather than allocated.
constexpr long kMaxCustomFloats = 1L << 24;

// Builds the global-scope, element-0 property event used both to add and to remove a followed
// property, so both sides match exactly.
AudioUnitEvent PropertyEvent(AudioUnit unit, AudioUnitPropertyID id)
{
    AudioUnitEvent event{};
    event.mEventType = kAudioUnitEvent_PropertyChange;
    event.mArgument.mProperty = {unit, id, kAudioUnitScope_Global, 0};
    return event;
}

// Wraps one parameter in an event of the given type, for value changes and begin/end gestures.
AudioUnitEvent ParameterEvent(AudioUnitEventType type, const AudioUnitParameter& parameter)
{
    AudioUnitEvent event{};
    event.mEventType = type;
    event.mArgument.mParameter = parameter;
    return event;
}

// The UTF-8 text of a reference; empty when it yields none.
std::string TextOf(CFStringRef string)
{
    // The UTF-8 copy is released with free when this holder goes out of scope.
    const std::unique_ptr<char, decltype(&std::free)> text(QELCFStringCopyUTF8String(string), &std::free);
    return text ? std::string(text.get()) : std::string();
}

CFStringRef MakeReference(const std::string& text)
{
    return CFStringCreateWithCString(kCFAllocatorDefault, text.c_str(), kCFStringEncodingUTF8);
}

bool IsArray(CFArrayRef array)
{
    // A null reference or a reference of any other Core Foundation type is not treated as an
    // array.
    return array != nullptr && CFGetTypeID(array) == CFArrayGetTypeID();
}

using OwnedArray = CFHolder<CFArrayRef>;

// A global property that hands over an array reference: the array, owned
// (null when the effect gave none); nothing when the get fails.
std::optional<OwnedArray> ReadArrayProperty(AudioUnit unit, AudioUnitPropertyID id)
{
    // The property data is a single reference variable, so size is the size of a pointer.
    CFArrayRef array = nullptr;
    UInt32 size = sizeof array;
    if (AudioUnitGetProperty(unit, id, kAudioUnitScope_Global, 0, &array, &size) != noErr)
        return std::nullopt;
    // The returned holder may hold null when the get succeeded without an array, which callers
    // test separately from the nullopt failure case.
    return OwnedArray(array);
}

// A global property that hands over a text reference: its text, the
// reference released; nothing when the get fails.
std::optional<std::string> ReadTextProperty(AudioUnit unit, AudioUnitPropertyID id)
{
    CFStringRef reference = nullptr;
    UInt32 size = sizeof reference;
    if (AudioUnitGetProperty(unit, id, kAudioUnitScope_Global, 0, &reference, &size) != noErr)
        return std::nullopt;
    // The holder releases the reference once its text is copied out.
    const CFHolder<CFStringRef> owned(reference);
    return TextOf(owned.get());
}

} // namespace

// A negative count is clamped to 0, so for example -3 gives no parameters and isParameter is false
// for every index.
CQELCocoaAUController::CQELCocoaAUController(void* editor, long parameterCount)
    : parameters(static_cast<std::size_t>(std::max(parameterCount, 0L))),
      editor(static_cast<CQELGuiEditor*>(editor)), parameterCount(std::max(parameterCount, 0L))
{
}

CQELCocoaAUController::~CQELCocoaAUController()
{
    // The listeners go whether or not an effect is bound (SetAU with null
    // makes them too), and nothing here may end the process.
    try
    {
        // Parameter listeners go first, then the event listener; each returns at once when its
        // reference is null.
        removeParameterListeners();
        removeEventListener();
    }
    catch (...)
    {
    }
}

double CQELCocoaAUController::GetParamNormalized(long index)
{
    // Indices 0 .. parameterCount - 1 are real parameters; any other index, e.g. 12 with ten
    // parameters, is read through the index-value property.
    if (isParameter(index))
    {
        AudioUnitParameterValue physical = 0;
        if (AudioUnitGetParameter(audioUnit, static_cast<AudioUnitParameterID>(index), kAudioUnitScope_Global,
                                  0, &physical) != noErr)
            return 0.0;
        // Without an editor the physical value is returned unconverted.
        return editor ? editor->ConvertPhysValueToControl(index, physical) : physical;
    }
    // The record carries the index in and the value out; on a failed get the result is 0.0.
    QELAUIndexValue record{static_cast<std::int32_t>(index), 0, 0.0};
    UInt32 size = sizeof record;
    if (AudioUnitGetProperty(audioUnit, kQELAUProperty_IndexValue, kAudioUnitScope_Global, 0, &record,
                             &size) != noErr)
        return 0.0;
    return record.value;
}

int CQELCocoaAUController::setParamNormalized(long index, double value)
{
    // Non-parameter indices send the value unconverted inside an index-value record and return
    // that set's status.
    if (!isParameter(index))
    {
        const QELAUIndexValue record{static_cast<std::int32_t>(index), 0, value};
        return AudioUnitSetProperty(audioUnit, kQELAUProperty_SetIndexValue, kAudioUnitScope_Global, 0,
                                    &record, sizeof record);
    }
    const AudioUnitParameter& parameter = parameters[static_cast<std::size_t>(index)];
    // The editor converts the control value to a physical one; without an editor the value passes
    // through as is.
    const double physical = editor ? editor->ConvertControlValueToPhys(index, value) : value;
    // The value is set with this controller as sender, then the controller's listener, all
    // parameter listeners and all event listeners are told of the change.
    OSStatus status =
        AUParameterSet(parameterListenerRef, this, &parameter, static_cast<Float32>(physical), 0);
    status = AUParameterListenerNotify(parameterListenerRef, this, &parameter);
    status = AUParameterListenerNotify(nullptr, nullptr, &parameter);
    const AudioUnitEvent changed = ParameterEvent(kAudioUnitEvent_ParameterValueChange, parameter);
    status = AUEventListenerNotify(nullptr, nullptr, &changed);
    return status;
}

long CQELCocoaAUController::GetParameterCount()
{
    return parameterCount;
}

bool CQELCocoaAUController::GetState(std::string& /*state*/)
{
    // No state comes through this controller: callers always get false and an unchanged string.
    return false;
}

void CQELCocoaAUController::SendMessage(const std::string& message)
{
    // Preset-list requests read the lists from the effect, then answer the editor with a reply
    // built from names and infos.
    if (message == kGetFactoryPresetsMessage)
    {
        GetFactoryPresets();
        std::string reply = MakeFactoryPresetsReply(factoryPresetInfos, factoryPresetNames);
        if (editor)
            editor->ProcessMessage(reply);
        return;
    }
    if (message == kGetUserPresetsMessage)
    {
        GetUserPresets();
        std::string reply = MakeUserPresetsReply(userPresetInfos, userPresetNames);
        if (editor)
            editor->ProcessMessage(reply);
        return;
    }
    // These three checks are independent of each other and of the chain below: a message with one
    // of these keys still goes on to that chain, and, if it matches none of its keys, to the
    // effect as a plain message.
    if (MessageHasKey(message, kSetPresetAsSaveAsMessage))
        SetUserPresetSaveAs(MessageArgument(message, kSetPresetAsSaveAsMessage));
    if (MessageHasKey(message, kSetPresetSaveMessage))
        SetUserPresetSave(MessageArgument(message, kSetPresetSaveMessage));
    if (MessageHasKey(message, kSetPresetDeleteMessage))
        SetUserPresetDelete(MessageArgument(message, kSetPresetDeleteMessage));

    if (MessageHasKey(message, kSetSelectedPresetNumberMessage))
    {
        // A number beyond the record's field must not wrap into a preset.
        const long number = MessageNumberArgument(message, kSetSelectedPresetNumberMessage);
        QELAUPresetNumber record{};
        // Example: 5000000000 becomes 2147483647, while -1 passes through unchanged.
        record.number = static_cast<std::int32_t>(std::clamp<long>(number, INT32_MIN, INT32_MAX));
        if (AudioUnitSetProperty(audioUnit, kQELAUProperty_SelectedPreset, kAudioUnitScope_Global, 0, &record,
                                 sizeof record) == noErr)
            synchronizeUIWithParameterValues();
    }
    else if (MessageHasKey(message, kGetSelectedPresetNumberMessage))
    {
        QELAUPresetNumber record{};
        // -1 is the number left in the record if the effect does not fill it; a reply is sent only
        // when the get succeeds.
        record.number = -1;
        UInt32 size = sizeof record;
        if (AudioUnitGetProperty(audioUnit, kQELAUProperty_SelectedPreset, kAudioUnitScope_Global, 0, &record,
                                 &size) == noErr &&
            editor)
        {
            std::string reply = MakeSelectedPresetNumberReply(record.number);
            editor->ProcessMessage(reply);
        }
    }
    else if (MessageHasKey(message, kGetParameterTextMessage))
    {
        const std::optional<Exchanged> answer =
            exchangeText(kQELAUProperty_ParameterText, MessageArgument(message, kGetParameterTextMessage));
        if (answer && editor)
        {
            std::string reply = MakeParameterTextReply(answer->text);
            editor->ProcessMessage(reply);
        }
    }
    else
    {
        const std::optional<Exchanged> answer = exchangeText(kQELAUProperty_Message, message);
        // Answers shorter than two characters are not forwarded to the editor.
        if (answer && answer->characters >= 2 && editor)
        {
            std::string reply = answer->text;
            editor->ProcessMessage(reply);
        }
    }
}

void CQELCocoaAUController::SendMessage(const IQELMessage& /*message*/) {}

void CQELCocoaAUController::SendMessage(boost::shared_ptr<IQELMessage> /*message*/) {}

void CQELCocoaAUController::SendPropertyTree(boost::property_tree::ptree& tree)
{
    std::string xml;
    // Indentation of 2; a tree that fails to serialise is not sent.
    if (!WritePropertyTreeXML(tree, xml, 2))
        return;
    const std::optional<Exchanged> answer = exchangeText(kQELAUProperty_PropertyTreeToEffect, xml);
    if (!answer)
        return;
    // An answer that is no XML is no tree for the editor.
    boost::property_tree::ptree reply;
    if (ReadPropertyTreeXML(answer->text, reply) && editor)
        editor->ProcessPropertyTree(reply);
}

long CQELCocoaAUController::GetCustomFloatData(long channel, float** buffer, long& capacity, long count)
{
    // The caller's array must exist even when capacity is 0, since it is replaced with delete[]
    // below.
    if (buffer == nullptr || *buffer == nullptr || count < 1)
        return 0;
    // The first get passes no array, and the count found in the record afterwards is taken as the
    // number of floats the effect can deliver.
    QELAUFloatData record{nullptr, channel, count};
    UInt32 size = sizeof record;
    if (AudioUnitGetProperty(audioUnit, kQELAUProperty_CustomFloatData, kAudioUnitScope_Global, 0, &record,
                             &size) != noErr)
        return 0;
    const long available = static_cast<long>(record.count);
    if (available < 1 || available > kMaxCustomFloats)
        return 0;
    // Example: count 512, capacity 256, 1024 available: the array is replaced by 1024 zeroed
    // floats and capacity becomes 1024, then 512 are asked for.
    if (capacity < available)
    {
        delete[] * buffer;
        *buffer = new float[static_cast<std::size_t>(available)]();
        capacity = available;
    }
    // The effect may write as many floats as asked for: never more than the
    // array holds.
    const long asked = std::min(count, capacity);
    record = {*buffer, channel, asked};
    size = sizeof record;
    if (AudioUnitGetProperty(audioUnit, kQELAUProperty_CustomFloatData, kAudioUnitScope_Global, 0, &record,
                             &size) != noErr)
        return 0;
    // Whatever count the effect reports is held to 0 .. asked, so the caller never reads past what
    // was requested.
    return std::clamp(static_cast<long>(record.count), 0L, asked);
}

long CQELCocoaAUController::SetCustomFloatData(long channel, float* data, long count)
{
    if (data == nullptr)
        return 0;
    const QELAUFloatData record{data, channel, count};
    // The set's status is not passed on; this method returns 0 in every case.
    AudioUnitSetProperty(audioUnit, kQELAUProperty_CustomFloatDataToEffect, kAudioUnitScope_Global, 0,
                         &record, sizeof record);
    return 0;
}

int CQELCocoaAUController::ParameterBeginEdit(long index)
{
    // Indices outside the parameter range take no gesture and report noErr.
    if (!isParameter(index))
        return noErr;
    const AudioUnitEvent begin = ParameterEvent(kAudioUnitEvent_BeginParameterChangeGesture,
                                                parameters[static_cast<std::size_t>(index)]);
    // Gesture events carry this controller as sender, with no listener reference.
    return AUEventListenerNotify(nullptr, this, &begin);
}

int CQELCocoaAUController::ParameterEndEdit(long index)
{
    if (!isParameter(index))
        return noErr;
    const AudioUnitEvent end = ParameterEvent(kAudioUnitEvent_EndParameterChangeGesture,
                                              parameters[static_cast<std::size_t>(index)]);
    return AUEventListenerNotify(nullptr, this, &end);
}

void CQELCocoaAUController::SetAU(AudioUnit au)
{
    // Removal must come before audioUnit changes: removeEventListener builds its events from
    // audioUnit and must match the events added for the previous unit.
    removeParameterListeners();
    removeEventListener();

    audioUnit = au;
    // Each slot's parameter ID is its index, so parameterListener can pass mParameterID straight
    // to the editor as a view index.
    for (long i = 0; i < parameterCount; ++i)
        parameters[static_cast<std::size_t>(i)] = {au, static_cast<AudioUnitParameterID>(i),
                                                   kAudioUnitScope_Global, 0};
    addParameterListeners();

    // Callbacks arrive on the run loop of the thread calling SetAU; if creation fails, no property
    // changes are followed.
    if (AUEventListenerCreate(EventListenerDispatcher, this, CFRunLoopGetCurrent(), kCFRunLoopDefaultMode,
                              kEventNotificationInterval, kEventGranularity, &eventListenerRef) != noErr)
        eventListenerRef = nullptr;
    if (eventListenerRef)
    {
        for (const AudioUnitPropertyID id : kFollowedProperties)
        {
            const AudioUnitEvent event = PropertyEvent(au, id);
            AUEventListenerAddEventType(eventListenerRef, this, &event);
        }
    }
    // Pushes every current value into the editor once, since listeners report only later changes.
    synchronizeUIWithParameterValues();
}

void CQELCocoaAUController::synchronizeUIWithParameterValues()
{
    for (long i = 0; i < parameterCount; ++i)
    {
        AudioUnitParameterValue value = 0;
        // A failed read leaves 0, which is still passed to the editor.
        AudioUnitGetParameter(audioUnit, static_cast<AudioUnitParameterID>(i), kAudioUnitScope_Global, 0,
                              &value);
        if (editor)
            editor->UpdateView(static_cast<int>(i), value);
    }
}

void CQELCocoaAUController::addParameterListeners()
{
    // On failure the reference is set to null, so removeParameterListeners later does nothing.
    if (AUListenerCreate(ParameterListenerDispatcher, this, CFRunLoopGetCurrent(), kCFRunLoopDefaultMode,
                         kParameterNotificationInterval, &parameterListenerRef) != noErr)
    {
        parameterListenerRef = nullptr;
        return;
    }
    // Each parameter is registered with a null object, matching the removal below.
    for (const AudioUnitParameter& parameter : parameters)
        AUListenerAddParameter(parameterListenerRef, nullptr, &parameter);
}

void CQELCocoaAUController::removeParameterListeners()
{
    if (!parameterListenerRef)
        return;
    for (const AudioUnitParameter& parameter : parameters)
        AUListenerRemoveParameter(parameterListenerRef, nullptr, &parameter);
    // The parameter listener reference is disposed after every parameter is removed, then set to
    // null so a second call returns early.
    AUListenerDispose(parameterListenerRef);
    parameterListenerRef = nullptr;
}

void CQELCocoaAUController::removeEventListener()
{
    if (!eventListenerRef)
        return;
    for (const AudioUnitPropertyID id : kFollowedProperties)
    {
        const AudioUnitEvent event = PropertyEvent(audioUnit, id);
        AUEventListenerRemoveEventType(eventListenerRef, this, &event);
    }
    // The event listener is disposed with AUListenerDispose after its property types are removed.
    AUListenerDispose(eventListenerRef);
    eventListenerRef = nullptr;
}

void CQELCocoaAUController::GetFactoryPresets()
{
    const std::optional<OwnedArray> presets = ReadArrayProperty(audioUnit, kQELAUProperty_FactoryPresets);
    // When the preset array is missing or not an array, the previous lists stay unchanged.
    if (!presets || !*presets || !IsArray(presets->get()))
        return;
    factoryPresetNames.clear();
    factoryPresetInfos.clear();

    const std::optional<OwnedArray> infos = ReadArrayProperty(audioUnit, kQELAUProperty_FactoryPresetInfos);
    // Infos are optional: when their get fails, each name gets an empty info, but an info array of
    // another length leaves both lists at their own sizes.
    if (infos && IsArray(infos->get()))
    {
        for (CFIndex i = 0; i < CFArrayGetCount(infos->get()); ++i)
            factoryPresetInfos.push_back(
                TextOf(static_cast<CFStringRef>(CFArrayGetValueAtIndex(infos->get(), i))));
    }
    for (CFIndex i = 0; i < CFArrayGetCount(presets->get()); ++i)
    {
        // Elements of the preset array are taken as AUPreset pointers; a null element gives an
        // empty name.
        const auto* preset = static_cast<const AUPreset*>(CFArrayGetValueAtIndex(presets->get(), i));
        factoryPresetNames.push_back(preset ? TextOf(preset->presetName) : std::string());
        if (!infos)
            factoryPresetInfos.emplace_back();
    }
}

void CQELCocoaAUController::GetUserPresets()
{
    const std::optional<OwnedArray> presets = ReadArrayProperty(audioUnit, kQELAUProperty_UserPresets);
    // Both arrays must be read, be arrays and have the same count before either list is replaced.
    if (!presets || !*presets)
        return;
    const std::optional<OwnedArray> infos = ReadArrayProperty(audioUnit, kQELAUProperty_UserPresetInfos);
    if (!infos || !*infos)
        return;
    // Names and infos that do not pair up leave the lists as they were.
    if (!IsArray(presets->get()) || !IsArray(infos->get()) ||
        CFArrayGetCount(presets->get()) != CFArrayGetCount(infos->get()))
        return;
    userPresetNames.clear();
    userPresetInfos.clear();
    for (CFIndex i = 0; i < CFArrayGetCount(presets->get()); ++i)
    {
        const auto* preset = static_cast<const AUPreset*>(CFArrayGetValueAtIndex(presets->get(), i));
        userPresetNames.push_back(preset ? TextOf(preset->presetName) : std::string());
        userPresetInfos.push_back(TextOf(static_cast<CFStringRef>(CFArrayGetValueAtIndex(infos->get(), i))));
    }
}

void CQELCocoaAUController::SetUserPresetSave(std::string name)
{
    setPresetNameProperty(kQELAUProperty_PresetSave, name);
}

void CQELCocoaAUController::SetUserPresetSaveAs(std::string name)
{
    setPresetNameProperty(kQELAUProperty_PresetSaveAs, name);
}

void CQELCocoaAUController::SetUserPresetDelete(std::string name)
{
    setPresetNameProperty(kQELAUProperty_PresetDelete, name);
}

void CQELCocoaAUController::setPresetNameProperty(AudioUnitPropertyID id, const std::string& name)
{
    CFStringRef reference = MakeReference(name);
    if (!reference)
        return;
    // The reference itself is passed as the property data, with the size of a reference.
    if (AudioUnitSetProperty(audioUnit, id, kAudioUnitScope_Global, 0, reference, sizeof reference) ==
        kAudioComponentErr_InstanceInvalidated)
        CFRelease(reference); // no effect took it over
}

std::optional<CQELCocoaAUController::Exchanged> CQELCocoaAUController::exchangeText(AudioUnitPropertyID id,
                                                                                    const std::string& text)
{
    CFStringRef sent = MakeReference(text);
    if (!sent)
        return std::nullopt;
    // The effect may replace the variable with its answer; if it leaves it, the answer is the sent
    // text.
    CFStringRef variable = sent;
    const OSStatus status =
        AudioUnitSetProperty(audioUnit, id, kAudioUnitScope_Global, 0, &variable, sizeof variable);
    // A null variable after the call gives empty text and zero characters.
    Exchanged answer{TextOf(variable), variable ? static_cast<long>(CFStringGetLength(variable)) : 0};
    // Only a call that reached no effect leaves the sent reference to this controller to release.
    if (status == kAudioComponentErr_InstanceInvalidated)
        CFRelease(sent); // no effect took it over
    return answer;
}

void CQELCocoaAUController::parameterListener(void* /*object*/, const AudioUnitParameter* parameter,
                                              AudioUnitParameterValue value)
{
    // The parameter ID is used directly as the editor's view index.
    if (parameter && editor)
        editor->UpdateView(static_cast<int>(parameter->mParameterID), value);
}

void CQELCocoaAUController::eventListener(void* /*object*/, const AudioUnitEvent* event, UInt64 /*hostTime*/,
                                          AudioUnitParameterValue value)
{
    if (!event)
        return;
    switch (event->mEventType)
    {
    case kAudioUnitEvent_ParameterValueChange:
        // Events for any other unit are ignored, for parameter and property changes alike.
        if (event->mArgument.mParameter.mAudioUnit == audioUnit && editor)
            editor->UpdateView(static_cast<int>(event->mArgument.mParameter.mParameterID), value);
        break;
    case kAudioUnitEvent_PropertyChange:
        if (event->mArgument.mProperty.mAudioUnit == audioUnit)
            onPropertyChange(event->mArgument.mProperty);
        break;
    default:
        break;
    }
}

void CQELCocoaAUController::onPropertyChange(const AudioUnitProperty& property)
{
    if (!editor)
        return;
    switch (property.mPropertyID)
    {
    case kQELAUProperty_PropertyTreeToEditor:
    {
        // A failed read or text that does not parse into XML is dropped.
        const std::optional<std::string> text = ReadTextProperty(audioUnit, property.mPropertyID);
        // A tree that does not parse is dropped.
        boost::property_tree::ptree tree;
        if (text && ReadPropertyTreeXML(*text, tree))
            editor->ProcessPropertyTree(tree);
        break;
    }
    case kQELAUProperty_MessageToEditor:
    {
        std::optional<std::string> text = ReadTextProperty(audioUnit, property.mPropertyID);
        if (text)
            editor->ProcessMessage(*text);
        break;
    }
    case kQELAUProperty_CustomDataToEditor:
    {
        // The first get, with no buffer, reports the size; sizes outside 1 .. INT_MAX are dropped
        // because the editor takes the length as an int.
        QELAUCustomData record{nullptr, 0, 0};
        UInt32 size = sizeof record;
        if (AudioUnitGetProperty(audioUnit, property.mPropertyID, kAudioUnitScope_Global, 0, &record,
                                 &size) != noErr ||
            record.size < 1 || record.size > INT_MAX)
            return;
        const auto bytes = static_cast<std::size_t>(record.size);
        // Example: a reported size of 4096 gives a zeroed 4096-byte buffer; a failed allocation
        // drops the data instead of throwing.
        const std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[bytes]());
        if (!buffer)
            return;
        // The second get fills the buffer, and the editor sees it only when that get succeeds.
        record = {buffer.get(), 0, static_cast<std::int64_t>(bytes)};
        size = sizeof record;
        if (AudioUnitGetProperty(audioUnit, property.mPropertyID, kAudioUnitScope_Global, 0, &record,
                                 &size) == noErr)
            editor->ProcessCustomData(buffer.get(), static_cast<int>(bytes));
        break;
    }
    case kQELAUProperty_IndexValueToEditor:
    {
        // The effect names the index with its value, so indices beyond the parameter range can
        // reach the view too.
        QELAUIndexValue record{0, 0, 0.0};
        UInt32 size = sizeof record;
        if (AudioUnitGetProperty(audioUnit, property.mPropertyID, kAudioUnitScope_Global, 0, &record,
                                 &size) == noErr)
            editor->UpdateView(record.index, record.value);
        break;
    }
    default:
        break;
    }
}

void ParameterListenerDispatcher(void* controller, void* object, const AudioUnitParameter* parameter,
                                 AudioUnitParameterValue value)
{
    try
    {
        // controller is the this pointer given to AUListenerCreate in addParameterListeners.
        static_cast<CQELCocoaAUController*>(controller)->parameterListener(object, parameter, value);
    }
    catch (...)
    {
    }
}

void EventListenerDispatcher(void* controller, void* object, const AudioUnitEvent* event, UInt64 hostTime,
                             AudioUnitParameterValue value)
{
    try
    {
        // controller is the this pointer given to AUEventListenerCreate in SetAU.
        static_cast<CQELCocoaAUController*>(controller)->eventListener(object, event, hostTime, value);
    }
    catch (...)
    {
    }
}

} // namespace Qelvaro
