#pragma once

#include "vstgui/lib/platform/iplatformframe.h"

namespace VSTGUI
{

// Asks CFrame::open for an X11 window. The window is a child of the window
// whose id is CFrame::open's parent, or a top-level window when that is null.
class X11FrameConfig : public IPlatformFrameConfig
{
public:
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
class X11PlatformFrame : public IPlatformFrame
{
public:
    // The X window the frame draws into.
    virtual unsigned long getWindowID() const = 0;
    // Handles every event that has arrived, then paints what is invalid.
    virtual void processEvents() = 0;

    PlatformType getPlatformType() const override { return PlatformType::kX11EmbedWindowID; }
};

} // namespace VSTGUI
