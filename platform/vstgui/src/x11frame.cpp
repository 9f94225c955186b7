#include "platformframes.h"

namespace VSTGUI
{

std::unique_ptr<IPlatformFrame> createX11PlatformFrame(CFrame& frame, void* parent, const CRect& size,
                                                       const X11FrameConfig& config)
{
    (void)frame;
    (void)parent;
    (void)size;
    (void)config;
    return nullptr;
}

} // namespace VSTGUI
