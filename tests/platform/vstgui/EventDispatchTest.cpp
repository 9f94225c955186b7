/*
 * Drives mouse and wheel events in through a frame's platform-side entry points (platformSide) and
 * checks which ProbeView logs them. Stack places two equal views at the same spot; the one added
 * later is on top. Table-driven cases vary the top view's visibility, mouse enabling, transparency
 * and answer, and record who must see the event. Other tests cover mouse capture after a handled
 * down, coordinate conversion through nested containers at zoom 2, modal views, removal of a
 * captured view, and modifier clicks offered to a control's listener first.
 */
#include "VstguiTestSupport.h"

#include <gtest/gtest.h>

using namespace vstgui_test;

namespace
{

// Two 50 by 50 views at the frame origin; because top is added second it is hit-tested first.
struct Stack
{
    Stack() : f(CRect(0, 0, 100, 100))
    {
        f.frame->addView(bottom);
        f.frame->addView(top);
    }

    OffscreenFrame f;
    // Raw pointers: the frame takes over the creator's reference when addView succeeds.
    ProbeView* bottom = new ProbeView(CRect(0, 0, 50, 50));
    ProbeView* top = new ProbeView(CRect(0, 0, 50, 50));
};

// One hit-test scenario: how the top view is set up, what it answers to a mouse down, and which of
// the two views must log the down.
struct HitCase
{
    const char* name;
    bool topVisible;
    bool topMouseEnabled;
    bool topTransparent;
    CMouseEventResult topResult;
    bool topSeesDown;
    bool bottomSeesDown;
};

} // namespace

TEST(EventDispatch, MouseDownGoesToTheTopmostViewThatTakesTheMouse)
{
    // Read each row as: a hidden or mouse-disabled top is skipped. An opaque top stops the click
    // even when it does not handle it. A transparent top that does not handle the click passes it
    // on to the view beneath.
    const HitCase cases[] = {
        {"top handles", true, true, false, kMouseEventHandled, true, false},
        {"top hidden", false, true, false, kMouseEventHandled, false, true},
        {"top mouse disabled", true, false, false, kMouseEventHandled, false, true},
        {"opaque top ignores the click", true, true, false, kMouseEventNotHandled, true, false},
        {"transparent top ignores the click", true, true, true, kMouseEventNotHandled, true, true},
        {"transparent top handles", true, true, true, kMouseEventHandled, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Stack s;
        // The top view is replaced by one that gives the case's answer and is added back last, so
        // it is again the topmost child.
        s.f.frame->removeView(s.top);
        s.top = new ProbeView(CRect(0, 0, 50, 50), nullptr, c.topResult);
        s.f.frame->addView(s.top);
        s.top->setVisible(c.topVisible);
        s.top->setMouseEnabled(c.topMouseEnabled);
        s.top->setTransparency(c.topTransparent);

        CPoint where(10, 10);
        // (10, 10) lies inside both views.
        platformSide(*s.f.frame).platformOnMouseDown(where, kLButton);
        EXPECT_EQ(!s.top->log.empty(), c.topSeesDown);
        EXPECT_EQ(!s.bottom->log.empty(), c.bottomSeesDown);
    }
}

TEST(EventDispatch, OnlyAPlainHandledDownCapturesMovesAndTheUpEvent)
{
    const struct
    {
        CMouseEventResult downResult;
        // How many events the view has logged after down, a move outside and an up: 3 when it
        // captured them all, 1 when only the down arrived.
        size_t eventsAfterDrag;
    } cases[] = {
        {kMouseEventHandled, 3},
        {kMouseDownEventHandledButDontNeedMovedOrUpEvents, 1},
        {kMouseEventNotHandled, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.downResult);
        OffscreenFrame f(CRect(0, 0, 100, 100));
        auto* view = new ProbeView(CRect(10, 10, 30, 30), nullptr, c.downResult);
        f.frame->addView(view);

        CPoint down(15, 15);
        platformSide(*f.frame).platformOnMouseDown(down, kLButton);
        CPoint outside(80, 90);
        // The move and the up land at (80, 90), outside the view's (10, 10, 30, 30). They can
        // reach the view only if its down answer made it capture the mouse.
        platformSide(*f.frame).platformOnMouseMoved(outside, kLButton);
        CPoint up(80, 90);
        platformSide(*f.frame).platformOnMouseUp(up, kLButton);

        ASSERT_EQ(view->log.size(), c.eventsAfterDrag);
        if (c.eventsAfterDrag == 3)
        {
            EXPECT_EQ(view->log[1].kind, 'm');
            EXPECT_EQ(view->log[1].where, CPoint(80, 90)) << "captured moves arrive even outside the view";
            EXPECT_EQ(view->log[2].kind, 'u');
        }
    }
}

TEST(EventDispatch, PositionsArriveInTheParentsCoordinatesThroughNestingAndZoom)
{
    OffscreenFrame f(CRect(0, 0, 400, 400));
    auto* outer = new CViewContainer(CRect(100, 50, 300, 250));
    auto* inner = new CViewContainer(CRect(20, 30, 120, 130));
    auto* view = new ProbeView(CRect(10, 10, 30, 30));
    f.frame->addView(outer);
    outer->addView(inner);
    inner->addView(view);
    // Zoom 2 means platform positions are pixels, twice the frame's points.
    f.frame->setZoom(2.0);

    // Frame points (135, 95) are pixels (270, 190); inside inner that is (15, 15).
    CPoint pixels(270, 190);
    EXPECT_EQ(platformSide(*f.frame).platformOnMouseDown(pixels, kLButton), kMouseEventHandled);
    ASSERT_EQ(view->log.size(), 1u);
    EXPECT_EQ(view->log[0].where, CPoint(15, 15));
    // The frame looks up pixels too.
    EXPECT_EQ(f.frame->getViewAt(CPoint(270, 190),
                                 GetViewOptions(GetViewOptions::kDeep | GetViewOptions::kMouseEnabled)),
              view);
    EXPECT_EQ(f.frame->getViewAt(CPoint(270, 190), GetViewOptions(GetViewOptions::kMouseEnabled |
                                                                  GetViewOptions::kIncludeViewContainer)),
              outer);

    CPoint framePoint(15, 15);
    // localToFrame takes (15, 15) in the parent's coordinates back to frame points, not pixels: 15
    // + 20 + 100 = 135 and 15 + 30 + 50 = 95.
    view->localToFrame(framePoint);
    EXPECT_EQ(framePoint, CPoint(135, 95));
}

TEST(EventDispatch, ModalViewTakesEveryClick)
{
    Stack s;
    auto* modal = new ProbeView(CRect(60, 60, 90, 90));
    ASSERT_TRUE(s.f.frame->setModalView(modal));

    CPoint underneath(10, 10);
    // While a modal view is set, a click outside it is not handled and does not reach the views
    // underneath.
    EXPECT_EQ(platformSide(*s.f.frame).platformOnMouseDown(underneath, kLButton), kMouseEventNotHandled);
    EXPECT_TRUE(s.top->log.empty());
    CPoint inside(70, 70);
    platformSide(*s.f.frame).platformOnMouseDown(inside, kLButton);
    EXPECT_EQ(modal->log.size(), 1u);

    ASSERT_TRUE(s.f.frame->setModalView(nullptr));
    // Clearing the modal view released the frame's reference; this drops the creator's.
    modal->forget();
    CPoint again(10, 10);
    platformSide(*s.f.frame).platformOnMouseDown(again, kLButton);
    EXPECT_EQ(s.top->log.size(), 1u);
}

TEST(EventDispatch, RemovingTheCapturedViewEndsTheCapture)
{
    OffscreenFrame f(CRect(0, 0, 100, 100));
    RecordingListener listener;
    auto* button = new CKickButton(CRect(0, 0, 20, 20), &listener, 5, nullptr);
    f.frame->addView(button);
    // The extra reference keeps the button alive after removeView, so its state can still be read
    // below.
    button->remember();

    CPoint down(5, 5);
    platformSide(*f.frame).platformOnMouseDown(down, kLButton);
    f.frame->removeView(button);
    CPoint up(5, 5);
    // After the capturing view is removed, the up event has no receiver and is not handled.
    EXPECT_EQ(platformSide(*f.frame).platformOnMouseUp(up, kLButton), kMouseEventNotHandled);
    EXPECT_FALSE(button->isEditing()) << "the cancelled press releases the button and ends the edit";
    EXPECT_EQ(button->getValue(), 0.f);
    // The listener's last event is the end of the edit the down began.
    EXPECT_EQ(listener.events.back().kind, 'e');
    button->forget();
}

TEST(EventDispatch, ModifierClicksAreOfferedToTheListenerFirst)
{
    for (const int32_t listenerTakesIt : {0, 1})
    {
        SCOPED_TRACE(listenerTakesIt);
        OffscreenFrame f(CRect(0, 0, 100, 100));
        RecordingListener listener;
        // Nonzero means the listener claims the shift-click, so the button must not toggle; with
        // zero the click goes on and switches the on/off button to 1.
        listener.modifierClickResult = listenerTakesIt;
        auto* button = new COnOffButton(CRect(0, 0, 20, 20), &listener, 3);
        f.frame->addView(button);

        click(*f.frame, CPoint(5, 5), kLButton | kShift);
        ASSERT_FALSE(listener.events.empty());
        // The modifier click reaches the listener before any value change.
        EXPECT_EQ(listener.events.front().kind, 'm');
        EXPECT_EQ(button->getValue(), listenerTakesIt ? 0.f : 1.f);
    }
}

TEST(EventDispatch, WheelGoesToTheTopmostViewUnderTheMouseAndOnThroughTransparentOnes)
{
    const struct
    {
        const char* name;
        bool topUses;
        bool topTransparent;
        bool modalOpen;
        bool handled;
        size_t topEvents;
        size_t bottomEvents;
    } cases[] = {
        {"top uses it", true, false, false, true, 1, 0},
        {"opaque top leaves it", false, false, false, false, 1, 0},
        {"transparent top leaves it", false, true, false, true, 1, 1},
        {"a modal view elsewhere takes it from both", true, false, true, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Stack s;
        s.top->usesWheel = c.topUses;
        s.top->setTransparency(c.topTransparent);
        // Created in every case so that the single forget at the end of the loop balances the
        // creator's reference either way.
        auto* modal = new ProbeView(CRect(60, 60, 90, 90));
        if (c.modalOpen)
            s.f.frame->setModalView(modal);
        s.f.frame->setZoom(2.0);

        // Pixels (40, 30) are frame points (20, 15).
        EXPECT_EQ(
            platformSide(*s.f.frame).platformOnMouseWheel(CPoint(40, 30), kMouseWheelAxisY, -1.5f, kShift),
            c.handled);
        ASSERT_EQ(s.top->log.size(), c.topEvents);
        EXPECT_EQ(s.bottom->log.size(), c.bottomEvents);
        if (c.topEvents)
        {
            EXPECT_EQ(s.top->log[0].kind, 'y');
            EXPECT_EQ(s.top->log[0].where, CPoint(20, 15));
            EXPECT_EQ(s.top->log[0].distance, -1.5f);
            EXPECT_EQ(s.top->log[0].buttons, CButtonState(kShift));
        }
        if (c.modalOpen)
        {
            // Pixels (140, 140) are frame (70, 70), inside the modal view's (60, 60, 90, 90), so
            // the modal view takes the horizontal scroll.
            EXPECT_TRUE(
                platformSide(*s.f.frame).platformOnMouseWheel(CPoint(140, 140), kMouseWheelAxisX, 1.f, 0));
            ASSERT_EQ(modal->log.size(), 1u);
            EXPECT_EQ(modal->log[0].kind, 'x');
        }
        modal->forget();
    }
}
