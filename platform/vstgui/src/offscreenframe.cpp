/*
 * Implements a platform frame that renders into an in-memory Cairo image instead of a window.
 * Invalidations collect into a single bounding rectangle in pixel coordinates. renderNow clears
 * that area, or the whole image, and has the frame callback draw it; getPixel and writePNG then
 * read the result. Ticks come from a supplied source or from the monotonic clock.
 */
#include "vstgui-standin/offscreenframe.h"

#include "monotonicclock.h"
#include "vstgui-standin/cairodrawcontext.h"

#include <cairo.h>

namespace VSTGUI
{

StandInPlatformFrame* OffscreenFrameConfig::createPlatformFrame(IPlatformFrameCallback* frame,
                                                                const CRect& size) const
{
    return new OffscreenPlatformFrame(frame, size, tickSource);
}

OffscreenPlatformFrame::OffscreenPlatformFrame(IPlatformFrameCallback* frame, const CRect& size,
                                               std::function<uint32_t()> tickSource)
    : StandInPlatformFrame(frame), tickSource(std::move(tickSource))
{
    setSize(size);
}

OffscreenPlatformFrame::~OffscreenPlatformFrame() = default;

bool OffscreenPlatformFrame::setSize(const CRect& newSize)
{
    CPoint pixels = newSize.getSize();
    // Resizing creates a new image, dropping the old picture, and marks all of it invalid; the
    // image is null when creation fails.
    image = owned(static_cast<CairoBitmap*>(IPlatformBitmap::create(&pixels)));
    invalid = image ? CRect(CPoint(), image->getSize()) : CRect();
    return true;
}

bool OffscreenPlatformFrame::getSize(CRect& size) const
{
    size = image ? CRect(CPoint(), image->getSize()) : CRect();
    return true;
}

bool OffscreenPlatformFrame::invalidRect(const CRect& rect)
{
    if (!image)
        return false;
    CRect area(rect);
    area.normalize();
    area.bound(CRect(CPoint(), image->getSize()));
    // Areas are normalized, clipped and united into one rectangle; for example, (10,10,20,20) and
    // (30,5,40,15) leave (10,5,40,20) pending.
    invalid.unite(area);
    return true;
}

uint32_t OffscreenPlatformFrame::getFrameTicks() const
{
    return tickSource ? tickSource() : monotonicMilliseconds();
}

void OffscreenPlatformFrame::renderNow(bool all)
{
    if (!image)
        return;
    const CRect area = all ? CRect(CPoint(), image->getSize()) : invalid;
    // The pending area is reset before drawing, so invalidations made during drawing wait for the
    // next render.
    invalid = CRect();
    if (area.isEmpty())
        return;
    const SharedPointer<CDrawContext> context =
        owned<CDrawContext>(new CairoDrawContext(image->getSurface()));
    context->clearRect(area);
    callback().platformDrawRect(context, area);
}

CColor OffscreenPlatformFrame::getPixel(int x, int y) const
{
    return image ? image->getPixel(x, y) : kTransparentCColor;
}

bool OffscreenPlatformFrame::writePNG(UTF8StringPtr path) const
{
    return image && image->writePNG(path);
}

} // namespace VSTGUI
