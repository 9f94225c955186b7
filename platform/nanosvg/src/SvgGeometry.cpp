/*
 * Implements the affine transform arithmetic and the tight bounds of cubic Bezier paths. Affine
 * composes, applies, inverts and measures 2x3 matrices. boundsOf walks a start point followed by
 * three points per segment. For each segment it adds the end point and the on-curve extremes that
 * forEachExtreme finds, so control points count only where the curve actually reaches toward them.
 */
#include "SvgGeometry.h"

#include <algorithm>
#include <cmath>

namespace tonmira::nanosvg
{

Affine Affine::operator*(const Affine& r) const
{
    // The linear part is the product of the two 2x2 parts, and the translation is this linear part
    // applied to r's translation plus this translation. Example: translate(10,0) * scale(2,2)
    // gives {2,0,0,2,10,0}, which maps (1,1) to (12,2).
    return {a * r.a + c * r.b, b * r.a + d * r.b,     a * r.c + c * r.d,
            b * r.c + d * r.d, a * r.e + c * r.f + e, b * r.e + d * r.f + f};
}

std::array<double, 2> Affine::apply(double x, double y) const
{
    return {a * x + c * y + e, b * x + d * y + f};
}

std::optional<Affine> Affine::inverse() const
{
    const double det = a * d - b * c;
    // A non-finite or near-zero determinant means the matrix is singular, so the function returns
    // nothing instead of dividing.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12)
        return std::nullopt;
    const double inv = 1.0 / det;
    // The adjugate is divided by the determinant, and the translation is the inverse linear part
    // applied to -(e,f). Example: scale(2,4) has det 8 and inverts to {0.5,0,0,0.25,0,0}.
    return Affine{d * inv, -b * inv, -c * inv, a * inv, (c * f - d * e) * inv, (b * e - a * f) * inv};
}

double Affine::meanScale() const
{
    // These are the lengths of the images of the unit x and y axes. A rotation gives 1, and
    // scale(2,4) gives 3.
    const double sx = std::sqrt(a * a + b * b);
    const double sy = std::sqrt(c * c + d * d);
    return (sx + sy) * 0.5;
}

namespace
{

// Extremes of one coordinate of a cubic Bezier on (0, 1): roots of its derivative.
template <typename Fn> void forEachExtreme(double p0, double p1, double p2, double p3, Fn&& fn)
{
    // These are the coefficients of B'(t)/3 = a t² + b t + c for the cubic with control values
    // p0..p3.
    const double a = -p0 + 3 * p1 - 3 * p2 + p3;
    const double b = 2 * (p0 - 2 * p1 + p2);
    const double c = p1 - p0;
    auto consider = [&](double t)
    {
        // Only interior roots count, because the caller adds the segment's endpoints itself.
        if (t > 0 && t < 1)
        {
            const double mt = 1 - t;
            fn(mt * mt * mt * p0 + 3 * mt * mt * t * p1 + 3 * mt * t * t * p2 + t * t * t * p3);
        }
    };
    // When a is near zero the derivative is linear; when b is near zero too, the derivative is
    // constant and there is no interior extreme.
    if (std::fabs(a) < 1e-12)
    {
        if (std::fabs(b) > 1e-12)
            consider(-c / b);
        return;
    }
    const double disc = b * b - 4 * a * c;
    // A negative discriminant means the coordinate is monotonic on the segment.
    if (disc < 0)
        return;
    const double root = std::sqrt(disc);
    consider((-b + root) / (2 * a));
    consider((-b - root) / (2 * a));
}

template <typename T> Bounds boundsOf(const std::vector<T>& pts)
{
    Bounds bounds;
    // With fewer than two numbers the result is an all-zero Bounds.
    if (pts.size() < 2)
        return bounds;
    // The start point seeds both the minimum and the maximum.
    bounds = {pts[0], pts[1], pts[0], pts[1]};
    auto addX = [&](double x)
    {
        bounds.minX = std::min(bounds.minX, x);
        bounds.maxX = std::max(bounds.maxX, x);
    };
    auto addY = [&](double y)
    {
        bounds.minY = std::min(bounds.minY, y);
        bounds.maxY = std::max(bounds.maxY, y);
    };
    // Each segment uses the six numbers after its start, and a trailing incomplete segment is
    // ignored. For example, a vector of 8 numbers yields one segment at i = 0.
    for (size_t i = 0; i + 7 < pts.size(); i += 6)
    {
        addX(pts[i + 6]);
        addY(pts[i + 7]);
        forEachExtreme(pts[i], pts[i + 2], pts[i + 4], pts[i + 6], addX);
        forEachExtreme(pts[i + 1], pts[i + 3], pts[i + 5], pts[i + 7], addY);
    }
    return bounds;
}

} // namespace

Bounds cubicPathBounds(const std::vector<float>& pts)
{
    return boundsOf(pts);
}
Bounds cubicPathBounds(const std::vector<double>& pts)
{
    return boundsOf(pts);
}

Bounds unite(const Bounds& a, const Bounds& b)
{
    return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
            std::max(a.maxY, b.maxY)};
}

} // namespace tonmira::nanosvg
