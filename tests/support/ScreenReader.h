// Reads pixels back from an X server through the test's own connection, as
// a screenshot tool would. Include after gtest (and AppKit): Xlib defines
// macros that clash with their names.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace x11_test
{

class ScreenReader
{
public:
    ScreenReader() : display(XOpenDisplay(nullptr)) {}
    ~ScreenReader()
    {
        if (display)
            XCloseDisplay(display);
    }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // The width x height pixels at (x, y) of window (the whole screen when
    // 0) as 0xRRGGBB, row by row; empty when they cannot be read.
    std::vector<std::uint32_t> pixels(Window window, int x, int y, int width, int height) const
    {
        std::vector<std::uint32_t> out;
        if (!display || width <= 0 || height <= 0)
            return out;
        XImage* image =
            XGetImage(display, window ? window : DefaultRootWindow(display), x, y,
                      static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image)
            return out;
        const Channel red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
        out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
            {
                const unsigned long value = XGetPixel(image, column, row);
                out.push_back(red.of(value) << 16 | green.of(value) << 8 | blue.of(value));
            }
        XDestroyImage(image);
        return out;
    }

    // The pixel at (x, y) of window (the whole screen when 0) as 0xRRGGBB.
    std::optional<std::uint32_t> pixel(Window window, int x, int y) const
    {
        const std::vector<std::uint32_t> one = pixels(window, x, y, 1, 1);
        return one.empty() ? std::nullopt : std::optional<std::uint32_t>(one.front());
    }

    Display* const display;

private:
    // One colour channel of a pixel value, scaled to 0..255 whatever the
    // visual's mask.
    struct Channel
    {
        explicit Channel(unsigned long bits) : mask(bits)
        {
            while (mask && !(mask & 1))
            {
                mask >>= 1;
                ++shift;
            }
        }
        std::uint32_t of(unsigned long value) const
        {
            return static_cast<std::uint32_t>(((value >> shift) & mask) * 255 / (mask ? mask : 1));
        }
        unsigned long mask;
        int shift = 0;
    };
};

} // namespace x11_test
