// Images of the view layer's stand-in for the tests: made, painted and read
// with cairo.
#pragma once

#include "vstgui-standin/cairobitmap.h"
#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/ccolor.h"
#include "vstgui/lib/platform/iplatformbitmap.h"

#include <cairo.h>

#include <vector>

namespace tonmira_test
{

// A cleared image of the given pixel size; null for an empty size.
inline VSTGUI::SharedPointer<VSTGUI::CairoBitmap> newImage(double width, double height)
{
    VSTGUI::CPoint size(width, height);
    return VSTGUI::owned(static_cast<VSTGUI::CairoBitmap*>(VSTGUI::IPlatformBitmap::create(&size)));
}

inline void setSourceColor(cairo_t* cr, const VSTGUI::CColor& c)
{
    cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
}

// The platform bitmaps a bitmap holds, by rising scale factor: what it answers
// for scale factors from 0.01 to 8 in steps of 0.01.
inline std::vector<VSTGUI::IPlatformBitmap*> platformBitmapsOf(const VSTGUI::CBitmap& bitmap)
{
    std::vector<VSTGUI::IPlatformBitmap*> found;
    for (int step = 1; step <= 800; ++step)
    {
        VSTGUI::IPlatformBitmap* best = bitmap.getBestPlatformBitmapForScaleFactor(step / 100.0);
        if (best && (found.empty() || found.back() != best))
            found.push_back(best);
    }
    return found;
}

inline VSTGUI::CPoint sizeOf(const VSTGUI::CBitmap& bitmap)
{
    return VSTGUI::CPoint(bitmap.getWidth(), bitmap.getHeight());
}

} // namespace tonmira_test
