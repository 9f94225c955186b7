// Pictures of cairo image surfaces: a PNG file's, and the frame view's own
// (nsviewframe.mm). Apart from framepicture.mm, so that a program that only
// reads files needs no AppKit.

#include "surfacepicture.h"

#include <cairo.h>

#include <cstddef>
#include <cstring>

namespace VSTGUI
{

PixelPicture pictureOfSurface(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    PixelPicture picture;
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* const data = cairo_image_surface_get_data(surface);
    picture.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(&picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width)],
                    data + static_cast<ptrdiff_t>(y) * stride, static_cast<size_t>(picture.width) * 4);
    return picture;
}

std::optional<PixelPicture> readPNG(const std::string& path)
{
    cairo_surface_t* const surface = cairo_image_surface_create_from_png(path.c_str());
    std::optional<PixelPicture> picture;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
        picture = pictureOfSurface(surface);
    cairo_surface_destroy(surface);
    return picture;
}

} // namespace VSTGUI
