// Readable view-layer values in test failure messages.
#pragma once

#include "vstgui/lib/ccolor.h"
#include "vstgui/lib/cpoint.h"
#include "vstgui/lib/crect.h"

#include <ostream>

namespace VSTGUI
{

// gtest finds PrintTo by argument-dependent lookup, hence namespace VSTGUI. Channels are cast to
// int so they print as numbers, not characters.
inline void PrintTo(const CColor& c, std::ostream* out)
{
    *out << "rgba(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ", " << int(c.alpha)
         << ")";
}
inline void PrintTo(const CPoint& p, std::ostream* out)
{
    *out << "(" << p.x << ", " << p.y << ")";
}
// CRect(0, 0, 160, 100) prints as "[0, 0 .. 160, 100]".
inline void PrintTo(const CRect& r, std::ostream* out)
{
    *out << "[" << r.left << ", " << r.top << " .. " << r.right << ", " << r.bottom << "]";
}

} // namespace VSTGUI
