/*
 * Provides the two-dimensional affine transform used by paths and drawing: six doubles with
 * builders that compose further steps, mapping of coordinates, points and rectangles, inversion,
 * composition and exact comparison. Each builder multiplies a new matrix in front of the held one,
 * so a chain of calls takes effect on points in the order it was written. It also defines M_PI
 * when cmath does not, and a degrees-to-radians helper that the angle builders use.
 */
#pragma once

#include "cpoint.h"
#include "crect.h"

#include <cmath>

#ifndef M_PI
#define M_PI 3.14159265358979323846264338327950288
#endif

namespace VSTGUI
{

static inline double radians(double degrees)
{
    // For example, 90 gives about 1.5708 and 180 gives M_PI.
    return degrees * M_PI / 180;
}

// Affine transform: x' = m11 x + m12 y + dx, y' = m21 x + m22 y + dy.
// translate, scale, rotate and skew append their step after the ones held.
struct CGraphicsTransform
{
    double m11;
    double m12;
    double m21;
    double m22;
    double dx;
    double dy;

    CGraphicsTransform(double m11 = 1., double m12 = 0., double m21 = 0., double m22 = 1., double dx = 0.,
                       double dy = 0.)
        : m11(m11), m12(m12), m21(m21), m22(m22), dx(dx), dy(dy)
    {
    }

    CGraphicsTransform& translate(double x, double y)
    {
        *this = CGraphicsTransform(1, 0, 0, 1, x, y) * this;
        return *this;
    }
    CGraphicsTransform& translate(const CPoint& p) { return translate(p.x, p.y); }
    CGraphicsTransform& scale(double x, double y)
    {
        *this = CGraphicsTransform(x, 0., 0., y, 0., 0.) * this;
        return *this;
    }
    CGraphicsTransform& scale(const CPoint& p) { return scale(p.x, p.y); }
    // Degrees, clockwise on screen (y grows downwards).
    CGraphicsTransform& rotate(double angle)
    {
        // For 90 degrees the matrix is m11 = 0, m12 = -1, m21 = 1, m22 = 0 (up to round-off), so
        // (1, 0) goes to (0, 1): from the right to the bottom, which is clockwise when y grows
        // downwards.
        angle = radians(angle);
        *this =
            CGraphicsTransform(std::cos(angle), -std::sin(angle), std::sin(angle), std::cos(angle), 0, 0) *
            this;
        return *this;
    }
    CGraphicsTransform& rotate(double angle, const CPoint& center)
    {
        // Moves the centre to the origin, rotates, and moves back. With centre (10, 10) and 90
        // degrees, (20, 10) becomes (10, 0), then (0, 10), then (10, 20).
        return translate(-center.x, -center.y).rotate(angle).translate(center.x, center.y);
    }
    CGraphicsTransform& skewX(double angle)
    {
        *this = CGraphicsTransform(1, std::tan(radians(angle)), 0, 1, 0, 0) * *this;
        return *this;
    }
    CGraphicsTransform& skewY(double angle)
    {
        *this = CGraphicsTransform(1, 0, std::tan(radians(angle)), 1, 0, 0) * *this;
        return *this;
    }

    // Exact comparison, so round-off can keep a transform that is the identity in theory, such as
    // rotate(360), from counting as invariant.
    bool isInvariant() const { return *this == CGraphicsTransform(); }

    void transform(CCoord& x, CCoord& y) const
    {
        // Both results are computed before either is stored, because y2 needs the original x.
        const CCoord x2 = m11 * x + m12 * y + dx;
        const CCoord y2 = m21 * x + m22 * y + dy;
        x = x2;
        y = y2;
    }
    // Parameter order is left, right, top, bottom, not the order CRect stores. The pairs (left,
    // top) and (right, bottom) are each mapped as a point.
    void transform(CCoord& left, CCoord& right, CCoord& top, CCoord& bottom) const
    {
        transform(left, top);
        transform(right, bottom);
    }
    CPoint& transform(CPoint& p) const
    {
        transform(p.x, p.y);
        return p;
    }
    // Moves the top-left and the bottom-right corner.
    CRect& transform(CRect& r) const
    {
        // Under a rotation or a negative scale the result can have left greater than right;
        // CRect::normalize() puts the sides back in order.
        transform(r.left, r.right, r.top, r.bottom);
        return r;
    }

    // The identity when the transform cannot be inverted.
    CGraphicsTransform inverse() const
    {
        CGraphicsTransform result;
        // Determinant of the linear part. For scale(2, 3) it is 6, giving m11 = 0.5 and m22 = 1/3.
        // For translate(10, 0) it is 1, giving dx = -10.
        const double denominator = m11 * m22 - m12 * m21;
        if (denominator != 0)
        {
            result.m11 = m22 / denominator;
            result.m12 = -m12 / denominator;
            result.m21 = -m21 / denominator;
            result.m22 = m11 / denominator;
            result.dx = (m12 * dy - m22 * dx) / denominator;
            result.dy = (m21 * dx - m11 * dy) / denominator;
        }
        return result;
    }

    // (a * b) applies b first, then a.
    CGraphicsTransform operator*(const CGraphicsTransform& t) const
    {
        // The linear parts multiply, and the result's offset is t's offset mapped through this
        // transform plus this transform's own offset.
        return CGraphicsTransform(m11 * t.m11 + m12 * t.m21, m11 * t.m12 + m12 * t.m22,
                                  m21 * t.m11 + m22 * t.m21, m21 * t.m12 + m22 * t.m22,
                                  m11 * t.dx + m12 * t.dy + dx, m21 * t.dx + m22 * t.dy + dy);
    }
    // Lets the builders write a new step times this.
    CGraphicsTransform operator*(const CGraphicsTransform* t) const { return *this * *t; }

    bool operator==(const CGraphicsTransform& t) const
    {
        return m11 == t.m11 && m12 == t.m12 && m21 == t.m21 && m22 == t.m22 && dx == t.dx && dy == t.dy;
    }
    bool operator!=(const CGraphicsTransform& t) const { return !(*this == t); }
};

} // namespace VSTGUI
