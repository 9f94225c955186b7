// Reads pixels back from an X server through the test's own connection, as
// a screenshot tool would. Include after gtest: Xlib defines macros that
// clash with its names.
#pragma once

#include "vstgui/lib/ccolor.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

namespace vstgui_test
{

struct ScreenReader
{
    ScreenReader() : display(XOpenDisplay(nullptr)) {}
    ~ScreenReader()
    {
        if (display)
            XCloseDisplay(display);
    }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // The colour at (x, y) inside window (the whole screen when 0);
    // transparent when it cannot be read.
    VSTGUI::CColor pixel(unsigned long window, int x, int y) const
    {
        XImage* image =
            XGetImage(display, window ? window : DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return VSTGUI::kTransparentCColor;
        const unsigned long value = XGetPixel(image, 0, 0);
        auto channel = [value](unsigned long mask)
        {
            int shift = 0;
            while (mask && !(mask & 1))
            {
                mask >>= 1;
                ++shift;
            }
            return static_cast<uint8_t>(((value >> shift) & mask) * 255 / (mask ? mask : 1));
        };
        const VSTGUI::CColor color(channel(image->red_mask), channel(image->green_mask),
                                   channel(image->blue_mask));
        XDestroyImage(image);
        return color;
    }

    Display* display;
};

} // namespace vstgui_test
