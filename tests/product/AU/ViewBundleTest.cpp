// The built view bundle as an Audio Unit host uses it, without a window:
// loaded by class name through NSBundle, its factory making a new view of the
// editor's size for each request, the view's editor following a scripted
// effect through the Audio Unit calls, re-bound to another effect (scripted,
// or instances of the host's effect, of which only the first made is the
// active one), and gone with its controller when the view is released.
#include "AudioUnitTunerEffect.h"
#include "ScriptedEffect.h"
#include "TempConfigFolder.h"
#include "ViewBundleHost.h"

#include "vstgui-standin/nsviewframe.h"
#include "vstgui/lib/cframe.h"

#include <AudioToolbox/AudioUnitUtilities.h>
#include <CoreFoundation/CFRunLoopSources.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

using namespace view_test;
using au_test::ScriptedEffect;
using au_test::ScriptedUnit;

namespace
{

// An effect whose instance is the active one (editor index 8 at 1.0), so
// that the editor shows the tuner rather than the one-instance notice.
struct ActiveUnit : ScriptedUnit
{
    ActiveUnit() { effect->indexValues[8] = 1.0; }
};

template <typename T> std::set<T> asSet(const std::vector<T>& values)
{
    return std::set<T>(values.begin(), values.end());
}

bool asked(const std::vector<AudioUnitPropertyID>& gets, AudioUnitPropertyID property)
{
    return std::find(gets.begin(), gets.end(), property) != gets.end();
}

// Spots of the editor that show its background and nothing else.
const std::pair<int, int> kBackgroundSpots[] = {{460, 5}, {5, 250}, {300, 250}, {465, 200}};

// Whether the one-instance notice greys the editor: it covers all of the
// background spots or none of them.
bool showsInstanceNotice(void* view)
{
    const Picture shown(view);
    const Picture background(ViewBundle::resource("bmp00200.png"));
    EXPECT_TRUE(shown.ok() && background.ok());
    int greyed = 0;
    for (const auto& [x, y] : kBackgroundSpots)
        greyed += shown.pixel(x, y) != background.pixel(x, y) ? 1 : 0;
    EXPECT_TRUE(greyed == 0 || greyed == static_cast<int>(std::size(kBackgroundSpots))) << greyed;
    return greyed > 0;
}

bool showsMute(void* view, int state)
{
    const Picture shown(view);
    const Picture mute(ViewBundle::resource("bmp00100.png"));
    const int rows = mute.height() / 2;
    return shown.ok() && mute.ok() && shown.shows(mute, 344, 95, state * rows, rows);
}

class AudioUnitView : public ::testing::Test
{
protected:
    // The listeners' notices and the editor's timer run on virtual time,
    // advanced by the test.
    AudioUnitView() { tonmira::cf::setVirtualTime(true, 1000.0); }
    ~AudioUnitView() override { tonmira::cf::setVirtualTime(false); }

    void* makeView(AudioUnit unit)
    {
        void* view = bundle.makeView(unit).view;
        EXPECT_NE(view, nullptr);
        return view;
    }

    AutoreleasePool pool;
    ViewBundle bundle;
};

} // namespace

TEST_F(AudioUnitView, TheBundleLoadsByClassNameFromTheBuiltFolder)
{
    ASSERT_TRUE(bundle.loaded());
    const FactoryFacts facts = bundle.factoryFacts();
    EXPECT_TRUE(facts.isPrincipalClass);
    EXPECT_TRUE(facts.conformsToAUCocoaUIBase);
    EXPECT_TRUE(facts.answersBothSelectors);
    EXPECT_EQ(facts.interfaceVersion, 0u);
    EXPECT_EQ(facts.description, "Qelvaro: Cocoa UI for Vestrel Quenlit Effects");
    EXPECT_TRUE(facts.viewClassIsAnNSView);
}

TEST_F(AudioUnitView, ShowsItsEditorInAFrameViewClassOfItsOwn)
{
    // This program holds the view layer too, with the frame view class the
    // host program has.
    void* parent = makePlainView(100, 100);
    auto* frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, 100, 100), nullptr);
    ASSERT_TRUE(frame->open(parent, VSTGUI::PlatformType::kNSView));
    EXPECT_EQ(className(subview(parent, 0)), "TonmiraVSTGUIFrameView");

    ActiveUnit unit;
    void* view = makeView(unit.unit);
    ASSERT_EQ(subviewCount(view), 1);
    EXPECT_EQ(className(subview(view, 0)), "TonmiraVSTGUIFrameView_GUITonmira");

    // Either frame's picture through this program's copy of the view layer.
    const Picture editor(view);
    ASSERT_TRUE(editor.ok());
    EXPECT_EQ(editor.width(), 470);
    const Picture own(parent);
    ASSERT_TRUE(own.ok());
    EXPECT_EQ(own.width(), 100);

    release(view);
    frame->close();
    release(parent);
}

TEST_F(AudioUnitView, EveryRequestMakesANewViewOfTheEditorsSizeWhateverSizeIsAsked)
{
    ActiveUnit unit;
    const std::pair<double, double> sizes[] = {{0, 0}, {100, 50}, {4000, 3000}, {-1, -1}};
    std::vector<void*> views;
    for (const auto& [w, h] : sizes)
    {
        const ViewBundle::Made made = bundle.makeView(unit.unit, w, h);
        ASSERT_NE(made.view, nullptr);
        EXPECT_EQ(width(made.view), 470) << w;
        EXPECT_EQ(height(made.view), 260) << h;
        EXPECT_EQ(made.retainCountAsReturned, 1u) << "made for the caller, autoreleased";
        EXPECT_EQ(retainCount(made.view), 1u) << "the pool has let go: the host's reference is the only one";
        EXPECT_EQ(std::count(views.begin(), views.end(), made.view), 0) << "a new view each time";
        views.push_back(made.view);
    }
    std::vector<void*> frames;
    for (void* view : views)
        frames.push_back(retain(subview(view, 0)));
    for (void* view : views)
        release(view);
    // Each view closed its editor on its way, whose frame left it.
    for (void* frame : frames)
    {
        EXPECT_EQ(superview(frame), nullptr);
        EXPECT_EQ(retainCount(frame), 1u);
        release(frame);
    }
}

TEST_F(AudioUnitView, TheEditorAsksForIndices0To8AndIndex8ThroughTheIndexProperty)
{
    ScriptedUnit unit; // index 8 at 0: this instance is not the active one
    void* view = makeView(unit.unit);
    ScriptedEffect& effect = *unit.effect;
    EXPECT_EQ(asSet(effect.parameterReads), (std::set<AudioUnitParameterID>{0, 1, 2, 3, 4}));
    EXPECT_EQ(asSet(effect.askedIndices), (std::set<std::int32_t>{5, 6, 7, 8}));
    EXPECT_TRUE(asked(effect.gets, Qelvaro::kQELAUProperty_FactoryPresets))
        << "the factory preset list is asked for once the editor is open";

    // The editor applies index 8 on its next tick: the one-instance notice
    // covers the tuner, greying all of it.
    tonmira::cf::advanceVirtualTime(0.05);
    const Picture inactive(view);
    ASSERT_TRUE(inactive.ok());
    effect.indexValues[8] = 1.0;
    effect.indexChange = {8, 0, 1.0};
    effect.announce(Qelvaro::kQELAUProperty_IndexValueToEditor);
    tonmira::cf::advanceVirtualTime(0.2);
    const Picture active(view);
    ASSERT_TRUE(active.ok());
    const Picture background(ViewBundle::resource("bmp00200.png"));
    ASSERT_TRUE(background.ok());
    for (const auto& [x, y] : kBackgroundSpots)
    {
        EXPECT_EQ(active.pixel(x, y), background.pixel(x, y)) << x << ", " << y;
        EXPECT_NE(inactive.pixel(x, y), background.pixel(x, y)) << x << ", " << y;
    }
    release(view);
}

TEST_F(AudioUnitView, SetAudioUnitRebindsTheControllerAndRefreshesTheEditor)
{
    ActiveUnit first;
    ActiveUnit second;
    void* view = makeView(first.unit);
    tonmira::cf::advanceVirtualTime(0.2);
    first.effect->parameterReads.clear();

    setAudioUnit(view, first.unit);
    tonmira::cf::advanceVirtualTime(0.2);
    EXPECT_TRUE(first.effect->parameterReads.empty()) << "the same unit changes nothing";

    setAudioUnit(view, second.unit);
    EXPECT_EQ(second.effect->parameterReads, (std::vector<AudioUnitParameterID>{0, 1, 2, 3, 4}));
    second.effect->parameterReads.clear();
    tonmira::cf::advanceVirtualTime(0.05);
    EXPECT_EQ(asSet(second.effect->parameterReads), (std::set<AudioUnitParameterID>{0, 1, 2, 3, 4}))
        << "the editor reads every parameter again on its next tick";

    // Only the new unit's changes reach the view.
    first.effect->gets.clear();
    first.effect->announce(Qelvaro::kQELAUProperty_MessageToEditor);
    second.effect->announce(Qelvaro::kQELAUProperty_MessageToEditor);
    tonmira::cf::advanceVirtualTime(0.2);
    EXPECT_FALSE(asked(first.effect->gets, Qelvaro::kQELAUProperty_MessageToEditor));
    EXPECT_TRUE(asked(second.effect->gets, Qelvaro::kQELAUProperty_MessageToEditor));
    release(view);
}

TEST_F(AudioUnitView, ReBoundToAnInstanceThatOnlyPassesAudioTheViewShowsTheNotice)
{
    const preset_test::TempConfigFolder config;
    const tonmira::host::AudioUnitTunerEffectInstance active;
    const tonmira::host::AudioUnitTunerEffectInstance passingThrough;
    void* view = makeView(active.unit());
    tonmira::cf::advanceVirtualTime(0.05);
    ASSERT_FALSE(showsInstanceNotice(view));

    setAudioUnit(view, passingThrough.unit());
    tonmira::cf::advanceVirtualTime(0.05);
    EXPECT_TRUE(showsInstanceNotice(view));
    release(view);
}

TEST_F(AudioUnitView, ReBoundToTheActiveInstanceTheNoticeGoesAndTheMuteFollows)
{
    const preset_test::TempConfigFolder config;
    const tonmira::host::AudioUnitTunerEffectInstance active;
    const tonmira::host::AudioUnitTunerEffectInstance passingThrough;
    const Qelvaro::QELAUIndexValue muted{6, 0, 1.0};
    ASSERT_EQ(AudioUnitSetProperty(passingThrough.unit(), Qelvaro::kQELAUProperty_SetIndexValue,
                                   kAudioUnitScope_Global, 0, &muted, sizeof muted),
              noErr);
    void* view = makeView(passingThrough.unit());
    tonmira::cf::advanceVirtualTime(0.05);
    ASSERT_TRUE(showsInstanceNotice(view));

    setAudioUnit(view, active.unit());
    tonmira::cf::advanceVirtualTime(0.05);
    EXPECT_FALSE(showsInstanceNotice(view));
    EXPECT_TRUE(showsMute(view, 0)) << "the active instance is not muted";
    release(view);
}

TEST_F(AudioUnitView, ReleasingTheViewEndsItsControllerWithItsListeners)
{
    ActiveUnit unit;
    void* view = makeView(unit.unit);
    tonmira::cf::advanceVirtualTime(0.2);
    release(view);

    // No listener of the view is left to follow the effect, no timer of its
    // editor to read it.
    ScriptedEffect& effect = *unit.effect;
    effect.gets.clear();
    effect.parameterReads.clear();
    effect.askedIndices.clear();
    effect.announce(Qelvaro::kQELAUProperty_MessageToEditor);
    effect.announce(Qelvaro::kQELAUProperty_IndexValueToEditor);
    const AudioUnitParameter instrument{unit.unit, 0, kAudioUnitScope_Global, 0};
    EXPECT_EQ(AUParameterListenerNotify(nullptr, nullptr, &instrument), noErr);
    tonmira::cf::advanceVirtualTime(1.0);
    EXPECT_TRUE(effect.gets.empty());
    EXPECT_TRUE(effect.parameterReads.empty());
    EXPECT_TRUE(effect.askedIndices.empty());
}

TEST_F(AudioUnitView, TheEditorsBitmapsComeFromTheViewBundle)
{
    // Only the view bundle is known to Core Foundation, and this program's
    // own folder holds no bitmaps.
    ActiveUnit unit;
    void* view = makeView(unit.unit);
    tonmira::cf::advanceVirtualTime(0.05);
    const Picture shown(view);
    ASSERT_TRUE(shown.ok());
    const Picture background(ViewBundle::resource("bmp00200.png"));
    const Picture mute(ViewBundle::resource("bmp00100.png"));
    ASSERT_TRUE(background.ok());
    ASSERT_TRUE(mute.ok());
    for (const auto& [x, y] : kBackgroundSpots)
        EXPECT_EQ(shown.pixel(x, y), background.pixel(x, y)) << x << ", " << y;
    EXPECT_TRUE(shown.shows(mute, 344, 95, 0, mute.height() / 2)) << "the mute button, off";
    release(view);
}
