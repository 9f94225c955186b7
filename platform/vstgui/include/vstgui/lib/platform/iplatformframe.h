#pragma once

#include "vstgui/lib/crect.h"

namespace VSTGUI
{

class CFrame;

// The native window kinds a frame can be opened in. Cocoa views (GNUstep) and
// X11 windows are served here; a frame opened with any other type (and no
// configuration that says otherwise) renders offscreen.
enum class PlatformType : int32_t
{
    kHWND = 0,
    kWindowRef = 1,
    kNSView = 2,
    kUIView = 3,
    kHWNDTopLevel = 4,
    kX11EmbedWindowID = 5,
    kDefaultNative = 6,
};

// Extra settings for CFrame::open; the derived type picks the platform frame.
class IPlatformFrameConfig
{
public:
    virtual ~IPlatformFrameConfig() = default;
};

// The native side of an open frame: shows the frame's pixels and feeds it
// mouse events.
class IPlatformFrame
{
public:
    virtual ~IPlatformFrame() = default;

    // The frame's size changed (pixels).
    virtual bool setSize(const CRect& newSize) = 0;
    // A part of the frame (pixels) needs repainting.
    virtual void invalidRect(const CRect& rect) = 0;
    // Milliseconds of a monotonic clock.
    virtual uint32_t getTicks() const = 0;
    virtual PlatformType getPlatformType() const = 0;
};

} // namespace VSTGUI
