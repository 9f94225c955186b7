#pragma once

#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/iplatformframe.h"

namespace VSTGUI
{

// What every platform frame of the stand-in offers beyond IPlatformFrame:
// a clock of its own (CFrame::getTicks reads it) and its kind.
class StandInPlatformFrame : public IPlatformFrame
{
public:
    // Milliseconds.
    virtual uint32_t getFrameTicks() const = 0;
    virtual PlatformType getPlatformType() const = 0;

protected:
    explicit StandInPlatformFrame(IPlatformFrameCallback* frame) : IPlatformFrame(frame) {}

    IPlatformFrameCallback& callback() const { return *frame; }
    // A handler may close the frame: it stays alive until the handler returns.
    SharedPointer<CFrame> guardFrame() const { return SharedPointer<CFrame>(dynamic_cast<CFrame*>(frame)); }
};

// Settings for a platform frame beyond a native parent. CFrame::open takes
// them in place of the parent, with the platform type kPlatformFrameConfigType
// (openFrame does both).
class IPlatformFrameConfig
{
public:
    virtual ~IPlatformFrameConfig() = default;
    // The platform frame these settings ask for; null when it cannot be made.
    virtual StandInPlatformFrame* createPlatformFrame(IPlatformFrameCallback* frame,
                                                      const CRect& size) const = 0;
};

// A platform type no native window has: the parent is an IPlatformFrameConfig.
constexpr PlatformType kPlatformFrameConfigType = static_cast<PlatformType>(7);

inline bool openFrame(CFrame& frame, IPlatformFrameConfig& config)
{
    return frame.open(&config, kPlatformFrameConfigType);
}

// The stand-in's own view of a frame's settings that VSTGUI keeps to itself.
class StandInFrameAccess
{
public:
    static bool tooltipsEnabled(const CFrame& frame) { return frame.tooltips; }
};

} // namespace VSTGUI
