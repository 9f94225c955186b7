// Runs under a virtual X server (xvfb-run): a frame opened in a real X11
// window, served by the Core Foundation run loop, clicked with xdotool and
// read back with XGetImage.

#include "vstgui-standin/x11frame.h"
#include "VstguiTestSupport.h"

#include <CoreFoundation/CFRunLoop.h>
#include <gtest/gtest.h>
// After gtest: Xlib defines macros that clash with its names.
#include "ScreenReader.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace vstgui_test;
using x11_test::ScreenReader;

namespace
{

// Runs the run loop until done() holds or the time is up.
template <typename Done>
bool runLoopUntil(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(3))
{
    // The condition is checked before each slice, so a done() that already holds returns true
    // without running the loop.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Runs in 20 ms slices, so the deadline can be overrun by up to one slice.
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.02, false);
    }
    return true;
}

bool clickOnScreen(int x, int y)
{
    const std::string command =
        "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1";
    // Success means xdotool exited with status 0; x and y are screen coordinates, not window
    // coordinates.
    return std::system(command.c_str()) == 0;
}

// RecordingListener is listed first, so it is built before PanelWithSwitch receives this as its
// listener.
struct WindowedEditor : RecordingListener, PanelWithSwitch
{
    explicit WindowedEditor(void* parent = nullptr) : PanelWithSwitch(this)
    {
        // The parent pointer carries an X window ID; with no parent it becomes 0.
        config.parentWindow = static_cast<unsigned long>(reinterpret_cast<uintptr_t>(parent));
        config.topLevelX = 40;
        config.topLevelY = 30;
        // config is a member already built by the time the body runs, so it can be filled in and
        // passed to openFrame here.
        opened = openFrame(*frame, config);
    }

    // Valid only after a successful open, since it casts whatever platform frame the frame has.
    X11PlatformFrame& platform() const { return static_cast<X11PlatformFrame&>(*frame->getPlatformFrame()); }

    X11FrameConfig config;
    RecordingListener& listener = *this;
    bool opened = false;
};

} // namespace

TEST(X11Frame, ShowsTheViewsAndTurnsClicksIntoControlChanges)
{
    ScreenReader screen;
    ASSERT_TRUE(screen.display);
    WindowedEditor editor;
    ASSERT_TRUE(editor.opened);
    const unsigned long window = editor.platform().getWindowID();

    // Drawing happens asynchronously through the run loop, so the test polls until the switch's
    // off colour appears at window (30, 30).
    ASSERT_TRUE(runLoopUntil([&] { return colourOf(screen.pixel(window, 30, 30)) == kSwitchOff; }))
        << "the switch's off image is drawn";
    EXPECT_EQ(colourOf(screen.pixel(window, 100, 70)), kPanelColor);
    EXPECT_EQ(colourOf(screen.pixel(window, 65, 30)), kPanelColor);

    // The top-level window sits at (40, 30) on the screen.
    ASSERT_TRUE(clickOnScreen(40 + 30, 30 + 30));
    ASSERT_TRUE(runLoopUntil([&] { return editor.mute->getValue() == 1.f; }));
    // One click on tag 7 gives the begin-edit, value-change and end-edit events, in that order.
    EXPECT_EQ(editor.listener.events,
              (std::vector<RecordingListener::Event>{{'b', 7, 0.f}, {'v', 7, 1.f}, {'e', 7, 1.f}}));
    EXPECT_TRUE(runLoopUntil([&] { return colourOf(screen.pixel(window, 30, 30)) == kSwitchOn; }))
        << "redrawn after the click";

    ASSERT_TRUE(clickOnScreen(40 + 100, 30 + 70));
    // done() never holds, so this just runs the loop for 300 ms to let the click be delivered
    // before the value is checked.
    runLoopUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(editor.mute->getValue(), 1.f) << "a click on the panel changes nothing";
}

TEST(X11Frame, OpensInsideAParentWindowAndGoesAwayOnClose)
{
    ScreenReader screen;
    ASSERT_TRUE(screen.display);
    const Window root = DefaultRootWindow(screen.display);
    const Window parent = XCreateSimpleWindow(screen.display, root, 0, 0, 300, 200, 0, 0, 0);
    XMapWindow(screen.display, parent);
    // XSync makes the server create and map the parent before the frame, on another connection,
    // embeds into it.
    XSync(screen.display, False);

    WindowedEditor editor(reinterpret_cast<void*>(static_cast<uintptr_t>(parent)));
    ASSERT_TRUE(editor.opened);
    const unsigned long window = editor.platform().getWindowID();
    Window rootReturn = 0;
    Window parentReturn = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(screen.display, window, &rootReturn, &parentReturn, &children, &count);
    XFree(children);
    // The frame's window must be a direct child of the given parent.
    EXPECT_EQ(parentReturn, parent);
    EXPECT_TRUE(runLoopUntil([&] { return colourOf(screen.pixel(parent, 100, 70)) == kPanelColor; }));

    // close() drops one reference, and this extra one keeps the frame alive for the check below.
    editor.frame->remember();
    editor.frame->close();
    EXPECT_FALSE(editor.frame->getPlatformFrame()) << "closed";
    // Flushes this connection's view of the server, so the query sees the window destroyed by
    // close.
    XSync(screen.display, False);
    XQueryTree(screen.display, parent, &rootReturn, &parentReturn, &children, &count);
    XFree(children);
    EXPECT_EQ(count, 0u) << "the frame's window is destroyed";
    XDestroyWindow(screen.display, parent);
}

TEST(X11Frame, UnreachableDisplayOrStaleParentFailsToOpen)
{
    auto frame = owned(new CFrame(CRect(0, 0, 50, 50), nullptr));
    X11FrameConfig nowhere;
    // Opening fails when the named display cannot be reached.
    nowhere.displayName = ":12345";
    EXPECT_FALSE(openFrame(*frame, nowhere));

    ScreenReader screen;
    ASSERT_TRUE(screen.display);
    const Window gone =
        XCreateSimpleWindow(screen.display, DefaultRootWindow(screen.display), 0, 0, 10, 10, 0, 0, 0);
    // The ID is destroyed and synced before use, so embedding into it must fail and leave the
    // frame without a platform frame.
    XDestroyWindow(screen.display, gone);
    XSync(screen.display, False);
    EXPECT_FALSE(frame->open(reinterpret_cast<void*>(static_cast<uintptr_t>(gone)), kX11EmbedWindowID));
    EXPECT_FALSE(frame->getPlatformFrame());
}
