#pragma once

#include "platformframe.h"
#include "vstgui/lib/ccolor.h"

namespace VSTGUI
{

// The platform frame of a frame open in an NSView parent (CFrame::open with
// kNSView and a parent view): a frame view, an NSView subclass, inside the
// parent at its top-left corner and of the frame's size. The frame's picture
// is painted with cairo into an image the frame view keeps; drawRect: shows
// that image, and mouse and wheel events reach the frame in its own
// coordinates. Invalidated areas are painted when the view draws or the
// picture is taken. Opening, closing and taking the picture need no window
// and no display (framepicture.h takes it through the parent view). The
// clock is Core Foundation's (virtual time when that is on).
class NSViewPlatformFrame : public StandInPlatformFrame
{
public:
    // The frame view (an NSView*), owned by the platform frame: removed from
    // its parent and released when the frame closes.
    void* getPlatformRepresentation() const override = 0;
    // The area waiting to be painted (pixels); empty when the picture is current.
    virtual const CRect& getInvalidRect() const = 0;
    // Paints what is waiting into the picture.
    virtual void renderNow() = 0;
    // The picture's pixel at (x, y), not premultiplied (call renderNow first).
    virtual CColor getPixel(int x, int y) const = 0;
    // Paints what is waiting, then writes the picture as a PNG file.
    virtual bool writePNG(UTF8StringPtr path) = 0;

    PlatformType getPlatformType() const override { return kNSView; }

protected:
    using StandInPlatformFrame::StandInPlatformFrame;
};

} // namespace VSTGUI
