#pragma once

#include "cpoint.h"
#include "crect.h"
#include "vstguifwd.h"

#include <vector>

namespace VSTGUI
{

// An image in points, backed by one platform bitmap per display scale factor.
class CBitmap : public CBaseObject
{
public:
    // A cleared bitmap of the given size at scale 1.
    CBitmap(CCoord width, CCoord height);
    CBitmap(IPlatformBitmap* platformBitmap);
    ~CBitmap() override;

    // Draws the part of the bitmap that starts at offset into rect.
    virtual void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(0, 0),
                      float alpha = 1.f);

    // Size in points: the first platform bitmap's pixels over its scale factor.
    CCoord getWidth() const;
    CCoord getHeight() const;
    bool isLoaded() const { return getPlatformBitmap() ? true : false; }

    // The first platform bitmap (the one the size is taken from).
    IPlatformBitmap* getPlatformBitmap() const;
    // Replaces every platform bitmap by this one (none when null).
    void setPlatformBitmap(IPlatformBitmap* bitmap);
    // Adds a representation for another scale factor. Refused when it is null,
    // when one with the same scale factor is already there, or when its size
    // in points differs from the bitmap's by a point or more.
    bool addBitmap(IPlatformBitmap* platformBitmap);
    // The representation with the smallest scale factor not below the wanted
    // one, else the one with the largest scale factor; null without any.
    IPlatformBitmap* getBestPlatformBitmapForScaleFactor(double scaleFactor) const;

    CLASS_METHODS_NOCOPY(CBitmap, CBaseObject)

protected:
    CBitmap();

    typedef SharedPointer<IPlatformBitmap> BitmapPointer;
    typedef std::vector<BitmapPointer> BitmapVector;
    BitmapVector bitmaps;
};

} // namespace VSTGUI
