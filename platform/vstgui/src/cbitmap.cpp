#include "vstgui/lib/cbitmap.h"

#include "vstgui/lib/cdrawcontext.h"

#include <cmath>

namespace VSTGUI
{

namespace
{

CPoint sizeInPoints(const IPlatformBitmap& bitmap)
{
    const CPoint pixels = bitmap.getSize();
    const double scale = bitmap.getScaleFactor() > 0 ? bitmap.getScaleFactor() : 1.0;
    return {pixels.x / scale, pixels.y / scale};
}

} // namespace

CBitmap::CBitmap(CCoord width, CCoord height)
{
    setPlatformBitmap(IPlatformBitmap::create(CPoint(width, height)));
}

CBitmap::CBitmap(const PlatformBitmapPtr& platformBitmap)
{
    setPlatformBitmap(platformBitmap);
}

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha)
{
    if (context)
        context->drawBitmap(this, rect, offset, alpha);
}

IPlatformBitmap* CBitmap::getPlatformBitmap() const
{
    return bitmaps.empty() ? nullptr : bitmaps.front().get();
}

void CBitmap::setPlatformBitmap(const PlatformBitmapPtr& bitmap)
{
    bitmaps.clear();
    size = CPoint();
    if (bitmap)
    {
        bitmaps.push_back(bitmap);
        size = sizeInPoints(*bitmap);
    }
}

bool CBitmap::addBitmap(const PlatformBitmapPtr& bitmap)
{
    if (!bitmap)
        return false;
    if (bitmaps.empty())
    {
        setPlatformBitmap(bitmap);
        return true;
    }
    for (const auto& existing : bitmaps)
    {
        if (existing->getScaleFactor() == bitmap->getScaleFactor())
            return false;
    }
    const CPoint points = sizeInPoints(*bitmap);
    if (std::abs(points.x - size.x) >= 1.0 || std::abs(points.y - size.y) >= 1.0)
        return false;
    bitmaps.push_back(bitmap);
    return true;
}

PlatformBitmapPtr CBitmap::getBestPlatformBitmapForScaleFactor(double scaleFactor) const
{
    PlatformBitmapPtr best;
    PlatformBitmapPtr largest;
    for (const auto& candidate : bitmaps)
    {
        const double scale = candidate->getScaleFactor();
        if (scale >= scaleFactor && (!best || scale < best->getScaleFactor()))
            best = candidate;
        if (!largest || scale > largest->getScaleFactor())
            largest = candidate;
    }
    return best ? best : largest;
}

} // namespace VSTGUI
