/*
 * A two-dimensional point, also used as a size or offset, with exact comparison, component-wise
 * arithmetic, offsets and rounding. CRect is only forward-declared here.
 */
#pragma once

#include "vstguibase.h"

#include <cmath>

namespace VSTGUI
{

struct CRect;

struct CPoint
{
    CPoint(CCoord x = 0, CCoord y = 0) : x(x), y(y) {}
    // Sets both coordinates at once and returns the point, so calls can chain.
    CPoint& operator()(CCoord newX, CCoord newY)
    {
        x = newX;
        y = newY;
        return *this;
    }

    // Exact floating comparison, with no tolerance.
    bool operator!=(const CPoint& other) const { return x != other.x || y != other.y; }
    bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }

    CPoint& operator+=(const CPoint& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    CPoint& operator-=(const CPoint& other)
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    CPoint operator+(const CPoint& other) const { return CPoint(x + other.x, y + other.y); }
    CPoint operator-(const CPoint& other) const { return CPoint(x - other.x, y - other.y); }
    CPoint operator-() const { return CPoint(-x, -y); }

    CPoint& offset(const CCoord dx, const CCoord dy) { return *this += CPoint(dx, dy); }
    CPoint& offset(const CPoint& other) { return *this += other; }
    // Subtracts other, undoing offset(other).
    CPoint& offsetInverse(const CPoint& other) { return *this -= other; }

    inline CPoint& makeIntegral();

    CCoord x;
    CCoord y;
};

inline CPoint& CPoint::makeIntegral()
{
    // Rounds half up: 2.5 becomes 3, -2.5 becomes -2 and -2.6 becomes -3.
    x = std::floor(x + 0.5);
    y = std::floor(y + 0.5);
    return *this;
}

} // namespace VSTGUI
