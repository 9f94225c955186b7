// The host's loading of the Tonmira module: what it refuses and why, and the
// state, meters and readings of an instance as the host program uses them.
#include "ModuleTunerEffect.h"
#include "TempConfigFolder.h"
#include "TonmiraHostContract.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace tonmira::host;

// Runs step and returns the what() text of an EffectError it throws, or "no error" when step
// returns normally. Exceptions of any other type are not caught and fail the calling test.
template <typename F> std::string errorOf(F&& step)
{
    try
    {
        step();
    }
    catch (const EffectError& e)
    {
        return e.what();
    }
    return "no error";
}

TEST(TonmiraPlugin, RefusesWhatItCannotDriveAndSaysWhy)
{
    preset_test::TempConfigFolder config;
    // A bundle path that does not exist must be refused when the module is opened.
    EXPECT_NE(errorOf([] { TonmiraModule::open("/no/such/Tonmira.aaxplugin"); }).find("does not load"),
              std::string::npos);
    const std::shared_ptr<TonmiraModule> module = TonmiraModule::open(TONMIRA_AAX_BUNDLE_DIR);
    // A three-channel instance must be refused with its own message.
    EXPECT_NE(errorOf([&] { module->createInstance(3, 48000.0); }).find("has no multichannel component"),
              std::string::npos);
    // A module of another plug-in loads, but gives no readings.
    EXPECT_NE(
        errorOf([] { ModuleTunerEffect effect(TonmiraModule::open(TOY_BUNDLE)); }).find("exports no readout"),
        std::string::npos);
}

TEST(TonmiraPlugin, StateIsTheChunksTextAndARefusedOneChangesNothing)
{
    preset_test::TempConfigFolder config;
    // A one-channel instance at 44.1 kHz. par3 is set through automation before the state is
    // saved.
    const auto instance = TonmiraModule::open(TONMIRA_AAX_BUNDLE_DIR)->createInstance(1, 44100.0);
    instance->automate("par3", 0.4);
    const std::string saved = instance->saveState();
    // The saved text holds 0.4 as a float printed with nine significant digits, 0.400000006, next
    // to index 3.
    EXPECT_NE(saved.find("<Value>0.400000006</Value><Index>3</Index>"), std::string::npos) << saved;

    instance->automate("par3", 1.0);
    // The first half of the saved text must be refused. par3 must keep the 1.0 set just before, so
    // a refused load changes nothing.
    const std::string refusal = errorOf([&] { instance->loadState(saved.substr(0, saved.size() / 2)); });
    EXPECT_NE(refusal.find("AAX error -20026 (malformed chunk)"), std::string::npos) << refusal;
    EXPECT_DOUBLE_EQ(instance->value("par3"), 1.0);

    // Loading the full saved text must bring par3 back to 0.4, within float rounding.
    instance->loadState(saved);
    EXPECT_NEAR(instance->value("par3"), 0.4, 1e-7) << "the host's parameter follows the loaded state";
    // Any error passes here; only the wording for the unknown par7 is checked.
    EXPECT_NE(errorOf([&] { instance->automate("par3", 1.5); }), "no error");
    EXPECT_NE(errorOf([&] { instance->automate("par7", 1.0); }).find("unknown parameter"), std::string::npos)
        << "the mute is no host parameter";
}

TEST(TonmiraPlugin, ListsTheHostParametersTheContractNames)
{
    // The host finds a --set's parameter by the contract before the plug-in
    // is made.
    preset_test::TempConfigFolder config;
    const auto instance = TonmiraModule::open(TONMIRA_AAX_BUNDLE_DIR)->createInstance(1, 48000.0);
    std::vector<std::pair<std::string, std::string>> listed;
    // Both lists keep their order, so the instance must report the same ids and names as the
    // contract, in the same order.
    for (const HostParameter& parameter : instance->parameters())
        listed.emplace_back(parameter.id, parameter.name);
    std::vector<std::pair<std::string, std::string>> named;
    for (const tonmira::contract::HostParameterName& parameter : tonmira::contract::hostParameterNames())
        named.emplace_back(parameter.id, parameter.name);
    EXPECT_EQ(listed, named);
}

TEST(TonmiraPlugin, PeaksAreTakenPerChannelSinceTheLastReading)
{
    preset_test::TempConfigFolder config;
    const auto instance = TonmiraModule::open(TONMIRA_AAX_BUNDLE_DIR)->createInstance(2, 48000.0);
    std::vector<float> left(256, 0.0f), right(256, 0.0f), outLeft(256), outRight(256);
    left[10] = -0.75f;
    right[20] = 0.5f;
    const float* in[] = {left.data(), right.data()};
    float* out[] = {outLeft.data(), outRight.data()};
    // Muting before the render makes both output peaks 0. The input peaks are taken as absolute
    // values, so the -0.75 sample gives 0.75.
    instance->request("par7", 1.0); // muted
    ASSERT_EQ(instance->render(in, out, 256), 0);
    const std::vector<ChannelPeaks> peaks = instance->takePeaks();
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_EQ(peaks[0].input, 0.75f);
    EXPECT_EQ(peaks[1].input, 0.5f);
    EXPECT_EQ(peaks[0].output, 0.0f);
    EXPECT_EQ(peaks[1].output, 0.0f);
    // A second take, with no render in between, reports 0 because the first take reset the peaks.
    EXPECT_EQ(instance->takePeaks()[0].input, 0.0f) << "taken";
}

} // namespace
