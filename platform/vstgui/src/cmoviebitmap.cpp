#include "vstgui/lib/controls/cmoviebitmap.h"

#include <cmath>

namespace VSTGUI
{

namespace
{

int32_t framesIn(const CBitmap* bitmap, CCoord heightOfOneImage)
{
    if (!bitmap || !(heightOfOneImage > 0))
        return 0;
    const double frames = bitmap->getHeight() / heightOfOneImage;
    return frames < 1e6 ? static_cast<int32_t>(frames) : 1000000;
}

} // namespace

CMovieBitmap::CMovieBitmap(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                           const CPoint& offset)
    : CMovieBitmap(size, listener, tag, framesIn(background, size.getHeight()), size.getHeight(), background,
                   offset)
{
}

CMovieBitmap::CMovieBitmap(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
                           CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset), subPixmaps(subPixmaps),
      heightOfOneImage(heightOfOneImage)
{
}

int32_t CMovieBitmap::getFrameIndex() const
{
    if (subPixmaps <= 1)
        return 0;
    const auto index = static_cast<int32_t>(getValueNormalized() * static_cast<float>(subPixmaps - 1) + 0.5f);
    return std::max(0, std::min(subPixmaps - 1, index));
}

void CMovieBitmap::draw(CDrawContext* context)
{
    if (CBitmap* bitmap = getBackground())
    {
        CPoint where(offset);
        where.y += heightOfOneImage * getFrameIndex();
        bitmap->draw(context, getViewSize(), where);
    }
    setDirty(false);
}

} // namespace VSTGUI
