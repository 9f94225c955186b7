// Small geometry helpers of the SVG reader.
#pragma once

#include "SvgModel.h"

#include <vector>

namespace tonmira::nanosvg
{

// Tight bounds of a path given as a start point and three points per cubic
// segment (x,y pairs); the curves' extremes count, not their control points.
Bounds cubicPathBounds(const std::vector<float>& pts);
// Same, over doubles.
Bounds cubicPathBounds(const std::vector<double>& pts);

Bounds unite(const Bounds& a, const Bounds& b);

} // namespace tonmira::nanosvg
