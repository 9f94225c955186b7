// The loaded module's own editor as the host opens it over an instance: in
// an NSView without a window, on Core Foundation's virtual clock, its
// pictures taken from the frame the module opened there. The editor reads
// its records through its own controller and the host's readout keeps every
// record; a second instance's editor says that only one instance runs.
#include "ModuleEditorSession.h"
#include "ModuleTunerEffect.h"
#include "ParentViews.h"
#include "PluckedString.h"
#include "TempConfigFolder.h"

#include "vstgui-standin/framepicture.h"

#include <CoreFoundation/CFRunLoopSources.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace tonmira::host;

constexpr int kRate = 48000;
constexpr long kBlock = 240; // 5 ms

// The clock of the editor's timer follows the audio.
struct VirtualClock
{
    VirtualClock() { tonmira::cf::setVirtualTime(true, 1.0); }
    ~VirtualClock() { tonmira::cf::setVirtualTime(false); }
};

// An instance of the module with its editor open in a parent view.
struct ShownEffect
{
    explicit ShownEffect(std::shared_ptr<TonmiraModule> module)
        : effect(std::move(module)), session((prepare(effect), effect.instance())),
          parent(session.size().width, session.size().height)
    {
        session.open(parent.view());
    }
    ~ShownEffect() { session.close(); }

    static ModuleTunerEffect& prepare(ModuleTunerEffect& effect)
    {
        effect.setSampleRate(kRate);
        effect.setChannels(1, 1);
        return effect;
    }

    // Plays the audio, moving the clock with it; the records the readout took.
    int play(const std::vector<float>& audio)
    {
        int records = 0;
        std::vector<float> out(kBlock);
        SaltrunLib::tResults record;
        for (std::size_t start = 0; start + kBlock <= audio.size(); start += kBlock)
        {
            float* in[] = {const_cast<float*>(audio.data() + start)};
            float* outs[] = {out.data()};
            effect.process(in, outs, kBlock);
            records += effect.readNewResult(record) ? 1 : 0;
            tonmira::cf::advanceVirtualTime(static_cast<double>(kBlock) / kRate);
        }
        return records;
    }

    // The colour at (x, y) of the editor's picture, as 0xRRGGBB.
    uint32_t pixel(int x, int y)
    {
        const auto picture = VSTGUI::framePictureFromParentView(parent.view());
        EXPECT_TRUE(picture);
        return picture ? picture->pixel(x, y) & 0xffffff : 0;
    }

    ModuleTunerEffect effect;
    ModuleEditorSession session;
    DetachedParentView parent;
};

int brightest(uint32_t rgb)
{
    return std::max({(rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff});
}

struct ModuleEditor : ::testing::Test
{
    void SetUp() override { module = TonmiraModule::open(TONMIRA_AAX_BUNDLE_DIR); }

    preset_test::TempConfigFolder config;
    VirtualClock clock;
    std::shared_ptr<TonmiraModule> module;
};

TEST_F(ModuleEditor, ShowsThePlayedNoteWhileTheReadoutKeepsEveryRecord)
{
    ShownEffect shown(module);
    EXPECT_EQ(shown.session.size().width, 470);
    tonmira::synth::PluckedString a;
    a.frequency = 110.0 * std::pow(2.0, 10.0 / 1200.0); // A2, 10 cents sharp
    a.amplitude = 0.4;
    const double seconds = 1.5;
    const int records = shown.play(tonmira::synth::render({a}, kRate, seconds));
    // One record per 1024 samples at 24 kHz: the editor's reads took none.
    EXPECT_EQ(records, static_cast<int>(seconds * 24000 / 1024));

    // The letter A's top row lit, its corner dark.
    const auto dot = [&](int column, int row)
    { return brightest(shown.pixel(2 + 13 + 105 + 13 * column + 10, 16 + 6 + 90 + 13 * row + 7)) >= 80; };
    EXPECT_TRUE(dot(1, 0) && dot(2, 0));
    EXPECT_FALSE(dot(0, 0) || dot(3, 0));
}

TEST_F(ModuleEditor, EachInstanceHasItsEditorAndTheSecondSaysOnlyOneRuns)
{
    ShownEffect first(module);
    ShownEffect second(module);
    tonmira::cf::advanceVirtualTime(0.1);
    const uint32_t firstMiddle = first.pixel(235, 100);
    const uint32_t secondMiddle = second.pixel(235, 100);
    EXPECT_LT(brightest(firstMiddle), 80) << "the first editor's dark display";
    EXPECT_GT(((secondMiddle >> 16) & 0xff), 100) << "the grey overlay covers the second editor";
}

} // namespace
