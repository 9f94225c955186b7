// The host's editor controller over the loaded module answers the editor's
// requests as the plug-in's own controller does: preset lists, the selected
// preset and parameter texts from the tuner's parameter table and the
// module's values, parameters through the host parameters, and the default
// preset stored on the settings page's request.
#include "ModuleEditorController.h"
#include "ModuleTunerEffect.h"
#include "TempConfigFolder.h"
#include "TonmiraParameterFacts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace tonmira::host;

// An editor that keeps the messages and view updates it receives.
class MessageRecorder : public CQELGuiEditor
{
public:
    MessageRecorder() : CQELGuiEditor(nullptr, 10) {}
    void init() override {}
    void ProcessMessage(std::string& message) override { received.push_back(message); }
    void UpdateView(int index, double value) override { updates.push_back({index, value}); }

    std::vector<std::string> received;
    std::vector<std::pair<int, double>> updates;
};

struct ControllerFixture : ::testing::Test
{
    void SetUp() override
    {
        instance = TonmiraModule::open(TONMIRA_AAX_BUNDLE_DIR)->createInstance(2, 48000.0);
        controller = std::make_unique<ModuleEditorController>(*instance, editor, nullptr);
    }

    preset_test::TempConfigFolder config;
    MessageRecorder editor;
    std::unique_ptr<TonmiraInstance> instance;
    std::unique_ptr<ModuleEditorController> controller;
};

TEST_F(ControllerFixture, AnswersTheEditorsRequests)
{
    struct Case
    {
        std::string request;
        std::string reply;
    };
    const Case cases[] = {
        {"CQELGetFactoryPresetsMessage",
         "CQELSetFactoryPresetsMessage<CQELPRESET><CQELPRESETINFO>Tonmira</CQELPRESETINFO>Default"},
        {"CQELGetUserPresetsMessage", "CQELSetUserPresetsMessage"},
        {"CQELGetSelectedPresetNumber", "CQELSetSelectedPresetNumber0"},
        {"CQELGetParameterTextMessage4", "CQELSetParameterTextMessageReference Frequency: 5.0 440"},
        {"CQELGetParameterTextMessage 3", "CQELSetParameterTextMessageDrop Tuning: 0.0 E"},
        // Not an exact request: the plug-in object's (empty) reply.
        {"CQELGetFactoryPresetsMessage ", ""},
    };
    for (const Case& c : cases)
    {
        editor.received.clear();
        controller->SendMessage(c.request);
        EXPECT_EQ(editor.received, std::vector<std::string>{c.reply}) << c.request;
    }
}

TEST_F(ControllerFixture, ParametersGoThroughTheHostAndComeBackToTheEditor)
{
    instance->host().clearAutomationEvents();
    EXPECT_EQ(controller->setParamNormalized(Qelvaro::kDisplayMode, 1.0), 0);
    EXPECT_DOUBLE_EQ(controller->GetParamNormalized(Qelvaro::kDisplayMode), 1.0);
    EXPECT_EQ(instance->host().reportedValue("par2"), 1.0) << "a host parameter: the host saw the change";
    // The mute is no host parameter: it reaches the plug-in object directly.
    EXPECT_EQ(controller->setParamNormalized(Qelvaro::kOutputMute, 1.0), 0);
    EXPECT_DOUBLE_EQ(controller->GetParamNormalized(Qelvaro::kOutputMute), 1.0);
    EXPECT_FALSE(instance->host().reportedValue("par7"));
    const std::vector<std::pair<int, double>> expected = {{2, 1.0}, {7, 1.0}};
    EXPECT_EQ(editor.updates, expected);
    EXPECT_DOUBLE_EQ(controller->GetParamNormalized(Qelvaro::kInstanceActive), 1.0);
    EXPECT_DOUBLE_EQ(controller->GetParamNormalized(11), 0.0) << "no such index";
}

TEST_F(ControllerFixture, SelectingAPresetLoadsItAndSavingStoresTheDefault)
{
    controller->setParamNormalized(Qelvaro::kDropTuning, 1.0);
    controller->SendMessage("CQELSetSelectedPresetNumber0CQELGetSelectedPresetNumber");
    EXPECT_DOUBLE_EQ(controller->GetParamNormalized(Qelvaro::kDropTuning), 0.0) << "the preset's value";
    EXPECT_EQ(editor.received, std::vector<std::string>{"CQELSetSelectedPresetNumber0"});

    controller->setParamNormalized(Qelvaro::kSelectInstrument, 1.0);
    controller->setParamNormalized(Qelvaro::kDropTuning, 0.6);
    controller->SendMessage("SaveTMDefPreset");
    const std::string stored = config.Read();
    // Bass, drop Db (choice 3), 440 Hz (choice 5).
    EXPECT_NE(stored.find(">1<"), std::string::npos) << stored;
    EXPECT_NE(stored.find(">3<"), std::string::npos) << stored;
    EXPECT_NE(stored.find(">5<"), std::string::npos) << stored;
}

} // namespace
