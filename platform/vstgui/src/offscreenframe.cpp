#include "vstgui/lib/platform/offscreenframe.h"

#include "monotonicclock.h"
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/cairobitmap.h"

#include <cairo.h>

namespace VSTGUI
{

OffscreenPlatformFrame::OffscreenPlatformFrame(CFrame& frame, const CRect& size,
                                               std::function<uint32_t()> tickSource)
    : frame(frame), tickSource(std::move(tickSource))
{
    setSize(size);
}

OffscreenPlatformFrame::~OffscreenPlatformFrame() = default;

bool OffscreenPlatformFrame::setSize(const CRect& newSize)
{
    image = IPlatformBitmap::create(newSize.getSize());
    invalid = image ? CRect(CPoint(), image->getSize()) : CRect();
    return true;
}

void OffscreenPlatformFrame::invalidRect(const CRect& rect)
{
    if (!image)
        return;
    CRect area(rect);
    area.normalize();
    area.bound(CRect(CPoint(), image->getSize()));
    invalid.unite(area);
}

uint32_t OffscreenPlatformFrame::getTicks() const
{
    return tickSource ? tickSource() : monotonicMilliseconds();
}

void OffscreenPlatformFrame::renderNow(bool all)
{
    if (!image)
        return;
    const CRect area = all ? CRect(CPoint(), image->getSize()) : invalid;
    invalid = CRect();
    if (area.isEmpty())
        return;
    CDrawContext context(static_cast<CairoBitmap&>(*image).getSurface());
    context.clearRect(area);
    frame.platformDrawRect(&context, area);
}

CColor OffscreenPlatformFrame::getPixel(int x, int y) const
{
    return image ? static_cast<const CairoBitmap&>(*image).getPixel(x, y) : kTransparentCColor;
}

bool OffscreenPlatformFrame::writePNG(UTF8StringPtr path) const
{
    return image && image->writePNG(path);
}

} // namespace VSTGUI
