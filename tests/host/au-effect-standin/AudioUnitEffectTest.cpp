// The host's Audio Unit effect through the Audio Unit API alone: the view
// bundle it names, its presets, the exchanges and who releases what, the
// parameters and editor indices, the events its plug-in object causes, and
// audio.
#include "AudioUnitTunerEffect.h"
#include "QELAUCustomProperties.h"
#include "QELPropertyTreeXML.h"
#include "TempConfigFolder.h"

#include <AudioToolbox/AudioUnitUtilities.h>
#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFURL.h>

#include <boost/filesystem/operations.hpp>
#include <boost/property_tree/ptree.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using namespace Qelvaro;
using tonmira::host::AudioUnitTunerEffect;
using tonmira::host::AudioUnitTunerEffectInstance;

// Copies into a zeroed buffer of 8192 bytes. A null string, or one whose UTF-8 form does not fit
// with its terminator, gives "".
std::string TextOf(CFStringRef string)
{
    char buffer[8192] = {};
    return string && CFStringGetCString(string, buffer, sizeof buffer, kCFStringEncodingUTF8) ? buffer : "";
}

// A string made by CFStringCreateWithCString; the caller owns it under the Create rule.
CFStringRef MakeString(const std::string& text)
{
    return CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8);
}

// A fresh effect in a private preferences folder.
struct EffectTest : ::testing::Test
{
    // size is passed by value, so the size the property answers is dropped. The Cocoa UI test
    // calls AudioUnitGetProperty directly because it needs that size.
    OSStatus get(AudioUnitPropertyID id, void* data, UInt32 size)
    {
        return AudioUnitGetProperty(au.unit(), id, kAudioUnitScope_Global, 0, data, &size);
    }
    // Every property here is set in global scope, element 0.
    OSStatus set(AudioUnitPropertyID id, const void* data, UInt32 size)
    {
        return AudioUnitSetProperty(au.unit(), id, kAudioUnitScope_Global, 0, data, size);
    }
    // Names of 64008 / 64009 with their numbers.
    std::vector<std::pair<int, std::string>> presets(AudioUnitPropertyID id)
    {
        // The array handed back by the property is the caller's, so it is released after its
        // entries are read.
        CFArrayRef array = nullptr;
        EXPECT_EQ(get(id, &array, sizeof array), noErr);
        std::vector<std::pair<int, std::string>> names;
        for (CFIndex i = 0; i < CFArrayGetCount(array); ++i)
        {
            const auto* preset = static_cast<const AUPreset*>(CFArrayGetValueAtIndex(array, i));
            names.emplace_back(preset->presetNumber, TextOf(preset->presetName));
        }
        CFRelease(array);
        return names;
    }
    // Like presets(), but each entry is a CFString and its text is kept.
    std::vector<std::string> infos(AudioUnitPropertyID id)
    {
        CFArrayRef array = nullptr;
        EXPECT_EQ(get(id, &array, sizeof array), noErr);
        std::vector<std::string> texts;
        for (CFIndex i = 0; i < CFArrayGetCount(array); ++i)
            texts.push_back(TextOf(static_cast<CFStringRef>(CFArrayGetValueAtIndex(array, i))));
        CFRelease(array);
        return texts;
    }
    // A preset action with a name the effect takes over, which it must let
    // go of whatever it answers; the answer.
    OSStatus presetAction(AudioUnitPropertyID id, const std::string& name)
    {
        // The name is created with one retain and retained again, giving two. The effect must
        // release one, which brings the count back to 1, and the final release here frees it. The
        // CFStringRef itself is the property data, with a pointer's size.
        CFStringRef reference = MakeString(name);
        CFRetain(reference);
        const OSStatus status = set(id, reference, sizeof reference);
        EXPECT_EQ(CFGetRetainCount(reference), 1) << "the effect takes over the name of " << id;
        CFRelease(reference);
        return status;
    }
    // An exchange; the answer's text.
    std::string exchange(AudioUnitPropertyID id, const std::string& request, OSStatus expected = noErr)
    {
        // Unlike presetAction, this passes the address of variable. The effect releases the
        // request and writes its own answer into variable. The answer is not released here,
        // because it stays the effect's.
        CFStringRef sent = MakeString(request);
        CFRetain(sent);
        CFStringRef variable = sent;
        EXPECT_EQ(set(id, &variable, sizeof variable), expected) << request;
        EXPECT_EQ(CFGetRetainCount(sent), 1) << "the effect takes over the request " << request;
        CFRelease(sent);
        return TextOf(variable);
    }
    // Starts at -1 so an unfilled value shows if the call fails.
    float parameter(AudioUnitParameterID id)
    {
        AudioUnitParameterValue value = -1;
        EXPECT_EQ(AudioUnitGetParameter(au.unit(), id, kAudioUnitScope_Global, 0, &value), noErr);
        return value;
    }
    // The value starts at -1.0 so the check can see whether the get wrote it.
    double indexValue(std::int32_t index)
    {
        QELAUIndexValue record{index, 0, -1.0};
        EXPECT_EQ(get(kQELAUProperty_IndexValue, &record, sizeof record), noErr);
        return record.value;
    }

    // Declared before au, so the preferences folder exists before the effect is made and is
    // destroyed after it.
    preset_test::TempConfigFolder config;
    // The view bundle path given here is the one the Cocoa UI test expects to get back.
    AudioUnitTunerEffectInstance au{"/opt/views/GUI-Tonmira.bundle"};
};

TEST_F(EffectTest, CocoaUINamesTheViewBundleAndItsFactoryInReferencesForTheHost)
{
    // As a host asks: the size, then the record, then one class per entry.
    UInt32 size = 0;
    // Starts true so the check below shows the info call cleared it.
    Boolean writable = true;
    ASSERT_EQ(AudioUnitGetPropertyInfo(au.unit(), kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0,
                                       &size, &writable),
              noErr);
    EXPECT_FALSE(writable);
    std::vector<unsigned char> buffer(size);
    ASSERT_EQ(AudioUnitGetProperty(au.unit(), kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0,
                                   buffer.data(), &size),
              noErr);
    const auto* info = reinterpret_cast<const AudioUnitCocoaViewInfo*>(buffer.data());
    // The record is one bundle URL followed by class names. Taking away the URL's size and
    // dividing by one name's size counts the classes: exactly one.
    EXPECT_EQ((size - sizeof(CFURLRef)) / sizeof(CFStringRef), 1u);
    UInt8 path[1024] = {};
    ASSERT_TRUE(CFURLGetFileSystemRepresentation(info->mCocoaAUViewBundleLocation, true, path, sizeof path));
    EXPECT_STREQ(reinterpret_cast<const char*>(path), "/opt/views/GUI-Tonmira.bundle");
    EXPECT_EQ(TextOf(info->mCocoaAUViewClass[0]), "Tonmira_CocoaViewFactory");
    // Each reference comes with one retain that belongs to the caller, and both are released
    // below.
    EXPECT_EQ(CFGetRetainCount(info->mCocoaAUViewBundleLocation), 1);
    EXPECT_EQ(CFGetRetainCount(info->mCocoaAUViewClass[0]), 1);
    CFRelease(info->mCocoaAUViewClass[0]);
    CFRelease(info->mCocoaAUViewBundleLocation);

    // The Cocoa UI property answers only in global scope.
    EXPECT_EQ(AudioUnitGetPropertyInfo(au.unit(), kAudioUnitProperty_CocoaUI, kAudioUnitScope_Input, 0, &size,
                                       nullptr),
              kAudioUnitErr_InvalidScope);
    const std::string built = AudioUnitTunerEffect::BuiltViewBundlePath();
    // "GUI-Tonmira.bundle" is 18 characters long, so the built path must end in exactly that name.
    EXPECT_EQ(built.substr(built.size() - 18), "GUI-Tonmira.bundle");
}

TEST_F(EffectTest, UserPresetsFollowTheFactoryOnesAndCanBeSavedSelectedAndDeleted)
{
    using Presets = std::vector<std::pair<int, std::string>>;
    // The factory presets are a single "Default" with number 0. User presets are numbered after it
    // and start empty.
    EXPECT_EQ(presets(kQELAUProperty_FactoryPresets), (Presets{{0, "Default"}}));
    EXPECT_EQ(infos(kQELAUProperty_FactoryPresetInfos), std::vector<std::string>{"Tonmira"});
    EXPECT_TRUE(presets(kQELAUProperty_UserPresets).empty());

    // Bass, saved as a new preset, which becomes the selected one.
    ASSERT_EQ(AudioUnitSetParameter(au.unit(), 0, kAudioUnitScope_Global, 0, 1.0f, 0), noErr);
    // Parameter 0 was set to 1.0 just before. Saving as "Bass" makes preset 1 and selects it.
    EXPECT_EQ(presetAction(kQELAUProperty_PresetSaveAs, "Bass"), noErr);
    EXPECT_EQ(presets(kQELAUProperty_UserPresets), (Presets{{1, "Bass"}}));
    EXPECT_EQ(infos(kQELAUProperty_UserPresetInfos), std::vector<std::string>{"Tonmira"});
    QELAUPresetNumber selected{};
    selected.number = -1;
    ASSERT_EQ(get(kQELAUProperty_SelectedPreset, &selected, sizeof selected), noErr);
    EXPECT_EQ(selected.number, 1);

    // Selecting presets loads their values.
    QELAUPresetNumber choose{};
    choose.number = 0;
    ASSERT_EQ(set(kQELAUProperty_SelectedPreset, &choose, sizeof choose), noErr);
    // Selecting preset 0 loads its 0.0 for parameter 0, and selecting preset 1 loads back the
    // saved 1.0.
    EXPECT_EQ(parameter(0), 0.0f);
    choose.number = 1;
    ASSERT_EQ(set(kQELAUProperty_SelectedPreset, &choose, sizeof choose), noErr);
    EXPECT_EQ(parameter(0), 1.0f);

    // Saving under the same name overwrites it.
    ASSERT_EQ(AudioUnitSetParameter(au.unit(), 2, kAudioUnitScope_Global, 0, 2.0f, 0), noErr);
    EXPECT_EQ(presetAction(kQELAUProperty_PresetSave, "Bass"), noErr);
    EXPECT_EQ(presets(kQELAUProperty_UserPresets), (Presets{{1, "Bass"}}));
    ASSERT_EQ(AudioUnitSetParameter(au.unit(), 2, kAudioUnitScope_Global, 0, 0.0f, 0), noErr);
    ASSERT_EQ(set(kQELAUProperty_SelectedPreset, &choose, sizeof choose), noErr);
    EXPECT_EQ(parameter(2), 2.0f);

    // What the effect refuses, with the reference still taken over.
    struct Case
    {
        AudioUnitPropertyID id;
        const char* name;
    };
    // Refused: Save As to an existing name or the factory name, Save to the factory name or an
    // empty name, and Delete of the factory preset or a missing name. Each refusal still goes
    // through presetAction's check that the name was taken over.
    const Case refused[] = {
        {kQELAUProperty_PresetSaveAs, "Bass"},    {kQELAUProperty_PresetSaveAs, "Default"},
        {kQELAUProperty_PresetSave, "Default"},   {kQELAUProperty_PresetSave, ""},
        {kQELAUProperty_PresetDelete, "Default"}, {kQELAUProperty_PresetDelete, "Nope"}};
    for (const Case& c : refused)
        EXPECT_EQ(presetAction(c.id, c.name), kAudioUnitErr_InvalidPropertyValue) << c.id << " " << c.name;
    // Only preset numbers 0 and 1 exist at this point, so 2 and -1 are refused.
    choose.number = 2;
    EXPECT_EQ(set(kQELAUProperty_SelectedPreset, &choose, sizeof choose), kAudioUnitErr_InvalidPropertyValue);
    choose.number = -1;
    EXPECT_EQ(set(kQELAUProperty_SelectedPreset, &choose, sizeof choose), kAudioUnitErr_InvalidPropertyValue);

    // Deleting "Bass" empties the user list and leaves the factory list as it was.
    EXPECT_EQ(presetAction(kQELAUProperty_PresetDelete, "Bass"), noErr);
    EXPECT_TRUE(presets(kQELAUProperty_UserPresets).empty());
    EXPECT_EQ(presets(kQELAUProperty_FactoryPresets), (Presets{{0, "Default"}}));
}

TEST_F(EffectTest, ExchangesTakeOverTheRequestAndKeepTheirAnswerUntilTheNext)
{
    // The tuner's plug-in object answers messages with nothing.
    EXPECT_EQ(exchange(kQELAUProperty_Message, "SaveTMDefPreset"), "");
    // The default-preset message writes the config file, even though its answer is empty.
    EXPECT_TRUE(boost::filesystem::exists(config.File()));

    // The effect takes over sent, so the test does not release it; variable receives the answer.
    CFStringRef sent = MakeString("3");
    CFStringRef variable = sent;
    ASSERT_EQ(set(kQELAUProperty_ParameterText, &variable, sizeof variable), noErr);
    EXPECT_EQ(TextOf(variable), "Reference Frequency: 5.0 440");
    // The answer is the effect's until the next exchange through 64010.
    CFRetain(variable);
    // After the test's own retain the count is 2, which shows the effect still holds the first
    // answer.
    EXPECT_EQ(CFGetRetainCount(variable), 2);
    // Index "0" asks for the text of parameter 0, the instrument.
    EXPECT_EQ(exchange(kQELAUProperty_ParameterText, "0"), "Select Instrument: 0.0 Guitar");
    // The next exchange made the effect let go of its earlier answer, leaving only the test's
    // retain.
    EXPECT_EQ(CFGetRetainCount(variable), 1);
    CFRelease(variable);

    // Requests that make no sense get an empty answer and an error.
    for (const char* noIndex : {"three", "9223372036854775807", "99999999999999999999999", "4294967296"})
        EXPECT_EQ(exchange(kQELAUProperty_ParameterText, noIndex, kAudioUnitErr_InvalidPropertyValue), "")
            << noIndex;
    // A tree that is not well formed gets the same empty answer and error.
    EXPECT_EQ(
        exchange(kQELAUProperty_PropertyTreeToEffect, "<PluginState>", kAudioUnitErr_InvalidPropertyValue),
        "");
    // A null request is refused and none stays null, so its text is "".
    CFStringRef none = nullptr;
    EXPECT_EQ(set(kQELAUProperty_Message, &none, sizeof none), kAudioUnitErr_InvalidPropertyValue);
    EXPECT_EQ(TextOf(none), "");
    // A size other than that of one reference is refused.
    EXPECT_EQ(set(kQELAUProperty_Message, &none, 4), kAudioUnitErr_InvalidPropertyValue);

    // A caller handing back the effect's own answer does not free it twice.
    CFStringRef answer = MakeString("x");
    // The first call replaces mine with the effect's answer and takes over "x". again then hands
    // that answer back, and the effect must not release it twice.
    CFStringRef mine = answer;
    set(kQELAUProperty_Message, &mine, sizeof mine);
    CFStringRef again = mine;
    EXPECT_EQ(set(kQELAUProperty_Message, &again, sizeof again), noErr);
    EXPECT_EQ(TextOf(again), "");
}

// Audio Unit parameters hold physical values. As these two cases show, Audio Unit ID n reaches the
// plug-in object's parameter n + 1: ID 3 set to 10 gives parameter 4 the normalised value 1.0.
TEST_F(EffectTest, ParametersAreTheTunerParametersInPhysicalUnitsFromZero)
{
    ASSERT_EQ(AudioUnitSetParameter(au.unit(), 3, kAudioUnitScope_Global, 0, 10.0f, 0), noErr);
    EXPECT_EQ(parameter(3), 10.0f);
    EXPECT_FLOAT_EQ(au.effect().plugInObject().GetPlugInParameter(4), 1.0f); // 445 Hz
    ASSERT_EQ(AudioUnitSetParameter(au.unit(), 4, kAudioUnitScope_Global, 0, 1.0f, 0), noErr);
    EXPECT_FLOAT_EQ(au.effect().plugInObject().GetPlugInParameter(5), 1.0f);

    // Must still be -1 at the end, because neither failing get may write it.
    AudioUnitParameterValue value = -1;
    struct Case
    {
        const char* what;
        OSStatus status;
        OSStatus expected;
    };
    // Each status is worked out as the array is built, in the order listed.
    const Case cases[] = {
        {"ID 5", AudioUnitGetParameter(au.unit(), 5, kAudioUnitScope_Global, 0, &value),
         kAudioUnitErr_InvalidParameter},
        {"input scope", AudioUnitGetParameter(au.unit(), 0, kAudioUnitScope_Input, 0, &value),
         kAudioUnitErr_InvalidScope},
        {"element 1", AudioUnitSetParameter(au.unit(), 0, kAudioUnitScope_Global, 1, 1.0f, 0),
         kAudioUnitErr_InvalidElement},
        {"NaN", AudioUnitSetParameter(au.unit(), 0, kAudioUnitScope_Global, 0, std::nanf(""), 0),
         kAudio_ParamError},
        {"ID 5 set", AudioUnitSetParameter(au.unit(), 5, kAudioUnitScope_Global, 0, 1.0f, 0),
         kAudioUnitErr_InvalidParameter},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.status, c.expected) << c.what;
    EXPECT_EQ(value, -1);
    // None of the refused sets, including element 1 and NaN, changed parameter 0.
    EXPECT_EQ(parameter(0), 0.0f);
}

// Collects events for the four editor-bound properties and for parameters 0 to 4. Record sorts
// each event into one of the two lists by its type.
struct EventLog
{
    // self is the EventLog passed as user data to AUEventListenerCreate.
    static void Record(void* self, void*, const AudioUnitEvent* event, UInt64, AudioUnitParameterValue)
    {
        auto* log = static_cast<EventLog*>(self);
        if (event->mEventType == kAudioUnitEvent_PropertyChange)
            log->properties.push_back(event->mArgument.mProperty.mPropertyID);
        else
            log->parameters.push_back(event->mArgument.mParameter.mParameterID);
    }

    explicit EventLog(AudioUnit unit)
    {
        // Created with no run loop or mode and with zero notification interval and granularity.
        AUEventListenerCreate(Record, this, nullptr, nullptr, 0, 0, &ref);
        for (const AudioUnitPropertyID id :
             {kQELAUProperty_MessageToEditor, kQELAUProperty_CustomDataToEditor,
              kQELAUProperty_IndexValueToEditor, kQELAUProperty_PropertyTreeToEditor})
        {
            AudioUnitEvent event{};
            event.mEventType = kAudioUnitEvent_PropertyChange;
            event.mArgument.mProperty = {unit, id, kAudioUnitScope_Global, 0};
            AUEventListenerAddEventType(ref, nullptr, &event);
        }
        // IDs 0 to 4 are the five parameters; the parameter test shows ID 5 is refused.
        for (AudioUnitParameterID id = 0; id < 5; ++id)
        {
            const AudioUnitParameter parameter{unit, id, kAudioUnitScope_Global, 0};
            AUListenerAddParameter(ref, nullptr, &parameter);
        }
    }
    // Disposing the listener on destruction keeps Record from being called on a destroyed log.
    ~EventLog() { AUListenerDispose(ref); }

    AUEventListenerRef ref = nullptr;
    std::vector<AudioUnitPropertyID> properties;
    std::vector<AudioUnitParameterID> parameters;
};

TEST_F(EffectTest, EditorIndicesBeyondTheParametersComeBackAsIndexChanges)
{
    au.effect().setChannels(1, 1);
    EXPECT_EQ(indexValue(8), 1.0); // the only instance is the active one
    EXPECT_EQ(indexValue(7), 1.0); // one input
    EXPECT_EQ(indexValue(6), 0.0);

    EventLog log(au.unit());
    const QELAUIndexValue mute{6, 0, 1.0};
    // Index 6, the mute, is not an Audio Unit parameter. Setting it must report only the
    // IndexValueToEditor property and no parameter event.
    ASSERT_EQ(set(kQELAUProperty_SetIndexValue, &mute, sizeof mute), noErr);
    EXPECT_EQ(indexValue(6), 1.0);
    EXPECT_EQ(log.properties, std::vector<AudioUnitPropertyID>{kQELAUProperty_IndexValueToEditor});
    QELAUIndexValue change{};
    ASSERT_EQ(get(kQELAUProperty_IndexValueToEditor, &change, sizeof change), noErr);
    EXPECT_EQ(change.index, 6);
    EXPECT_EQ(change.value, 1.0);
    // The first read took the pending change, so a second read finds nothing in use.
    EXPECT_EQ(get(kQELAUProperty_IndexValueToEditor, &change, sizeof change), kAudioUnitErr_PropertyNotInUse);

    // An index that is an Audio Unit parameter tells its parameter listeners.
    const QELAUIndexValue bass{0, 0, 1.0};
    ASSERT_EQ(set(kQELAUProperty_SetIndexValue, &bass, sizeof bass), noErr);
    // Index 0 is also Audio Unit parameter 0, so its listener hears the change.
    EXPECT_EQ(log.parameters, std::vector<AudioUnitParameterID>{0});
    EXPECT_EQ(parameter(0), 1.0f);

    // Refused: an index beyond the highest one read above, a negative index, and a NaN value.
    for (const QELAUIndexValue bad :
         {QELAUIndexValue{9, 0, 1.0}, QELAUIndexValue{-1, 0, 1.0}, QELAUIndexValue{6, 0, std::nan("")}})
        EXPECT_EQ(set(kQELAUProperty_SetIndexValue, &bad, sizeof bad), kAudioUnitErr_InvalidPropertyValue);
    QELAUIndexValue beyond{9, 0, 0.0};
    EXPECT_EQ(get(kQELAUProperty_IndexValue, &beyond, sizeof beyond), kAudioUnitErr_InvalidPropertyValue);
}

// The view's tree is read, Par2 is set to 1 in it, and the tree is sent back. Because of the n + 1
// mapping, Par2 shows up as Audio Unit parameter 1.
TEST_F(EffectTest, AStateTreeFromTheViewTellsEveryListener)
{
    boost::property_tree::ptree state;
    {
        CFStringRef tree = nullptr;
        ASSERT_EQ(get(kQELAUProperty_PropertyTreeToEditor, &tree, sizeof tree), noErr);
        ASSERT_TRUE(ReadPropertyTreeXML(TextOf(tree), state));
        CFRelease(tree);
    }
    state.put("PluginState.Parameters.Par2.Value", "1");
    std::string xml;
    ASSERT_TRUE(WritePropertyTreeXML(state, xml, 2));

    EventLog log(au.unit());
    EXPECT_EQ(exchange(kQELAUProperty_PropertyTreeToEffect, xml), "");
    EXPECT_EQ(parameter(1), 1.0f);
    // Each of parameters 0 to 4 is reported twice, in order, for the one tree.
    EXPECT_EQ(log.parameters, (std::vector<AudioUnitParameterID>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4}));
    EXPECT_EQ(log.properties, (std::vector<AudioUnitPropertyID>{kQELAUProperty_MessageToEditor,
                                                                kQELAUProperty_PropertyTreeToEditor}));

    CFStringRef message = nullptr;
    ASSERT_EQ(get(kQELAUProperty_MessageToEditor, &message, sizeof message), noErr);
    EXPECT_EQ(TextOf(message), "UpdateParameterValues");
    CFRelease(message);
    // The editor message can be read only once.
    EXPECT_EQ(get(kQELAUProperty_MessageToEditor, &message, sizeof message), kAudioUnitErr_PropertyNotInUse);

    CFStringRef tree = nullptr;
    ASSERT_EQ(get(kQELAUProperty_PropertyTreeToEditor, &tree, sizeof tree), noErr);
    EXPECT_NE(TextOf(tree).find("<Action>GUIWantsUpdate</Action>"), std::string::npos);
    CFRelease(tree);
}

TEST_F(EffectTest, EachResultRecordReachesTheHostAndTheViewOnce)
{
    AudioUnitTunerEffect& effect = au.effect();
    effect.setSampleRate(48000);
    effect.setBlockSize(512);
    effect.setChannels(1, 1);
    std::vector<float> input(512);
    for (std::size_t i = 0; i < input.size(); ++i)
        input[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
    // Filled with 9.0 so an output the render left untouched would fail the exact pass-through
    // check.
    std::vector<float> output(512, 9.0f);
    float* in[] = {input.data()};
    float* out[] = {output.data()};
    SaltrunLib::tResults record{};
    // A record per 1024 samples at 24 kHz, 2048 at 48 kHz.
    for (int block = 0; block < 4; ++block)
        effect.render(in, out, 512);
    EXPECT_EQ(output, input);

    // Four blocks of 512 make 2048 samples at 48 kHz, enough for one record. Taking it leaves no
    // newer one.
    ASSERT_TRUE(effect.takeNewResult(record));
    EXPECT_FALSE(effect.takeNewResult(record));

    // A query with a null buffer reports the record's size in floats, 19.
    QELAUFloatData query{nullptr, 0, 0};
    ASSERT_EQ(get(kQELAUProperty_CustomFloatData, &query, sizeof query), noErr);
    EXPECT_EQ(query.count, 19);
    float words[19] = {};
    QELAUFloatData read{words, 0, 19};
    ASSERT_EQ(get(kQELAUProperty_CustomFloatData, &read, sizeof read), noErr);
    EXPECT_EQ(read.count, 19);
    // The floats the view reads match, byte for byte, the record the host took, so one record
    // reaches both.
    EXPECT_EQ(std::memcmp(words, &record, sizeof words), 0);
    // Taken: one word, as the plug-in object answers without a new record.
    ASSERT_EQ(get(kQELAUProperty_CustomFloatData, &query, sizeof query), noErr);
    // Once the view has read the record, the next query reports one word.
    EXPECT_EQ(query.count, 1);

    // A query the view did not follow with a read is overtaken by the next
    // record; a small buffer gets no more than it holds.
    for (int block = 0; block < 4; ++block)
        effect.render(in, out, 512);
    // After four more blocks a new record replaces the unread one, so the count is 19 again.
    ASSERT_EQ(get(kQELAUProperty_CustomFloatData, &query, sizeof query), noErr);
    EXPECT_EQ(query.count, 19);
    float few[4] = {};
    QELAUFloatData small{few, 0, 4};
    ASSERT_EQ(get(kQELAUProperty_CustomFloatData, &small, sizeof small), noErr);
    // A buffer of four floats gets a count of 4, no more than it can hold.
    EXPECT_EQ(small.count, 4);
}

} // namespace
