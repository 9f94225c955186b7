// The engine shapes deviations for display (a dead zone for strings, a
// softened needle). Readers that want cents back invert that shaping.
#pragma once

namespace tonmira::reading
{

// String deviation word -> unshaped deviation s (+-1 = +-50 cents), inverting tanh(60 s^2) s.
double unshapeStringDeviation(double shaped);

// Needle word -> unshaped deviation s, inverting tanh(5 |s|) s.
double unshapeNeedle(double shaped);

constexpr double kCentsPerUnit = 50.0;

} // namespace tonmira::reading
