#pragma once

#include "ccontrol.h"

namespace VSTGUI
{

// Shows one of several images stacked vertically in its bitmap: image
// trunc(normalised value x (images - 1) + 0.5).
class CMovieBitmap : public CControl, public IMultiBitmapControl
{
public:
    // Images of the view's height, as many as the bitmap holds.
    CMovieBitmap(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                 const CPoint& offset = CPoint(0, 0));
    CMovieBitmap(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
                 CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint(0, 0));
    CMovieBitmap(const CMovieBitmap& movieBitmap);

    void draw(CDrawContext*) override;

    void setNumSubPixmaps(int32_t numSubPixmaps) override
    {
        IMultiBitmapControl::setNumSubPixmaps(numSubPixmaps);
        invalid();
    }

    CLASS_METHODS(CMovieBitmap, CControl)

protected:
    ~CMovieBitmap() override;

    CPoint offset;
};

} // namespace VSTGUI
