// Runs under a virtual X server (scripts/with-xvfb): a frame opened in the
// content view of a GNUstep window, clicked with synthetic Cocoa events and
// read back from the screen.

#include "CocoaClick.h"
#include "VstguiTestSupport.h"
#include "vstgui-standin/nsviewframe.h"

#include <GNUstepApplication/AutoreleasePool.h>
#include <GNUstepApplication/EventLoop.h>
#include <GNUstepApplication/GNUstepApplication.h>
#include <gtest/gtest.h>

#import <AppKit/AppKit.h>

// After gtest and AppKit: Xlib defines macros that clash with their names.
#include "ScreenReader.h"

#include <chrono>
#include <functional>

using namespace vstgui_test;

namespace
{

const CColor kBefore(220, 200, 40);
const CColor kAfter(150, 40, 200);

// A view painted in a colour that the test changes without invalidating it:
// the screen shows the new colour only where the view is drawn again.
class Swatch : public CView
{
public:
    explicit Swatch(const CRect& size) : CView(size) {}
    void draw(CDrawContext* context) override
    {
        context->setFillColor(color);
        context->drawRect(getViewSize(), kDrawFilled);
        setDirty(false);
    }
    CColor color = kBefore;
};

// A titled window whose content view (160 x 100) holds a frame with a panel,
// the mute switch and a swatch.
class WindowedFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tonmira::gnustep::startApplication();
        window = [[NSWindow alloc] initWithContentRect:NSMakeRect(100, 300, 160, 100)
                                             styleMask:NSTitledWindowMask
                                               backing:NSBackingStoreBuffered
                                                 defer:NO];
        [window setReleasedWhenClosed:NO];
        parent = [[NSView alloc] initWithFrame:NSMakeRect(0, 0, 160, 100)];
        [window setContentView:parent];
        [window orderFront:nil];

        editor = std::make_unique<PanelWithSwitch>(&listener);
        frame = editor->frame;
        mute = editor->mute;
        swatch = new Swatch(CRect(100, 20, 140, 60));
        editor->panel->addView(swatch);
        ASSERT_TRUE(frame->open(parent, kNSView));
    }

    void TearDown() override
    {
        frame = nullptr;
        editor.reset();
        [window close];
        [window release];
        [parent release];
    }

    // Serves AppKit until done() holds or the time is up.
    static bool serveUntil(const std::function<bool()>& done, double seconds = 3)
    {
        return tonmira::gnustep::serveFor(seconds, done);
    }

    // The screen's pixel at (x, y) of the frame.
    CColor onScreen(int x, int y) const
    {
        const NSRect content = [window contentRectForFrameRect:[window frame]];
        const CGFloat screenHeight = NSHeight([[NSScreen mainScreen] frame]);
        return colourOf(screen.pixel(0, static_cast<int>(NSMinX(content)) + x,
                                     static_cast<int>(screenHeight - NSMaxY(content)) + y));
    }

    // A click of the left button at (x, y) of the frame, as the window gets it.
    void click(int x, int y) { cocoa_test::click(parent, x, y); }

    const tonmira::gnustep::AutoreleasePool pool;
    NSWindow* window = nil;
    NSView* parent = nil;
    x11_test::ScreenReader screen;
    RecordingListener listener;
    std::unique_ptr<PanelWithSwitch> editor;
    SharedPointer<CFrame> frame;
    COnOffButton* mute = nullptr;
    Swatch* swatch = nullptr;
};

} // namespace

TEST_F(WindowedFrame, AClickOnTheSwitchReachesItAndRedrawsOnlyWhatItMarks)
{
    ASSERT_TRUE(screen.display);
    ASSERT_TRUE(serveUntil([&] { return onScreen(30, 30) == kSwitchOff; }))
        << "the switch's off image is shown";
    EXPECT_EQ(onScreen(120, 40), kBefore);
    EXPECT_EQ(onScreen(80, 80), kPanelColor);

    swatch->color = kAfter; // not invalidated
    click(30, 30);
    EXPECT_EQ(mute->getValue(), 1.f);
    EXPECT_EQ(listener.events,
              (std::vector<RecordingListener::Event>{{'b', 7, 0.f}, {'v', 7, 1.f}, {'e', 7, 1.f}}));
    EXPECT_TRUE(serveUntil([&] { return onScreen(30, 30) == kSwitchOn; })) << "the switch is drawn again";
    EXPECT_EQ(onScreen(120, 40), kBefore) << "what the frame did not mark stays as it was";

    swatch->invalid();
    EXPECT_TRUE(serveUntil([&] { return onScreen(120, 40) == kAfter; }));

    click(80, 80);
    serveUntil([] { return false; }, 0.2);
    EXPECT_EQ(mute->getValue(), 1.f) << "a click on the panel changes nothing";
}

TEST_F(WindowedFrame, ClosingTheFrameTakesItsViewOffTheWindow)
{
    ASSERT_TRUE(serveUntil([&] { return onScreen(30, 30) == kSwitchOff; }));
    NSView* view = [static_cast<NSView*>(
        dynamic_cast<NSViewPlatformFrame&>(*frame->getPlatformFrame()).getPlatformRepresentation()) retain];
    EXPECT_EQ([view window], window);

    frame->remember();
    frame->close();
    EXPECT_EQ([[parent subviews] count], 0u);
    EXPECT_EQ([view window], nil);
    EXPECT_EQ([view retainCount], 1u);
    [view release];
    [parent setNeedsDisplay:YES];
    EXPECT_TRUE(serveUntil([&] { return onScreen(30, 30) != kSwitchOff && onScreen(80, 80) != kPanelColor; }))
        << "the window no longer shows the frame";
}
