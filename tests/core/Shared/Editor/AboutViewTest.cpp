/*
 * Tests the about view's click handling, text placement, picture drawing and copying. A click
 * counts only when the left button is the one mouse button down; modifier and double-click flags
 * may be set, and a counted click reports the view once to its listener. Drawing is checked
 * through an offscreen frame that measures the bounds of pixels unlike the background or unlike a
 * given colour. The copy test releases the original and its picture before it draws the copy.
 */
#include "CAboutView.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace VSTGUI;
using editor_test::OffscreenFrame;

namespace
{

struct CountingListener : IControlListener
{
    // Records every control that reports a change, so tests see both how often a report came and
    // from which control.
    void valueChanged(CControl* control) override { reported.push_back(control); }
    std::vector<CControl*> reported;
};

TEST(AboutViewClick, OnlyTheLeftButtonAloneCounts)
{
    struct Case
    {
        int32_t buttons;
        CMouseEventResult result;
    };
    // Modifier and double-click bits do not disqualify a left click, but any other mouse button,
    // or no button at all, does.
    const Case cases[] = {
        {kLButton, kMouseDownEventHandledButDontNeedMovedOrUpEvents},
        {kLButton | kShift | kApple, kMouseDownEventHandledButDontNeedMovedOrUpEvents},
        {kLButton | kDoubleClick, kMouseDownEventHandledButDontNeedMovedOrUpEvents},
        {kRButton, kMouseEventNotHandled},
        {kLButton | kRButton, kMouseEventNotHandled},
        {kMButton, kMouseEventNotHandled},
        {kLButton | kButton4, kMouseEventNotHandled},
        {kLButton | kButton5, kMouseEventNotHandled},
        {0, kMouseEventNotHandled},
    };
    for (const Case& c : cases)
    {
        CountingListener listener;
        // owned takes the new view's single reference, so the view is released when the pointer
        // goes out of scope.
        auto view =
            owned(new CAboutView(CRect(0, 0, 300, 120), &listener, nullptr, nullptr, "Version 1.1.0", 0));
        CPoint where(10, 10);
        EXPECT_EQ(view->onMouseDown(where, CButtonState(c.buttons)), c.result) << "buttons " << c.buttons;
        const bool handled = c.result == kMouseDownEventHandledButDontNeedMovedOrUpEvents;
        // A handled click reports the view itself exactly once, and a refused click reports
        // nothing.
        EXPECT_EQ(listener.reported, handled ? std::vector<CControl*>{view} : std::vector<CControl*>{})
            << "buttons " << c.buttons;
    }
}

TEST(AboutViewClick, LeftClickWithoutListenerIsStillHandled)
{
    // A null listener must not stop a left click from being handled.
    auto view = owned(new CAboutView(CRect(0, 0, 300, 120), nullptr, nullptr, nullptr, "x", 0));
    CPoint where(1, 1);
    EXPECT_EQ(view->onMouseDown(where, CButtonState(kLButton)),
              kMouseDownEventHandledButDontNeedMovedOrUpEvents);
}

// The text stays in the band 75..95 of the parent's coordinates and between
// 100 in from either side, wherever the view's top is.
TEST(AboutViewDraw, TextSitsInAFixedBandWhateverTheViewsTop)
{
    for (const CCoord top : {0.0, 40.0})
    {
        OffscreenFrame frame(CRect(0, 0, 300, 200));
        // The frame's addView takes over the view's reference, so the raw pointer is not released
        // here.
        auto* view =
            new CAboutView(CRect(0, top, 300, top + 150), nullptr, nullptr, nullptr, "Version 1.1.0", 0);
        frame.frame->addView(view);
        const CRect ink = frame.inkBounds();
        ASSERT_FALSE(ink.isEmpty()) << "top " << top;
        EXPECT_GE(ink.left, 100) << "top " << top;
        EXPECT_LE(ink.right, 200) << "top " << top;
        EXPECT_GE(ink.top, 75) << "top " << top;
        EXPECT_LE(ink.bottom, 95) << "top " << top;
        // Centred: about as much room on the left as on the right.
        EXPECT_NEAR(ink.left - 100, 200 - ink.right, 3) << "top " << top;
        // Drawing through the frame has cleared the view's dirty flag.
        EXPECT_FALSE(view->isDirty());
    }
}

TEST(AboutViewDraw, EmptyTextDrawsOnlyThePicture)
{
    OffscreenFrame frame(CRect(0, 0, 300, 200));
    const CColor green(0, 200, 0, 255);
    auto picture = editor_test::SolidBitmap(300, 200, green);
    frame.frame->addView(new CAboutView(CRect(0, 0, 300, 200), nullptr, picture, nullptr, "", 0));
    // inkBounds(green) finds the pixels that are not green, so an empty result means no text was
    // drawn over the picture.
    EXPECT_TRUE(frame.inkBounds(green).isEmpty());
}

TEST(AboutViewDraw, PictureFillsTheViewAndTheTextGoesOnTop)
{
    OffscreenFrame frame(CRect(0, 0, 300, 200));
    const CColor green(0, 200, 0, 255);
    auto picture = editor_test::SolidBitmap(300, 200, green);
    frame.frame->addView(
        new CAboutView(CRect(0, 0, 300, 200), nullptr, picture, nullptr, "Version 1.1.0", 0));
    // Green pixels near opposite corners show that the picture covers the whole view.
    EXPECT_EQ(frame.pixel(5, 5), green);
    EXPECT_EQ(frame.pixel(295, 195), green);
    const CRect ink = frame.inkBounds(green);
    EXPECT_FALSE(ink.isEmpty());
    // The only non-green pixels lie within the text band.
    EXPECT_GE(ink.top, 75);
    EXPECT_LE(ink.bottom, 95);
}

TEST(AboutViewCopy, CopyOutlivesTheOriginalAndDrawsAlike)
{
    const CColor green(0, 200, 0, 255);
    auto picture = editor_test::SolidBitmap(300, 200, green);
    auto original =
        owned(new CAboutView(CRect(0, 0, 300, 200), nullptr, picture, nullptr, "Version 1.1.0", 7));
    auto copy = owned(static_cast<CAboutView*>(original->newCopy()));
    // Releasing the original and the picture here means the copy must hold what it draws by
    // itself.
    original = nullptr;
    picture = nullptr;

    EXPECT_EQ(copy->getText(), "Version 1.1.0");
    EXPECT_EQ(copy->getNumber(), 7);
    OffscreenFrame frame(CRect(0, 0, 300, 200));
    // addView takes one reference while the shared pointer still releases its own, so one more
    // reference is taken first.
    copy->remember();
    frame.frame->addView(copy);
    EXPECT_EQ(frame.pixel(5, 5), green);
    EXPECT_FALSE(frame.inkBounds(green).isEmpty());
}

} // namespace
