// The host's controller answers the editor's requests as the plug-in's own
// controller does, from the tuner plug-in object: preset lists, the selected
// preset and parameter texts itself, everything else through the plug-in
// object.
#include "PluginObjectController.h"
#include "CQELTonmiraPlugInDSP.h"
#include "TempConfigFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// An editor that keeps the messages it receives.
class MessageRecorder : public CQELGuiEditor
{
public:
    MessageRecorder() : CQELGuiEditor(nullptr, 10) {}
    void init() override {}
    void ProcessMessage(std::string& message) override { received.push_back(message); }

    std::vector<std::string> received;
};

TEST(PluginObjectController, AnswersTheEditorsRequests)
{
    preset_test::TempConfigFolder config;
    CQELTonmiraPlugInDSP plugin;
    MessageRecorder editor;
    tonmira::host::PluginObjectController controller(plugin, editor, nullptr);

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
        {"SaveTMDefPreset", ""},
    };
    for (const Case& c : cases)
    {
        editor.received.clear();
        controller.SendMessage(c.request);
        EXPECT_EQ(editor.received, std::vector<std::string>{c.reply}) << c.request;
    }
}

TEST(PluginObjectController, SelectingAPresetLoadsItAndReportsTheNumber)
{
    preset_test::TempConfigFolder config;
    CQELTonmiraPlugInDSP plugin;
    MessageRecorder editor;
    tonmira::host::PluginObjectController controller(plugin, editor, nullptr);

    plugin.SetPlugInParameter(Qelvaro::kDropTuning, 1.0f);
    controller.SendMessage("CQELSetSelectedPresetNumber0");
    EXPECT_FLOAT_EQ(plugin.GetPlugInParameter(Qelvaro::kDropTuning), 0.0f) << "the preset's value";
    // Selecting and asking in one message: the number is the answer.
    editor.received.clear();
    controller.SendMessage("CQELSetSelectedPresetNumber0CQELGetSelectedPresetNumber");
    EXPECT_EQ(editor.received, std::vector<std::string>{"CQELSetSelectedPresetNumber0"});
}

} // namespace
