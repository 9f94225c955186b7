#pragma once

#include "vstgui/lib/vstguibase.h"

#include <cmath>

namespace VSTGUI
{

struct CPoint
{
    constexpr CPoint(CCoord x = 0, CCoord y = 0) : x(x), y(y) {}

    CCoord x;
    CCoord y;

    CPoint& offset(CCoord dx, CCoord dy)
    {
        x += dx;
        y += dy;
        return *this;
    }
    CPoint& offset(const CPoint& delta) { return offset(delta.x, delta.y); }
    CPoint& offsetInverse(const CPoint& delta) { return offset(-delta.x, -delta.y); }
    CPoint& makeIntegral()
    {
        x = std::floor(x + 0.5);
        y = std::floor(y + 0.5);
        return *this;
    }

    constexpr bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const CPoint& other) const { return !(*this == other); }
    constexpr CPoint operator+(const CPoint& other) const { return {x + other.x, y + other.y}; }
    constexpr CPoint operator-(const CPoint& other) const { return {x - other.x, y - other.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    CPoint& operator+=(const CPoint& other) { return offset(other); }
    CPoint& operator-=(const CPoint& other) { return offsetInverse(other); }
};

} // namespace VSTGUI
