// Pictures for the host program and the tests: a PNG file's pixels, and the
// picture of the frame open in an NSView parent, taken through the frame
// view's own picture so that no window server is needed. The parent-view
// calls work on a frame that another module's copy of the view layer opened
// (a plug-in bundle's editor in the host's view): they talk to the frame
// view through its selectors only.
#pragma once

#include "vstgui/lib/vstguibase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VSTGUI
{

// Pixels as cairo keeps them: premultiplied 0xAARRGGBB, row by row.
struct PixelPicture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The picture of a PNG file; none when it cannot be read as one.
std::optional<PixelPicture> readPNG(const std::string& path);

// The picture of the frame open in parentView (an NSView*), what waits to be
// painted painted first; none when parentView shows no frame.
std::optional<PixelPicture> framePictureFromParentView(void* parentView);

// The same picture as a PNG file; false when parentView shows no frame or
// the file cannot be written.
bool writeFramePNGFromParentView(void* parentView, UTF8StringPtr path);

// Whether the frame open in parentView has areas waiting to be painted, so
// that its next picture differs from the last one. False when parentView
// shows no frame.
bool frameInParentViewHasAreaToPaint(void* parentView);

} // namespace VSTGUI
