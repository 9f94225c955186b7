// The view bundle's controller over the host's Audio Unit effect, as the
// view will drive them: preset lists and actions, editor indices that come
// back through the listeners, the tuner's records, state trees.
#include "AudioUnitTunerEffect.h"
#include "CQELCocoaAUController.h"
#include "RecordingEditor.h"
#include "TempConfigFolder.h"

#include <CoreFoundation/CFRunLoopSources.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Qelvaro::CQELCocoaAUController;
using tonmira::cf::advanceVirtualTime;
using tonmira::cf::setVirtualTime;

struct ViewOverEffect : ::testing::Test
{
    ViewOverEffect()
    {
        // Virtual time starts at 2000 s. In these tests, listener notifications reach the editor
        // only when advanceVirtualTime moves the clock, so each test decides exactly when the
        // editor hears of a change.
        setVirtualTime(true, 2000.0);
        // The view bundle's editor converts the five list parameters.
        editor.choices = {{0, 2}, {1, 2}, {2, 6}, {3, 11}, {4, 2}};
        // The effect is attached only after the editor's choices are set. The half-second advance
        // lets whatever the attach sets off reach the editor before clear() wipes it, so each test
        // sees only its own traffic.
        controller.SetAU(au.unit());
        advanceVirtualTime(0.5);
        editor.clear();
    }
    // Clears the editor's messages first, so the result holds only the replies to this one
    // message. An empty vector means the controller sent nothing back.
    std::vector<std::string> send(const std::string& message)
    {
        editor.messages.clear();
        controller.SendMessage(message);
        return editor.messages;
    }
    // True if the editor was told about that parameter index at least once, in any order among the
    // other updates.
    bool flagged(int index) const
    {
        return std::find(editor.updates.begin(), editor.updates.end(), index) != editor.updates.end();
    }

    // Members are built in declaration order and destroyed in reverse. The config folder exists
    // before the effect, and the editor outlives the controller that holds a pointer to it.
    preset_test::TempConfigFolder config;
    tonmira::host::AudioUnitTunerEffectInstance au;
    editor_test::RecordingEditor editor;
    CQELCocoaAUController controller{&editor, 5};
};

TEST_F(ViewOverEffect, PresetRequestsAreAnsweredFromTheEffectsPresets)
{
    EXPECT_EQ(send("CQELGetFactoryPresetsMessage"),
              std::vector<std::string>{
                  "CQELSetFactoryPresetsMessage<CQELPRESET><CQELPRESETINFO>Tonmira</CQELPRESETINFO>Default"});
    // With no user presets saved yet, the reply is the bare message name.
    EXPECT_EQ(send("CQELGetUserPresetsMessage"), std::vector<std::string>{"CQELSetUserPresetsMessage"});

    // Save-as travels through 64002 and then, whole, through 64011, whose
    // empty answer gives the editor nothing.
    controller.setParamNormalized(0, 1.0);
    EXPECT_TRUE(send("CQELSetPresetAsSaveAsBass").empty());
    EXPECT_EQ(send("CQELGetUserPresetsMessage"),
              std::vector<std::string>{
                  "CQELSetUserPresetsMessage<CQELPRESET><CQELPRESETINFO>Tonmira</CQELPRESETINFO>Bass"});
    EXPECT_EQ(send("CQELGetSelectedPresetNumber"), std::vector<std::string>{"CQELSetSelectedPresetNumber1"});

    // Selecting preset 0 brings parameter 0 back from 1.0 to 0.0. All five editor indices are
    // flagged at once, with no time advance needed.
    send("CQELSetSelectedPresetNumber0");
    EXPECT_DOUBLE_EQ(controller.GetParamNormalized(0), 0.0);
    EXPECT_EQ(editor.updates, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(send("CQELGetParameterTextMessage3"),
              std::vector<std::string>{"CQELSetParameterTextMessageReference Frequency: 5.0 440"});
}

TEST_F(ViewOverEffect, ParameterChangesReachTheEffectAndComeBackThroughTheListeners)
{
    // The controller's index is one below the effect's parameter number. Index 2 lands on
    // parameter 3, and index 6 on parameter 7.
    EXPECT_EQ(controller.setParamNormalized(2, 0.6), noErr); // drop tuning Db
    EXPECT_FLOAT_EQ(au.effect().plugInObject().GetPlugInParameter(3), 0.6f);
    EXPECT_EQ(controller.setParamNormalized(6, 1.0), noErr); // output mute
    EXPECT_FLOAT_EQ(au.effect().plugInObject().GetPlugInParameter(7), 1.0f);
    // Setting a parameter tells the effect at once, but the editor hears of it only through the
    // listeners, after time advances.
    EXPECT_TRUE(editor.updates.empty());

    advanceVirtualTime(0.2);
    EXPECT_TRUE(flagged(2));
    EXPECT_TRUE(flagged(6));
    EXPECT_DOUBLE_EQ(controller.GetParamNormalized(2), 0.6);
    EXPECT_DOUBLE_EQ(controller.GetParamNormalized(6), 1.0);
    // Index 8 reads 1.0 although this test never set it.
    EXPECT_DOUBLE_EQ(controller.GetParamNormalized(8), 1.0);
}

TEST_F(ViewOverEffect, TheEditorGetsEachResultRecordOnce)
{
    tonmira::host::AudioUnitTunerEffect& effect = au.effect();
    // Two 1024-sample mono blocks at 48 kHz. The input and output share one buffer.
    effect.setSampleRate(48000);
    effect.setBlockSize(1024);
    effect.setChannels(1, 1);
    std::vector<float> audio(1024, 0.1f);
    float* in[] = {audio.data()};
    float* out[] = {audio.data()};
    effect.render(in, out, 1024);
    effect.render(in, out, 1024);

    // The first call copies a whole 19-float record. The second, with no new record since, returns
    // 1 instead of 19.
    long capacity = 19;
    float* record = new float[19]();
    EXPECT_EQ(controller.GetCustomFloatData(0, &record, capacity, 19), 19);
    EXPECT_EQ(controller.GetCustomFloatData(0, &record, capacity, 19), 1);
    delete[] record;
    // The host's own reading is not spent by the view's.
    SaltrunLib::tResults result{};
    EXPECT_TRUE(effect.takeNewResult(result));
}

TEST_F(ViewOverEffect, AStateTreeFromTheEditorIsAppliedAndAnnounced)
{
    boost::property_tree::ptree tree;
    au.effect().plugInObject().getStateTree(tree);
    // Par5 in the tree is controller index 4, the same one-below shift as for parameters.
    tree.put("PluginState.Parameters.Par5.Value", "1");
    controller.SendPropertyTree(tree);
    // The tuner answers with no tree.
    EXPECT_TRUE(editor.trees.empty());
    // The value applies at once. The announcing tree and message arrive only after time advances.
    EXPECT_DOUBLE_EQ(controller.GetParamNormalized(4), 1.0);

    advanceVirtualTime(0.2);
    ASSERT_EQ(editor.trees.size(), 1u);
    EXPECT_EQ(editor.trees[0].get<std::string>("PluginState.PluginInfo.Action"), "GUIWantsUpdate");
    EXPECT_EQ(editor.messages, std::vector<std::string>{"UpdateParameterValues"});
    EXPECT_TRUE(flagged(4));
}

TEST_F(ViewOverEffect, AnEffectDisposedUnderTheViewLeavesItWorking)
{
    // After disposal, reads give 0.0, writes fail, and the preset reply is the bare name. A save
    // request and a time advance must still go through without failing.
    AudioComponentInstanceDispose(au.unit());
    EXPECT_DOUBLE_EQ(controller.GetParamNormalized(3), 0.0);
    EXPECT_NE(controller.setParamNormalized(3, 0.5), noErr);
    EXPECT_EQ(send("CQELGetFactoryPresetsMessage"), std::vector<std::string>{"CQELSetFactoryPresetsMessage"});
    send("SaveTMDefPreset");
    advanceVirtualTime(0.5);
}

} // namespace
