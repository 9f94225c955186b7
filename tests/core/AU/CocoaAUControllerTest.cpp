// The Audio Unit controller over a scripted effect: what it sends for each
// editor request, what it relies on in each answer, and how it follows the
// effect through its listeners.
#include "CQELCocoaAUController.h"
#include "QELPluginMessages.h"
#include "RecordingEditor.h"
#include "ScriptedEffect.h"

#include <AudioToolbox/AudioUnitUtilities.h>
#include <CoreFoundation/CFRunLoopSources.h>

#include <boost/property_tree/ptree.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Qelvaro;
using au_test::ScriptedEffect;
using au_test::ScriptedUnit;
using editor_test::RecordingEditor;
using tonmira::cf::advanceVirtualTime;
using tonmira::cf::setVirtualTime;

// The editor, the scripted effect and a controller bound to it, with the
// listeners on this thread's run loop in virtual time.
struct Bound
{
    Bound()
    {
        // Virtual time from here on, so queued listener notices go out only when a test advances
        // the clock; the check that messages stay empty until advanceVirtualTime depends on this.
        setVirtualTime(true, 5000.0);
        // Parameters 3 and 4 are stepped, with 11 and 2 choices. The tests expect a physical value
        // to read as value over choices minus one: 5 of 11 reads as 5 / 10 = 0.5, and setting 0.7
        // on parameter 3 writes 0.7 × 10 = 7.
        editor.choices = {{3, 11}, {4, 2}};
        // With 5, binding reads parameters 0 to 4 and flags each for the editor. The selection and
        // rebinding tests expect exactly five reads and updates {0, 1, 2, 3, 4}.
        controller = std::make_unique<CQELCocoaAUController>(&editor, 5);
        controller->SetAU(effect.unit);
        // Delivers and discards whatever the binding produced, so each test sees only what its own
        // steps cause.
        settle();
    }
    // Lets every queued notice go out.
    void settle()
    {
        // Half a second of virtual time runs the run loop long enough for the listener notices
        // posted so far.
        advanceVirtualTime(0.5);
        // Clears every editor record, not just messages, so updates from binding or delivery do
        // not leak into the next check.
        editor.clear();
    }
    // Returns only the editor messages caused by this one SendMessage, because the earlier ones
    // are cleared first.
    std::vector<std::string> send(const std::string& message)
    {
        editor.messages.clear();
        controller->SendMessage(message);
        return editor.messages;
    }

    // Members are destroyed in reverse order, so the controller goes before the unit it listens
    // to, and the unit before the editor the controller points at.
    RecordingEditor editor;
    ScriptedUnit effect;
    std::unique_ptr<CQELCocoaAUController> controller;
};

// Builds the reply the controller is expected to send for a preset list. For key "K" and {{"I",
// "N"}} it gives "K<CQELPRESET><CQELPRESETINFO>I</CQELPRESETINFO>N". An empty list gives the bare
// key.
std::string PresetReply(const std::string& key,
                        const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string reply = key;
    for (const auto& [info, name] : entries)
        reply += "<CQELPRESET><CQELPRESETINFO>" + info + "</CQELPRESETINFO>" + name;
    return reply;
}

TEST(CocoaAUController, FactoryListsAreRebuiltNotAppended)
{
    Bound bound;
    bound.effect.effect->factoryNames = {"Default", "Drop D"};
    bound.effect.effect->factoryInfos = {"Tonmira", "Tonmira"};
    const std::vector<std::string> reply = {
        PresetReply("CQELSetFactoryPresetsMessage", {{"Tonmira", "Default"}, {"Tonmira", "Drop D"}})};
    // Asking twice must give the same two entries. Lists kept across requests are rebuilt each
    // time, not extended to four entries.
    EXPECT_EQ(bound.send("CQELGetFactoryPresetsMessage"), reply);
    EXPECT_EQ(bound.send("CQELGetFactoryPresetsMessage"), reply);
    // Nothing more goes to the effect for this request.
    EXPECT_TRUE(bound.effect.effect->exchanges.empty());
}

TEST(CocoaAUController, FactoryInfosThatFailGiveEveryPresetAnEmptyInfo)
{
    Bound bound;
    bound.effect.effect->factoryNames = {"A", "B"};
    // Only the infos fail, so the names still arrive and each gets an empty info.
    bound.effect.effect->failing = {kQELAUProperty_FactoryPresetInfos};
    EXPECT_EQ(bound.send("CQELGetFactoryPresetsMessage"),
              std::vector<std::string>{PresetReply("CQELSetFactoryPresetsMessage", {{"", "A"}, {"", "B"}})});

    // A failing preset list keeps the lists it had.
    bound.effect.effect->failing = {kQELAUProperty_FactoryPresets};
    // The new name never shows, because the preset list itself now fails. The reply still carries
    // A and B with the empty infos from before.
    bound.effect.effect->factoryNames = {"C"};
    EXPECT_EQ(bound.send("CQELGetFactoryPresetsMessage"),
              std::vector<std::string>{PresetReply("CQELSetFactoryPresetsMessage", {{"", "A"}, {"", "B"}})});
}

TEST(CocoaAUController, UserListsThatDoNotPairUpKeepTheOldLists)
{
    Bound bound;
    ScriptedEffect& effect = *bound.effect.effect;
    effect.userNames = {"Mine", "Yours"};
    effect.userInfos = {"Tonmira", "Tonmira"};
    const std::vector<std::string> reply = {
        PresetReply("CQELSetUserPresetsMessage", {{"Tonmira", "Mine"}, {"Tonmira", "Yours"}})};
    // Two names with two infos pair up, and this reply becomes the remembered lists.
    EXPECT_EQ(bound.send("CQELGetUserPresetsMessage"), reply);

    // Three names against two infos do not pair up, so the previous reply comes back unchanged.
    effect.userNames = {"Mine", "Yours", "Theirs"};
    EXPECT_EQ(bound.send("CQELGetUserPresetsMessage"), reply);
    // Now the counts match, but the infos property fails, and the old lists still stand.
    effect.userInfos = {"x", "y", "z"};
    effect.failing = {kQELAUProperty_UserPresetInfos};
    EXPECT_EQ(bound.send("CQELGetUserPresetsMessage"), reply);
}

TEST(CocoaAUController, TheGeneralExchangePassesOnlyRepliesOfTwoCharactersOrMore)
{
    Bound bound;
    ScriptedEffect& effect = *bound.effect.effect;
    struct Case
    {
        std::optional<std::string> reply; // none: the effect leaves the message
        std::vector<std::string> toEditor;
    };
    // Only "ok" reaches the editor. One byte, an empty reply and a single two-byte character are
    // all dropped, so the length is counted in characters, not bytes. Without a scripted reply the
    // effect leaves the variable as sent, and the message itself comes back.
    const Case cases[] = {
        {std::string("x"), {}},
        {std::string(""), {}},
        {std::string("ok"), {"ok"}},
        {std::string("\xC3\xA9"), {}}, // one character in two bytes
        {std::nullopt, {"SaveTMDefPreset"}},
    };
    for (const Case& c : cases)
    {
        effect.replies.clear();
        if (c.reply)
            effect.replies[kQELAUProperty_Message] = *c.reply;
        // Streams the scripted reply into a failure message, so a failing case names itself.
        EXPECT_EQ(bound.send("SaveTMDefPreset"), c.toEditor) << c.reply.value_or("(left)");
    }
    // The last case's message went to the effect through the general message property, carrying
    // its text.
    EXPECT_EQ(effect.exchanges.back(),
              std::make_pair(AudioUnitPropertyID{kQELAUProperty_Message}, std::string("SaveTMDefPreset")));
}

TEST(CocoaAUController, PresetActionsGoThroughTheirPropertiesAndThenAsAWholeMessage)
{
    Bound bound;
    ScriptedEffect& effect = *bound.effect.effect;
    // An empty reply keeps the general echo away from the editor, so only the recorded actions and
    // exchanges are checked.
    effect.replies[kQELAUProperty_Message] = "";
    // The action prefix is stripped and the rest is passed as the name: "My Preset" for both
    // SaveAs and Save.
    bound.send("CQELSetPresetAsSaveAsMy Preset");
    bound.send("CQELSetPresetSaveMy Preset");
    // The delete prefix is found after two leading characters too, and the name after it, "Old",
    // still goes to the delete property.
    bound.send("xxCQELSetPresetDeleteOld");
    const std::vector<std::pair<AudioUnitPropertyID, std::string>> actions = {
        {kQELAUProperty_PresetSaveAs, "My Preset"},
        {kQELAUProperty_PresetSave, "My Preset"},
        {kQELAUProperty_PresetDelete, "Old"}};
    EXPECT_EQ(effect.presetActions, actions);
    // Each of the three requests also went to the effect once as a general message.
    ASSERT_EQ(effect.exchanges.size(), 3u);
    // The general message carries the whole text, leading characters included, not just the name.
    EXPECT_EQ(effect.exchanges[2].second, "xxCQELSetPresetDeleteOld");

    // A name that makes no string sends nothing through the action.
    effect.presetActions.clear();
    bound.send(std::string("CQELSetPresetSave") + "\xFF");
    EXPECT_TRUE(effect.presetActions.empty());
}

TEST(CocoaAUController, SelectingAPresetResynchronisesOnlyWhenTheSetSucceeds)
{
    // A fresh Bound per pass, so the failing set and the recorded reads of one pass do not affect
    // the other.
    for (const bool fails : {false, true})
    {
        Bound bound;
        ScriptedEffect& effect = *bound.effect.effect;
        if (fails)
            effect.failing = {kQELAUProperty_SelectedPreset};
        // Drops the five reads made while binding, so only reads caused by the selection are
        // counted.
        effect.parameterReads.clear();
        bound.send("CQELSetSelectedPresetNumber3");
        // The set is recorded in both passes: the scripted effect records it first and reports the
        // failure afterwards.
        EXPECT_EQ(effect.selectedSets, std::vector<std::int32_t>{3});
        // Only a successful set makes the controller re-read all five parameters and flag indices
        // 0 to 4 for the editor.
        EXPECT_EQ(effect.parameterReads.size(), fails ? 0u : 5u);
        EXPECT_EQ(bound.editor.updates, (fails ? std::vector<int>{} : std::vector<int>{0, 1, 2, 3, 4}));
        // Not also sent as a general message.
        EXPECT_TRUE(effect.exchanges.empty());
    }
}

TEST(CocoaAUController, SelectedNumberAndParameterTextReplies)
{
    Bound bound;
    ScriptedEffect& effect = *bound.effect.effect;
    effect.selectedPreset = 2;
    EXPECT_EQ(bound.send("CQELGetSelectedPresetNumber"),
              std::vector<std::string>{"CQELSetSelectedPresetNumber2"});
    // The controller fills the record with -1 before asking, and the effect sees that value.
    EXPECT_EQ(effect.askedSelectedWith, std::vector<std::int32_t>{-1});
    effect.failing = {kQELAUProperty_SelectedPreset};
    // When the selected-preset property fails, the editor gets no reply at all.
    EXPECT_TRUE(bound.send("CQELGetSelectedPresetNumber").empty());

    // A number too large for the record is not wrapped into a small one.
    effect.failing.clear();
    // 4294967297 is 2^32 + 1. Truncating it to 32 bits would give 1, but the test expects the
    // number held at INT32_MAX instead.
    bound.send("CQELSetSelectedPresetNumber4294967297");
    EXPECT_EQ(effect.selectedSets.back(), INT32_MAX);

    // The scripted text replaces what the controller sends, and the controller prefixes it for the
    // editor.
    effect.replies[kQELAUProperty_ParameterText] = "Select Instrument Bass";
    EXPECT_EQ(bound.send("CQELGetParameterTextMessage0"),
              std::vector<std::string>{"CQELSetParameterTextMessageSelect Instrument Bass"});
    // Only the index after the request prefix, "0", goes to the effect through the parameter-text
    // property.
    EXPECT_EQ(effect.exchanges.back().second, "0");
}

TEST(CocoaAUController, ParametersAndFurtherIndicesReadFromTheirOwnPaths)
{
    Bound bound;
    ScriptedEffect& effect = *bound.effect.effect;
    effect.parameters[4] = 1.0f; // the colour set's second choice
    effect.parameters[3] = 5.0f; // 440 Hz of eleven choices
    // Index 8 lies past the five parameters, so its value comes from the index-value property, not
    // a parameter read.
    effect.indexValues[8] = 1.0;
    // Parameter 4 has 2 choices, so its physical 1 is 1 / (2 - 1) = 1.0.
    EXPECT_DOUBLE_EQ(bound.controller->GetParamNormalized(4), 1.0);
    EXPECT_DOUBLE_EQ(bound.controller->GetParamNormalized(3), 0.5);
    EXPECT_DOUBLE_EQ(bound.controller->GetParamNormalized(8), 1.0);
    // Of the three reads, only index 8 went through the index-value path. Indices 3 and 4 were
    // read as parameters.
    EXPECT_EQ(effect.askedIndices, std::vector<std::int32_t>{8});

    // With both paths failing, each read gives 0.0 rather than an error.
    effect.failing = {kQELAUProperty_IndexValue, ScriptedEffect::kParameterFailure};
    EXPECT_DOUBLE_EQ(bound.controller->GetParamNormalized(8), 0.0);
    EXPECT_DOUBLE_EQ(bound.controller->GetParamNormalized(4), 0.0);
}

// The notices an outside listener hears of the controller's changes.
struct Outside
{
    // Listens on one parameter for value changes and for both gesture ends, and records each
    // event's type and value in arrival order.
    explicit Outside(const AudioUnitParameter& parameter)
    {
        AUEventListenerCreate(Record, this, nullptr, nullptr, 0, 0, &ref);
        for (const AudioUnitEventType type :
             {kAudioUnitEvent_ParameterValueChange, kAudioUnitEvent_BeginParameterChangeGesture,
              kAudioUnitEvent_EndParameterChangeGesture})
        {
            AudioUnitEvent event{};
            event.mEventType = type;
            event.mArgument.mParameter = parameter;
            AUEventListenerAddEventType(ref, nullptr, &event);
        }
    }
    ~Outside() { AUListenerDispose(ref); }
    // The listener's user data is this Outside, so the callback can append to heard.
    static void Record(void* self, void*, const AudioUnitEvent* event, UInt64, AudioUnitParameterValue value)
    {
        static_cast<Outside*>(self)->heard.emplace_back(event->mEventType, value);
    }

    AUEventListenerRef ref = nullptr;
    std::vector<std::pair<AudioUnitEventType, float>> heard;
};

TEST(CocoaAUController, SettingAParameterSetsItsPhysicalValueAndTellsTheListeners)
{
    Bound bound;
    ScriptedEffect& effect = *bound.effect.effect;
    // Listens on parameter 3 of the bound unit, global scope, element 0.
    Outside outside({bound.effect.unit, 3, kAudioUnitScope_Global, 0});
    EXPECT_EQ(bound.controller->ParameterBeginEdit(3), noErr);
    EXPECT_EQ(bound.controller->setParamNormalized(3, 0.7), noErr);
    EXPECT_EQ(bound.controller->ParameterEndEdit(3), noErr);
    // 0.7 of 11 choices is 0.7 × 10 = 7 physical.
    EXPECT_FLOAT_EQ(effect.parameters[3], 7.0f);
    // Begin, the set, two listener notices and one event notice, end.
    ASSERT_EQ(outside.heard.size(), 6u);
    EXPECT_EQ(outside.heard.front().first, kAudioUnitEvent_BeginParameterChangeGesture);
    EXPECT_EQ(outside.heard.back().first, kAudioUnitEvent_EndParameterChangeGesture);
    // Entries 1 to 4 are the value changes between the gestures, each carrying the physical 7, not
    // the normalized 0.7.
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_EQ(outside.heard[i],
                  std::make_pair(AudioUnitEventType{kAudioUnitEvent_ParameterValueChange}, 7.0f));

    // Its own parameter listener flags the index too, on the next delivery.
    advanceVirtualTime(0.5);
    EXPECT_EQ(bound.editor.updates, std::vector<int>{3});

    // Indices beyond the parameters: 71006, and no gestures.
    outside.heard.clear();
    // Index 6 is past the five parameters, so the value goes through the set-index-value record
    // with the normalized value unchanged.
    EXPECT_EQ(bound.controller->setParamNormalized(6, 1.0), noErr);
    ASSERT_EQ(effect.indexSets.size(), 1u);
    EXPECT_EQ(effect.indexSets[0].index, 6);
    EXPECT_EQ(effect.indexSets[0].value, 1.0);
    effect.failing = {kQELAUProperty_SetIndexValue};
    // A failing index set passes its status back to the caller.
    EXPECT_EQ(bound.controller->setParamNormalized(7, 0.0), kAudioUnitErr_InvalidPropertyValue);
    // Gestures on an index past the parameters, or on a negative one, return noErr but notify no
    // one.
    EXPECT_EQ(bound.controller->ParameterBeginEdit(7), noErr);
    EXPECT_EQ(bound.controller->ParameterBeginEdit(-1), noErr);
    EXPECT_TRUE(outside.heard.empty());
}

TEST(CocoaAUController, CustomFloatDataNeverOverrunsTheCallersArray)
{
    Bound bound;
    ScriptedEffect& effect = *bound.effect.effect;
    effect.floats.assign(19, 0.0f);
    for (int i = 0; i < 19; ++i)
        effect.floats[i] = static_cast<float>(i);

    // Capacity 19 and 19 floats: copied without a new array.
    long capacity = 19;
    float* array = new float[19]();
    float* const original = array;
    EXPECT_EQ(bound.controller->GetCustomFloatData(0, &array, capacity, 19), 19);
    EXPECT_EQ(array, original);
    EXPECT_EQ(array[18], 18.0f);

    // More than the array holds: a new zeroed array of that size.
    effect.floats.push_back(19.0f);
    // Twenty floats do not fit in 19. The controller replaces the array and reports the new
    // capacity. The test deletes that array later with delete[], so the caller owns it.
    EXPECT_EQ(bound.controller->GetCustomFloatData(0, &array, capacity, 20), 20);
    EXPECT_EQ(capacity, 20);
    EXPECT_EQ(array[19], 19.0f);

    // A caller asking for more than its array holds gets no more than that.
    effect.floats.resize(10);
    capacity = 10;
    delete[] array;
    array = new float[10]();
    effect.floatRequests.clear();
    // Asked for 19 with room for only 10, the controller caps the request at the capacity.
    EXPECT_EQ(bound.controller->GetCustomFloatData(0, &array, capacity, 19), 10);
    // Two requests reach the effect, and the second asks for exactly 10 floats.
    ASSERT_EQ(effect.floatRequests.size(), 2u);
    EXPECT_EQ(effect.floatRequests[1].count, 10);
    delete[] array;

    // No array: the effect is not asked; a failing property delivers nothing.
    float* none = nullptr;
    effect.floatRequests.clear();
    // With no array, the call returns 0 before the effect is asked anything.
    EXPECT_EQ(bound.controller->GetCustomFloatData(0, &none, capacity, 19), 0);
    EXPECT_TRUE(effect.floatRequests.empty());
    float one[1];
    float* small = one;
    long oneCapacity = 1;
    // A negative reported count delivers nothing.
    effect.floatCountReported = -3;
    EXPECT_EQ(bound.controller->GetCustomFloatData(0, &small, oneCapacity, 1), 0);
    effect.failing = {kQELAUProperty_CustomFloatData};
    EXPECT_EQ(bound.controller->GetCustomFloatData(0, &small, oneCapacity, 1), 0);
    // A failing property leaves the caller's array pointer where it was.
    EXPECT_EQ(small, one);

    float sent[3] = {1, 2, 3};
    // Sending floats returns 0, and the effect receives the three values together with the
    // channel.
    EXPECT_EQ(bound.controller->SetCustomFloatData(2, sent, 3), 0);
    EXPECT_EQ(effect.floatsSent, std::vector<float>(sent, sent + 3));
    EXPECT_EQ(effect.floatsSentChannel, 2);
}

TEST(CocoaAUController, PropertyChangesReachTheEditorOnTheRunLoop)
{
    Bound bound;
    ScriptedEffect& effect = *bound.effect.effect;
    effect.treeToEditor =
        "<PluginState><PluginInfo><Action>GUIWantsUpdate</Action></PluginInfo></PluginState>";
    effect.messageToEditor = "hello";
    effect.bytesToEditor = {1, 2, 3};
    effect.indexChange = {7, 0, 1.0};
    // Announces all four editor-bound properties at once, before any run loop turn.
    for (const AudioUnitPropertyID id :
         {kQELAUProperty_PropertyTreeToEditor, kQELAUProperty_MessageToEditor,
          kQELAUProperty_CustomDataToEditor, kQELAUProperty_IndexValueToEditor})
        effect.announce(id);
    // Nothing is delivered while the run loop has not run: the change notices are queued, not
    // handled inline.
    EXPECT_TRUE(bound.editor.messages.empty());
    advanceVirtualTime(0.1);
    ASSERT_EQ(bound.editor.trees.size(), 1u);
    // The effect's XML text reaches the editor parsed into a property tree.
    EXPECT_EQ(bound.editor.trees[0].get<std::string>("PluginState.PluginInfo.Action"), "GUIWantsUpdate");
    EXPECT_EQ(bound.editor.messages, std::vector<std::string>{"hello"});
    EXPECT_EQ(bound.editor.customData, (std::vector<std::vector<unsigned char>>{{1, 2, 3}}));
    // The index change {7, 0, 1.0} becomes an update for index 7.
    EXPECT_EQ(bound.editor.updates, std::vector<int>{7});

    // What does not parse, what fails and what is empty reaches nobody.
    bound.editor.clear();
    // An unclosed tree will not parse, empty bytes carry nothing, and the message and index
    // properties fail, so none of the four announcements should reach the editor.
    effect.treeToEditor = "<PluginState><unclosed>";
    effect.bytesToEditor.clear();
    effect.failing = {kQELAUProperty_MessageToEditor, kQELAUProperty_IndexValueToEditor};
    for (const AudioUnitPropertyID id :
         {kQELAUProperty_PropertyTreeToEditor, kQELAUProperty_MessageToEditor,
          kQELAUProperty_CustomDataToEditor, kQELAUProperty_IndexValueToEditor})
        effect.announce(id);
    advanceVirtualTime(0.1);
    EXPECT_TRUE(bound.editor.trees.empty());
    EXPECT_TRUE(bound.editor.messages.empty());
    EXPECT_TRUE(bound.editor.customData.empty());
    EXPECT_TRUE(bound.editor.updates.empty());
}

TEST(CocoaAUController, AnotherInstancesChangesAreIgnored)
{
    Bound bound;
    ScriptedUnit other;
    other.effect->messageToEditor = "not for us";
    // A listener that hears the other unit too, as a shared one would.
    AudioUnitEvent event{};
    event.mEventType = kAudioUnitEvent_PropertyChange;
    event.mArgument.mProperty = {other.unit, kQELAUProperty_MessageToEditor, kAudioUnitScope_Global, 0};
    // Calls the controller's dispatcher directly, with the controller as user data, carrying a
    // change from the other unit.
    EventListenerDispatcher(bound.controller.get(), nullptr, &event, 0, 0);
    event.mEventType = kAudioUnitEvent_ParameterValueChange;
    event.mArgument.mParameter = {other.unit, 2, kAudioUnitScope_Global, 0};
    EventListenerDispatcher(bound.controller.get(), nullptr, &event, 0, 0);
    EXPECT_TRUE(bound.editor.messages.empty());
    EXPECT_TRUE(bound.editor.updates.empty());
    // The other unit's effect is never asked for anything. The controller drops events for another
    // unit before reading its properties.
    EXPECT_TRUE(other.effect->gets.empty());
}

TEST(CocoaAUController, RebindingDropsTheOldListenersAndRefreshesTheEditor)
{
    Bound bound;
    ScriptedUnit next;
    next.effect->messageToEditor = "from the new one";
    bound.effect.effect->messageToEditor = "from the old one";
    // Rebinding refreshes at once: five parameter reads from the new unit and updates 0 to 4 for
    // the editor.
    bound.controller->SetAU(next.unit);
    EXPECT_EQ(bound.editor.updates, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(next.effect->parameterReads.size(), 5u);
    bound.settle();

    // Both a property notice and a parameter change on the old unit should go unheard, because its
    // listeners were dropped.
    bound.effect.effect->announce(kQELAUProperty_MessageToEditor);
    const AudioUnitParameter old{bound.effect.unit, 1, kAudioUnitScope_Global, 0};
    // Sets the old unit's parameter 1 through the listener API, so every listener registered on
    // that parameter would be told.
    AUParameterSet(nullptr, nullptr, &old, 1.0f, 0);
    next.effect->announce(kQELAUProperty_MessageToEditor);
    advanceVirtualTime(0.5);
    // Only the new unit's message arrives, and no parameter update comes from the old one.
    EXPECT_EQ(bound.editor.messages, std::vector<std::string>{"from the new one"});
    EXPECT_TRUE(bound.editor.updates.empty());
}

TEST(CocoaAUController, TreesComeBackAsTheEffectAnswersAndBadAnswersAreDropped)
{
    Bound bound;
    ScriptedEffect& effect = *bound.effect.effect;
    boost::property_tree::ptree tree;
    tree.put("PluginState.Parameters.Par1.Value", "0.5");

    // With no scripted reply the effect leaves the text as sent, so the editor gets back the tree
    // it sent.
    bound.controller->SendPropertyTree(tree); // left as sent: the editor's own tree
    ASSERT_EQ(bound.editor.trees.size(), 1u);
    EXPECT_EQ(bound.editor.trees[0].get<std::string>("PluginState.Parameters.Par1.Value"), "0.5");
    // The tree goes to the effect as indented XML, two spaces per level.
    EXPECT_NE(effect.exchanges.back().second.find("  <Parameters>"), std::string::npos);

    // A scripted reply replaces the sent text, and the editor gets the reply's tree instead.
    effect.replies[kQELAUProperty_PropertyTreeToEffect] = "<Answer>1</Answer>";
    bound.controller->SendPropertyTree(tree);
    ASSERT_EQ(bound.editor.trees.size(), 2u);
    EXPECT_EQ(bound.editor.trees[1].get<std::string>("Answer"), "1");

    // Empty, unclosed and non-XML replies must not throw, and none of them adds a tree.
    for (const char* bad : {"", "<Answer>", "not xml"})
    {
        effect.replies[kQELAUProperty_PropertyTreeToEffect] = bad;
        EXPECT_NO_THROW(bound.controller->SendPropertyTree(tree));
    }
    EXPECT_EQ(bound.editor.trees.size(), 2u);
}

TEST(CocoaAUController, WithoutAnEffectNothingIsSentAndNothingLeaks)
{
    RecordingEditor editor;
    // No SetAU call, so the controller has no effect to talk to.
    CQELCocoaAUController controller(&editor, 5);
    for (const char* message :
         {"CQELGetFactoryPresetsMessage", "CQELGetUserPresetsMessage", "CQELSetPresetSaveX",
          "CQELSetSelectedPresetNumber1", "CQELGetSelectedPresetNumber", "CQELGetParameterTextMessage1",
          "SaveTMDefPreset"})
        controller.SendMessage(message);
    boost::property_tree::ptree tree;
    tree.put("a", 1);
    controller.SendPropertyTree(tree);
    // The editor still gets the (empty) lists, and the texts it sent back
    // from the variables no effect answered in.
    EXPECT_EQ(editor.messages, (std::vector<std::string>{"CQELSetFactoryPresetsMessage",
                                                         "CQELSetUserPresetsMessage", "CQELSetPresetSaveX",
                                                         "CQELSetParameterTextMessage1", "SaveTMDefPreset"}));
    // Both a parameter and an index past the parameters read as 0.0 without an effect.
    EXPECT_DOUBLE_EQ(controller.GetParamNormalized(2), 0.0);
    EXPECT_DOUBLE_EQ(controller.GetParamNormalized(7), 0.0);
    std::string state = "kept";
    // GetState reports failure and leaves the caller's string as it was.
    EXPECT_FALSE(controller.GetState(state));
    EXPECT_EQ(state, "kept");
}

TEST(CocoaAUController, DestroyedControllersHearNothingMore)
{
    // Set here because this test builds no Bound.
    setVirtualTime(true, 5000.0);
    RecordingEditor editor;
    ScriptedUnit effect;
    {
        CQELCocoaAUController controller(&editor, 5);
        controller.SetAU(effect.unit);
        controller.SetAU(nullptr); // listeners on no unit go too
    }
    editor.clear();
    // A property notice and a parameter change after destruction must reach neither the editor's
    // messages nor its updates.
    effect.effect->announce(kQELAUProperty_MessageToEditor);
    const AudioUnitParameter p{effect.unit, 0, kAudioUnitScope_Global, 0};
    AUParameterSet(nullptr, nullptr, &p, 1.0f, 0);
    advanceVirtualTime(0.5);
    EXPECT_TRUE(editor.messages.empty());
    EXPECT_TRUE(editor.updates.empty());
}

} // namespace
