#pragma once

#include "vstgui/lib/ccolor.h"
#include "vstgui/lib/platform/iplatformbitmap.h"

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI
{

// A platform bitmap held as a cairo ARGB32 image surface.
class CairoBitmap : public IPlatformBitmap
{
public:
    // Takes over the caller's reference of surface.
    explicit CairoBitmap(cairo_surface_t* surface);
    ~CairoBitmap() override;
    CairoBitmap(const CairoBitmap&) = delete;
    CairoBitmap& operator=(const CairoBitmap&) = delete;

    CPoint getSize() const override;
    double getScaleFactor() const override { return scaleFactor; }
    void setScaleFactor(double factor) override { scaleFactor = factor; }
    bool writePNG(UTF8StringPtr absolutePath) const override;

    cairo_surface_t* getSurface() const { return surface; }
    // The pixel at (x, y), not premultiplied; transparent outside the image.
    CColor getPixel(int x, int y) const;

private:
    cairo_surface_t* surface;
    double scaleFactor = 1.0;
};

} // namespace VSTGUI
