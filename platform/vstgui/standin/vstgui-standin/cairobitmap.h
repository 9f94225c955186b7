#pragma once

#include "vstgui/lib/ccolor.h"
#include "vstgui/lib/cpoint.h"
#include "vstgui/lib/platform/iplatformbitmap.h"

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI
{

// The stand-in's platform bitmap: a cairo ARGB32 image surface.
class CairoBitmap final : public IPlatformBitmap
{
public:
    // Takes over the caller's reference of surface.
    explicit CairoBitmap(cairo_surface_t* surface);
    ~CairoBitmap() override;
    CairoBitmap(const CairoBitmap&) = delete;
    CairoBitmap& operator=(const CairoBitmap&) = delete;

    const CPoint& getSize() const override { return size; }
    double getScaleFactor() const override { return scaleFactor; }
    void setScaleFactor(double factor) override { scaleFactor = factor; }

    cairo_surface_t* getSurface() const { return surface; }
    // The pixel at (x, y), not premultiplied; transparent outside the image.
    CColor getPixel(int x, int y) const;
    // Writes the image as a PNG file; false when that fails.
    bool writePNG(UTF8StringPtr absolutePath) const;

private:
    cairo_surface_t* surface;
    CPoint size;
    double scaleFactor = 1.0;
};

} // namespace VSTGUI
