#pragma once

#include "vstgui/lib/crect.h"

namespace VSTGUI
{

// Affine transform: x' = m11 x + m12 y + dx, y' = m21 x + m22 y + dy.
// translate, scale and rotate append their step after the ones already held.
struct CGraphicsTransform
{
    double m11 = 1;
    double m12 = 0;
    double m21 = 0;
    double m22 = 1;
    double dx = 0;
    double dy = 0;

    constexpr CGraphicsTransform() = default;
    constexpr CGraphicsTransform(double m11, double m12, double m21, double m22, double dx, double dy)
        : m11(m11), m12(m12), m21(m21), m22(m22), dx(dx), dy(dy)
    {
    }

    CGraphicsTransform& translate(double x, double y)
    {
        dx += x;
        dy += y;
        return *this;
    }
    CGraphicsTransform& translate(const CPoint& p) { return translate(p.x, p.y); }
    CGraphicsTransform& scale(double sx, double sy)
    {
        m11 *= sx;
        m12 *= sx;
        dx *= sx;
        m21 *= sy;
        m22 *= sy;
        dy *= sy;
        return *this;
    }
    CGraphicsTransform& scale(const CPoint& p) { return scale(p.x, p.y); }
    // Rotation in degrees, clockwise on screen (y grows downwards).
    CGraphicsTransform& rotate(double degrees)
    {
        const double radians = degrees * 3.14159265358979323846 / 180.0;
        const CGraphicsTransform r(std::cos(radians), -std::sin(radians), std::sin(radians),
                                   std::cos(radians), 0, 0);
        return *this = r * *this;
    }
    CGraphicsTransform& rotate(double degrees, const CPoint& center)
    {
        translate(-center.x, -center.y);
        rotate(degrees);
        return translate(center.x, center.y);
    }

    CPoint& transform(CPoint& p) const
    {
        const double x = m11 * p.x + m12 * p.y + dx;
        const double y = m21 * p.x + m22 * p.y + dy;
        p.x = x;
        p.y = y;
        return p;
    }
    CPoint transformed(CPoint p) const { return transform(p); }
    // Bounding box of the transformed corners.
    CRect& transform(CRect& r) const
    {
        CPoint corners[4] = {r.getTopLeft(), r.getTopRight(), r.getBottomLeft(), r.getBottomRight()};
        for (auto& c : corners)
            transform(c);
        r = CRect(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
        for (const auto& c : corners)
        {
            r.left = std::min(r.left, c.x);
            r.top = std::min(r.top, c.y);
            r.right = std::max(r.right, c.x);
            r.bottom = std::max(r.bottom, c.y);
        }
        return r;
    }
    CRect transformed(CRect r) const { return transform(r); }

    double determinant() const { return m11 * m22 - m12 * m21; }
    bool isInvariant() const { return *this == CGraphicsTransform(); }
    bool hasRotationOrShear() const { return m12 != 0 || m21 != 0; }

    // The identity when the transform cannot be inverted.
    CGraphicsTransform inverse() const
    {
        const double det = determinant();
        if (det == 0)
            return {};
        return {m22 / det,
                -m12 / det,
                -m21 / det,
                m11 / det,
                (m12 * dy - m22 * dx) / det,
                (m21 * dx - m11 * dy) / det};
    }

    // (a * b) applies b first, then a.
    CGraphicsTransform operator*(const CGraphicsTransform& b) const
    {
        return {m11 * b.m11 + m12 * b.m21, m11 * b.m12 + m12 * b.m22,    m21 * b.m11 + m22 * b.m21,
                m21 * b.m12 + m22 * b.m22, m11 * b.dx + m12 * b.dy + dx, m21 * b.dx + m22 * b.dy + dy};
    }

    constexpr bool operator==(const CGraphicsTransform& o) const
    {
        return m11 == o.m11 && m12 == o.m12 && m21 == o.m21 && m22 == o.m22 && dx == o.dx && dy == o.dy;
    }
    constexpr bool operator!=(const CGraphicsTransform& o) const { return !(*this == o); }
};

} // namespace VSTGUI
