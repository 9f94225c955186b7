#pragma once

#include "vstgui-standin/platformframe.h"

namespace VSTGUI
{

// Opens an X11 window for frame: a child of parentWindow, or a top-level
// window when that is 0. Null when no display can be reached or the window
// cannot be made.
StandInPlatformFrame* createX11PlatformFrame(IPlatformFrameCallback* frame, const CRect& size,
                                             unsigned long parentWindow, const char* displayName,
                                             int topLevelX, int topLevelY);

// Shows frame in a frame view inside parent, which must be an NSView; null
// for anything else.
StandInPlatformFrame* createNSViewPlatformFrame(IPlatformFrameCallback* frame, void* parent,
                                                const CRect& size);

} // namespace VSTGUI
