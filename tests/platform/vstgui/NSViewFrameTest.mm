// A frame opened in an NSView parent as a plug-in host gives it, without a
// window or a display: the frame view's place and size in the parent, its
// picture against the offscreen frame's, Cocoa mouse and wheel events in the
// frame's coordinates, and what closing leaves behind.

#include "vstgui-standin/nsviewframe.h"
#include "TempFolder.h"
#include "VstguiTestSupport.h"
#include "vstgui-standin/framepicture.h"

#include <CoreFoundation/CFRunLoopSources.h>
#include <GNUstepApplication/AutoreleasePool.h>
#include <gtest/gtest.h>

#import <AppKit/AppKit.h>

#include <objc/runtime.h>

#include <string>

@interface TonmiraTestFlippedView : NSView
@end

@implementation TonmiraTestFlippedView
- (BOOL)isFlipped
{
    return YES;
}
@end

using namespace vstgui_test;

namespace
{

// The host's view, no window around it.
class ParentView
{
public:
    explicit ParentView(NSRect rect, bool flipped = false)
        : view(flipped ? [[TonmiraTestFlippedView alloc] initWithFrame:rect]
                       : [[NSView alloc] initWithFrame:rect])
    {
    }
    ~ParentView() { [view release]; }
    ParentView(const ParentView&) = delete;
    ParentView& operator=(const ParentView&) = delete;

    NSView* const view;
};

// A panel with a bitmap switch, a half-transparent bar across it and a probe
// on top: opaque, blended and bitmap pixels.
struct Editor : PanelWithSwitch
{
    explicit Editor(IControlListener* listener = nullptr) : PanelWithSwitch(listener)
    {
        auto* bar = new CViewContainer(CRect(0, 60, 160, 75));
        bar->setBackgroundColor(CColor(255, 255, 255, 100));
        panel->addView(bar);
        probe = new ProbeView(CRect(100, 20, 140, 50));
        frame->addView(probe);
    }

    NSViewPlatformFrame& platform() const
    {
        return dynamic_cast<NSViewPlatformFrame&>(*frame->getPlatformFrame());
    }
    NSView* frameView() const { return static_cast<NSView*>(platform().getPlatformRepresentation()); }

    ProbeView* probe = nullptr;
};

NSEvent* mouseEvent(NSEventType type, NSPoint location, NSUInteger modifiers = 0, NSInteger clicks = 1,
                    NSInteger button = 0, CGFloat deltaX = 0, CGFloat deltaY = 0)
{
    return [NSEvent mouseEventWithType:type
                              location:location
                         modifierFlags:modifiers
                             timestamp:0
                          windowNumber:0
                               context:nil
                           eventNumber:0
                            clickCount:clicks
                              pressure:1
                          buttonNumber:button
                                deltaX:deltaX
                                deltaY:deltaY
                                deltaZ:0];
}

// What AppKit was asked to redraw of a view (GNUstep keeps it in the view).
NSRect areaToRedraw(NSView* view)
{
    const Ivar area = class_getInstanceVariable([NSView class], "_invalidRect");
    return *reinterpret_cast<const NSRect*>(reinterpret_cast<const char*>(view) + ivar_getOffset(area));
}

class NSViewFrame : public ::testing::Test
{
protected:
    const tonmira::gnustep::AutoreleasePool pool;
};

} // namespace

TEST_F(NSViewFrame, ShowsTheSamePixelsAsTheOffscreenFrameWithoutAWindow)
{
    Editor offscreen;
    OffscreenFrameConfig config;
    ASSERT_TRUE(openFrame(*offscreen.frame, config));
    auto& reference = static_cast<OffscreenPlatformFrame&>(*offscreen.frame->getPlatformFrame());
    reference.renderNow();

    ParentView parent(NSMakeRect(0, 0, 160, 100));
    Editor editor;
    ASSERT_TRUE(editor.frame->open(parent.view, kNSView));
    EXPECT_EQ([editor.frameView() window], nil);
    editor.platform().renderNow();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 160; ++x)
            ASSERT_EQ(editor.platform().getPixel(x, y), reference.getPixel(x, y)) << x << ", " << y;

    const tonmira_test::TempFolder folder("tonmira-nsview");
    const std::string fromParent = (folder.path / "parent.png").string();
    const std::string expected = (folder.path / "offscreen.png").string();
    ASSERT_TRUE(writeFramePNGFromParentView(parent.view, fromParent.c_str()));
    ASSERT_TRUE(reference.writePNG(expected.c_str()));
    const auto written = readPNG(fromParent);
    const auto shown = framePictureFromParentView(parent.view);
    const auto wanted = readPNG(expected);
    ASSERT_TRUE(written && shown && wanted);
    EXPECT_EQ(shown->width, 160);
    EXPECT_EQ(shown->height, 100);
    EXPECT_EQ(shown->pixels, wanted->pixels);
    EXPECT_EQ(written->pixels, wanted->pixels);

    ParentView empty(NSMakeRect(0, 0, 10, 10));
    EXPECT_FALSE(framePictureFromParentView(empty.view)) << "no frame in it";
    EXPECT_FALSE(writeFramePNGFromParentView(empty.view, fromParent.c_str())) << "no frame in it";
    EXPECT_FALSE(writeFramePNGFromParentView(parent.view, (folder.path / "no/such/a.png").string().c_str()));
    EXPECT_FALSE(readPNG((folder.path / "no/such/a.png").string()));
    EXPECT_FALSE(readPNG(folder.write("not.png", "not a picture").string()));
}

TEST_F(NSViewFrame, FrameViewSitsAtTheParentsTopLeftAndFollowsTheFramesSize)
{
    const struct
    {
        bool flipped;
        NSRect opened;
        NSRect resized;
    } cases[] = {
        {false, NSMakeRect(0, 100, 160, 100), NSMakeRect(0, 80, 200, 120)},
        {true, NSMakeRect(0, 0, 160, 100), NSMakeRect(0, 0, 200, 120)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flipped ? "flipped parent" : "parent counting from the bottom");
        ParentView parent(NSMakeRect(0, 0, 300, 200), c.flipped);
        Editor editor;
        ASSERT_TRUE(editor.frame->open(parent.view, kNSView));
        EXPECT_EQ([editor.frameView() superview], parent.view);
        ASSERT_EQ([[parent.view subviews] count], 1u);
        EXPECT_EQ([[parent.view subviews] objectAtIndex:0], editor.frameView());
        EXPECT_TRUE(NSEqualRects([editor.frameView() frame], c.opened));

        ASSERT_TRUE(editor.frame->setSize(200, 120));
        EXPECT_TRUE(NSEqualRects([editor.frameView() frame], c.resized));
        editor.platform().renderNow();
        EXPECT_EQ(editor.platform().getPixel(199, 119), kBlackCColor) << "the picture grew with the frame";
        editor.frame->remember();
        editor.frame->close();
    }
}

TEST_F(NSViewFrame, MouseAndWheelEventsReachTheFrameInItsCoordinates)
{
    ParentView parent(NSMakeRect(0, 0, 160, 100));
    RecordingListener listener;
    Editor editor(&listener);
    ASSERT_TRUE(editor.frame->open(parent.view, kNSView));
    NSView* view = editor.frameView();

    // Frame (110, 30) is (110, 70) counted from the parent's bottom.
    [view mouseDown:mouseEvent(NSLeftMouseDown, NSMakePoint(110, 70), NSShiftKeyMask | NSCommandKeyMask)];
    [view mouseDragged:mouseEvent(NSLeftMouseDragged, NSMakePoint(150, 5))];
    [view mouseUp:mouseEvent(NSLeftMouseUp, NSMakePoint(150, 5))];
    [view rightMouseDown:mouseEvent(NSRightMouseDown, NSMakePoint(120, 60),
                                    NSControlKeyMask | NSAlternateKeyMask)];
    [view otherMouseDown:mouseEvent(NSOtherMouseDown, NSMakePoint(120, 60), 0, 2, 2)];
    [view scrollWheel:mouseEvent(NSScrollWheel, NSMakePoint(105, 55), 0, 0, 0, 0, 3)];
    [view scrollWheel:mouseEvent(NSScrollWheel, NSMakePoint(105, 55), 0, 0, 0, -2, 0)];

    const std::vector<std::tuple<char, CPoint, int32_t, float>> expected = {
        {'d', CPoint(110, 30), kLButton | kShift | kControl, 0.f},
        {'m', CPoint(150, 95), kLButton, 0.f},
        {'u', CPoint(150, 95), kLButton, 0.f},
        {'d', CPoint(120, 40), kRButton | kApple | kAlt, 0.f},
        {'d', CPoint(120, 40), kMButton | kDoubleClick, 0.f},
        {'y', CPoint(105, 45), 0, 3.f},
        {'x', CPoint(105, 45), 0, -2.f},
    };
    ASSERT_EQ(editor.probe->log.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        const auto& entry = editor.probe->log[i];
        EXPECT_EQ(entry.kind, std::get<0>(expected[i]));
        EXPECT_EQ(entry.where, std::get<1>(expected[i]));
        EXPECT_EQ(entry.buttons, CButtonState(std::get<2>(expected[i])));
        EXPECT_EQ(entry.distance, std::get<3>(expected[i]));
    }

    // A click on the switch, (30, 30) in the frame, changes it.
    [view mouseDown:mouseEvent(NSLeftMouseDown, NSMakePoint(30, 70))];
    [view mouseUp:mouseEvent(NSLeftMouseUp, NSMakePoint(30, 70))];
    EXPECT_EQ(editor.mute->getValue(), 1.f);
    EXPECT_EQ(listener.events,
              (std::vector<RecordingListener::Event>{{'b', 7, 0.f}, {'v', 7, 1.f}, {'e', 7, 1.f}}));
}

TEST_F(NSViewFrame, AsksAppKitToRedrawOnlyWhatTheFrameMarks)
{
    ParentView parent(NSMakeRect(0, 0, 160, 100));
    Editor editor;
    ASSERT_TRUE(editor.frame->open(parent.view, kNSView));
    NSView* view = editor.frameView();
    EXPECT_TRUE([view needsDisplay]) << "all of it, once opened";
    [view setNeedsDisplay:NO];
    editor.platform().renderNow();
    EXPECT_FALSE(frameInParentViewHasAreaToPaint(parent.view)) << "the picture is current";

    // The switch spans (20, 20) .. (60, 40); the frame adds a pixel around
    // for antialiased edges: (19, 19) .. (61, 41), (19, 59) from the bottom.
    editor.mute->invalid();
    EXPECT_TRUE([view needsDisplay]);
    EXPECT_TRUE(NSEqualRects(areaToRedraw(view), NSMakeRect(19, 59, 42, 22)))
        << NSStringFromRect(areaToRedraw(view)).UTF8String;
    EXPECT_TRUE(editor.platform().getInvalidRect() == CRect(19, 19, 61, 41));
    EXPECT_TRUE(frameInParentViewHasAreaToPaint(parent.view));
    ParentView empty(NSMakeRect(0, 0, 10, 10));
    EXPECT_FALSE(frameInParentViewHasAreaToPaint(empty.view)) << "no frame in it";

    [view setNeedsDisplay:NO];
    editor.frame->setSize(200, 120);
    EXPECT_TRUE(NSEqualRects(areaToRedraw(view), [view bounds])) << "all of it after a resize";
}

TEST_F(NSViewFrame, ClosingRemovesAndReleasesTheFrameView)
{
    ParentView parent(NSMakeRect(0, 0, 160, 100));
    const NSUInteger parentReferences = [parent.view retainCount];
    Editor editor;
    ASSERT_TRUE(editor.frame->open(parent.view, kNSView));
    NSView* view = [editor.frameView() retain];
    EXPECT_EQ([view retainCount], 3u) << "the platform frame's, the parent's and ours";

    const SharedPointer<ProbeView> probe(editor.probe); // closing forgets the frame's views
    editor.frame->remember();
    editor.frame->close();
    EXPECT_EQ([view superview], nil);
    EXPECT_EQ([[parent.view subviews] count], 0u);
    EXPECT_EQ([view retainCount], 1u) << "only ours is left";
    EXPECT_EQ([parent.view retainCount], parentReferences);

    // Events that reach the view after the frame closed go nowhere.
    [view mouseDown:mouseEvent(NSLeftMouseDown, NSMakePoint(110, 70))];
    [view scrollWheel:mouseEvent(NSScrollWheel, NSMakePoint(110, 70), 0, 0, 0, 0, 1)];
    EXPECT_TRUE(probe->log.empty());
    [view release];
}

TEST_F(NSViewFrame, OpensOnlyInAViewAndKeepsCoreFoundationsClock)
{
    Editor editor;
    NSObject* notAView = [[NSObject alloc] init];
    EXPECT_FALSE(editor.frame->open(notAView, kNSView));
    [notAView release];
    ASSERT_TRUE(editor.frame->open(nullptr, kNSView)) << "no parent: offscreen";
    EXPECT_NE(dynamic_cast<OffscreenPlatformFrame*>(editor.frame->getPlatformFrame()), nullptr);
    editor.frame->remember();
    editor.frame->close();

    ParentView parent(NSMakeRect(0, 0, 160, 100));
    ASSERT_TRUE(editor.frame->open(parent.view, kNSView));
    tonmira::cf::setVirtualTime(true, 5.0);
    EXPECT_EQ(editor.frame->getTicks(), 5000u);
    tonmira::cf::advanceVirtualTime(0.25);
    EXPECT_EQ(editor.frame->getTicks(), 5250u);
    tonmira::cf::setVirtualTime(false);
}
