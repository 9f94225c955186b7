// The identifier converter, and the bridge that routes the plug-in object's
// calls to the attached editor or back to the effect.
#include "CQELAAXParamsIDsConverter.h"
#include "CQELAAXPlugEditorMessage.h"
#include "CQELAudioPlugInAAX.h"
#include "CQELGuiEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

TEST(ParamsIDsConverter, MapsIndicesOneToNAndNothingElse)
{
    // Traced through the converter with 10: "par1" to "par10" map to 1 to 10. An empty identifier
    // maps to 0. Anything else, including "par0", "par11", "Par1", "par01", a trailing blank, null
    // and the bypass, maps to −1. Only indices 1 to 10 have an identifier; all others give "".
    CQELAAXParamsIDsConverter converter(10);
    const std::pair<const char*, int> toIndex[] = {
        {"", 0},      {"par0", -1},  {"par1", 1},   {"par10", 10}, {"par11", -1},
        {"Par1", -1}, {"par1 ", -1}, {"par01", -1}, {nullptr, -1}, {"MasterBypassID", -1}};
    for (const auto& [id, index] : toIndex)
        EXPECT_EQ(converter.GetIntFromID(id), index) << (id ? id : "null");
    const std::pair<int, std::string> toID[] = {{0, ""}, {1, "par1"}, {10, "par10"}, {11, ""}, {-1, ""}};
    for (const auto& [index, id] : toID)
        EXPECT_EQ(converter.GetIDFromInt(index), id) << index;
}

// Records every kind of call that can reach the editor: messages, view updates, tree counts and
// the sizes of custom data.
class RecordingEditor : public CQELGuiEditor
{
public:
    RecordingEditor() : CQELGuiEditor(nullptr, 10) {}
    void init() override {}
    void ProcessMessage(std::string& message) override { messages.push_back(message); }
    void UpdateView(int index, double value) override { updates.emplace_back(index, value); }
    void ProcessPropertyTree(boost::property_tree::ptree&) override { ++trees; }
    void ProcessCustomData(const void*, int size) override { customSizes.push_back(size); }

    std::vector<std::string> messages;
    std::vector<std::pair<int, double>> updates;
    int trees = 0;
    std::vector<int> customSizes;
};

// Records the messages and trees that the bridge sends back to the effect, together with the
// tree's from-effect flag.
class RecordingOwner : public CQELAudioPlugInAAX
{
public:
    RecordingOwner() : CQELAudioPlugInAAX(10) {}
    void ProcessMessage(std::string& message) override { messages.push_back(message); }
    void ProcessPropertyTree(boost::property_tree::ptree&, bool fromEffect) override
    {
        trees.push_back(fromEffect);
    }

    std::vector<std::string> messages;
    std::vector<bool> trees;
};

// A message containing "DSP2GUIString" anywhere goes only to an attached editor and is dropped
// when none is attached. Every other message goes back to the effect, whether or not an editor is
// attached.
TEST(PlugEditorMessage, RoutesToTheAttachedEditorOrBackToTheEffect)
{
    const struct
    {
        bool attached;
        std::string message;
        bool toEditor;
        bool toEffect;
    } cases[] = {
        {false, "a DSP2GUIString in the middle", false, false},
        {true, "a DSP2GUIString in the middle", true, false},
        {false, "UpdateParameterValues", false, true},
        {true, "UpdateParameterValues", false, true},
        {true, "anything else", false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message + (c.attached ? " (editor attached)" : ""));
        // A new owner, editor and bridge for each case, so no earlier case shows up in the
        // records.
        RecordingOwner owner;
        RecordingEditor editor;
        CQELAAXPlugEditorMessage bridge(&owner);
        bridge.setPtrToEditor(c.attached ? &editor : nullptr);
        bridge.SendMessageString(c.message);
        EXPECT_EQ(editor.messages,
                  c.toEditor ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(owner.messages,
                  c.toEffect ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

TEST(PlugEditorMessage, ParametersTreesAndDataReachOnlyAnAttachedEditor)
{
    RecordingOwner owner;
    RecordingEditor editor;
    CQELAAXPlugEditorMessage bridge(&owner);
    boost::property_tree::ptree tree;
    int data = 0;

    bridge.SendParameter(3, 0.25f);
    bridge.SendPropertyTree(tree, false);
    bridge.SendCustomData(&data, 4);
    bridge.SendPropertyTree(tree, true);
    EXPECT_TRUE(editor.updates.empty());
    EXPECT_EQ(editor.trees, 0);
    // The tree flagged for the effect reached the owner even with no editor attached. The other
    // calls went nowhere.
    EXPECT_EQ(owner.trees, std::vector<bool>{true}) << "a tree for the effect always reaches it";

    bridge.setPtrToEditor(&editor);
    bridge.SendParameter(3, 0.25f);
    bridge.SendPropertyTree(tree, false);
    bridge.SendCustomData(&data, 4);
    bridge.setPtrToEditor(nullptr);
    // Sent after detaching, so it must not appear among the updates.
    bridge.SendParameter(4, 1.0f);
    EXPECT_EQ(editor.updates, (std::vector<std::pair<int, double>>{{3, 0.25}}));
    EXPECT_EQ(editor.trees, 1);
    EXPECT_EQ(editor.customSizes, std::vector<int>{4});
}

} // namespace
