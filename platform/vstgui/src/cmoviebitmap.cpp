/*
 * Control that shows one image from a vertically stacked strip in its background bitmap, chosen by
 * its normalized value. The image count and the height of one image are fixed at construction.
 */
#include "vstgui/lib/controls/cmoviebitmap.h"

#include "vstgui/lib/cbitmap.h"

#include <algorithm>

namespace VSTGUI
{

namespace
{

int32_t imagesIn(const CBitmap* bitmap, CCoord heightOfOneImage)
{
    // A missing bitmap, or a height that is zero, negative or NaN, gives zero images; the count is
    // truncated and capped at one million so the integer cast cannot overflow.
    if (!bitmap || !(heightOfOneImage > 0))
        return 0;
    const double images = bitmap->getHeight() / heightOfOneImage;
    return images < 1e6 ? static_cast<int32_t>(images) : 1000000;
}

// The image the control's value shows.
int32_t imageIndex(float normalizedValue, int32_t images)
{
    if (images <= 1)
        return 0;
    // Rounds to the nearest image: with 5 images, 0.6 × 4 + 0.5 = 2.9 selects image 2, and the
    // result is clamped for values outside 0–1.
    const auto index = static_cast<int32_t>(normalizedValue * static_cast<float>(images - 1) + 0.5f);
    return std::max(0, std::min(images - 1, index));
}

} // namespace

CMovieBitmap::CMovieBitmap(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                           const CPoint& offset)
    : CMovieBitmap(size, listener, tag, imagesIn(background, size.getHeight()), size.getHeight(), background,
                   offset)
{
}

CMovieBitmap::CMovieBitmap(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
                           CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset)
{
    this->subPixmaps = subPixmaps;
    this->heightOfOneImage = heightOfOneImage;
}

CMovieBitmap::CMovieBitmap(const CMovieBitmap& movieBitmap) = default;

CMovieBitmap::~CMovieBitmap() = default;

void CMovieBitmap::draw(CDrawContext* context)
{
    if (CBitmap* bitmap = getBackground())
    {
        CPoint where(offset);
        where.y += heightOfOneImage * imageIndex(getValueNormalized(), subPixmaps);
        bitmap->draw(context, getViewSize(), where);
    }
    setDirty(false);
}

} // namespace VSTGUI
