// A PNG file's pixels as cairo reads them; apart from the frame pictures,
// so that a program that only reads files needs no AppKit.

#include "vstgui-standin/framepicture.h"

#include <cairo.h>

#include <cstddef>
#include <cstring>

namespace VSTGUI
{

std::optional<PixelPicture> readPNG(const std::string& path)
{
    cairo_surface_t* const surface = cairo_image_surface_create_from_png(path.c_str());
    std::optional<PixelPicture> picture;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_flush(surface);
        PixelPicture read;
        read.width = cairo_image_surface_get_width(surface);
        read.height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* const data = cairo_image_surface_get_data(surface);
        read.pixels.resize(static_cast<size_t>(read.width) * static_cast<size_t>(read.height));
        for (int y = 0; y < read.height; ++y)
            std::memcpy(&read.pixels[static_cast<size_t>(y) * static_cast<size_t>(read.width)],
                        data + static_cast<ptrdiff_t>(y) * stride, static_cast<size_t>(read.width) * 4);
        picture = std::move(read);
    }
    cairo_surface_destroy(surface);
    return picture;
}

} // namespace VSTGUI
