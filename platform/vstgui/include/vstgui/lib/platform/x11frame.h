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

} // namespace VSTGUI
