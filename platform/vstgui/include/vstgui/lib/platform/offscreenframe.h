#pragma once

#include "vstgui/lib/ccolor.h"
#include "vstgui/lib/platform/iplatformbitmap.h"
#include "vstgui/lib/platform/iplatformframe.h"

#include <functional>

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI
{

// Asks CFrame::open for an offscreen frame.
class OffscreenFrameConfig : public IPlatformFrameConfig
{
public:
    // The frame's millisecond clock; a monotonic clock when empty.
    std::function<uint32_t()> tickSource;
};

// Renders a frame's view tree into an image in memory. Invalidated areas are
// collected until renderNow() paints them.
class OffscreenPlatformFrame : public IPlatformFrame
{
public:
    OffscreenPlatformFrame(CFrame& frame, const CRect& size, std::function<uint32_t()> tickSource = {});
    ~OffscreenPlatformFrame() override;
    OffscreenPlatformFrame(const OffscreenPlatformFrame&) = delete;
    OffscreenPlatformFrame& operator=(const OffscreenPlatformFrame&) = delete;

    bool setSize(const CRect& newSize) override;
    void invalidRect(const CRect& rect) override;
    uint32_t getTicks() const override;
    PlatformType getPlatformType() const override { return PlatformType::kDefaultNative; }

    // Repaints everything when all is true, else only what was invalidated.
    void renderNow(bool all = true);
    // The area waiting for renderNow (pixels); empty when none.
    const CRect& getInvalidRect() const { return invalid; }

    // The pixels as they stand (call renderNow first for a current picture).
    PlatformBitmapPtr getImage() const { return image; }
    CColor getPixel(int x, int y) const;
    bool writePNG(UTF8StringPtr path) const;

private:
    CFrame& frame;
    PlatformBitmapPtr image;
    CRect invalid;
    std::function<uint32_t()> tickSource;
};

} // namespace VSTGUI
