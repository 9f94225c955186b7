#pragma once

#include "vstgui/lib/platform/iplatformframe.h"
#include "vstgui/lib/platform/x11frame.h"

#include <memory>

namespace VSTGUI
{

// Opens an X11 window for frame; null when no display can be reached or the
// window cannot be made.
std::unique_ptr<IPlatformFrame> createX11PlatformFrame(CFrame& frame, void* parent, const CRect& size,
                                                       const X11FrameConfig& config);

// Shows frame in a frame view inside parent, which must be an NSView; null
// for anything else.
std::unique_ptr<IPlatformFrame> createNSViewPlatformFrame(CFrame& frame, void* parent, const CRect& size);

} // namespace VSTGUI
