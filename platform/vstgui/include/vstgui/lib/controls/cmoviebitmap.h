#pragma once

#include "vstgui/lib/controls/ccontrol.h"

namespace VSTGUI
{

// Shows one of several frames stacked vertically in its bitmap: frame
// trunc(normalised value x (frames - 1) + 0.5).
class CMovieBitmap : public CControl
{
public:
    // Frames of the view's height, as many as the bitmap holds.
    CMovieBitmap(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                 const CPoint& offset = CPoint(0, 0));
    CMovieBitmap(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
                 CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint(0, 0));
    CMovieBitmap(const CMovieBitmap& other) = default;

    CView* newCopy() const override { return new CMovieBitmap(*this); }
    void draw(CDrawContext* context) override;

    int32_t getNumSubPixmaps() const { return subPixmaps; }
    void setNumSubPixmaps(int32_t count) { subPixmaps = count; }
    CCoord getHeightOfOneImage() const { return heightOfOneImage; }
    void setHeightOfOneImage(CCoord height) { heightOfOneImage = height; }
    // The frame the current value shows.
    int32_t getFrameIndex() const;

private:
    CPoint offset;
    int32_t subPixmaps;
    CCoord heightOfOneImage;
};

} // namespace VSTGUI
