#pragma once

#include "cairobitmap.h"
#include "platformframe.h"

#include <functional>

namespace VSTGUI
{

// Asks CFrame::open (through openFrame) for an offscreen frame.
class OffscreenFrameConfig : public IPlatformFrameConfig
{
public:
    StandInPlatformFrame* createPlatformFrame(IPlatformFrameCallback* frame,
                                              const CRect& size) const override;

    // The frame's millisecond clock; a monotonic clock when empty.
    std::function<uint32_t()> tickSource;
};

// Renders a frame's view tree into an image in memory. Invalidated areas are
// collected until renderNow() paints them.
class OffscreenPlatformFrame final : public StandInPlatformFrame
{
public:
    OffscreenPlatformFrame(IPlatformFrameCallback* frame, const CRect& size,
                           std::function<uint32_t()> tickSource = {});
    ~OffscreenPlatformFrame() override;
    OffscreenPlatformFrame(const OffscreenPlatformFrame&) = delete;
    OffscreenPlatformFrame& operator=(const OffscreenPlatformFrame&) = delete;

    bool setSize(const CRect& newSize) override;
    bool getSize(CRect& size) const override;
    bool invalidRect(const CRect& rect) override;
    void* getPlatformRepresentation() const override { return nullptr; }
    uint32_t getFrameTicks() const override;
    PlatformType getPlatformType() const override { return kDefaultNative; }

    // Repaints everything when all is true, else only what was invalidated.
    void renderNow(bool all = true);
    // The area waiting for renderNow (pixels); empty when none.
    const CRect& getInvalidRect() const { return invalid; }

    // The pixels as they stand (call renderNow first for a current picture).
    CairoBitmap* getImage() const { return image; }
    CColor getPixel(int x, int y) const;
    bool writePNG(UTF8StringPtr path) const;

private:
    SharedPointer<CairoBitmap> image;
    CRect invalid;
    std::function<uint32_t()> tickSource;
};

} // namespace VSTGUI
