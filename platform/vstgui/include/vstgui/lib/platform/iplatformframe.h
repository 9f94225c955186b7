#pragma once

#include "../vstguifwd.h"

struct VstKeyCode;

namespace VSTGUI
{

// The native window kinds a frame can be opened in.
enum PlatformType
{
    kHWND,
    kWindowRef,
    kNSView,
    kUIView,
    kX11EmbedWindowID,
    kDefaultNative = -1
};

// What a platform frame reports to the frame it shows; positions and
// rectangles in the frame's pixels.
class IPlatformFrameCallback
{
public:
    virtual bool platformDrawRect(CDrawContext* context, const CRect& rect) = 0;
    virtual CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons) = 0;
    virtual CMouseEventResult platformOnMouseMoved(CPoint& where, const CButtonState& buttons) = 0;
    virtual CMouseEventResult platformOnMouseUp(CPoint& where, const CButtonState& buttons) = 0;
    virtual CMouseEventResult platformOnMouseExited(CPoint& where, const CButtonState& buttons) = 0;
    virtual bool platformOnMouseWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                                      const CButtonState& buttons) = 0;
    virtual bool platformOnDrop(IDataPackage* drag, const CPoint& where) = 0;
    virtual void platformOnDragEnter(IDataPackage* drag, const CPoint& where) = 0;
    virtual void platformOnDragLeave(IDataPackage* drag, const CPoint& where) = 0;
    virtual void platformOnDragMove(IDataPackage* drag, const CPoint& where) = 0;
    virtual bool platformOnKeyDown(VstKeyCode& keyCode) = 0;
    virtual bool platformOnKeyUp(VstKeyCode& keyCode) = 0;
    virtual void platformOnActivate(bool state) = 0;
    virtual void platformScaleFactorChanged() = 0;
};

// The native side of an open frame: shows the frame's pixels and feeds it
// events.
class IPlatformFrame : public CBaseObject
{
public:
    // The platform frame for parent of type parentType, with one reference
    // for the caller; null when the parent cannot hold a frame.
    static IPlatformFrame* createPlatformFrame(IPlatformFrameCallback* frame, const CRect& size, void* parent,
                                               PlatformType parentType);
    // Milliseconds of a monotonic clock.
    static uint32_t getTicks();

    // The frame's size changed (pixels).
    virtual bool setSize(const CRect& newSize) = 0;
    virtual bool getSize(CRect& size) const = 0;
    // A part of the frame (pixels) needs repainting.
    virtual bool invalidRect(const CRect& rect) = 0;
    // The native view or window the frame is shown in.
    virtual void* getPlatformRepresentation() const = 0;

protected:
    IPlatformFrame(IPlatformFrameCallback* frame) : frame(frame) {}

    IPlatformFrameCallback* frame;
};

} // namespace VSTGUI
