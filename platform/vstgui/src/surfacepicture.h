#pragma once

#include "vstgui-standin/framepicture.h"

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI
{

// The pixels of a cairo image surface, row by row without the surface's
// padding.
PixelPicture pictureOfSurface(cairo_surface_t* surface);

} // namespace VSTGUI
