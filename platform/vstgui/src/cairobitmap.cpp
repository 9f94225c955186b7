/*
 * Backs the view layer's platform bitmaps with cairo image surfaces. The three factories make an
 * empty surface, read a PNG file, or read PNG bytes from memory through a small cursor. Each
 * result passes through adoptLoadedSurface, which turns a failed load into null and anything else
 * into an ARGB32 surface wrapped in a CairoBitmap. A CairoBitmap owns its surface and destroys it.
 * writePNG and getPixel flush the surface first, so drawing done through cairo is visible to them.
 */
#include "vstgui-standin/cairobitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace VSTGUI
{

namespace
{

// Accepts only images cairo read successfully; converts them to ARGB32 so
// every bitmap draws and reads back the same way.
IPlatformBitmap* adoptLoadedSurface(cairo_surface_t* loaded)
{
    // cairo returns an error surface rather than null when a load fails; that surface is destroyed
    // here and the caller gets null.
    if (cairo_surface_status(loaded) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(loaded);
        return nullptr;
    }
    cairo_surface_t* surface = loaded;
    // Other formats are repainted into a new ARGB32 surface with the SOURCE operator, which copies
    // pixels instead of blending them over the new surface's transparent start. The original is
    // then released, so only the copy is owned.
    if (cairo_image_surface_get_format(loaded) != CAIRO_FORMAT_ARGB32)
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(loaded),
                                             cairo_image_surface_get_height(loaded));
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_surface(cr, loaded, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(loaded);
    }
    return new CairoBitmap(surface);
}

// Cursor over a caller-owned byte range; position only grows and never passes size.
struct MemoryReader
{
    const unsigned char* data;
    size_t size;
    size_t position;
};

cairo_status_t readFromMemory(void* closure, unsigned char* out, unsigned int length)
{
    auto* reader = static_cast<MemoryReader*>(closure);
    // position never exceeds size, so the subtraction cannot wrap. A request past the end, such as
    // 8 bytes with 5 left, fails the read instead of copying.
    if (reader->size - reader->position < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader->data + reader->position, length);
    reader->position += length;
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

IPlatformBitmap* IPlatformBitmap::create(CPoint* size)
{
    // cairo images are at most 32767 pixels a side; NaN fails these tests too.
    constexpr double kMaxSide = 32767;
    // Sizes are in pixels and are truncated, so 10.9 becomes 10. A null, zero or negative size
    // gives null.
    if (!size || !(size->x >= 1 && size->y >= 1 && size->x <= kMaxSide && size->y <= kMaxSide))
        return nullptr;
    const int width = static_cast<int>(size->x);
    const int height = static_cast<int>(size->y);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    return adoptLoadedSurface(surface);
}

IPlatformBitmap* IPlatformBitmap::createFromPath(UTF8StringPtr absolutePath)
{
    if (!absolutePath || !*absolutePath)
        return nullptr;
    // cairo checks the PNG signature, so other formats fail here too.
    return adoptLoadedSurface(cairo_image_surface_create_from_png(absolutePath));
}

IPlatformBitmap* IPlatformBitmap::createFromMemory(const void* data, uint32_t size)
{
    if (!data || size == 0)
        return nullptr;
    MemoryReader reader{static_cast<const unsigned char*>(data), size, 0};
    return adoptLoadedSurface(cairo_image_surface_create_from_png_stream(readFromMemory, &reader));
}

CairoBitmap::CairoBitmap(cairo_surface_t* surface)
    : surface(surface), size(static_cast<CCoord>(cairo_image_surface_get_width(surface)),
                             static_cast<CCoord>(cairo_image_surface_get_height(surface)))
{
}

CairoBitmap::~CairoBitmap()
{
    cairo_surface_destroy(surface);
}

bool CairoBitmap::writePNG(UTF8StringPtr absolutePath) const
{
    if (!absolutePath || !*absolutePath)
        return false;
    cairo_surface_flush(surface);
    return cairo_surface_write_to_png(surface, absolutePath) == CAIRO_STATUS_SUCCESS;
}

CColor CairoBitmap::getPixel(int x, int y) const
{
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    if (x < 0 || y < 0 || x >= width || y >= height)
        return kTransparentCColor;
    cairo_surface_flush(surface);
    // Rows are stride bytes apart, which can be more than 4 times the width. Each pixel is one
    // native-endian 32-bit word with alpha in the top byte.
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    uint32_t argb;
    std::memcpy(&argb, row + 4 * x, sizeof argb);
    // cairo stores colour premultiplied by alpha, and dividing it back with rounding recovers it:
    // a = 128 and a stored 64 give (64 * 255 + 64) / 128 = 128. A fully transparent pixel has no
    // recoverable colour and returns all zero, and the min caps results at 255.
    const uint32_t a = argb >> 24;
    if (a == 0)
        return CColor(0, 0, 0, 0);
    auto unpremultiply = [a](uint32_t c)
    { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
    return CColor(unpremultiply((argb >> 16) & 0xff), unpremultiply((argb >> 8) & 0xff),
                  unpremultiply(argb & 0xff), static_cast<uint8_t>(a));
}

} // namespace VSTGUI
