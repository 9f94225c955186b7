// The tuner editor connected to the loaded module through the host's
// controller: settings reach the effect and come back to the controls, OK
// stores the default preset, the display shows a played note, and a second
// instance's editor shows the overlay.
#include "CQELTonmiraGUIEditor.h"
#include "ModuleTunerEffect.h"
#include "PluckedString.h"
#include "TempConfigFolder.h"

#include "vstgui/lib/platform/offscreenframe.h"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFBundleRegistry.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace VSTGUI;
using namespace tonmira::host;

namespace
{

class EditorOverEffect : public ::testing::Test
{
protected:
    // The bundle is registered and gBundleRef is set before the module opens; TearDown releases
    // that same reference.
    void SetUp() override
    {
        const char* bundle = TONMIRA_AAX_BUNDLE_DIR;
        tonmira::cf::registerBundle(bundle);
        CFURLRef url = CFURLCreateFromFileSystemRepresentation(
            nullptr, reinterpret_cast<const UInt8*>(bundle), static_cast<CFIndex>(std::strlen(bundle)), true);
        gBundleRef = CFBundleCreate(nullptr, url);
        CFRelease(url);
        module = TonmiraModule::open(bundle);
    }
    void TearDown() override
    {
        CFRelease(static_cast<CFBundleRef>(gBundleRef));
        gBundleRef = nullptr;
    }

    // A temporary config folder, which the first test reads to see what OK stored.
    preset_test::TempConfigFolder config;
    std::shared_ptr<TonmiraModule> module;
};

// The effect at 48 kHz with its editor open offscreen, driven as the host
// drives them: blocks of audio, a poll of the effect every 20 ms and the
// editor's timer in the same time.
struct Session
{
    // The controller is attached before the controls are built and the frame is opened, and one
    // tick runs at the end, so the controls already show the effect's settings when a test first
    // reads them.
    explicit Session(std::shared_ptr<TonmiraModule> module)
        : effect(std::make_unique<ModuleTunerEffect>(std::move(module))),
          editor(std::make_unique<CQELTonmiraGUIEditor>(nullptr))
    {
        effect->setSampleRate(kRate);
        effect->setBlockSize(kBlock);
        effect->setChannels(1, 1);
        editor->controller = effect->createEditorController(*editor);
        editor->InitControlSet(0);
        frame = new CFrame(CRect(0, 0, 470, 260), editor.get());
        // The frame takes its time from ticks, so each tick() call moves the editor's clock by
        // exactly 20 ms.
        frameConfig.tickSource = [this] { return ticks; };
        frame->open(nullptr, PlatformType::kDefaultNative, &frameConfig);
        editor->open(frame);
        tick();
    }
    ~Session() { editor->close(); }

    void tick()
    {
        ticks += 20;
        editor->idle();
    }

    // Plays audio through the effect, polling and ticking every 20 ms.
    void play(const std::vector<float>& audio)
    {
        std::vector<float> out(kBlock);
        SaltrunLib::tResults record;
        // Trailing samples that do not fill a whole block are never processed.
        for (std::size_t start = 0; start + kBlock <= audio.size(); start += kBlock)
        {
            float* in[] = {const_cast<float*>(audio.data() + start)};
            float* outs[] = {out.data()};
            effect->process(in, outs, kBlock);
            samples += kBlock;
            // kRate / 50 is 960 samples, or 20 ms, so with 240-sample blocks every fourth block
            // brings one poll and one tick.
            while (samples >= kRate / 50)
            {
                samples -= kRate / 50;
                effect->readNewResult(record);
                tick();
            }
        }
    }

    void click(long tag)
    {
        // The control's centre is converted to frame coordinates, and the press and release both
        // land on that point.
        CControl* control = editor->GetTunerCtrlSet()->GetControl(tag);
        CPoint where = control->getViewSize().getCenter();
        control->getParentView()->localToFrame(where);
        CPoint up(where);
        frame->platformOnMouseDown(where, CButtonState(kLButton));
        frame->platformOnMouseUp(up, CButtonState(kLButton));
    }

    CControl* control(long tag) const { return editor->GetTunerCtrlSet()->GetControl(tag); }

    OffscreenPlatformFrame& offscreen() const
    {
        return static_cast<OffscreenPlatformFrame&>(*frame->getPlatformFrame());
    }

    static constexpr int kRate = 48000;
    static constexpr long kBlock = 240;

    std::unique_ptr<TunerEffect> effect;
    std::unique_ptr<CQELTonmiraGUIEditor> editor;
    CFrame* frame;
    OffscreenFrameConfig frameConfig;
    // The clock starts at 1000 and only moves when tick() runs.
    uint32_t ticks = 1000;
    long samples = 0;
};

} // namespace

TEST_F(EditorOverEffect, SettingsReachTheEffectComeBackAndOkStoresTheDefault)
{
    Session s(module);
    EXPECT_EQ(s.control(15)->getValueNormalized(), 1.0f) << "guitar, from the effect";
    EXPECT_EQ(s.control(30)->getValueNormalized(), 1.0f) << "440 Hz, from the effect";

    s.click(13);
    s.click(16); // Bass
    s.click(21); // drop tuning D
    s.click(27); // 437 Hz
    EXPECT_FLOAT_EQ(s.effect->getParameter(1), 1.0f);
    EXPECT_FLOAT_EQ(s.effect->getParameter(3), 5.0f / 12.0f);
    EXPECT_FLOAT_EQ(s.effect->getParameter(4), 5.0f / 22.0f);
    // The controls only reflect the effect's new values after another tick.
    s.tick();
    EXPECT_EQ(s.control(16)->getValueNormalized(), 1.0f);
    EXPECT_EQ(s.control(15)->getValueNormalized(), 0.0f);
    EXPECT_EQ(s.control(38)->getValue(), 1.0f) << "the bass picture";
    EXPECT_EQ(s.control(39)->getValue(), 2.0f) << "drop D";
    EXPECT_EQ(s.control(40)->getValue(), 2.0f) << "437 Hz";

    // The stored file is read before and after OK (tag 14), so that a change proves something was
    // written.
    auto contents = [this] { return config.Read(); };
    const std::string before = contents();
    s.click(14);
    EXPECT_NE(contents(), before) << "OK stores the settings as the default";
    EXPECT_NE(contents(), "");
    EXPECT_FALSE(s.editor->GetTunerCtrlSet()->GetSettingsContainer()->isVisible());

    s.click(7);
    EXPECT_FLOAT_EQ(s.effect->getParameter(7), 1.0f) << "muted";
}

TEST_F(EditorOverEffect, DisplayShowsThePlayedNote)
{
    Session s(module);
    tonmira::synth::PluckedString a;
    // About 110.64 Hz. At 1.5 s the render gives 72000 samples, which is 300 blocks and 75 polls.
    a.frequency = 110.0 * std::pow(2.0, 10.0 / 1200.0); // A2, 10 cents sharp
    a.amplitude = 0.4;
    s.play(tonmira::synth::render({a}, Session::kRate, 1.5));
    s.offscreen().renderNow();

    // The letter A's top row lit, its corner dark.
    auto dot = [&](int column, int row)
    {
        // Samples the middle of one dot on a 13-pixel grid; a dot counts as lit when any colour
        // channel reaches 80.
        const CColor c = s.offscreen().getPixel(2 + 13 + 105 + 13 * column + 10, 16 + 6 + 90 + 13 * row + 7);
        return std::max({c.red, c.green, c.blue}) >= 80;
    };
    EXPECT_TRUE(dot(1, 0) && dot(2, 0));
    EXPECT_FALSE(dot(0, 0) || dot(3, 0));
}

TEST_F(EditorOverEffect, ASecondInstancesEditorSaysOnlyOneInstanceRuns)
{
    // Both sessions share one module; only the second editor gets the overlay.
    Session first(module);
    Session second(module);
    EXPECT_EQ(first.editor->GetTunerCtrlSet()->GetInstanceOverlay(), nullptr);
    ASSERT_NE(second.editor->GetTunerCtrlSet()->GetInstanceOverlay(), nullptr);
    second.offscreen().renderNow();
    // x = 235 is the horizontal middle of the 470-pixel frame.
    const CColor middle = second.offscreen().getPixel(235, 100);
    EXPECT_GT(middle.red, 100) << "the grey overlay covers the editor";
}
