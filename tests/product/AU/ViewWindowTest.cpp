// Runs under a virtual X server (scripts/with-xvfb): the view bundle's view
// over the host's Audio Unit effect in a GNUstep window, clicked with Cocoa
// events as the window gets them. A change reaches the effect through
// AUParameterSet or the editor-index property, and the editor shows it once
// it comes back through the listeners, on the Core Foundation run loop the
// window is served with.
#include "AudioUnitTunerEffect.h"
#include "CocoaClick.h"
#include "QELAUCustomProperties.h"
#include "TempConfigFolder.h"
#include "ViewBundleHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace view_test;

namespace
{

// A bitmap of the view bundle with its states one above the other, and where
// the editor shows it.
struct Shown
{
    Shown(int number, int left, int top, int states = 2)
        : picture(ViewBundle::resource("bmp00" + std::to_string(number) + ".png")), left(left), top(top),
          rows(picture.height() / states)
    {
    }
    bool showsState(void* view, int state) const
    {
        const Picture shown(view);
        return shown.ok() && shown.shows(picture, left, top, state * rows, rows);
    }
    int centreX() const { return left + picture.width() / 2; }
    int centreY() const { return top + rows / 2; }

    Picture picture;
    int left;
    int top;
    int rows;
};

class ViewInWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bundle.loaded());
        view = bundle.makeView(effect.unit()).view;
        ASSERT_NE(view, nullptr);
        window.show(view);
    }
    void TearDown() override { release(view); }

    bool serveUntilShown(const Shown& bitmap, int state)
    {
        return window.serveUntil([&] { return bitmap.showsState(view, state); });
    }
    void click(const Shown& bitmap) { cocoa_test::click(view, bitmap.centreX(), bitmap.centreY()); }

    AudioUnitParameterValue instrument(AudioUnit unit) const
    {
        AudioUnitParameterValue value = -1;
        AudioUnitGetParameter(unit, 0, kAudioUnitScope_Global, 0, &value);
        return value;
    }

    AutoreleasePool pool;
    preset_test::TempConfigFolder config;
    ViewBundle bundle;
    tonmira::host::AudioUnitTunerEffectInstance effect;
    TestWindow window{470, 260};
    void* view = nullptr;
};

} // namespace

TEST_F(ViewInWindow, ASettingsClickReachesTheEffectAndComesBackThroughTheListeners)
{
    const Shown settings(101, 307, 32);
    const Shown guitar(110, 153, 76);
    const Shown bass(111, 153 + 64 + 8, 76);
    const Shown ok(102, 420, 237);
    const Shown instrumentIndicator(150, 27, 161);

    ASSERT_TRUE(serveUntilShown(instrumentIndicator, 0)) << "GUITAR";
    click(settings);
    ASSERT_TRUE(serveUntilShown(guitar, 1)) << "the settings page, guitar chosen";
    EXPECT_TRUE(bass.showsState(view, 0));

    click(bass);
    EXPECT_EQ(instrument(effect.unit()), 1.0f) << "set on the effect at once";
    EXPECT_TRUE(serveUntilShown(guitar, 0)) << "the editor follows the effect's notice";
    EXPECT_TRUE(bass.showsState(view, 1));

    // OK stores the settings as the effect's default, through the message
    // property, and closes the page.
    click(ok);
    EXPECT_TRUE(serveUntilShown(instrumentIndicator, 1)) << "BASS";
    const tonmira::host::AudioUnitTunerEffectInstance next;
    EXPECT_EQ(instrument(next.unit()), 1.0f) << "a new instance starts from the stored default";
}

TEST_F(ViewInWindow, TheMuteTravelsThroughTheEditorIndexProperties)
{
    const Shown mute(100, 344, 95);
    ASSERT_TRUE(serveUntilShown(mute, 0));

    cocoa_test::click(view, mute.centreX(), mute.centreY());
    EXPECT_EQ(effect.effect().plugInObject().GetPlugInParameter(7), 1.0f) << "through 71006 at once";
    EXPECT_TRUE(serveUntilShown(mute, 1));

    // The host unmutes: the change reaches the view as an editor index.
    const Qelvaro::QELAUIndexValue off{6, 0, 0.0};
    ASSERT_EQ(AudioUnitSetProperty(effect.unit(), Qelvaro::kQELAUProperty_SetIndexValue,
                                   kAudioUnitScope_Global, 0, &off, sizeof off),
              noErr);
    EXPECT_TRUE(serveUntilShown(mute, 0));
}
