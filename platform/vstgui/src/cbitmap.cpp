/*
 * Keeps a bitmap as a list of platform representations of one image at different scale factors.
 * The first representation sets the size in points that getWidth and getHeight report, and it is
 * what getPlatformBitmap returns. addBitmap accepts a further representation only when its scale
 * factor is new and its size in points matches. Drawing goes through the draw context, which asks
 * getBestPlatformBitmapForScaleFactor which representation to use.
 */
#include "vstgui/lib/cbitmap.h"

#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/platform/iplatformbitmap.h"

#include <cmath>

namespace VSTGUI
{

namespace
{

CPoint sizeInPoints(const IPlatformBitmap& bitmap)
{
    const CPoint& pixels = bitmap.getSize();
    // Size in points is pixels divided by the scale factor: 200 by 100 pixels at scale 2 is 100 by
    // 50 points. A non-positive factor counts as 1.
    const double scale = bitmap.getScaleFactor() > 0 ? bitmap.getScaleFactor() : 1.0;
    return CPoint(pixels.x / scale, pixels.y / scale);
}

} // namespace

CBitmap::CBitmap() = default;

CBitmap::CBitmap(CCoord width, CCoord height)
{
    CPoint size(width, height);
    setPlatformBitmap(owned(IPlatformBitmap::create(&size)));
}

CBitmap::CBitmap(IPlatformBitmap* platformBitmap)
{
    setPlatformBitmap(platformBitmap);
}

CBitmap::~CBitmap() = default;

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha)
{
    if (context)
        context->drawBitmap(this, rect, offset, alpha);
}

CCoord CBitmap::getWidth() const
{
    const IPlatformBitmap* bitmap = getPlatformBitmap();
    return bitmap ? sizeInPoints(*bitmap).x : 0;
}

CCoord CBitmap::getHeight() const
{
    const IPlatformBitmap* bitmap = getPlatformBitmap();
    return bitmap ? sizeInPoints(*bitmap).y : 0;
}

IPlatformBitmap* CBitmap::getPlatformBitmap() const
{
    return bitmaps.empty() ? nullptr : static_cast<IPlatformBitmap*>(bitmaps.front());
}

void CBitmap::setPlatformBitmap(IPlatformBitmap* bitmap)
{
    // Held across the clear: bitmap may be one of the representations.
    const BitmapPointer keep(bitmap);
    // Replaces every representation, so the new bitmap becomes the first and defines the size.
    bitmaps.clear();
    if (bitmap)
        bitmaps.push_back(keep);
}

bool CBitmap::addBitmap(IPlatformBitmap* bitmap)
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
        // Scale factors are compared exactly, and a repeat of any existing factor is refused.
        if (existing->getScaleFactor() == bitmap->getScaleFactor())
            return false;
    }
    const CPoint points = sizeInPoints(*bitmap);
    // Sizes may differ by less than one point. Against a 100-point width, a 2x bitmap of 201
    // pixels (100.5 points) is accepted and one of 202 pixels (101 points) is refused.
    if (std::abs(points.x - getWidth()) >= 1.0 || std::abs(points.y - getHeight()) >= 1.0)
        return false;
    bitmaps.push_back(BitmapPointer(bitmap));
    return true;
}

IPlatformBitmap* CBitmap::getBestPlatformBitmapForScaleFactor(double scaleFactor) const
{
    IPlatformBitmap* best = nullptr;
    IPlatformBitmap* largest = nullptr;
    for (const auto& candidate : bitmaps)
    {
        const double scale = candidate->getScaleFactor();
        // Picks the smallest scale at or above the request, or failing that the largest. With 1x
        // and 2x representations, a request of 1.5 gets 2x, and a request of 3 also gets 2x.
        if (scale >= scaleFactor && (!best || scale < best->getScaleFactor()))
            best = candidate;
        if (!largest || scale > largest->getScaleFactor())
            largest = candidate;
    }
    return best ? best : largest;
}

} // namespace VSTGUI
