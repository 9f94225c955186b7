/*
 * Opens an X11 window for a frame and serves it. createX11PlatformFrame opens its own display
 * connection, creates a top-level or child window under an error trap, maps it and hands
 * connection and window to an X11Frame. The frame draws into a cairo image back buffer and copies
 * its invalid area to a cairo surface of the window. Its event source calls processEvents both
 * when the connection has data and before the loop waits, so queued events are handled first and
 * the collected invalid area is painted once afterwards. windowGone records that the window was
 * destroyed or a request on it failed; from then on the frame stops drawing into it.
 */
#include "vstgui-standin/x11frame.h"

#include "monotonicclock.h"
#include "platformframes.h"
#include "vstgui-standin/cairodrawcontext.h"
#include "x11eventsource.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace VSTGUI
{

namespace
{

// Window sides in pixels: at least one, at most what X and cairo take.
unsigned windowSide(CCoord length)
{
    // Fractions are cut off by the cast: 200.7 gives 200, 0.5 or a negative length gives 1, 40000
    // gives 32767.
    return length >= 1 ? static_cast<unsigned>(std::min<CCoord>(length, 32767)) : 1u;
}

// Xlib reports protocol errors to one process-wide handler whose default ends
// the process. Calls that may fail (a parent window id from the host, drawing
// into a window the host destroyed) run inside this trap instead.
class X11ErrorTrap
{
public:
    explicit X11ErrorTrap(Display* display) : display(display)
    {
        // Syncing first makes errors of earlier requests arrive under the previous handler, so
        // they are not counted by this trap.
        XSync(display, False);
        errorSeen() = false;
        previous = XSetErrorHandler(&X11ErrorTrap::onError);
    }
    // Restores whatever handler was installed before this trap.
    ~X11ErrorTrap() { XSetErrorHandler(previous); }
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits for the server's answers; true when any request failed.
    bool failed()
    {
        // XSync makes the server answer every request sent so far, so any error has gone through
        // onError before the flag is read.
        XSync(display, False);
        return errorSeen();
    }

private:
    static bool& errorSeen()
    {
        // The flag is per thread, while the handler installed by the trap is process-wide.
        thread_local bool seen = false;
        return seen;
    }
    static int onError(Display*, XErrorEvent*)
    {
        // Records the error; returning lets Xlib continue instead of ending the process.
        errorSeen() = true;
        return 0;
    }

    Display* display;
    int (*previous)(Display*, XErrorEvent*);
};

// Mod1 is reported as kAlt and Mod4 as kApple; other modifier bits, such as Lock, are dropped.
int32_t modifiersOf(unsigned int state)
{
    int32_t buttons = 0;
    if (state & ShiftMask)
        buttons |= kShift;
    if (state & ControlMask)
        buttons |= kControl;
    if (state & Mod1Mask)
        buttons |= kAlt;
    if (state & Mod4Mask)
        buttons |= kApple;
    return buttons;
}

// Only buttons 1 to 3 are reported as held during a move.
int32_t heldButtonsOf(unsigned int state)
{
    int32_t buttons = 0;
    if (state & Button1Mask)
        buttons |= kLButton;
    if (state & Button2Mask)
        buttons |= kMButton;
    if (state & Button3Mask)
        buttons |= kRButton;
    return buttons;
}

// The button of a press or release; 0 for the wheel (buttons 4 to 7).
int32_t buttonOf(unsigned int button)
{
    switch (button)
    {
    case Button1:
        return kLButton;
    case Button2:
        return kMButton;
    case Button3:
        return kRButton;
    case 8:
        return kButton4;
    case 9:
        return kButton5;
    // Callers drop the event when this returns 0.
    default:
        return 0;
    }
}

class X11Frame : public X11PlatformFrame
{
public:
    // A press of the same button within 300 ms of the previous one and within 4 pixels of it on
    // each axis counts as a double click.
    static constexpr Time kDoubleClickMs = 300;
    static constexpr int kDoubleClickDistance = 4;

    X11Frame(IPlatformFrameCallback* frame, Display* display, Window window, const CRect& size)
        : X11PlatformFrame(frame), display(display), window(window)
    {
        // The surfaces exist before the event source can call processEvents.
        createSurfaces(size);
        eventSource = std::make_unique<X11EventSource>(
            ConnectionNumber(display), [this] { processEvents(); }, [this] { processEvents(); });
    }

    ~X11Frame() override
    {
        *alive = false;
        // Removed first so no handler runs on a half-destroyed frame.
        eventSource.reset();
        destroySurfaces();
        if (!windowGone)
        {
            X11ErrorTrap trap(display);
            XDestroyWindow(display, window);
            // The result is not needed, but the sync lets any error of the destroy arrive while
            // the trap is installed.
            trap.failed();
        }
        // The connection goes last, as everything above still uses it.
        XCloseDisplay(display);
    }

    X11Frame(const X11Frame&) = delete;
    X11Frame& operator=(const X11Frame&) = delete;

    bool setSize(const CRect& newSize) override
    {
        const unsigned width = windowSide(newSize.getWidth());
        const unsigned height = windowSide(newSize.getHeight());
        if (!windowGone)
        {
            X11ErrorTrap trap(display);
            XResizeWindow(display, window, width, height);
            // A failed resize marks the window gone, and the result is false from then on.
            windowGone = trap.failed();
        }
        destroySurfaces();
        // The surfaces are remade at the clamped size even when the window is gone; remaking them
        // marks the whole new area invalid.
        createSurfaces(CRect(0, 0, width, height));
        return !windowGone;
    }

    bool getSize(CRect& size) const override
    {
        size = bounds;
        return true;
    }

    bool invalidRect(const CRect& rect) override
    {
        CRect area(rect);
        // Inverted corners are swapped and the area is clipped to the frame before it is added to
        // what waits to be painted.
        area.normalize();
        invalid.unite(area.bound(bounds));
        return true;
    }

    // The X window id itself, cast to a pointer.
    void* getPlatformRepresentation() const override { return reinterpret_cast<void*>(window); }
    uint32_t getFrameTicks() const override { return monotonicMilliseconds(); }
    unsigned long getWindowID() const override { return window; }

    void processEvents() override
    {
        // A handler may close the frame, which destroys this object.
        const std::shared_ptr<bool> stillAlive = alive;
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            handle(event);
            if (!*stillAlive)
                return;
        }
        // Painting only after the queue is empty merges the invalid areas of all handled events
        // into one paint.
        paintInvalid();
    }

private:
    void createSurfaces(const CRect& size)
    {
        bounds = CRect(0, 0, windowSide(size.getWidth()), windowSide(size.getHeight()));
        const int width = static_cast<int>(bounds.getWidth());
        const int height = static_cast<int>(bounds.getHeight());
        backBuffer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        windowSurface = cairo_xlib_surface_create(
            display, window, DefaultVisual(display, DefaultScreen(display)), width, height);
        // A new back buffer holds no picture, so the whole frame waits to be painted.
        invalid = bounds;
    }

    void destroySurfaces()
    {
        cairo_surface_destroy(windowSurface);
        cairo_surface_destroy(backBuffer);
        windowSurface = nullptr;
        backBuffer = nullptr;
    }

    void handle(XEvent& event)
    {
        // Events for any other window on this connection are ignored.
        if (event.xany.window != window)
            return;
        switch (event.type)
        {
        case Expose:
            invalidRect(CRect(event.xexpose.x, event.xexpose.y, event.xexpose.x + event.xexpose.width,
                              event.xexpose.y + event.xexpose.height));
            break;
        case ButtonPress:
            onButtonPress(event.xbutton);
            break;
        case ButtonRelease:
            // Wheel releases map to 0 and are dropped.
            if (const int32_t button = buttonOf(event.xbutton.button))
            {
                CPoint where(event.xbutton.x, event.xbutton.y);
                const auto guard = guardFrame();
                // guardFrame keeps the CFrame alive while its handler runs, even if it closes the
                // frame.
                callback().platformOnMouseUp(where, button | modifiersOf(event.xbutton.state));
            }
            break;
        case MotionNotify:
        {
            // Only the latest position of a burst of moves matters.
            while (XCheckTypedWindowEvent(display, window, MotionNotify, &event))
            {
            }
            CPoint where(event.xmotion.x, event.xmotion.y);
            const auto guard = guardFrame();
            callback().platformOnMouseMoved(where, heldButtonsOf(event.xmotion.state) |
                                                       modifiersOf(event.xmotion.state));
            break;
        }
        case DestroyNotify:
            // Sent because of StructureNotifyMask; from here on nothing is painted and the
            // destructor does not destroy the window again.
            windowGone = true;
            break;
        default:
            break;
        }
    }

    void onButtonPress(const XButtonEvent& press)
    {
        const int32_t button = buttonOf(press.button);
        if (!button)
            return;
        int32_t state = button | modifiersOf(press.state);
        const bool closeToLast = std::abs(press.x - lastPress.x) <= kDoubleClickDistance &&
                                 std::abs(press.y - lastPress.y) <= kDoubleClickDistance;
        // lastPress starts zeroed with button 0, which no press handled here has, so the first
        // press is never a double click. Example: presses at 1000 ms and 1250 ms give a double
        // click, and a third at 1500 ms is one too.
        if (press.button == lastPress.button && press.time - lastPress.time <= kDoubleClickMs && closeToLast)
            state |= kDoubleClick;
        lastPress = press;
        CPoint where(press.x, press.y);
        const auto guard = guardFrame();
        callback().platformOnMouseDown(where, state);
    }

    void paintInvalid()
    {
        if (invalid.isEmpty() || windowGone)
            return;
        const CRect area = invalid;
        // Cleared before drawing, so areas invalidated while drawing wait for the next paint.
        invalid = CRect();
        {
            // The context lives in its own scope and is released before the back buffer is copied
            // to the window.
            const SharedPointer<CDrawContext> context = owned<CDrawContext>(new CairoDrawContext(backBuffer));
            context->clearRect(area);
            callback().platformDrawRect(context, area);
        }
        X11ErrorTrap trap(display);
        cairo_t* cr = cairo_create(windowSurface);
        // SOURCE replaces the window's pixels with the buffer's, alpha included, instead of
        // blending over them.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, backBuffer, 0, 0);
        cairo_rectangle(cr, area.left, area.top, area.getWidth(), area.getHeight());
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_flush(windowSurface);
        // Any X error while copying, for example from a window the host destroyed, marks the
        // window gone.
        windowGone = trap.failed();
    }

    Display* display;
    Window window;
    cairo_surface_t* backBuffer = nullptr;
    cairo_surface_t* windowSurface = nullptr;
    CRect bounds;
    CRect invalid;
    XButtonEvent lastPress{};
    bool windowGone = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::unique_ptr<X11EventSource> eventSource;
};

} // namespace

StandInPlatformFrame* X11FrameConfig::createPlatformFrame(IPlatformFrameCallback* frame,
                                                          const CRect& size) const
{
    return createX11PlatformFrame(frame, size, parentWindow, displayName, topLevelX, topLevelY);
}

StandInPlatformFrame* createX11PlatformFrame(IPlatformFrameCallback* frame, const CRect& size,
                                             unsigned long parent, const char* displayName, int topLevelX,
                                             int topLevelY)
{
    // Each frame has its own connection; the frame's destructor closes it, and so do the failure
    // paths below.
    Display* display = XOpenDisplay(displayName);
    if (!display)
        return nullptr;
    const int screen = DefaultScreen(display);
    const bool topLevel = parent == 0;
    // Parent 0 means a top-level window under the screen's root; any other value is taken as the
    // host's window id.
    const Window parentWindow = topLevel ? RootWindow(display, screen) : static_cast<Window>(parent);
    const unsigned width = windowSide(size.getWidth());
    const unsigned height = windowSide(size.getHeight());

    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(display, screen);
    // NorthWestGravity keeps existing content at the top-left corner on a resize; the event mask
    // covers exactly the events handle() uses, StructureNotifyMask for DestroyNotify.
    attributes.bit_gravity = NorthWestGravity;
    attributes.event_mask =
        ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | StructureNotifyMask;
    Window window = 0;
    {
        // The parent id comes from the host: a stale one must fail, not end the process.
        X11ErrorTrap trap(display);
        // Only a top-level window is placed at the configured position; a child sits at its
        // parent's top-left corner.
        window = XCreateWindow(display, parentWindow, topLevel ? topLevelX : 0, topLevel ? topLevelY : 0,
                               width, height, 0, CopyFromParent, InputOutput, CopyFromParent,
                               CWBackPixel | CWBitGravity | CWEventMask, &attributes);
        if (trap.failed())
        {
            XCloseDisplay(display);
            return nullptr;
        }
    }
    if (topLevel)
    {
        XStoreName(display, window, "Tonmira");
        // Plug-in editors have the size their editor gives them.
        XSizeHints hints{};
        // Equal minimum and maximum sizes ask the window manager to keep the window at exactly
        // width by height; PPosition passes on the requested placement.
        hints.flags = PPosition | PMinSize | PMaxSize;
        hints.x = topLevelX;
        hints.y = topLevelY;
        hints.min_width = hints.max_width = static_cast<int>(width);
        hints.min_height = hints.max_height = static_cast<int>(height);
        XSetWMNormalHints(display, window, &hints);
    }
    XMapWindow(display, window);
    // Flushed so the window is mapped without waiting for the first event loop pass.
    XFlush(display);
    // The frame now owns the connection and the window and releases both when destroyed.
    return new X11Frame(frame, display, window, CRect(0, 0, width, height));
}

} // namespace VSTGUI
