#pragma once

#include "vstgui/lib/crect.h"
#include "vstgui/lib/platform/iplatformbitmap.h"

#include <vector>

namespace VSTGUI
{

class CDrawContext;

// An image in points, backed by one platform bitmap per display scale factor.
class CBitmap : public CBaseObject
{
public:
    using BitmapVector = std::vector<PlatformBitmapPtr>;

    CBitmap() = default;
    // A cleared bitmap of the given size at scale 1.
    CBitmap(CCoord width, CCoord height);
    explicit CBitmap(const PlatformBitmapPtr& platformBitmap);
    CBitmap(const CBitmap& other) = default;
    ~CBitmap() override = default;

    // Draws the part of the bitmap that starts at offset into rect.
    virtual void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(0, 0),
                      float alpha = 1.f);

    CCoord getWidth() const { return size.x; }
    CCoord getHeight() const { return size.y; }
    const CPoint& getSize() const { return size; }
    bool isLoaded() const { return !bitmaps.empty(); }

    // The first platform bitmap (the one the size was taken from).
    IPlatformBitmap* getPlatformBitmap() const;
    // Replaces every platform bitmap by this one (none when null).
    void setPlatformBitmap(const PlatformBitmapPtr& bitmap);
    // Adds a representation for another scale factor. Refused when it is null,
    // when one with the same scale factor is already there, or when its size
    // in points differs from the bitmap's by a point or more.
    bool addBitmap(const PlatformBitmapPtr& bitmap);
    // The representation with the smallest scale factor not below the wanted
    // one, else the one with the largest scale factor; null without any.
    PlatformBitmapPtr getBestPlatformBitmapForScaleFactor(double scaleFactor) const;

    BitmapVector::const_iterator begin() const { return bitmaps.begin(); }
    BitmapVector::const_iterator end() const { return bitmaps.end(); }
    size_t getNumPlatformBitmaps() const { return bitmaps.size(); }

private:
    CPoint size;
    BitmapVector bitmaps;
};

} // namespace VSTGUI
