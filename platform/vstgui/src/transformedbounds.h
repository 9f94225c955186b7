#pragma once

#include "vstgui/lib/cgraphicstransform.h"

#include <algorithm>

namespace VSTGUI
{

// The bounding box of the rectangle's four corners after t (what the
// rectangle covers under a rotation too).
inline CRect transformedBounds(const CGraphicsTransform& t, const CRect& rect)
{
    CPoint a = rect.getTopLeft();
    CPoint b = rect.getTopRight();
    CPoint c = rect.getBottomLeft();
    CPoint d = rect.getBottomRight();
    t.transform(a);
    t.transform(b);
    t.transform(c);
    t.transform(d);
    return CRect(std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}),
                 std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y}));
}

} // namespace VSTGUI
