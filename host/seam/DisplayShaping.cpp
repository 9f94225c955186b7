#include "DisplayShaping.h"

#include <cmath>

namespace tonmira::reading
{
namespace
{
// Both shapings are odd and strictly increasing on [-1, 1], so bisection on
// the magnitude finds the one preimage.
template <typename Shape> double invert(double shaped, Shape shape)
{
    if (!std::isfinite(shaped))
        return 0.0;
    const double target = std::fabs(shaped);
    double lo = 0.0;
    double hi = 1.0;
    if (shape(hi) <= target)
        return shaped < 0 ? -hi : hi;
    for (int i = 0; i < 60; ++i)
    {
        const double mid = 0.5 * (lo + hi);
        (shape(mid) < target ? lo : hi) = mid;
    }
    const double s = 0.5 * (lo + hi);
    return shaped < 0 ? -s : s;
}
} // namespace

double unshapeStringDeviation(double shaped)
{
    return invert(shaped, [](double s) { return std::tanh(60.0 * s * s) * s; });
}

double unshapeNeedle(double shaped)
{
    return invert(shaped, [](double s) { return std::tanh(5.0 * s) * s; });
}

} // namespace tonmira::reading
