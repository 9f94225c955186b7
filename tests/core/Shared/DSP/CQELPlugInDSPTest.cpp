/*
 * Tests the plug-in DSP shell through the TestPlugIn double and the fake algorithms from
 * PlugInTestDoubles.h. The first tests cover the timing rule for marking a preset modified,
 * parameter access in each host's scale, identity, and program loading. Later tests cover preset
 * and parameter lists built from two algorithms and the mapping of global indices onto one
 * algorithm. Forwarding of sample rate, block size, tempo and suspend is checked, along with block
 * processing through internal input copies, preset save and delete via a file handler, and small
 * host hooks. ManualTickClock supplies the time, so the preset-modified window is checked to the
 * millisecond.
 */
#include "PlugInTestDoubles.h"
#include "QELGetHostType.h"
#include "QELTickCountTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

using namespace plugin_test;

class PresetModifiedRule : public testing::Test
{
protected:
    // The editor is attached before any test step, so program changes and edits can report to it.
    PresetModifiedRule() : plugIn(MakeSinglePlugIn()) { plugIn->SetPlugEditorMessageInterface(&editor); }

    tonmira::testing::ManualTickClock clock{10000};
    RecordingEditor editor;
    std::unique_ptr<TestPlugIn> plugIn;
};

TEST_F(PresetModifiedRule, CountsOnlyEditsFrom501MillisecondsAfterAProgramChange)
{
    plugIn->SetPlugInProgram(1);
    // A program change sends exactly one state tree to the editor.
    ASSERT_EQ(editor.trees.size(), 1u);
    EXPECT_EQ(plugIn->currentPresetName, "Factory B");

    // An edit exactly 500 ms after the program change does not count as a modification and sends
    // nothing.
    clock.advanceMilliseconds(500);
    plugIn->SetPlugInParameter(2, 0.3f);
    EXPECT_FALSE(plugIn->presetModified);
    EXPECT_EQ(editor.trees.size(), 1u);

    // One millisecond later the edit counts. The editor receives a "GUIWantsUpdate" tree with
    // PresetModified set and its flag false.
    clock.advanceMilliseconds(1);
    plugIn->SetPlugInParameter(2, 0.4f);
    EXPECT_TRUE(plugIn->presetModified);
    ASSERT_EQ(editor.trees.size(), 2u);
    EXPECT_EQ(editor.actions().back(), "GUIWantsUpdate");
    EXPECT_EQ(editor.trees.back().get<bool>("PluginState.PluginInfo.PresetModified"), true);
    EXPECT_EQ(editor.flags.back(), false);

    // Once the preset is marked modified, further edits send no more trees.
    clock.advanceMilliseconds(1000);
    plugIn->SetPlugInParameter(3, 0.5f);
    EXPECT_EQ(editor.trees.size(), 2u);

    // The next program change starts over.
    plugIn->SetPlugInProgram(0);
    EXPECT_FALSE(plugIn->presetModified);
    EXPECT_EQ(editor.trees.size(), 3u);
    clock.advanceMilliseconds(501);
    plugIn->SetPlugInParameter(1, 0.5f);
    EXPECT_EQ(editor.trees.size(), 4u);
}

TEST_F(PresetModifiedRule, NeedsAnEditorAndALoadedProgram)
{
    clock.advanceMilliseconds(5000);
    plugIn->SetPlugInParameter(1, 0.5f); // no program loaded yet
    EXPECT_FALSE(plugIn->presetModified);

    // With no editor attached, edits are still applied but never mark the preset modified.
    plugIn->SetPlugEditorMessageInterface(nullptr);
    plugIn->SetPlugInProgram(0);
    clock.advanceMilliseconds(5000);
    plugIn->SetPlugInParameter(1, 0.7f);
    EXPECT_FALSE(plugIn->presetModified);
    EXPECT_TRUE(editor.trees.empty());
    EXPECT_FLOAT_EQ(plugIn->GetPlugInParameter(1), 0.7f);
}

TEST(PlugInParameters, SetAndGetInBothScales)
{
    auto plugIn = MakeSinglePlugIn();
    // SetVSTParameter resets count to 0. The array is pre-filled with 9s so that any writes would
    // be visible.
    long changed[4] = {9, 9, 9, 9};
    long count = 3;
    plugIn->paramSetFlag = 0;
    EXPECT_TRUE(plugIn->SetVSTParameter(2, 0.25f, changed, count));
    EXPECT_EQ(count, 0);
    // VST and RTAS both read the 0..1 control value.
    EXPECT_FLOAT_EQ(plugIn->GetVSTParameter(2), 0.25f);
    EXPECT_FLOAT_EQ(plugIn->GetRTASParameter(2), 0.25f);

    // The AU calls use the physical scale: 7.5 here reads back as 0.75 through GetPlugInParameter.
    plugIn->SetAUParameter(3, 7.5f, changed, count);
    EXPECT_NEAR(plugIn->GetAUParameter(3), 7.5f, 1e-5);
    EXPECT_NEAR(plugIn->GetPlugInParameter(3), 0.75f, 1e-6);

    // Indices without a parameter are ignored and read 0.
    plugIn->SetPlugInParameter(42, 0.5f);
    EXPECT_EQ(plugIn->GetPlugInParameter(42), 0.0f);
    EXPECT_EQ(plugIn->GetParameterString(42, true, true), "");
    // The text is the name, a colon, the number with one decimal and the unit.
    EXPECT_EQ(plugIn->GetParameterString(3, true, true), "Param 3: 7.5 dB");
}

TEST(PlugInIdentity, FrameworkNamesAndID)
{
    auto plugIn = MakeSinglePlugIn();
    EXPECT_EQ(plugIn->GetEffectName(true), "effect");
    EXPECT_EQ(plugIn->GetEffectName(false), "Qelvaro Effect");
    // The four ID characters are packed with the first one in the highest byte.
    EXPECT_EQ(plugIn->GetID(), ('e' << 24) | ('e' << 16) | ('e' << 8) | '0');
    EXPECT_EQ(plugIn->getNumInputs(), 2);
    EXPECT_EQ(plugIn->getNumOutputs(), 2);
}

TEST(PlugInPrograms, SetProgramNeedsOneValuePerParameter)
{
    auto plugIn = MakeSinglePlugIn();
    const float before = plugIn->GetPlugInParameter(1);
    std::map<long, float> tooFew = {{1, 0.9f}, {2, 0.9f}};
    // A map with fewer entries than there are parameters (three here) is ignored as a whole.
    plugIn->SetProgram(tooFew);
    EXPECT_EQ(plugIn->GetPlugInParameter(1), before);

    std::map<long, float> full = {{1, 0.9f}, {2, 0.8f}, {3, 0.7f}};
    plugIn->SetProgram(full);
    EXPECT_FLOAT_EQ(plugIn->GetPlugInParameter(1), 0.9f);
    EXPECT_FLOAT_EQ(plugIn->GetPlugInParameter(3), 0.7f);
}

TEST(PlugInPrograms, ProgramNumberFollowsTheCurrentPreset)
{
    auto plugIn = MakeSinglePlugIn();
    EXPECT_EQ(plugIn->GetPlugInProgram(), 0); // preset 0 loaded at initialisation
    plugIn->SetPlugInProgram(2);
    EXPECT_EQ(plugIn->GetPlugInProgram(), 2);
    EXPECT_EQ(plugIn->currentPresetName, "User C");
    EXPECT_FLOAT_EQ(plugIn->GetPlugInParameter(3), 0.9f);

    // A program beyond all presets loads nothing and keeps the name.
    plugIn->SetPlugInProgram(7);
    EXPECT_EQ(plugIn->currentPresetName, "User C");
    // programLoaded stays set after the out-of-range request.
    EXPECT_TRUE(plugIn->programLoaded);
}

class TwoAlgorithms : public testing::Test
{
protected:
    TwoAlgorithms()
    {
        std::vector<std::unique_ptr<FakeAlgorithm>> fakes;
        // Each preset definition carries a name, values and a flag. Entries with the flag set are
        // listed as factory presets, the others as user presets.
        fakes.push_back(std::make_unique<FakeAlgorithm>(
            "One", 1, 3,
            std::vector<PresetDefinition>{
                {"A1", {1, 1, 1}, true}, {"A2", {2, 2, 2}, true}, {"A3", {3, 3, 3}, false}}));
        fakes.push_back(std::make_unique<FakeAlgorithm>(
            "Two", 1, 3, std::vector<PresetDefinition>{{"B1", {4, 4, 4}, true}, {"B2", {5, 5, 5}, false}}));
        plugIn = std::make_unique<TestPlugIn>(std::move(fakes), 1, 6);
    }

    std::unique_ptr<TestPlugIn> plugIn;
};

TEST_F(TwoAlgorithms, OffsetsAndPresetLists)
{
    // Global parameter indices start at 1 and each algorithm owns three of them. Preset offsets
    // count all presets of the earlier algorithms, three for the first one. Factory full names
    // join the algorithm name and the preset name with " : ".
    EXPECT_EQ(plugIn->algParameterOffsets, (std::vector<std::int64_t>{1, 4}));
    EXPECT_EQ(plugIn->algPresetOffsets, (std::vector<std::int64_t>{0, 3}));
    EXPECT_EQ(plugIn->algorithmNames, (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(plugIn->factoryPresetNames, (std::vector<std::string>{"A1", "A2", "B1"}));
    EXPECT_EQ(plugIn->factoryPresetAlgNames, (std::vector<std::string>{"One", "One", "Two"}));
    EXPECT_EQ(plugIn->factoryPresetFullNames, (std::vector<std::string>{"One : A1", "One : A2", "Two : B1"}));
    EXPECT_EQ(plugIn->userPresetNames, (std::vector<std::string>{"A3", "B2"}));
    EXPECT_EQ(plugIn->userPresetAlgNames, (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(plugIn->currentAlgorithm, &plugIn->fake(0));

    // Rebuilding gives the same lists, not longer ones.
    plugIn->UpdatePresets();
    EXPECT_EQ(plugIn->userPresetNames, (std::vector<std::string>{"A3", "B2"}));
    EXPECT_EQ(plugIn->algPresetOffsets, (std::vector<std::int64_t>{0, 3}));
}

TEST_F(TwoAlgorithms, IndexResolution)
{
    struct Case
    {
        long index;
        std::int64_t algorithm;
        long local;
    };
    // Parameters 1..3 belong to the first algorithm and 4..6 to the second, which sees index minus
    // 3. Indices outside 1..6, such as 0 and 7, fall back to the first algorithm unchanged.
    for (const Case& c :
         {Case{1, 0, 1}, Case{3, 0, 3}, Case{4, 1, 1}, Case{6, 1, 3}, Case{7, 0, 7}, Case{0, 0, 0}})
    {
        long local = -1;
        EXPECT_EQ(plugIn->ResolveParamterIndex(c.index, local), &plugIn->fake(c.algorithm)) << c.index;
        EXPECT_EQ(local, c.local) << c.index;
    }
    // Preset indices from 3 upward go to the second algorithm as index minus 3, even past its two
    // presets (9 gives 6).
    for (const Case& c : {Case{0, 0, 0}, Case{2, 0, 2}, Case{3, 1, 0}, Case{4, 1, 1}, Case{9, 1, 6}})
    {
        long local = -1;
        EXPECT_EQ(plugIn->ResolvePresetIndex(c.index, local), &plugIn->fake(c.algorithm)) << c.index;
        EXPECT_EQ(local, c.local) << c.index;
    }
    // Factory preset 2 is "B1", preset 0 of the second algorithm. An index past the factory list
    // falls back to the first algorithm's preset 0.
    for (const Case& c : {Case{1, 0, 1}, Case{2, 1, 0}, Case{3, 0, 0}})
    {
        long local = -1;
        EXPECT_EQ(plugIn->ResolveFactoryPresetIndex(c.index, local), &plugIn->fake(c.algorithm)) << c.index;
        EXPECT_EQ(local, c.local) << c.index;
    }
    // These offsets are zero-based, unlike the global parameter indices. A null algorithm gives 0.
    EXPECT_EQ(plugIn->ResolveDSPParametersOffset(&plugIn->fake(0)), 0);
    EXPECT_EQ(plugIn->ResolveDSPParametersOffset(&plugIn->fake(1)), 3);
    EXPECT_EQ(plugIn->ResolveDSPParametersOffset(nullptr), 0);
}

TEST_F(TwoAlgorithms, HostPresetValuesTakeTheFactoryPresetOfTheirAlgorithm)
{
    // Factory preset 2 is "B1" of the second algorithm: its values land on the
    // global indices 4..6 of that algorithm, read from the first algorithm's
    // defaults elsewhere.
    const std::map<long, float> values = plugIn->getValuesForHostPreset(2);
    // Values come back for all six global parameters.
    ASSERT_EQ(values.size(), 6u);
    EXPECT_FLOAT_EQ(values.at(1), 0.1f);
    EXPECT_FLOAT_EQ(values.at(4), 0.4f);
    EXPECT_FLOAT_EQ(values.at(6), 0.4f);
}

TEST_F(TwoAlgorithms, RateBlockSizeTempoAndSuspendReachEveryAlgorithm)
{
    plugIn->SetSampleRate(44100.0);
    plugIn->SetBlockSize(512);
    plugIn->Suspend();
    for (std::int64_t key : {0, 1})
    {
        EXPECT_EQ(plugIn->fake(key).sampleRate, 44100.0);
        EXPECT_EQ(plugIn->fake(key).blockSize, 512u);
        EXPECT_EQ(plugIn->fake(key).suspendCalls, 1);
    }
    // Rates and sizes no algorithm can use are refused.
    for (double rate : {0.0, -48000.0, std::nan("")})
    {
        plugIn->SetSampleRate(rate);
    }
    plugIn->SetBlockSize(0);
    plugIn->SetBlockSize(-256);
    // The refused values leave the last accepted rate and size in place.
    EXPECT_EQ(plugIn->fake(1).sampleRate, 44100.0);
    EXPECT_EQ(plugIn->fake(1).blockSize, 512u);

    plugIn->fake(1).paramsChanged = false;
    plugIn->CheckTempo(120.0); // unchanged
    EXPECT_FALSE(plugIn->fake(1).paramsChanged);
    plugIn->CheckTempo(98.5);
    // A new tempo reaches the algorithm and marks its parameters changed.
    EXPECT_TRUE(plugIn->fake(1).paramsChanged);
    EXPECT_EQ(plugIn->fake(1).hostTempo, 98.5);
}

class Processing : public testing::Test
{
protected:
    // Fills each channel with the ramp 0.001 * frame and processes in place. ProcessReplacing
    // resets count from 5 to 0.
    void Run(long frames)
    {
        for (auto& channel : buffers)
        {
            channel.assign(static_cast<std::size_t>(frames), 0.0f);
            for (long i = 0; i < frames; ++i)
            {
                channel[static_cast<std::size_t>(i)] = 0.001f * static_cast<float>(i);
            }
        }
        std::vector<float*> pointers;
        for (auto& channel : buffers)
        {
            pointers.push_back(channel.data());
        }
        long count = 5;
        // In place, as hosts often do: the same buffers for input and output.
        plugIn->ProcessReplacing(pointers.data(), pointers.data(), frames, nullptr, count);
        EXPECT_EQ(count, 0);
    }

    std::unique_ptr<TestPlugIn> plugIn = MakeSinglePlugIn();
    std::vector<std::vector<float>> buffers = std::vector<std::vector<float>>(2);
};

TEST_F(Processing, AlgorithmReadsCopiesSoItMayWriteOverTheHostInputs)
{
    Run(300);
    EXPECT_EQ(plugIn->fake(0).blocks, 1);
    EXPECT_NE(plugIn->fake(0).seenInputs[0], buffers[0].data());
    // The outputs are twice the ramp: 0.1 at frame 100 becomes 0.2. The result lands in the host
    // buffers even though the algorithm read from a copy.
    EXPECT_FLOAT_EQ(buffers[0][100], 0.2f);
    EXPECT_FLOAT_EQ(buffers[1][299], 0.598f);
    // The algorithm's block size follows the length of the block just processed.
    EXPECT_EQ(plugIn->fake(0).blockSize, 300u);
}

TEST_F(Processing, ReallocatesOnlyWhenTheBlockGrowsOrTheChannelsChange)
{
    Run(256);
    const std::vector<float*> first = plugIn->safeInputPointers;
    // Two channels still get eight input-copy pointers.
    EXPECT_EQ(first.size(), 8u);
    // A shorter block reuses the 256-frame copies. Only a longer block reallocates.
    Run(128);
    EXPECT_EQ(plugIn->safeInputPointers, first);
    EXPECT_EQ(plugIn->safeInputsLength, 256);
    Run(4096);
    EXPECT_EQ(plugIn->safeInputsLength, 4096);
    const std::vector<float*> grown = plugIn->safeInputPointers;
    Run(4096);
    EXPECT_EQ(plugIn->safeInputPointers, grown);

    // Same counts: nothing happens; new counts: reallocated for the next block.
    plugIn->setInOutsNumber(2, 2);
    EXPECT_EQ(plugIn->safeInputsLength, 4096);
    plugIn->setInOutsNumber(1, 1);
    // The value -1 marks the copies for reallocation on the next block. The aux inputs follow the
    // new input count, and the algorithm receives the new setup.
    EXPECT_EQ(plugIn->safeInputsLength, -1);
    EXPECT_EQ(plugIn->auxInputs.size(), 1u);
    EXPECT_EQ(plugIn->fake(0).ioSetups.back(), std::make_pair(1L, 1L));
}

TEST_F(Processing, MoreThanEightInputsAndOddBlocks)
{
    plugIn->setInOutsNumber(10, 10);
    buffers.resize(10);
    Run(64);
    ASSERT_EQ(plugIn->fake(0).seenInputs.size(), 10u);
    // With ten channels, the tenth one is also processed: 2 * 0.001 * 10 = 0.02.
    EXPECT_FLOAT_EQ(buffers[9][10], 0.02f);

    // Negative channel counts are refused; empty and negative blocks do nothing.
    EXPECT_EQ(plugIn->setInOutsNumber(-1, 2), 0);
    EXPECT_EQ(plugIn->getNumInputs(), 10);
    const int blocks = plugIn->fake(0).blocks;
    Run(0);
    long count = 0;
    // A negative frame count with null buffers never reaches the algorithm.
    plugIn->ProcessReplacing(nullptr, nullptr, -5, nullptr, count);
    EXPECT_EQ(plugIn->fake(0).blocks, blocks);
}

// Records every call from the plug-in so the test can check what was saved, overwritten or
// deleted.
class PresetFileHandler : public IQELPresetFileHandler
{
public:
    void AlgorithmInitialized(CQELDSPAlgInterface*) override { ++notices; }
    void DeletePreset(const std::string& name, CQELDSPAlgInterface*) override { deleted.push_back(name); }
    void SavePreset(CQELAudioPreset* preset, CQELDSPAlgInterface*, bool overwrite) override
    {
        saved.emplace_back(preset->name, preset->values);
        overwrites.push_back(overwrite);
    }

    int notices = 0;
    std::vector<std::pair<std::string, std::vector<float>>> saved;
    std::vector<bool> overwrites;
    std::vector<std::string> deleted;
};

TEST(PresetSaveAndDelete, ActOnlyWithPresetFilesAndAHandler)
{
    auto plugIn = MakeSinglePlugIn();
    PresetFileHandler handler;
    plugIn->presetFileHandler = &handler;
    plugIn->SavePresetToXML("Mine", false); // preset files disabled
    EXPECT_TRUE(handler.saved.empty());
    EXPECT_EQ(plugIn->fake(0).presets.size(), 3u);

    plugIn->presetFilesEnabled = true;
    plugIn->SetPlugInParameter(1, 0.5f);
    plugIn->SavePresetToXML("Mine", false);
    ASSERT_EQ(plugIn->fake(0).presets.size(), 4u);
    EXPECT_EQ(plugIn->fake(0).presets.at(3)->name, "Mine");
    // The preset stores physical values: control 0.5 of parameter 1 is 5.0.
    EXPECT_FLOAT_EQ(plugIn->fake(0).presets.at(3)->values[0], 5.0f);

    // Overwrite replaces the values of the current preset ("Factory A").
    plugIn->SetPlugInParameter(2, 1.0f);
    plugIn->SavePresetToXML("ignored", true);
    EXPECT_FLOAT_EQ(plugIn->fake(0).presets.at(0)->values[1], 10.0f);
    EXPECT_EQ(handler.overwrites, (std::vector<bool>{false, true}));
    EXPECT_EQ(handler.saved.back().first, "Factory A");

    // Deleting removes the preset from the algorithm and reports its name to the handler.
    plugIn->DeletePresetFromXML("Mine");
    EXPECT_EQ(handler.deleted, std::vector<std::string>{"Mine"});
    EXPECT_EQ(plugIn->fake(0).presets.size(), 3u);
}

TEST(PlugInFlags, PlayingTrackInfoAndHostHooks)
{
    auto plugIn = MakeSinglePlugIn();
    // setIsPlaying returns true only when the playing state actually changes.
    EXPECT_TRUE(plugIn->setIsPlaying(true));
    EXPECT_FALSE(plugIn->setIsPlaying(true));
    EXPECT_TRUE(plugIn->getIsPlaying());

    QELTrackInfo info{};
    std::snprintf(info.trackName, sizeof info.trackName, "%s", "Guitar DI");
    info.flags = QELTrackInfo::kNameValid;
    plugIn->setTrackInfo(info);
    EXPECT_STREQ(plugIn->trackInfo.trackName, "Guitar DI");
    // setTrackInfo keeps both the name and the flags.
    EXPECT_EQ(plugIn->trackInfo.flags, 1u);

    EXPECT_EQ(plugIn->getHostAppTypeID(), QELGetHostType::GetHostType());
    EXPECT_EQ(plugIn->getHostAppName(), QELGetHostType::GetHostName(QELGetHostType::GetHostType()));

    long count = 7;
    // Without custom data the call returns null and sets the count to 0.
    EXPECT_EQ(plugIn->GetCustomFloatDataFromDSP(0, count), nullptr);
    EXPECT_EQ(count, 0);
}

} // namespace
