/*
 * Tests how a test plug-in writes its state into a property tree and reads one back. MakeTree
 * builds a tree in the writer's layout, a PluginState node with PluginInfo, Parameters and
 * DSPChunk, so load tests can vary one field at a time. The fixture's plug-in reports to a
 * RecordingEditor, whose recorded parameters, messages, actions and trees show what each load told
 * the editor. A manual tick clock at 1000 fixes the load time. Tests that need an untouched
 * plug-in, such as ChunkPlugIn's chunk test, build their own.
 */
#include "PlugInTestDoubles.h"
#include "QELPropertyTreeXML.h"
#include "QELTickCountTesting.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{

using namespace plugin_test;
using boost::property_tree::ptree;

// Both fields are strings, so tests can feed malformed numbers and indices.
struct ParameterEntry
{
    std::string value;
    std::string index;
};

// Loaders must find the parameter by its Index, because every child's Name is the same "x".
ptree MakeTree(const std::string& name, const std::vector<ParameterEntry>& entries)
{
    ptree tree;
    tree.put("PluginState.PluginInfo.Version", 0);
    tree.put("PluginState.PluginInfo.Name", name);
    tree.put("PluginState.PluginInfo.Zoom", 1.5f);
    tree.put("PluginState.PluginInfo.Action", "PluginState");
    tree.put("PluginState.PluginInfo.CurrentPreset", "Loaded");
    tree.put("PluginState.PluginInfo.PresetModified", true);
    ptree parameters;
    for (const ParameterEntry& entry : entries)
    {
        ptree child;
        child.put("Name", "x");
        child.put("Value", entry.value);
        child.put("Index", entry.index);
        // push_back keeps insertion order and accepts duplicate keys, such as two "Par1" children.
        parameters.push_back({"Par" + entry.index, child});
    }
    tree.add_child("PluginState.Parameters", parameters);
    // An empty DSPChunk matches what the writer gives for the fixture's plug-in.
    tree.add_child("PluginState.DSPChunk", ptree());
    return tree;
}

// Child keys are listed in stored order, so layout tests check order as well as presence.
std::vector<std::string> Keys(const ptree& tree)
{
    std::vector<std::string> keys;
    for (const auto& child : tree)
    {
        keys.push_back(child.first);
    }
    return keys;
}

class StateTree : public testing::Test
{
protected:
    // effectName must match PluginInfo.Name for a tree to be applied, as the other-effect test
    // shows.
    StateTree() : plugIn(MakeSinglePlugIn())
    {
        plugIn->SetPlugEditorMessageInterface(&editor);
        plugIn->effectName = "Tester";
    }

    std::vector<float> Values() const
    {
        return {plugIn->GetPlugInParameter(1), plugIn->GetPlugInParameter(2), plugIn->GetPlugInParameter(3)};
    }

    // Declared before plugIn, so the clock is built first; members initialise in declaration
    // order. Loads then stamp time 1000.
    tonmira::testing::ManualTickClock clock{1000};
    RecordingEditor editor;
    std::unique_ptr<TestPlugIn> plugIn;
};

TEST_F(StateTree, WriterLaysOutInfoParametersAndChunk)
{
    plugIn->SetPlugInParameter(2, 0.25f);
    ptree tree;
    plugIn->getStateTree(tree);
    EXPECT_EQ(Keys(tree), std::vector<std::string>{"PluginState"});
    EXPECT_EQ(Keys(tree.get_child("PluginState")),
              (std::vector<std::string>{"PluginInfo", "Parameters", "DSPChunk"}));
    EXPECT_EQ(
        Keys(tree.get_child("PluginState.PluginInfo")),
        (std::vector<std::string>{"Version", "Name", "Zoom", "Action", "CurrentPreset", "PresetModified"}));
    EXPECT_EQ(tree.get<std::string>("PluginState.PluginInfo.Name"), "Tester");
    // The writer stores "false", even though the fixture's tree would say true.
    EXPECT_EQ(tree.get<std::string>("PluginState.PluginInfo.PresetModified"), "false");
    EXPECT_EQ(Keys(tree.get_child("PluginState.Parameters")),
              (std::vector<std::string>{"Par1", "Par2", "Par3"}));
    EXPECT_EQ(Keys(tree.get_child("PluginState.Parameters.Par2")),
              (std::vector<std::string>{"Name", "Value", "Index"}));
    EXPECT_EQ(tree.get_optional<float>("PluginState.Parameters.Par2.Value"), 0.25f);
    EXPECT_EQ(tree.get_optional<int>("PluginState.Parameters.Par2.Index"), 2);
    EXPECT_TRUE(tree.get_child("PluginState.DSPChunk").empty());
    // Writing state sends nothing to the editor.
    EXPECT_TRUE(editor.trees.empty());
}

TEST_F(StateTree, LoadAppliesEverySectionAndTellsTheEditor)
{
    // Parameter values are normalised: 1.7 is clamped to 1.0 and -0.2 to 0.0.
    plugIn->setStateTree(MakeTree("Tester", {{"0.5", "1"}, {"1.7", "2"}, {"-0.2", "3"}}));
    EXPECT_EQ(Values(), (std::vector<float>{0.5f, 1.0f, 0.0f}));
    EXPECT_EQ(plugIn->currentPresetName, "Loaded");
    EXPECT_TRUE(plugIn->presetModified);
    EXPECT_EQ(plugIn->zoomFactor, 1.5f);
    EXPECT_TRUE(plugIn->programLoaded);
    EXPECT_EQ(plugIn->programLoadTime, 1000u);

    // The editor receives each value after clamping, not the raw text.
    EXPECT_EQ(editor.parameters, (std::vector<std::pair<long, float>>{{1, 0.5f}, {2, 1.0f}, {3, 0.0f}}));
    EXPECT_EQ(editor.messages, std::vector<std::string>{"UpdateParameterValues"});
    EXPECT_EQ(editor.actions(), std::vector<std::string>{"GUIWantsUpdate"});
    // The loaded tree itself goes to the editor, not a rewritten one.
    EXPECT_EQ(editor.trees[0].get<std::string>("PluginState.PluginInfo.CurrentPreset"), "Loaded");
}

TEST_F(StateTree, AnotherEffectsTreeChangesNothing)
{
    const std::vector<float> before = Values();
    // A wrong Name and a missing Name both reject the whole tree.
    plugIn->setStateTree(MakeTree("Other Effect", {{"0.9", "1"}}));
    ptree nameless = MakeTree("Tester", {{"0.9", "1"}});
    nameless.get_child("PluginState.PluginInfo").erase("Name");
    plugIn->setStateTree(nameless);
    EXPECT_EQ(Values(), before);
    // "-" is the preset name a fresh plug-in starts with.
    EXPECT_EQ(plugIn->currentPresetName, "-");
    EXPECT_FALSE(plugIn->programLoaded);
    EXPECT_TRUE(editor.trees.empty());
    EXPECT_TRUE(editor.parameters.empty());
}

// Reading stops at the first bad parameter. Later parameters are ignored, but the other sections
// are still read.
TEST_F(StateTree, BadParameterEndsOnlyTheParameterSection)
{
    struct Case
    {
        ParameterEntry third;
        const char* what;
    };
    const Case cases[] = {
        {{"abc", "3"}, "value not a number"},
        {{"nan", "3"}, "value NaN"},
        {{"0.5", "three"}, "index not a number"},
        {{"", "3"}, "empty value"},
    };
    for (const Case& c : cases)
    {
        auto fresh = MakeSinglePlugIn();
        RecordingEditor recorder;
        fresh->SetPlugEditorMessageInterface(&recorder);
        // The fresh plug-in keeps its default effectName, and this tree carries a name that the
        // expectations show is accepted. "0.75junk" still yields 0.75 from its leading number. The
        // fourth entry would set key 1 to 0.9, but it comes after the bad one and is never
        // applied.
        fresh->setStateTree(
            MakeTree("Qelvaro Effect", {{"0.25", "1"}, {"0.75junk", "2"}, c.third, {"0.9", "1"}}));
        EXPECT_FLOAT_EQ(fresh->GetPlugInParameter(1), 0.25f) << c.what;
        EXPECT_FLOAT_EQ(fresh->GetPlugInParameter(2), 0.75f) << c.what;
        EXPECT_FLOAT_EQ(fresh->GetPlugInParameter(3), 0.3f) << c.what; // from the preset loaded at start
        // Only the two entries before the bad one reach the editor. UpdateParameterValues is
        // skipped, while the GUIWantsUpdate action is still sent.
        EXPECT_EQ(recorder.parameters.size(), 2u) << c.what;
        EXPECT_TRUE(recorder.messages.empty()) << c.what;
        EXPECT_EQ(recorder.actions(), std::vector<std::string>{"GUIWantsUpdate"}) << c.what;
        EXPECT_TRUE(fresh->programLoaded) << c.what;
        // The other sections were read all the same.
        EXPECT_EQ(fresh->currentPresetName, "Loaded") << c.what;
    }
}

TEST_F(StateTree, BadInfoValuesSkipOnlyTheirOwnSection)
{
    ptree tree = MakeTree("Tester", {{"0.5", "1"}});
    // Text that is neither a float nor a boolean leaves zoom at 1.0 and presetModified as it was,
    // while CurrentPreset is still read.
    tree.put("PluginState.PluginInfo.Zoom", "huge");
    tree.put("PluginState.PluginInfo.PresetModified", "perhaps");
    plugIn->presetModified = false;
    plugIn->setStateTree(tree);
    EXPECT_EQ(plugIn->zoomFactor, 1.0f);
    EXPECT_EQ(plugIn->currentPresetName, "Loaded");
    EXPECT_FALSE(plugIn->presetModified);
    EXPECT_FLOAT_EQ(plugIn->GetPlugInParameter(1), 0.5f);

    // "1" and "0" are booleans too; a missing name skips the flag as well.
    tree.put("PluginState.PluginInfo.PresetModified", "1");
    plugIn->setStateTree(tree);
    EXPECT_TRUE(plugIn->presetModified);
    tree.get_child("PluginState.PluginInfo").erase("CurrentPreset");
    tree.put("PluginState.PluginInfo.PresetModified", "0");
    plugIn->setStateTree(tree);
    // With CurrentPreset erased, the "0" is not applied, so true from the previous load stays.
    EXPECT_TRUE(plugIn->presetModified);
}

TEST_F(StateTree, TreeWithoutInfoIsAppliedAndStillAnnounced)
{
    ptree tree = MakeTree("ignored", {{"0.6", "2"}});
    // Without PluginInfo there is no name to check, so parameters are applied and the editor is
    // still told.
    tree.get_child("PluginState").erase("PluginInfo");
    plugIn->setStateTree(tree);
    EXPECT_FLOAT_EQ(plugIn->GetPlugInParameter(2), 0.6f);
    EXPECT_EQ(editor.actions(), std::vector<std::string>{"GUIWantsUpdate"});

    // Even a tree with nothing in it only marks the program loaded.
    auto fresh = MakeSinglePlugIn();
    fresh->setStateTree(ptree());
    EXPECT_TRUE(fresh->programLoaded);
    // The empty tree changes no value: 0.2 is what a fresh plug-in's starting preset gives key 2.
    EXPECT_FLOAT_EQ(fresh->GetPlugInParameter(2), 0.2f);
}

TEST_F(StateTree, LoadLongAfterAProgramRebuildsTheTreeMidwayAndStillAppliesAll)
{
    plugIn->SetPlugInProgram(0);
    // 600 ms past the program change makes this load one that comes long after it.
    clock.advanceMilliseconds(600);
    // Trees sent by the program change are cleared, so only trees from this load are counted.
    editor.trees.clear();
    ptree tree = MakeTree("Tester", {{"0.1", "1"}, {"0.2", "2"}, {"0.3", "3"}});
    // The tree says not modified, yet the expectations show the plug-in ends up modified.
    tree.put("PluginState.PluginInfo.PresetModified", false);
    plugIn->setStateTree(tree);

    EXPECT_EQ(Values(), (std::vector<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_TRUE(plugIn->presetModified);
    // The first applied parameter sent a freshly written tree; the final
    // notice sends that tree again.
    ASSERT_EQ(editor.actions(), (std::vector<std::string>{"GUIWantsUpdate", "GUIWantsUpdate"}));
    EXPECT_EQ(editor.trees[0].get<std::string>("PluginState.PluginInfo.Name"), "Tester");
    EXPECT_EQ(editor.trees[0].get<bool>("PluginState.PluginInfo.PresetModified"), true);
    EXPECT_EQ(editor.messages, std::vector<std::string>{"UpdateParameterValues"});
}

// Replaces chunk access with a fixed four-byte buffer and records whatever a load hands back.
class ChunkPlugIn : public TestPlugIn
{
public:
    ChunkPlugIn() : TestPlugIn(Algorithms(), 1, 3) {}

    static std::vector<std::unique_ptr<FakeAlgorithm>> Algorithms()
    {
        std::vector<std::unique_ptr<FakeAlgorithm>> fakes;
        fakes.push_back(std::make_unique<FakeAlgorithm>("Fake", 1, 3, std::vector<PresetDefinition>{}));
        return fakes;
    }
    void* GetDataChunk(long& size) override
    {
        size = static_cast<long>(chunk.size());
        return chunk.data();
    }
    void SetDataChunk(void* data, long size) override
    {
        // Copies exactly size bytes from data into received.
        received.assign(static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    }

    std::array<unsigned char, 4> chunk{{1, 2, 3, 4}};
    std::vector<unsigned char> received;
};

TEST(StateChunk, WrittenAsBase64AndTakenOnlyAtItsOwnSize)
{
    ChunkPlugIn plugIn;
    ptree tree;
    plugIn.getStateTree(tree);
    // The four chunk bytes are written as base64 text under DSPChunk.Data.
    EXPECT_EQ(tree.get<std::string>("PluginState.DSPChunk.Data"), "AQIDBA==");

    tree.put("PluginState.DSPChunk.Data", "BQYHCAk="); // five bytes
    plugIn.setStateTree(tree);
    // A decoded chunk whose size differs from GetDataChunk's four bytes is not passed on.
    EXPECT_TRUE(plugIn.received.empty());

    tree.put("PluginState.DSPChunk.Data", "CQgHBg=="); // four bytes
    plugIn.setStateTree(tree);
    EXPECT_EQ(plugIn.received, (std::vector<unsigned char>{9, 8, 7, 6}));
}

// ProcessPropertyTree needs a Parameters section but does no name check, and returns an empty
// string in both cases.
TEST_F(StateTree, EditorTreesNeedParametersButNoName)
{
    ptree noParameters = MakeTree("Tester", {});
    noParameters.get_child("PluginState").erase("Parameters");
    EXPECT_TRUE(plugIn->ProcessPropertyTree(noParameters).empty());
    // Without Parameters the tree is not applied at all, so programLoaded stays false.
    EXPECT_FALSE(plugIn->programLoaded);

    EXPECT_TRUE(plugIn->ProcessPropertyTree(MakeTree("Anyone", {{"0.8", "3"}})).empty());
    EXPECT_FLOAT_EQ(plugIn->GetPlugInParameter(3), 0.8f);
    EXPECT_TRUE(plugIn->programLoaded);
}

// EXPECT_EQ rather than FLOAT_EQ requires the XML text to reproduce each float exactly, 1/3
// included.
TEST_F(StateTree, SurvivesTheTripThroughXML)
{
    plugIn->SetPlugInParameter(1, 0.123456789f);
    plugIn->SetPlugInParameter(3, 1.0f / 3.0f);
    plugIn->zoomFactor = 1.25f;
    ptree saved;
    plugIn->getStateTree(saved);
    std::string text;
    ASSERT_TRUE(Qelvaro::WritePropertyTreeXML(saved, text, 0));

    auto restored = MakeSinglePlugIn();
    restored->effectName = "Tester";
    ptree read;
    ASSERT_TRUE(Qelvaro::ReadPropertyTreeXML(text, read));
    restored->setStateTree(read);
    for (long index : {1, 2, 3})
    {
        EXPECT_EQ(restored->GetPlugInParameter(index), plugIn->GetPlugInParameter(index)) << index;
    }
    EXPECT_EQ(restored->zoomFactor, 1.25f);
}

TEST_F(StateTree, FrameworkMessages)
{
    // The text after the state key becomes the editor action. A bare key gives an empty action.
    plugIn->ProcessMessage("GtPlginState2GUIClipboard");
    plugIn->ProcessMessage("GtPlginState2GUIGUIWantsUpdate");
    plugIn->ProcessMessage("GtPlginState2GUI");
    EXPECT_EQ(editor.actions(), (std::vector<std::string>{"Clipboard", "GUIWantsUpdate", ""}));

    struct Case
    {
        const char* message;
        float zoom;
        const char* presetName;
        bool modified;
    };
    const Case cases[] = {
        {"setZoomFactrMSg1.75", 1.75f, "-", true},
        {"setZoomFactrMSgbig", 1.0f, "-", true},
        {"CQELSetSelectedPresetNumber1", 1.0f, "Factory B", false},
        {"CQELSetSelectedPresetNumber9", 1.0f, "-", false},
        {"CQELSetSelectedPresetNumberx", 1.0f, "-", true},
        // The argument is read from the key's length: a key after other text
        // carries no usable number.
        {"xCQELSetSelectedPresetNumber1", 1.0f, "-", true},
        {"CQELSetPresetSaveMine", 1.0f, "-", false},
        {"CQELSetPresetAsSaveAsMine", 1.0f, "Factory A", false},
    };
    for (const Case& c : cases)
    {
        auto fresh = MakeSinglePlugIn();
        fresh->presetModified = true;
        // Every one of these messages replies with an empty string.
        EXPECT_EQ(fresh->ProcessMessage(c.message), "");
        EXPECT_EQ(fresh->zoomFactor, c.zoom) << c.message;
        EXPECT_EQ(fresh->currentPresetName, c.presetName) << c.message;
        EXPECT_EQ(fresh->presetModified, c.modified) << c.message;
    }
}

} // namespace
