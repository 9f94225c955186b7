// The AAX editor controller over the framework's effect-parameters object
// with a scripted plug-in object, the instance driven by the AAX layer's
// host side: which requests it answers itself and in which order, how it
// reads the numbers in them, and how the editor's custom data arrive.
#include "CQELAAXController.h"
#include "FrameworkEffect.h"
#include "RecordingEditor.h"

#include "AAX_Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace tonmira::aaxhost;
using aax_test::FrameworkEffect;

// Fixture: the framework effect built through the AAX host side, with a controller over it that
// sends its replies to the recording editor; the editor, plug-in object and effect record what
// each call reached.
struct Controller : ::testing::Test
{
    void SetUp() override
    {
        module = Module::fromEntryPoints(linkedEntryPoints(), "framework");
        instance = aax_test::makeFrameworkInstance(*module);
        effect = &aax_test::frameworkEffect(*instance);
        controller = std::make_unique<Qelvaro::CQELAAXController>(effect, &editor, effect->GetConverter());
        // SetUp's own calls may already have recorded sets, so they are cleared; each test then
        // sees only the sets its own calls cause.
        effect->sets.clear();
    }
    void TearDown() override
    {
        // The controller holds a pointer to the effect, which lives in the instance, so the
        // controller is destroyed first. The module is unloaded only after the instance made from
        // it is gone.
        controller.reset();
        instance.reset();
        module->unload();
    }

    aax_test::ScriptedPlugIn& plugIn() { return effect->scripted(); }

    std::shared_ptr<Module> module;
    std::unique_ptr<Instance> instance;
    FrameworkEffect* effect = nullptr;
    // Replies to the editor collect in messages and view updates in updates; clear() empties them
    // between cases.
    editor_test::RecordingEditor editor{10};
    std::unique_ptr<Qelvaro::CQELAAXController> controller;
};

TEST_F(Controller, AnswersItsRequestsAndPassesTheRestToThePlugInObject)
{
    // The expected reply for index 3 is built from this text. It must not be empty, or the case
    // with 3 and the case without an index could not be told apart.
    const std::string parameterText = effect->GetPlugIn()->GetParameterString(3, true, true);
    ASSERT_FALSE(parameterText.empty());
    struct Case
    {
        std::string message;
        std::vector<std::string> replies;  // to the editor, in order
        std::vector<std::string> toPlugIn; // the plug-in object's ProcessMessage
        std::vector<long> programs;        // selected through the effect
        std::vector<std::string> presetCalls;
    };
    // Each case is traced through SendMessage. "CQELSetSelectedPresetNumberX" has no digits, so
    // program 0 is selected. "  7" has its blanks skipped, so program 7 is selected. In the
    // combined message the set key takes the 1 after it, and the get key is then answered with the
    // selected number, 0.
    const Case cases[] = {
        {"CQELGetFactoryPresetsMessage",
         {"CQELSetFactoryPresetsMessage<CQELPRESET><CQELPRESETINFO>Scripted</CQELPRESETINFO>First"},
         {},
         {},
         {}},
        {"CQELGetUserPresetsMessage", {"CQELSetUserPresetsMessage"}, {}, {}, {}},
        // Matched whole only: with a blank it is a message for the plug-in object.
        {"CQELGetFactoryPresetsMessage ", {"plug-in reply"}, {"CQELGetFactoryPresetsMessage "}, {}, {}},
        {"CQELSetSelectedPresetNumber2", {"plug-in reply"}, {"CQELSetSelectedPresetNumber2"}, {2}, {}},
        {"CQELSetSelectedPresetNumberX", {"plug-in reply"}, {"CQELSetSelectedPresetNumberX"}, {0}, {}},
        {"CQELSetSelectedPresetNumber  7", {"plug-in reply"}, {"CQELSetSelectedPresetNumber  7"}, {7}, {}},
        // Keys count wherever they stand; the number follows the key found.
        {"xCQELSetSelectedPresetNumber1CQELGetSelectedPresetNumber",
         {"CQELSetSelectedPresetNumber0"},
         {},
         {1},
         {}},
        {"CQELGetParameterTextMessage3", {"CQELSetParameterTextMessage" + parameterText}, {}, {}, {}},
        {"CQELGetParameterTextMessage", {"CQELSetParameterTextMessage"}, {}, {}, {}},
        // Save, then the selected number; the plug-in object hears nothing.
        {"CQELSetPresetSaveMineCQELGetSelectedPresetNumber",
         {"CQELSetSelectedPresetNumber0"},
         {},
         {},
         {"save MineCQELGetSelectedPresetNumber"}},
        {"CQELSetPresetAsSaveAsNew", {"plug-in reply"}, {"CQELSetPresetAsSaveAsNew"}, {}, {"save as New"}},
        {"CQELSetPresetDeleteOld", {"plug-in reply"}, {"CQELSetPresetDeleteOld"}, {}, {"delete Old"}},
    };
    // Any case the controller does not answer itself shows this text as the editor's reply.
    plugIn().messageReply = "plug-in reply";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        // Everything is cleared for each case, so the expectations cover this one message only.
        editor.clear();
        plugIn().messages.clear();
        plugIn().presetCalls.clear();
        effect->programs.clear();
        controller->SendMessage(c.message);
        EXPECT_EQ(editor.messages, c.replies);
        EXPECT_EQ(plugIn().messages, c.toPlugIn);
        EXPECT_EQ(effect->programs, c.programs);
        EXPECT_EQ(plugIn().presetCalls, c.presetCalls);
    }
}

TEST_F(Controller, RepliesEvenWhenTheyAreEmptyAndPushesWhatAMessageChanged)
{
    // With no factory preset names, the reply is the bare key with nothing after it.
    plugIn().factoryPresetNames.clear();
    plugIn().factoryPresetAlgNames.clear();
    controller->SendMessage("CQELGetFactoryPresetsMessage");
    EXPECT_EQ(editor.messages, std::vector<std::string>{"CQELSetFactoryPresetsMessage"});

    editor.clear();
    // Kind 1 with index 2 makes the plug-in object report a change to par2. The host hears about
    // it once the message has been handled.
    plugIn().changeKind = 1;
    plugIn().changes = {2};
    controller->SendMessage("SaveTMDefPreset");
    // The plug-in object's reply is empty by default, and it still reaches the editor as a
    // message.
    EXPECT_EQ(editor.messages, std::vector<std::string>{""}) << "the plug-in object's empty reply";
    ASSERT_EQ(effect->sets.size(), 1u) << "the change went to the host";
    EXPECT_EQ(effect->sets[0].first, "par2");
}

TEST_F(Controller, CustomDataReplaceTheCallersArrayOnlyWhenMoreArrive)
{
    // Capacity starts equal to the array's 19 floats. The call may raise it when it replaces the
    // array.
    long capacity = 19;
    float* buffer = new float[19]();
    float* const original = buffer;
    // Nothing is scripted, so nothing new arrives: the call returns 0 and leaves the array alone.
    EXPECT_EQ(controller->GetCustomFloatData(0, &buffer, capacity, 19), 0) << "nothing new";

    plugIn().customFloats.assign(19, 2.0f);
    // 19 floats fit in a capacity of 19, so they are written into the caller's array.
    EXPECT_EQ(controller->GetCustomFloatData(0, &buffer, capacity, 19), 19);
    EXPECT_EQ(buffer, original) << "room enough: the same array";
    EXPECT_EQ(buffer[18], 2.0f);

    plugIn().customFloats.assign(1, 3.0f);
    // One float overwrites element 0 only; elements 1 to 18 keep the 2.0 from the last call.
    EXPECT_EQ(controller->GetCustomFloatData(0, &buffer, capacity, 19), 1);
    EXPECT_EQ(buffer, original);
    EXPECT_EQ(buffer[0], 3.0f);
    EXPECT_EQ(buffer[1], 2.0f) << "the rest untouched";

    plugIn().customFloats.assign(25, 4.0f);
    // 25 floats exceed the capacity of 19, so a new array of 25 is handed back and the capacity
    // becomes 25.
    EXPECT_EQ(controller->GetCustomFloatData(0, &buffer, capacity, 19), 25);
    EXPECT_EQ(capacity, 25);
    EXPECT_EQ(buffer[24], 4.0f) << "a new array of the size delivered";
    // The test frees whichever array it was left holding.
    delete[] buffer;

    // No array at all: one is made rather than written through null.
    float* none = nullptr;
    long noRoom = 19;
    plugIn().customFloats.assign(19, 5.0f);
    // The capacity says 19, but the pointer is null, so an array is made instead.
    EXPECT_EQ(controller->GetCustomFloatData(0, &none, noRoom, 19), 19);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none[0], 5.0f);
    delete[] none;
    // With no address for the array at all, nothing is delivered and the call returns 0.
    EXPECT_EQ(controller->GetCustomFloatData(0, nullptr, noRoom, 19), 0);
}

TEST_F(Controller, EditsAreTheHostsParameterChangesAndTheRestGoesStraightToThePlugInObject)
{
    // The editor is attached so that a change to a parameter without a host identifier can be seen
    // as a view update.
    effect->setPtrToEditor(&editor);
    // Automation state starts fresh, so the touch checks below reflect only these calls.
    instance->clearAutomationEvents();
    // Begin and end edit bracket the change: par2 is touched between them and released after.
    EXPECT_EQ(controller->ParameterBeginEdit(2), AAX_SUCCESS);
    EXPECT_TRUE(instance->isTouched("par2"));
    EXPECT_EQ(controller->setParamNormalized(2, 0.5), AAX_SUCCESS);
    EXPECT_EQ(controller->ParameterEndEdit(2), AAX_SUCCESS);
    EXPECT_FALSE(instance->isTouched("par2"));
    EXPECT_EQ(instance->reportedValue("par2"), 0.5) << "the host answered the request";
    EXPECT_DOUBLE_EQ(controller->GetParamNormalized(2), 0.5);

    // Index 7 has no host parameter: the plug-in object and the editor.
    EXPECT_EQ(controller->setParamNormalized(7, 1.0), AAX_SUCCESS);
    EXPECT_FALSE(instance->reportedValue("par7"));
    EXPECT_EQ(editor.updates, std::vector<int>{7});
    // Index 0 has no identifier at all.
    EXPECT_NE(controller->ParameterBeginEdit(0), AAX_SUCCESS);
    EXPECT_DOUBLE_EQ(controller->GetParamNormalized(0), 0.0);
    // Three host parameters, numbered from 1: indices 1 to 3.
    EXPECT_EQ(controller->GetParameterCount(), 3);
    EXPECT_EQ(controller->GetFirstParameterIndex(), 1);
    effect->setPtrToEditor(nullptr);
}

// With no effect, each call returns zero or an error and the editor hears nothing.
TEST(ControllerWithoutEffect, DoesNothingAndReadsZero)
{
    editor_test::RecordingEditor editor;
    Qelvaro::CQELAAXController controller(nullptr, &editor, nullptr);
    controller.SendMessage("CQELGetFactoryPresetsMessage");
    float* buffer = nullptr;
    long capacity = 0;
    EXPECT_EQ(controller.GetCustomFloatData(0, &buffer, capacity, 19), 0);
    EXPECT_EQ(controller.GetParamNormalized(1), 0.0);
    EXPECT_NE(controller.setParamNormalized(1, 0.5), AAX_SUCCESS);
    EXPECT_TRUE(editor.messages.empty());
}

} // namespace
