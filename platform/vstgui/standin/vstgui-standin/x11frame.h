#pragma once

#include "platformframe.h"

namespace VSTGUI
{

// Asks CFrame::open (through openFrame) for an X11 window: a child of the
// window whose id is parentWindow, or a top-level window when that is 0.
// CFrame::open with kX11EmbedWindowID makes the same with the defaults.
class X11FrameConfig : public IPlatformFrameConfig
{
public:
    StandInPlatformFrame* createPlatformFrame(IPlatformFrameCallback* frame,
                                              const CRect& size) const override;

    unsigned long parentWindow = 0;
    // The X display to connect to; the DISPLAY environment variable when null.
    const char* displayName = nullptr;
    // Where a top-level window is placed on the screen.
    int topLevelX = 0;
    int topLevelY = 0;
};

// The platform frame of a frame open in an X11 window. The run loop of the
// thread that opened it serves it (CFRunLoopRunInMode): X events are handled
// when they arrive and invalidated areas are painted each time the loop is
// about to wait.
class X11PlatformFrame : public StandInPlatformFrame
{
public:
    // The X window the frame draws into.
    virtual unsigned long getWindowID() const = 0;
    // Handles every event that has arrived, then paints what is invalid.
    virtual void processEvents() = 0;

    PlatformType getPlatformType() const override { return kX11EmbedWindowID; }

protected:
    using StandInPlatformFrame::StandInPlatformFrame;
};

} // namespace VSTGUI
