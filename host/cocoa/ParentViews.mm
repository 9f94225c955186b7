#include "ParentViews.h"

#include "EditorSession.h"

#include <GNUstepApplication/AutoreleasePool.h>
#include <GNUstepApplication/EventLoop.h>
#include <GNUstepApplication/GNUstepApplication.h>
#include <GNUstepApplication/InProcessPasteboards.h>

#import <AppKit/AppKit.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

// Tells the host when the viewer closes the window.
@interface TonmiraHostWindowDelegate : NSObject
{
    bool* closed;
}
- (id)initWithFlag:(bool*)flag;
@end

@implementation TonmiraHostWindowDelegate
- (id)initWithFlag:(bool*)flag
{
    if ((self = [super init]))
        closed = flag;
    return self;
}

- (void)windowWillClose:(NSNotification*)notification
{
    (void)notification;
    *closed = true;
}
@end

namespace tonmira::host
{
namespace
{

constexpr CGFloat kScreenMargin = 40;

// GNUstep ends the process when its X back end finds no display: ask first.
bool displayReachable()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

} // namespace

DetachedParentView::DetachedParentView(int width, int height)
    : nsView([[NSView alloc] initWithFrame:NSMakeRect(0, 0, width, height)])
{
    // The editor's copy and paste use AppKit's pasteboards, here without a
    // window too.
    gnustep::keepPasteboardsInProcess();
}

DetachedParentView::~DetachedParentView()
{
    [static_cast<NSView*>(nsView) release];
}

EditorWindow::EditorWindow(int width, int height)
{
    if (!displayReachable())
    {
        const char* name = std::getenv("DISPLAY");
        throw EditorError("cannot open the editor's window: no X display (DISPLAY is '" +
                          std::string(name ? name : "") + "')");
    }
    const gnustep::AutoreleasePool pool;
    gnustep::startApplication();
    NSWindow* shown = [[NSWindow alloc] initWithContentRect:NSMakeRect(0, 0, width, height)
                                                  styleMask:NSTitledWindowMask | NSClosableWindowMask
                                                    backing:NSBackingStoreBuffered
                                                      defer:NO];
    [shown setReleasedWhenClosed:NO];
    [shown setTitle:@"Tonmira"];
    [shown setAcceptsMouseMovedEvents:YES];
    TonmiraHostWindowDelegate* watcher = [[TonmiraHostWindowDelegate alloc] initWithFlag:&closed];
    [shown setDelegate:watcher];
    NSView* content = [[NSView alloc] initWithFrame:NSMakeRect(0, 0, width, height)];
    [shown setContentView:content];
    [content release];
    const NSRect screen = [[NSScreen mainScreen] frame];
    [shown setFrameTopLeftPoint:NSMakePoint(NSMinX(screen) + kScreenMargin, NSMaxY(screen) - kScreenMargin)];
    [shown makeKeyAndOrderFront:nil];
    window = shown;
    delegate = watcher;
    parentView = content;
}

EditorWindow::~EditorWindow()
{
    const gnustep::AutoreleasePool pool;
    NSWindow* shown = static_cast<NSWindow*>(window);
    [shown setDelegate:nil];
    if (!closed)
        [shown close];
    [shown release];
    [static_cast<TonmiraHostWindowDelegate*>(delegate) release];
}

bool EditorWindow::serveUntil(std::chrono::steady_clock::time_point until)
{
    gnustep::serveUntil(until, [this] { return closed; });
    return !closed;
}

} // namespace tonmira::host
