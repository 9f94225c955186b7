// The framework's effect-parameters object driven by the AAX layer's host
// side: the host parameters it declares, which identifiers go through the
// host and which straight to the plug-in object, the changes the plug-in
// object reports, programs, raw data chunks, the track name, the once-only
// set-up, and what it does without a plug-in object.
#include "FrameworkEffect.h"

#include "AAX_Errors.h"
#include "CQELGuiEditor.h"
#include "aaxhost/Chunk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{

using namespace tonmira::aaxhost;
using aax_test::FrameworkEffect;

// Records each UpdateView call with its index and value. init is overridden to do nothing.
class RecordingEditor : public CQELGuiEditor
{
public:
    RecordingEditor() : CQELGuiEditor(nullptr, 10) {}
    void init() override {}
    void UpdateView(int index, double value) override { updates.emplace_back(index, value); }
    std::vector<std::pair<int, double>> updates;
};

// Fixture: the framework effect driven through the AAX host side, with its record of sets cleared
// after set-up.
struct Framework : ::testing::Test
{
    void SetUp() override
    {
        module = Module::fromEntryPoints(linkedEntryPoints(), "framework");
        instance = aax_test::makeFrameworkInstance(*module);
        effect = &aax_test::frameworkEffect(*instance);
        effect->sets.clear();
    }
    void TearDown() override
    {
        // The instance that holds the effect is released before the module it came from is
        // unloaded.
        instance.reset();
        module->unload();
    }

    // Reads a parameter's normalised value from the host's list. An unknown identifier adds a
    // failure and returns -1, which no value in 0..1 can be mistaken for.
    double hostValue(const std::string& id) const
    {
        for (const ParameterInfo& info : instance->parameterList())
            if (info.id == id)
                return info.normalized;
        ADD_FAILURE() << "no " << id;
        return -1.0;
    }
    // The identifiers of the recorded sets, in order; their values are dropped.
    std::vector<std::string> setIDs() const
    {
        std::vector<std::string> ids;
        for (const auto& set : effect->sets)
            ids.push_back(set.first);
        return ids;
    }

    std::shared_ptr<Module> module;
    std::unique_ptr<Instance> instance;
    FrameworkEffect* effect = nullptr;
};

TEST_F(Framework, DeclaresTheBypassAndEveryParameterOfTheTable)
{
    const std::vector<ParameterInfo> list = instance->parameterList();
    // Four entries: the bypass, then par1 to par3.
    ASSERT_EQ(list.size(), 4u);
    const struct
    {
        const char* id;
        const char* name;
        double value;
        const char* text;
        int32_t steps;
        bool automatable;
    } expected[] = {
        {"MasterBypassID", "Master Bypass", 0.0, "bypass", 2, true},
        {"par1", "Param 1", 0.0, "0.00", 128, true},
        {"par2", "Param 2", 0.0, "0.00", 128, true},
        // A list: its labels, one step each, automatable unless its flag says not.
        {"par3", "Param 3", 0.5, "Mid", 3, false},
    };
    for (size_t i = 0; i < list.size(); ++i)
    {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(list[i].id, expected[i].id);
        EXPECT_EQ(list[i].name, expected[i].name);
        EXPECT_DOUBLE_EQ(list[i].normalized, expected[i].value);
        EXPECT_EQ(list[i].valueText, expected[i].text);
        EXPECT_EQ(list[i].steps, expected[i].steps);
        EXPECT_EQ(list[i].automatable, expected[i].automatable);
    }
}

TEST_F(Framework, HostParametersGoThroughTheHostOthersStraightToThePlugInObject)
{
    RecordingEditor editor;
    effect->setPtrToEditor(&editor);
    instance->clearAutomationEvents();

    // A set through the host reaches the plug-in object as parameter 1 at 0.25.
    ASSERT_EQ(instance->setParameter("par1", 0.25), AAX_SUCCESS);
    EXPECT_FLOAT_EQ(effect->GetPlugIn()->GetPlugInParameter(1), 0.25f) << "the host's update reaches it";
    // par2 is a host parameter, so the effect's set becomes a request that the host answers with
    // 0.5.
    EXPECT_EQ(effect->SetParameterNormalizedValue("par2", 0.5), AAX_SUCCESS);
    EXPECT_EQ(instance->reportedValue("par2"), 0.5) << "a request the host answered";

    // An identifier the host does not know: the plug-in object and the
    // editor, never the host; reads come from the plug-in object too.
    EXPECT_EQ(effect->SetParameterNormalizedValue("par7", 0.75), AAX_SUCCESS);
    EXPECT_FALSE(instance->reportedValue("par7"));
    double value = -1.0;
    // par9 is read from the plug-in object, which gives 0.0.
    EXPECT_EQ(effect->GetParameterNormalizedValue("par9", &value), AAX_SUCCESS);
    EXPECT_EQ(value, 0.0);
    // Not a number: refused, nothing passed on.
    EXPECT_EQ(effect->SetParameterNormalizedValue("par7", std::nan("")), AAX_ERROR_INVALID_ARGUMENT);
    // The NaN set was refused, so the editor holds only the single update from par7.
    EXPECT_EQ(editor.updates, (std::vector<std::pair<int, double>>{{7, 0.75}}));
    effect->setPtrToEditor(nullptr);
}

// Each case is traced through SetPlugInParameter. A count of 100 is cut to the list's room of
// four. A count of −5 pushes nothing. A count of 2^32 + 1 keeps its low 32 bits, 1, and pushes one
// entry.
TEST_F(Framework, DependentChangesArePushedWithinTheListsRoom)
{
    aax_test::ScriptedPlugIn& plugIn = effect->scripted();
    struct Case
    {
        std::vector<long> indices;
        long count;
        std::vector<std::string> pushed;
    };
    const std::vector<Case> cases = {
        {{3}, 1, {"par3"}},
        {{3, 3, 3, 3}, 100, {"par3", "par3", "par3", "par3"}}, // the list holds four
        {{3}, -5, {}},
        {{3}, (1L << 32) | 1, {"par3"}}, // the low 32 bits count
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        // The dependents are keyed by index 1, so they are reported when par1 is set through the
        // host.
        plugIn.dependents[1] = {c.indices, c.count};
        effect->sets.clear();
        instance->setParameter("par1", 0.5);
        EXPECT_EQ(setIDs(), c.pushed);
    }
}

// The scripted changes are indices 2, 0 and 11. Kind 2 pushes every host parameter. Kinds 1 and 3
// push the listed indices the host knows, leaving only par2. Kinds 0 and 4 push nothing.
TEST_F(Framework, ChangesThePlugInObjectReportsReachTheHostByKind)
{
    aax_test::ScriptedPlugIn& plugIn = effect->scripted();
    plugIn.changes = {2, 0, 11};
    const std::pair<int, std::vector<std::string>> cases[] = {
        {2, {"par1", "par2", "par3"}}, {1, {"par2"}}, {3, {"par2"}}, {0, {}}, {4, {}}};
    for (const auto& [kind, pushed] : cases)
    {
        SCOPED_TRACE(kind);
        plugIn.changeKind = kind;
        effect->sets.clear();
        effect->checkChangesInDSP();
        EXPECT_EQ(setIDs(), pushed);
    }

    // Processing's own reports, from the audio thread.
    plugIn.processChanges = {{2, 2, 2, 2}, 6};
    float samples[16] = {};
    const float* in[] = {samples};
    float* out[] = {samples};
    effect->sets.clear();
    // Rendering runs the component's process procedure, which calls the effect's ProcessReplacing
    // and so the scripted report.
    ASSERT_EQ(instance->render(in, out, 16), AAX_SUCCESS);
    EXPECT_EQ(setIDs(), (std::vector<std::string>{"par2", "par2", "par2", "par2"}));
}

TEST_F(Framework, AProgramSetsEveryHostParameter)
{
    // par1 is moved away from the program's value first, so the check proves that the program
    // overwrote it.
    instance->setParameter("par1", 0.9);
    effect->SetPlugInProgram(0); // "First": 1, 2 and 5 of 0..10
    // The values 1, 2 and 5 on a 0..10 range normalise to 0.1, 0.2 and 0.5.
    EXPECT_NEAR(hostValue("par1"), 0.1, 1e-6);
    EXPECT_NEAR(hostValue("par2"), 0.2, 1e-6);
    EXPECT_NEAR(hostValue("par3"), 0.5, 1e-6);
}

TEST_F(Framework, RawDataIsTakenOnlyAtItsOwnSize)
{
    aax_test::ScriptedPlugIn& plugIn = effect->scripted();
    for (const size_t size : {0u, 7u, 8u, 9u})
    {
        SCOPED_TRACE(size);
        // The record is zeroed on each pass, so an earlier pass cannot leave 0xAB behind.
        plugIn.data.fill(0);
        const std::vector<unsigned char> bytes(size, 0xAB);
        EXPECT_EQ(instance->loadChunk(Chunk::make('zebc', bytes.data(), bytes.size())), AAX_SUCCESS);
        // Only a chunk of exactly eight bytes, the record's size, is copied in. Sizes 0, 7 and 9
        // leave the record at zero.
        EXPECT_EQ(plugIn.data[0], size == 8 ? 0xAB : 0);
    }
}

TEST_F(Framework, TheTrackNameIsCutToTheRecordWithoutSplittingACharacter)
{
    // The two bytes form one character, so a cut must keep both of them or neither.
    const std::string accent = "\xC3\xA9"; // é, two bytes
    const struct
    {
        std::string name;
        std::string kept;
    } cases[] = {
        {"Gtr", "Gtr"},
        {std::string(391, 'a'), std::string(391, 'a')},
        {std::string(500, 'a'), std::string(391, 'a')},
        {std::string(390, 'a') + accent + "b", std::string(390, 'a')},
        {std::string(389, 'a') + accent + "b", std::string(389, 'a') + accent},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name.size());
        // The record is reset for each case, so the valid flag checked below comes from this call
        // alone.
        effect->GetPlugIn()->trackInfo = {};
        EXPECT_EQ(instance->setTrackName(c.name), AAX_SUCCESS);
        const QELTrackInfo& track = effect->GetPlugIn()->trackInfo;
        EXPECT_EQ(std::string(track.trackName), c.kept);
        EXPECT_EQ(track.flags & QELTrackInfo::kNameValid, QELTrackInfo::kNameValid);
    }
}

TEST_F(Framework, ChannelsAndFrameSizeArePassedOnceOnly)
{
    CQELPlugInDSP& plugIn = *effect->GetPlugIn();
    // EffectInit already passed one channel in and out, so this later call leaves the inputs at 1.
    effect->CheckChannelsSettings(2, 2); // after the mono component's set-up
    EXPECT_EQ(plugIn.getNumInputs(), 1);
    // The first frame size, 64, is kept; the later 128 is ignored.
    effect->CheckFrameSizeSettings(64);
    effect->CheckFrameSizeSettings(128);
    EXPECT_EQ(effect->scripted().fake(0).blockSize.load(), 64u);
}

TEST(FrameworkWithoutPlugIn, ChunkCallsSayItIsNotThere)
{
    // Made directly, with no EffectInit, so there is no plug-in object behind it.
    CQELAudioPlugInAAX effect(10);
    uint32_t size = 99;
    EXPECT_EQ(effect.GetChunkSize('stch', &size), AAX_ERROR_NOT_INITIALIZED);
    // The size is zeroed even though the call fails.
    EXPECT_EQ(size, 0u);
    Chunk chunk = Chunk::withRoom(64);
    EXPECT_EQ(effect.GetChunk('stch', chunk.record()), AAX_ERROR_NOT_INITIALIZED);
    // Only the state identifier is refused; another identifier succeeds with nothing written.
    EXPECT_EQ(effect.GetChunk('abcd', chunk.record()), AAX_SUCCESS) << "another identifier: nothing written";
    EXPECT_EQ(effect.SetChunk('stch', Chunk::make('stch', "<PluginState/>").record()),
              AAX_ERROR_NOT_INITIALIZED);
    // The raw-data identifier is accepted even without a plug-in object.
    EXPECT_EQ(effect.SetChunk('zebc', Chunk::make('zebc', "12345678").record()), AAX_SUCCESS);
    double value = -1.0;
    EXPECT_EQ(effect.GetParameterNormalizedValue("par7", &value), AAX_ERROR_INVALID_PARAMETER_ID);
}

} // namespace
