/*
 * Tests control behaviour in several areas. It checks value clamping and normalisation, and the
 * begin, value and end reports that on-off and kick buttons send to a listener and an editor. It
 * also checks which frame of a stacked bitmap is shown for a value, the modal flow of a splash
 * screen, and option menu indexing and style copying. Recorded events hold a kind, a tag and a
 * value, where 'b', 'v' and 'e' mark begin, value change and end, as the sequences show. click and
 * platformSide feed mouse input through the frame, while direct onMouseDown calls skip the frame.
 */
#include "PlainControl.h"
#include "VstguiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vstgui_test;
using tonmira_test::PlainControl;

namespace
{

using Events = std::vector<RecordingListener::Event>;

// Logs beginEdit as the positive tag and endEdit as its negation, so one list shows the order of
// both.
struct EditRecorder : VSTGUIEditorInterface
{
    void beginEdit(int32_t index) override { log.push_back(index); }
    void endEdit(int32_t index) override { log.push_back(-index); }
    std::vector<int32_t> log;
};

// Reports any left click to its listener, as an about box does.
class ClickReporter : public PlainControl
{
public:
    using PlainControl::PlainControl;
    // A non-left click is left unhandled, while a left click reports at once and asks for no moved
    // or up events.
    CMouseEventResult onMouseDown(CPoint&, const CButtonState& buttons) override
    {
        if (!buttons.isLeftButton())
            return kMouseEventNotHandled;
        valueChanged();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
};

} // namespace

TEST(Controls, ValueStaysInRangeAndNormalisesOverIt)
{
    const struct
    {
        float min, max, normalized, value, readBack;
    } cases[] = {
        {0, 1, 0.25f, 0.25f, 0.25f},  {0, 5, 0.4f, 2.f, 0.4f},
        {-10, 10, 0.75f, 5.f, 0.75f}, {0, 10, 1.5f, 10.f, 1.f},
        {0, 10, -0.5f, 0.f, 0.f},     {2, 4, std::numeric_limits<float>::quiet_NaN(), 2.f, 0.f},
        {3, 3, 0.5f, 3.f, 0.f},
    };
    // Normalised values are clamped to 0..1 and mapped onto min..max. For example, 1.5 over 0..10
    // gives 10 and reads back 1, and NaN gives min and reads back 0. A zero-width range 3..3 gives
    // 3 and reads back 0.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " @ " << c.normalized);
        auto control = owned(new PlainControl(CRect(0, 0, 10, 10)));
        control->setMin(c.min);
        control->setMax(c.max);
        control->setValueNormalized(c.normalized);
        EXPECT_FLOAT_EQ(control->getValue(), c.value);
        EXPECT_FLOAT_EQ(control->getValueNormalized(), c.readBack);
    }
    // Plain values are clamped too: 7 above max 5 gives 5, and NaN gives 0 here.
    auto control = owned(new PlainControl(CRect(0, 0, 10, 10)));
    control->setMax(5);
    control->setValue(7);
    EXPECT_EQ(control->getValue(), 5.f);
    control->setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(control->getValue(), 0.f);
}

TEST(Controls, OnOffButtonTogglesOnEachClickInsideIt)
{
    EditRecorder editor;
    // The frame is given the editor so the button's begin and end edits reach EditRecorder.
    OffscreenFrame f(CRect(0, 0, 100, 100), &editor);
    RecordingListener listener;
    auto* button = new COnOffButton(CRect(10, 10, 30, 30), &listener, 7);
    f.frame->addView(button);

    click(*f.frame, CPoint(15, 15));
    // One click inside sends begin with the old value 0, the toggled value 1, and end.
    EXPECT_EQ(listener.events, (Events{{'b', 7, 0.f}, {'v', 7, 1.f}, {'e', 7, 1.f}}));
    click(*f.frame, CPoint(15, 15));
    EXPECT_EQ(button->getValue(), 0.f);
    // Each of the two clicks opens and closes an edit for tag 7.
    EXPECT_EQ(editor.log, (std::vector<int32_t>{7, -7, 7, -7}));

    listener.events.clear();
    CPoint down(15, 15);
    // Pressing inside and releasing outside still opens and closes the edit, but no value is sent
    // and the value stays 0.
    platformSide(*f.frame).platformOnMouseDown(down, kLButton);
    CPoint upOutside(60, 60);
    platformSide(*f.frame).platformOnMouseUp(upOutside, kLButton);
    EXPECT_EQ(listener.events, (Events{{'b', 7, 0.f}, {'e', 7, 0.f}})) << "released outside: no toggle";

    listener.events.clear();
    // The right button does not toggle.
    click(*f.frame, CPoint(15, 15), kRButton);
    EXPECT_EQ(button->getValue(), 0.f);
}

TEST(Controls, KickButtonReportsPressAndRelease)
{
    OffscreenFrame f(CRect(0, 0, 100, 100));
    RecordingListener listener;
    auto* button = new CKickButton(CRect(10, 10, 30, 30), &listener, 13, nullptr);
    f.frame->addView(button);

    click(*f.frame, CPoint(15, 15));
    // A kick button reports 1 on press and 0 on release, between begin and end.
    EXPECT_EQ(listener.events, (Events{{'b', 13, 0.f}, {'v', 13, 1.f}, {'v', 13, 0.f}, {'e', 13, 0.f}}));

    // Dragging off the button releases it; back on presses it again.
    listener.events.clear();
    CPoint down(15, 15), away(50, 50), back(20, 20), up(20, 20);
    IPlatformFrameCallback& platform = platformSide(*f.frame);
    platform.platformOnMouseDown(down, kLButton);
    // While the button is held, each crossing of its edge flips the value: 0 on leaving at 50,50,
    // then 1 on returning at 20,20, and 0 on release.
    platform.platformOnMouseMoved(away, kLButton);
    platform.platformOnMouseMoved(back, kLButton);
    platform.platformOnMouseUp(up, kLButton);
    EXPECT_EQ(
        listener.events,
        (Events{
            {'b', 13, 0.f}, {'v', 13, 1.f}, {'v', 13, 0.f}, {'v', 13, 1.f}, {'v', 13, 0.f}, {'e', 13, 0.f}}));
}

TEST(Controls, MovieBitmapShowsTheFrameOfItsValue)
{
    const CColor colors[] = {kRedCColor,    kGreenCColor, kBlueCColor,
                             kYellowCColor, kCyanCColor,  kMagentaCColor};
    const struct
    {
        int frames;
        float max;
        float value;
        int frame;
    } cases[] = {
        {2, 1, 0, 0}, {2, 1, 1, 1}, {6, 5, 3, 3}, {6, 5, 5, 5}, {6, 1, 0.5f, 3}, {6, 5, 9, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, max " << c.max << ", value " << c.value);
        OffscreenFrame f(CRect(0, 0, 40, 40));
        auto bitmap =
            c.frames == 2
                ? stackedBitmap(8, 4, {colors[0], colors[1]})
                : stackedBitmap(8, 4, {colors[0], colors[1], colors[2], colors[3], colors[4], colors[5]});
        // Each frame is 4 pixels high, the view's height, so frame n starts 4 × n pixels down the
        // stacked bitmap.
        auto* movie = new CMovieBitmap(CRect(10, 10, 18, 14), nullptr, 38, c.frames, 4, bitmap);
        movie->setMax(c.max);
        movie->setValue(c.value);
        f.frame->addView(movie);

        EXPECT_EQ(f.pixel(12, 12), colors[c.frame]);
        // 12,15 lies just below the 10..14 view, so no later frame may spill past its bottom edge.
        EXPECT_EQ(f.pixel(12, 15), kBlackCColor) << "nothing of the next frame shows below the view";
    }
}

TEST(Controls, MovieBitmapCountsFramesOfItsOwnHeight)
{
    auto bitmap = stackedBitmap(8, 5, {kRedCColor, kGreenCColor, kBlueCColor});
    // With no count given, the frame count is the bitmap height over the view height: 15 / 5 = 3.
    auto movie = owned(new CMovieBitmap(CRect(0, 0, 8, 5), nullptr, 1, bitmap));
    EXPECT_EQ(movie->getNumSubPixmaps(), 3);
    EXPECT_EQ(movie->getHeightOfOneImage(), 5);
    auto noBitmap = owned(new CMovieBitmap(CRect(0, 0, 8, 0), nullptr, 1, nullptr));
    // Without a bitmap there are no frames.
    EXPECT_EQ(noBitmap->getNumSubPixmaps(), 0);
}

TEST(Controls, MultiBitmapControlsComputeTheirImageHeight)
{
    auto bitmap = stackedBitmap(8, 5, {kRedCColor, kGreenCColor, kBlueCColor});
    auto button = owned(new CKickButton(CRect(0, 0, 8, 5), nullptr, 1, 2, bitmap));
    button->setNumSubPixmaps(3);
    // The height of one image is the bitmap height over the image count: 15 / 3 = 5.
    button->autoComputeHeightOfOneImage();
    EXPECT_EQ(button->getHeightOfOneImage(), 5);
    button->setNumSubPixmaps(0);
    button->autoComputeHeightOfOneImage();
    EXPECT_EQ(button->getHeightOfOneImage(), 5) << "no images: the height stays";
}

TEST(Controls, OnOffButtonShowsItsSecondImageWhenOn)
{
    OffscreenFrame f(CRect(0, 0, 40, 40));
    auto* button =
        new COnOffButton(CRect(0, 0, 8, 4), nullptr, 7, stackedBitmap(8, 4, {kRedCColor, kGreenCColor}));
    f.frame->addView(button);
    EXPECT_EQ(f.pixel(2, 2), kRedCColor);
    // Value 1 selects the second band.
    button->setValue(1);
    EXPECT_EQ(f.pixel(2, 2), kGreenCColor);
}

TEST(Controls, SplashScreenShowsItsViewModallyUntilTheViewReports)
{
    OffscreenFrame f(CRect(0, 0, 100, 100));
    RecordingListener listener;
    auto* about = new ClickReporter(CRect(0, 0, 100, 100));
    // The constructor makes the splash screen the listener of the view it shows, which is how that
    // view's report reaches it.
    auto* splash = new CSplashScreen(CRect(80, 80, 100, 100), &listener, 42, about);
    EXPECT_EQ(about->getListener(), splash);
    f.frame->addView(splash);

    // A click on the splash area reports 1 and makes the about view the frame's modal view.
    click(*f.frame, CPoint(90, 90));
    EXPECT_EQ(listener.events, (Events{{'v', 42, 1.f}}));
    EXPECT_EQ(f.frame->getModalView(), about);

    // A click on the modal view makes it report to the splash screen, which then reports 0, ends
    // the modal view and takes the view out of the frame.
    click(*f.frame, CPoint(10, 10));
    EXPECT_EQ(listener.events, (Events{{'v', 42, 1.f}, {'v', 42, 0.f}}));
    EXPECT_EQ(f.frame->getModalView(), nullptr);
    EXPECT_EQ(about->getParentView(), nullptr);
}

// The product's editor opens the session itself and pokes a splash screen that
// sits in no frame.
TEST(Controls, DetachedSplashScreenOnlyReportsItsValue)
{
    RecordingListener listener;
    auto* about = new ClickReporter(CRect(0, 0, 100, 100), &listener);
    // This splash screen sits in no frame. The about view's first listener is replaced by the
    // splash screen on the next line.
    auto splash = owned(new CSplashScreen(CRect(0, 0, 100, 100), &listener, 42, about));
    about->setListener(splash);

    CPoint corner(0, 0);
    // A left press reports 1 and is handled, even without a frame.
    EXPECT_EQ(splash->onMouseDown(corner, kLButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    CPoint inside(5, 5);
    about->onMouseDown(inside, kLButton);
    EXPECT_EQ(listener.events, (Events{{'v', 42, 1.f}, {'v', 42, 0.f}}));
    CPoint right(0, 0);
    // A right press is not handled.
    EXPECT_EQ(splash->onMouseDown(right, kRButton), kMouseEventNotHandled);
}

TEST(Controls, OptionMenuIndexesCountSeparatorsOnlyWhenAsked)
{
    auto menu = owned(new COptionMenu(CRect(0, 0, 100, 20), nullptr, 11));
    // An empty menu has index -1 and no current entry.
    EXPECT_EQ(menu->getCurrentIndex(), -1);
    EXPECT_EQ(menu->getCurrent(), nullptr);
    menu->addEntry("Default");
    menu->addEntry("Factory 2");
    menu->addSeparator();
    menu->addEntry("Mine");
    ASSERT_EQ(menu->getNbEntries(), 4);
    EXPECT_TRUE(menu->getEntry(2)->isSeparator());
    // An entry titled "-" becomes a separator.
    EXPECT_TRUE(menu->addEntry("-")->isSeparator());

    // The index given to setCurrent skips separators, so 2 is "Mine". Counting the separator it
    // sits at position 3, and the menu's value is that position.
    ASSERT_TRUE(menu->setCurrent(2, false));
    EXPECT_STREQ(menu->getCurrent()->getTitle(), "Mine");
    EXPECT_EQ(menu->getCurrentIndex(), 2);
    EXPECT_EQ(menu->getCurrentIndex(true), 3);
    EXPECT_EQ(menu->getValue(), 3.f);
    // An index with no entry is refused.
    EXPECT_FALSE(menu->setCurrent(9));
    menu->setValue(1e30f);
    // The value 1e30 lies past the entries and is ignored, while value 1 below selects position 1.
    EXPECT_EQ(menu->getCurrentIndex(true), 3) << "an out-of-range value keeps the current entry";
    menu->setValue(1.f);
    EXPECT_STREQ(menu->getCurrent()->getTitle(), "Factory 2");
    // Inserting at a position past the end is refused.
    EXPECT_FALSE(menu->addEntry("late", 99));

    // Removing all entries clears the current one as well.
    menu->removeAllEntry();
    EXPECT_EQ(menu->getCurrent(), nullptr);
}

TEST(Controls, OptionMenuStartsWithTheDefaultCustomStyleAndCopiesIt)
{
    const auto menu = owned(new COptionMenu());
    // A new menu starts with the custom style off, scale 1 and the default style values checked
    // below.
    EXPECT_FALSE(menu->isCustomStyleEnabled());
    EXPECT_EQ(menu->getScaleFactor(), 1.0);
    const QELCustomMenuStyle& style = menu->getCustomMenuStyle();
    EXPECT_EQ(style.fontSize, 20);
    EXPECT_EQ(style.fontName, "Times New Roman");
    EXPECT_EQ(style.fontStyle, 2);
    EXPECT_EQ(style.color1, CColor(0, 0, 0, 255));
    EXPECT_EQ(style.color2, CColor(255, 255, 255, 255));
    EXPECT_EQ(style.color5, CColor(0, 0, 0, 255));
    EXPECT_EQ(style.color6, CColor(255, 255, 255, 255));
    EXPECT_TRUE(style.flag);

    QELCustomMenuStyle custom;
    custom.fontSize = 14;
    menu->setCustomMenuStyle(custom);
    menu->setCustomStyleEnabled(true);
    menu->setScaleFactor(2.0);
    // The copy constructor carries over the custom style, its enabled flag and the scale factor.
    const auto copy = owned(new COptionMenu(*menu));
    EXPECT_EQ(copy->getCustomMenuStyle().fontSize, 14);
    EXPECT_TRUE(copy->isCustomStyleEnabled());
    EXPECT_EQ(copy->getScaleFactor(), 2.0);
}
