// The Cocoa side of the view layer: a frame shown by an NSView subclass
// inside the host's NSView. Compiled as Objective-C++ against GNUstep, so
// without ARC, blocks, literals or @autoreleasepool, and without catching
// Objective-C exceptions here (GCC's runtime crashes on @catch in .mm files).

#include "vstgui-standin/nsviewframe.h"

#include "frameviewselectors.h"
#include "platformframes.h"
#include "surfacepicture.h"
#include "vstgui-standin/cairobitmap.h"
#include "vstgui-standin/offscreenframe.h"

#include <CoreFoundation/CFDate.h>
#include <GNUstepApplication/AutoreleasePool.h>
#include <cairo.h>

#import <AppKit/AppKit.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

// The frame view's class name. Every module that holds its own copy of the
// view layer (the host program, each plug-in bundle) builds this file with a
// name of its own (TONMIRA_VSTGUI_FRAME_VIEW_CLASS): the Objective-C runtime
// keeps one class per name in a process, and GNUstep does not say which copy
// it uses when two loaded modules define the same one.
#ifndef TONMIRA_VSTGUI_FRAME_VIEW_CLASS
#define TONMIRA_VSTGUI_FRAME_VIEW_CLASS TonmiraVSTGUIFrameView
#endif
#define TonmiraFrameViewClass TONMIRA_VSTGUI_FRAME_VIEW_CLASS

// Objective-C's type encoding knows no C++ classes: the view holds its
// platform frame as an untyped pointer. Other modules reach a frame view
// only through its selectors.
@interface TonmiraFrameViewClass : NSView <TonmiraFrameViewPicture>
{
@public
    void* owner; // the VSTGUI::CocoaFrame it shows; null once the frame has closed
}
- (id)initWithOwner:(void*)frame frame:(NSRect)rect;
- (void)forgetOwner;
@end

namespace VSTGUI
{

namespace
{

int32_t modifiersOf(NSUInteger flags)
{
    // The view layer's names follow the Mac keyboard: kControl is Command,
    // kApple is Control.
    int32_t buttons = 0;
    if (flags & NSShiftKeyMask)
        buttons |= kShift;
    if (flags & NSCommandKeyMask)
        buttons |= kControl;
    if (flags & NSAlternateKeyMask)
        buttons |= kAlt;
    if (flags & NSControlKeyMask)
        buttons |= kApple;
    return buttons;
}

// The view layer is called from the host's code and timers, which need not
// have an autorelease pool in place: AppKit's calls get their own.
using tonmira::gnustep::AutoreleasePool;

// The button of an "other mouse" event by its number.
int32_t otherButtonOf(NSInteger number)
{
    switch (number)
    {
    case 2:
        return kMButton;
    case 3:
        return kButton4;
    case 4:
        return kButton5;
    default:
        return 0;
    }
}

} // namespace

class CocoaFrame final : public NSViewPlatformFrame
{
public:
    enum class Mouse
    {
        down,
        up,
        moved
    };

    CocoaFrame(IPlatformFrameCallback* frame, NSView* parent, const CRect& size)
        : NSViewPlatformFrame(frame), picture(frame, size)
    {
        const AutoreleasePool pool;
        view = [[TonmiraFrameViewClass alloc] initWithOwner:this frame:NSMakeRect(0, 0, width(), height())];
        [parent addSubview:view];
        placeView();
    }

    ~CocoaFrame() override
    {
        const AutoreleasePool pool;
        [view forgetOwner];
        [view removeFromSuperview];
        [view release];
    }

    CocoaFrame(const CocoaFrame&) = delete;
    CocoaFrame& operator=(const CocoaFrame&) = delete;

    bool setSize(const CRect& newSize) override
    {
        const AutoreleasePool pool;
        picture.setSize(newSize);
        placeView();
        [view setNeedsDisplay:YES];
        return true;
    }

    bool getSize(CRect& size) const override { return picture.getSize(size); }

    bool invalidRect(const CRect& rect) override
    {
        picture.invalidRect(rect);
        CRect area(rect);
        area.normalize();
        area.bound(CRect(0, 0, width(), height()));
        if (area.isEmpty())
            return true;
        const AutoreleasePool pool;
        [view setNeedsDisplayInRect:toView(area)];
        return true;
    }

    uint32_t getFrameTicks() const override
    {
        const double milliseconds = std::floor(CFAbsoluteTimeGetCurrent() * 1000.0);
        return static_cast<uint32_t>(static_cast<int64_t>(milliseconds));
    }

    void* getPlatformRepresentation() const override { return view; }
    const CRect& getInvalidRect() const override { return picture.getInvalidRect(); }
    void renderNow() override { picture.renderNow(false); }
    CColor getPixel(int x, int y) const override { return picture.getPixel(x, y); }
    bool writePNG(UTF8StringPtr path) override
    {
        renderNow();
        return picture.writePNG(path);
    }

    // The picture after painting what is waiting; empty without an image.
    PixelPicture currentPicture()
    {
        renderNow();
        return picture.getImage() ? pictureOfSurface(picture.getImage()->getSurface()) : PixelPicture();
    }

    // drawRect: of the frame view: brings the picture up to date and copies
    // the asked part of it into the current graphics context.
    void draw(NSRect dirty)
    {
        renderNow();
        CRect area = fromView(dirty);
        area.left = std::floor(area.left);
        area.top = std::floor(area.top);
        area.right = std::ceil(area.right);
        area.bottom = std::ceil(area.bottom);
        area.bound(CRect(0, 0, width(), height()));
        if (area.isEmpty() || !picture.getImage())
            return;
        const int left = static_cast<int>(area.left);
        const int top = static_cast<int>(area.top);
        const int columns = static_cast<int>(area.getWidth());
        const int rows = static_cast<int>(area.getHeight());

        // cairo keeps premultiplied ARGB in native words; the bitmap wants
        // premultiplied RGBA bytes.
        cairo_surface_t* surface = picture.getImage()->getSurface();
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        rgba.resize(static_cast<size_t>(columns) * rows * 4);
        unsigned char* out = rgba.data();
        for (int y = 0; y < rows; ++y)
        {
            const unsigned char* row = data + (top + y) * stride + left * 4;
            for (int x = 0; x < columns; ++x, out += 4)
            {
                uint32_t argb;
                std::memcpy(&argb, row + 4 * x, sizeof argb);
                out[0] = static_cast<unsigned char>(argb >> 16);
                out[1] = static_cast<unsigned char>(argb >> 8);
                out[2] = static_cast<unsigned char>(argb);
                out[3] = static_cast<unsigned char>(argb >> 24);
            }
        }
        unsigned char* planes[1] = {rgba.data()};
        NSBitmapImageRep* rep = [[NSBitmapImageRep alloc] initWithBitmapDataPlanes:planes
                                                                        pixelsWide:columns
                                                                        pixelsHigh:rows
                                                                     bitsPerSample:8
                                                                   samplesPerPixel:4
                                                                          hasAlpha:YES
                                                                          isPlanar:NO
                                                                    colorSpaceName:NSDeviceRGBColorSpace
                                                                       bytesPerRow:columns * 4
                                                                      bitsPerPixel:32];
        [rep drawInRect:toView(area)];
        [rep release];
    }

    // A mouse event of the frame view, in the view's coordinates.
    void mouse(Mouse kind, NSPoint location, int32_t buttons)
    {
        CPoint where(location.x, height() - location.y);
        const auto guard = guardFrame();
        switch (kind)
        {
        case Mouse::down:
            callback().platformOnMouseDown(where, buttons);
            break;
        case Mouse::up:
            callback().platformOnMouseUp(where, buttons);
            break;
        case Mouse::moved:
            callback().platformOnMouseMoved(where, buttons);
            break;
        }
    }

    bool wheel(NSPoint location, CMouseWheelAxis axis, float distance, int32_t buttons)
    {
        const CPoint where(location.x, height() - location.y);
        const auto guard = guardFrame();
        return callback().platformOnMouseWheel(where, axis, distance, buttons);
    }

private:
    CCoord width() const { return picture.getImage() ? picture.getImage()->getSize().x : 0; }
    CCoord height() const { return picture.getImage() ? picture.getImage()->getSize().y : 0; }

    // The frame's pixels are counted from the top-left corner, the view's
    // (not flipped) from the bottom-left.
    NSRect toView(const CRect& area) const
    {
        return NSMakeRect(area.left, height() - area.bottom, area.getWidth(), area.getHeight());
    }
    CRect fromView(NSRect rect) const
    {
        return CRect(NSMinX(rect), height() - NSMaxY(rect), NSMaxX(rect), height() - NSMinY(rect));
    }

    // Keeps the view at the parent's top-left corner, there also when the
    // parent is resized.
    void placeView()
    {
        NSView* parent = [view superview];
        const bool flipped = parent && [parent isFlipped];
        const CGFloat y = (parent && !flipped) ? NSHeight([parent bounds]) - height() : 0;
        [view setFrame:NSMakeRect(0, y, width(), height())];
        [view setAutoresizingMask:flipped ? NSViewMaxYMargin : NSViewMinYMargin];
    }

    OffscreenPlatformFrame picture;
    TonmiraFrameViewClass* view = nil;
    std::vector<unsigned char> rgba;
};

CocoaFrame* ownerOf(TonmiraFrameViewClass* view)
{
    return static_cast<CocoaFrame*>(view->owner);
}

// A handler may close the frame, which releases the view: it stays alive
// until the handler returns.
void forwardMouse(TonmiraFrameViewClass* view, NSEvent* event, CocoaFrame::Mouse kind, int32_t buttons)
{
    if (!ownerOf(view))
        return;
    [view retain];
    if (kind == CocoaFrame::Mouse::down && [event clickCount] >= 2)
        buttons |= kDoubleClick;
    const NSPoint location = [view convertPoint:[event locationInWindow] fromView:nil];
    ownerOf(view)->mouse(kind, location, buttons | modifiersOf([event modifierFlags]));
    [view release];
}

StandInPlatformFrame* createNSViewPlatformFrame(IPlatformFrameCallback* frame, void* parent,
                                                const CRect& size)
{
    id object = static_cast<id>(parent);
    if (!object || ![object isKindOfClass:[NSView class]])
        return nullptr;
    return new CocoaFrame(frame, static_cast<NSView*>(object), size);
}

} // namespace VSTGUI

using VSTGUI::CocoaFrame;
using VSTGUI::forwardMouse;
using VSTGUI::ownerOf;

@implementation TonmiraFrameViewClass

- (id)initWithOwner:(void*)frame frame:(NSRect)rect
{
    if ((self = [super initWithFrame:rect]))
        owner = frame;
    return self;
}

- (void)forgetOwner
{
    owner = nullptr;
}

- (BOOL)writeFramePNG:(NSString*)path
{
    return owner && ownerOf(self)->writePNG([path fileSystemRepresentation]);
}

- (NSData*)framePixelsWithWidth:(int*)width height:(int*)height
{
    if (!owner)
        return nil;
    const VSTGUI::PixelPicture shown = ownerOf(self)->currentPicture();
    *width = shown.width;
    *height = shown.height;
    return [NSData dataWithBytes:shown.pixels.data() length:shown.pixels.size() * sizeof(uint32_t)];
}

- (BOOL)hasAreaToPaint
{
    return owner && !ownerOf(self)->getInvalidRect().isEmpty();
}

- (BOOL)isOpaque
{
    return NO;
}

// A click into a window in the background reaches the control at once.
- (BOOL)acceptsFirstMouse:(NSEvent*)event
{
    (void)event;
    return YES;
}

- (void)drawRect:(NSRect)dirty
{
    if (owner)
        ownerOf(self)->draw(dirty);
}

- (void)mouseDown:(NSEvent*)event
{
    forwardMouse(self, event, CocoaFrame::Mouse::down, VSTGUI::kLButton);
}

- (void)mouseUp:(NSEvent*)event
{
    forwardMouse(self, event, CocoaFrame::Mouse::up, VSTGUI::kLButton);
}

- (void)mouseDragged:(NSEvent*)event
{
    forwardMouse(self, event, CocoaFrame::Mouse::moved, VSTGUI::kLButton);
}

- (void)mouseMoved:(NSEvent*)event
{
    forwardMouse(self, event, CocoaFrame::Mouse::moved, 0);
}

- (void)rightMouseDown:(NSEvent*)event
{
    forwardMouse(self, event, CocoaFrame::Mouse::down, VSTGUI::kRButton);
}

- (void)rightMouseUp:(NSEvent*)event
{
    forwardMouse(self, event, CocoaFrame::Mouse::up, VSTGUI::kRButton);
}

- (void)rightMouseDragged:(NSEvent*)event
{
    forwardMouse(self, event, CocoaFrame::Mouse::moved, VSTGUI::kRButton);
}

- (void)otherMouseDown:(NSEvent*)event
{
    forwardMouse(self, event, CocoaFrame::Mouse::down, VSTGUI::otherButtonOf([event buttonNumber]));
}

- (void)otherMouseUp:(NSEvent*)event
{
    forwardMouse(self, event, CocoaFrame::Mouse::up, VSTGUI::otherButtonOf([event buttonNumber]));
}

- (void)otherMouseDragged:(NSEvent*)event
{
    forwardMouse(self, event, CocoaFrame::Mouse::moved, VSTGUI::otherButtonOf([event buttonNumber]));
}

// A wheel the frame does not use goes on to the parent (a scroll view, say).
- (void)scrollWheel:(NSEvent*)event
{
    if (!owner)
        return;
    [self retain];
    const NSPoint location = [self convertPoint:[event locationInWindow] fromView:nil];
    const int32_t buttons = VSTGUI::modifiersOf([event modifierFlags]);
    bool used = false;
    if ([event deltaY] != 0)
        used = ownerOf(self)->wheel(location, VSTGUI::kMouseWheelAxisY, static_cast<float>([event deltaY]),
                                    buttons);
    if (owner && [event deltaX] != 0)
        used = ownerOf(self)->wheel(location, VSTGUI::kMouseWheelAxisX, static_cast<float>([event deltaX]),
                                    buttons) ||
               used;
    if (!used)
        [super scrollWheel:event];
    [self release];
}

@end
