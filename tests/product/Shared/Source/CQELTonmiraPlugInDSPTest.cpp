/*
 * Tests CQELTonmiraPlugInDSP as a host would use it: it builds instances, drives audio through
 * ProcessReplacing and reads the state tree, parameters, messages and result records. HostAudio
 * supplies the planar buffers and a deterministic tone that keeps running from block to block.
 * Each test's fixture creates a TempConfigFolder before the plug-in is constructed, so any default
 * preset the plug-in reads or saves goes to that fresh folder. Parameters 7, 8 and 9 act as the
 * mute, the input count and the instance-active flag. The tests check that only one living
 * instance analyses audio and that each result record is handed out once.
 */
#include "CQELTonmiraPlugInDSP.h"
#include "AAXMCPresetsParser.h"
#include "TempConfigFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace
{

using boost::property_tree::ptree;

// Planar host buffers holding a 110 Hz tone, processed one block at a time.
class HostAudio
{
public:
    // The output starts filled with 7.0f, so a pass-through or silence check cannot succeed just
    // because the buffers were zeroed.
    HostAudio(int channels, long frames)
        : frames(frames), in(channels, std::vector<float>(static_cast<std::size_t>(frames))),
          out(channels, std::vector<float>(static_cast<std::size_t>(frames), 7.0f))
    {
        // The pointer tables are built once; they stay valid because the channel vectors are never
        // resized after construction.
        for (auto& channel : in)
        {
            inPointers.push_back(channel.data());
        }
        for (auto& channel : out)
        {
            outPointers.push_back(channel.data());
        }
    }

    // position advances through every channel in turn. With 2 channels and 256 frames, the first
    // call fills channel 0 from positions 0–255 and channel 1 from 256–511, and the next call
    // starts at 512. Each block is therefore new audio rather than a repeat.
    void Process(CQELTonmiraPlugInDSP& plugIn)
    {
        for (std::size_t c = 0; c < in.size(); ++c)
        {
            for (long i = 0; i < frames; ++i, ++position)
            {
                // Channel 0 peaks at 0.5; every other channel is scaled by -0.5, so it peaks at
                // 0.25 with inverted sign. The phase assumes a 48000 Hz rate.
                in[c][static_cast<std::size_t>(i)] =
                    0.5f *
                    static_cast<float>(
                        std::sin(2.0 * M_PI * 110.0 * static_cast<double>(position) / 48000.0)) *
                    (c == 0 ? 1.0f : -0.5f);
            }
        }
        // A new local is passed on each call, so the value given to ProcessReplacing is always 3.
        long changed = 3;
        plugIn.ProcessReplacing(inPointers.data(), outPointers.data(), frames, nullptr, changed);
    }

    long frames;
    long position = 0;
    std::vector<std::vector<float>> in;
    std::vector<std::vector<float>> out;
    std::vector<float*> inPointers;
    std::vector<float*> outPointers;
};

class TunerPlugIn : public testing::Test
{
protected:
    preset_test::TempConfigFolder config;
};

// A plug-in built in an empty config folder reports the built-in defaults. Reference Frequency
// sits at control 0.5, which is choice 5 of 0–10, the "440" label.
TEST_F(TunerPlugIn, FreshStateTree)
{
    CQELTonmiraPlugInDSP plugIn;
    ptree tree;
    plugIn.getStateTree(tree);
    EXPECT_EQ(tree.get_optional<int>("PluginState.PluginInfo.Version"), 0);
    EXPECT_EQ(tree.get<std::string>("PluginState.PluginInfo.Name"), "Tonmira");
    EXPECT_EQ(tree.get<std::string>("PluginState.PluginInfo.Zoom"), "1");
    EXPECT_EQ(tree.get<std::string>("PluginState.PluginInfo.Action"), "PluginState");
    EXPECT_EQ(tree.get<std::string>("PluginState.PluginInfo.CurrentPreset"), "-");
    EXPECT_EQ(tree.get<std::string>("PluginState.PluginInfo.PresetModified"), "false");

    const std::vector<std::pair<std::string, float>> expected = {{"Select Instrument", 0.0f},
                                                                 {"Display Mode", 0.0f},
                                                                 {"Drop Tuning", 0.0f},
                                                                 {"Reference Frequency", 0.5f},
                                                                 {"Color Set", 0.0f}};
    // The entries must be named Par1 to Par5 in table order, and each entry's Index must match its
    // position.
    const ptree& parameters = tree.get_child("PluginState.Parameters");
    ASSERT_EQ(parameters.size(), expected.size());
    int index = 1;
    auto child = parameters.begin();
    for (const auto& [name, value] : expected)
    {
        EXPECT_EQ(child->first, "Par" + std::to_string(index));
        EXPECT_EQ(child->second.get<std::string>("Name"), name);
        EXPECT_EQ(child->second.get_optional<float>("Value"), value);
        EXPECT_EQ(child->second.get_optional<int>("Index"), index);
        ++child;
        ++index;
    }
    EXPECT_TRUE(tree.get_child("PluginState.DSPChunk").empty());
    EXPECT_EQ(plugIn.factoryPresetNames, std::vector<std::string>{"Default"});
    EXPECT_EQ(plugIn.factoryPresetAlgNames, std::vector<std::string>{"Tonmira"});
}

// GetPlugInParameter(9) is 1 only for the instance created while no other instance was alive.
// Destroying the active one does not promote a survivor or a newcomer. Only after the count drops
// to 0 does the next instance become active.
TEST_F(TunerPlugIn, OnlyTheFirstOfTheLivingInstancesAnalyses)
{
    auto first = std::make_unique<CQELTonmiraPlugInDSP>();
    auto second = std::make_unique<CQELTonmiraPlugInDSP>();
    EXPECT_EQ(first->GetPlugInParameter(9), 1.0f);
    EXPECT_EQ(second->GetPlugInParameter(9), 0.0f);
    EXPECT_EQ(CQELTonmiraPlugInDSP::GetInstanceCount(), 2);

    // The inactive one copies its input sample for sample and never feeds the
    // engine, muted or not.
    second->SetPlugInParameter(7, 1.0f);
    HostAudio audio(2, 256);
    for (int block = 0; block < 24; ++block)
    {
        audio.Process(*second);
        ASSERT_EQ(audio.out, audio.in) << block;
    }
    long count = 0;
    second->GetCustomFloatDataFromDSP(0, count);
    // An inactive instance reports a count of 1, not a full record of kResultWords.
    EXPECT_EQ(count, 1);

    first.reset();
    EXPECT_EQ(second->GetPlugInParameter(9), 0.0f);
    auto third = std::make_unique<CQELTonmiraPlugInDSP>();
    EXPECT_EQ(third->GetPlugInParameter(9), 0.0f);

    second.reset();
    third.reset();
    EXPECT_EQ(CQELTonmiraPlugInDSP::GetInstanceCount(), 0);
    CQELTonmiraPlugInDSP fresh;
    EXPECT_EQ(fresh.GetPlugInParameter(9), 1.0f);
}

// All eight instances are created at once on separate threads, and exactly one of them must report
// itself active.
TEST_F(TunerPlugIn, InstancesCreatedAtOnceOnSeveralThreadsYieldOneActive)
{
    AAXMCPresetsParser prepare; // the file exists before the race
    // Each thread writes only its own element through a captured reference; the vector is sized
    // before any thread starts and is not resized until all have joined.
    std::vector<std::unique_ptr<CQELTonmiraPlugInDSP>> plugIns(8);
    std::vector<std::thread> threads;
    for (auto& plugIn : plugIns)
    {
        threads.emplace_back([&plugIn] { plugIn = std::make_unique<CQELTonmiraPlugInDSP>(); });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    int active = 0;
    for (auto& plugIn : plugIns)
    {
        active += plugIn->GetPlugInParameter(9) == 1.0f ? 1 : 0;
    }
    EXPECT_EQ(active, 1);
    plugIns.clear();
    EXPECT_EQ(CQELTonmiraPlugInDSP::GetInstanceCount(), 0);
}

// Blocks are fed until a full record appears, at most 40 × 256 = 10240 frames. The same pointer
// then comes back with a count of 1, both for index 0 and index 1, so a record is reported in full
// only once.
TEST_F(TunerPlugIn, ActiveInstanceHandsOutEachResultRecordOnce)
{
    CQELTonmiraPlugInDSP plugIn;
    HostAudio audio(2, 256);
    long count = 0;
    float* record = nullptr;
    for (int block = 0; block < 40 && count != SaltrunLib::kResultWords; ++block)
    {
        audio.Process(plugIn);
        record = plugIn.GetCustomFloatDataFromDSP(0, count);
    }
    ASSERT_EQ(count, SaltrunLib::kResultWords);
    // The active instance also passes its input through unchanged.
    EXPECT_EQ(audio.out, audio.in);
    EXPECT_EQ(plugIn.GetCustomFloatDataFromDSP(0, count), record);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(plugIn.GetCustomFloatDataFromDSP(1, count), record);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(plugIn.GetCustomFloatDataSize(0), 19);
    EXPECT_EQ(plugIn.GetCustomFloatDataSize(1), 0);
}

// Any value of 0.5 or above, and NaN, sets the mute to 1; 0.49 clears it. While muted, every
// output sample is 0, overwriting the 7.0f fill.
TEST_F(TunerPlugIn, OutputMuteAtHalfAndAbove)
{
    CQELTonmiraPlugInDSP plugIn;
    plugIn.SetPlugInParameter(7, 0.5f);
    EXPECT_EQ(plugIn.GetPlugInParameter(7), 1.0f);
    HostAudio audio(2, 256);
    audio.Process(plugIn);
    EXPECT_EQ(audio.out, std::vector<std::vector<float>>(2, std::vector<float>(256, 0.0f)));

    plugIn.SetPlugInParameter(7, std::nanf(""));
    EXPECT_EQ(plugIn.GetPlugInParameter(7), 1.0f);
    plugIn.SetPlugInParameter(7, 0.49f);
    EXPECT_EQ(plugIn.GetPlugInParameter(7), 0.0f);
    EXPECT_EQ(plugIn.GetPlugInParameter(6), 0.0f);
}

// Parameter 8 follows the input count given to setInOutsNumber, and it is 2 before that is called.
TEST_F(TunerPlugIn, InputCountFollowsTheChannelSetup)
{
    CQELTonmiraPlugInDSP plugIn;
    EXPECT_EQ(plugIn.GetPlugInParameter(8), 2.0f);
    plugIn.setInOutsNumber(1, 1);
    EXPECT_EQ(plugIn.GetPlugInParameter(8), 1.0f);

    // An inactive mono-in, stereo-out instance silences the output it has no
    // input for.
    CQELTonmiraPlugInDSP second;
    // This instance is inactive because plugIn is still alive. With one input and two outputs,
    // channel 0 copies its input and channel 1 is zeroed, even though HostAudio fills both inputs.
    second.setInOutsNumber(1, 2);
    HostAudio audio(2, 64);
    audio.Process(second);
    EXPECT_EQ(audio.out[0], audio.in[0]);
    EXPECT_EQ(audio.out[1], std::vector<float>(64, 0.0f));
}

TEST_F(TunerPlugIn, FixedAnswersOfTheTuner)
{
    CQELTonmiraPlugInDSP plugIn;
    EXPECT_EQ(plugIn.GetMaxNumSetParameterChangedParams(), 10);
    EXPECT_EQ(plugIn.GetMaxNumProcessingChangedParams(), 10);
    EXPECT_EQ(plugIn.GetFirstPresetParameter(), 1);
    int kind = 5;
    EXPECT_TRUE(plugIn.getChanges(kind).empty());
    EXPECT_EQ(kind, 0);
    EXPECT_TRUE(plugIn.setIsPlaying(true));
    EXPECT_TRUE(plugIn.setIsPlaying(true));
    EXPECT_TRUE(plugIn.getIsPlaying());
    EXPECT_EQ(plugIn.GetNumParameters(), 5);
    EXPECT_EQ(plugIn.GetParameterString(4, false, false), "440");
    // Two back-to-back readings must fall in the same block of 1000 ticks.
    EXPECT_EQ(plugIn.VestrelQELGetTicks() / 1000u, plugIn.VestrelQELGetTicks() / 1000u);

    // Framework messages are not the tuner's business.
    EXPECT_EQ(plugIn.ProcessMessage("setZoomFactrMSg2"), "");
    EXPECT_EQ(plugIn.ProcessMessage("CQELSetSelectedPresetNumber0"), "");
    // The framework messages above must leave the zoom factor and the preset name untouched.
    EXPECT_EQ(plugIn.zoomFactor, 1.0f);
    EXPECT_EQ(plugIn.currentPresetName, "-");
}

TEST_F(TunerPlugIn, SaveDefaultPresetStoresTheCurrentChoices)
{
    CQELTonmiraPlugInDSP plugIn;
    // Worked values: Select Instrument 0.5 gives choice 1, Drop Tuning 0.5 gives choice 3 (0.5 × 6
    // = 3), and Color Set 0.49 gives choice 0. Display Mode stays at 0 and Reference Frequency
    // stays at choice 5, which produces the file text "1","0","3","5","0".
    plugIn.SetPlugInParameter(1, 0.5f);
    plugIn.SetPlugInParameter(3, 0.5f);
    plugIn.SetPlugInParameter(5, 0.49f);
    const std::string before = config.Read();

    // Only the exact message text saves; a trailing space or a leading character leaves the file
    // byte-for-byte unchanged.
    EXPECT_EQ(plugIn.ProcessMessage("SaveTMDefPreset "), "");
    EXPECT_EQ(plugIn.ProcessMessage("xSaveTMDefPreset"), "");
    EXPECT_EQ(config.Read(), before);

    EXPECT_EQ(plugIn.ProcessMessage("SaveTMDefPreset"), "");
    EXPECT_EQ(config.Read(), preset_test::DefaultFileText("1", "0", "3", "5", "0"));
    // The running object keeps its own values and presets.
    EXPECT_EQ(plugIn.GetPlugInParameter(3), 0.5f);
    // Saving does not rewrite the in-memory built-in preset; it keeps the table's {0, 0, 0, 5, 0}.
    EXPECT_EQ(plugIn.currentAlgorithm->GetAudioPreset(0L)->values, (std::vector<float>{0, 0, 0, 5, 0}));
}

TEST_F(TunerPlugIn, StoredDefaultBecomesTheStartingPointAndTheHostDefaults)
{
    // The stored choices become control values: Drop Tuning 3 of 0–5 gives 0.6, and Reference
    // Frequency 10 of 0–10 gives 1.0. The two-choice parameters map choice 1 to 1.0.
    config.Write(preset_test::DefaultFileText("1", "1", "3", "10", "1"));
    CQELTonmiraPlugInDSP plugIn;
    const std::vector<float> controls = {plugIn.GetPlugInParameter(1), plugIn.GetPlugInParameter(2),
                                         plugIn.GetPlugInParameter(3), plugIn.GetPlugInParameter(4),
                                         plugIn.GetPlugInParameter(5)};
    EXPECT_EQ(controls, (std::vector<float>{1.0f, 1.0f, 0.6f, 1.0f, 1.0f}));
    // The host-visible defaults must equal the loaded values, not the table's built-in defaults.
    for (long index = 1; index <= 5; ++index)
    {
        const CQELAudioParameter* parameter = plugIn.paramInfo->GetAudioParameter(index);
        EXPECT_FLOAT_EQ(static_cast<float>(parameter->defaultControlValue), controls[index - 1]) << index;
    }
    EXPECT_EQ(plugIn.GetPlugInProgram(), 0);

    // Saving the same settings reproduces the file.
    plugIn.ProcessMessage("SaveTMDefPreset");
    EXPECT_EQ(config.Read(), preset_test::DefaultFileText("1", "1", "3", "10", "1"));
}

// A tree whose Name is not "Tonmira" is ignored, so Par1 keeps 0. With the right name, values are
// clamped: 1.7 becomes 1 and -0.2 becomes 0. An entry's Index field, not its ParN position, picks
// the parameter it sets.
TEST_F(TunerPlugIn, StateFromAnotherEffectOrWithBadValuesIsHandledSafely)
{
    CQELTonmiraPlugInDSP plugIn;
    ptree tree;
    plugIn.getStateTree(tree);
    tree.put("PluginState.PluginInfo.Name", "Other");
    tree.put("PluginState.Parameters.Par1.Value", "1");
    plugIn.setStateTree(tree);
    EXPECT_EQ(plugIn.GetPlugInParameter(1), 0.0f);

    tree.put("PluginState.PluginInfo.Name", "Tonmira");
    tree.put("PluginState.Parameters.Par3.Value", "1.7");
    tree.put("PluginState.Parameters.Par4.Value", "-0.2");
    tree.put("PluginState.Parameters.Par5.Index", "7"); // the mute, through the tuner's own setter
    tree.put("PluginState.Parameters.Par5.Value", "1");
    plugIn.setStateTree(tree);
    EXPECT_EQ(plugIn.GetPlugInParameter(1), 1.0f);
    EXPECT_EQ(plugIn.GetPlugInParameter(3), 1.0f);
    EXPECT_EQ(plugIn.GetPlugInParameter(4), 0.0f);
    EXPECT_EQ(plugIn.GetPlugInParameter(7), 1.0f);
}

} // namespace
