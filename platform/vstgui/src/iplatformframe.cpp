#include "vstgui/lib/platform/iplatformframe.h"

#include "monotonicclock.h"
#include "platformframes.h"
#include "vstgui-standin/offscreenframe.h"
#include "vstgui-standin/x11frame.h"

#include <cstdint>

namespace VSTGUI
{

// kNSView with a parent shows the frame in that NSView, kX11EmbedWindowID
// in an X11 window inside the window whose id the parent is (a top-level
// window when it is null), kPlatformFrameConfigType as its settings say;
// every other type, and kNSView without a parent, renders offscreen.
IPlatformFrame* IPlatformFrame::createPlatformFrame(IPlatformFrameCallback* frame, const CRect& size,
                                                    void* parent, PlatformType parentType)
{
    if (parentType == kPlatformFrameConfigType)
        return parent ? static_cast<const IPlatformFrameConfig*>(parent)->createPlatformFrame(frame, size)
                      : nullptr;
    if (parentType == kX11EmbedWindowID)
        return createX11PlatformFrame(
            frame, size, static_cast<unsigned long>(reinterpret_cast<uintptr_t>(parent)), nullptr, 0, 0);
    if (parentType == kNSView && parent)
        return createNSViewPlatformFrame(frame, parent, size);
    return new OffscreenPlatformFrame(frame, size);
}

uint32_t IPlatformFrame::getTicks()
{
    return monotonicMilliseconds();
}

} // namespace VSTGUI
