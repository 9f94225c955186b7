/*
 * Describes an axis-aligned rectangle as four stored sides, with construction from sides or from
 * an origin plus a size, size and corner access, moving, insetting, hit tests, intersection, union
 * and rounding. Most mutators return *this so that calls can chain. The sides are stored as given:
 * only operator() and normalize() reorder them, so other methods can see left greater than right.
 * In that case isEmpty() reports the rectangle as empty.
 */
#pragma once

#include "cpoint.h"
#include "vstguibase.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

// An axis-aligned rectangle; right and bottom lie just outside it.
struct CRect
{
    // Stores the sides unchanged, even when they are reversed.
    CRect(CCoord left = 0, CCoord top = 0, CCoord right = 0, CCoord bottom = 0)
        : left(left), top(top), right(right), bottom(bottom)
    {
    }
    CRect(const CRect& r) = default;
    CRect& operator=(const CRect& r) = default;
    // size is a CPoint holding width and height. For example, origin (10, 20) and size (30, 40)
    // give sides 10, 20, 40, 60.
    CRect(const CPoint& origin, const CPoint& size)
        : left(origin.x), top(origin.y), right(origin.x + size.x), bottom(origin.y + size.y)
    {
    }

    // Sets all four sides, smaller coordinates to left and top.
    CRect& operator()(CCoord newLeft, CCoord newTop, CCoord newRight, CCoord newBottom)
    {
        // Example: (50, 0, 10, 20) gives left 10, right 50, top 0, bottom 20.
        left = std::min(newLeft, newRight);
        right = std::max(newLeft, newRight);
        top = std::min(newTop, newBottom);
        bottom = std::max(newTop, newBottom);
        return *this;
    }

    bool operator!=(const CRect& other) const { return !(*this == other); }
    bool operator==(const CRect& other) const
    {
        return left == other.left && right == other.right && top == other.top && bottom == other.bottom;
    }

    CCoord getWidth() const { return right - left; }
    CCoord getHeight() const { return bottom - top; }
    // Keeps left fixed and moves right. A negative width leaves right less than left.
    CRect& setWidth(CCoord width)
    {
        right = left + width;
        return *this;
    }
    CRect& setHeight(CCoord height)
    {
        bottom = top + height;
        return *this;
    }

    CPoint getTopLeft() const { return CPoint(left, top); }
    CPoint getTopRight() const { return CPoint(right, top); }
    CPoint getBottomLeft() const { return CPoint(left, bottom); }
    CPoint getBottomRight() const { return CPoint(right, bottom); }
    CRect& setTopLeft(const CPoint& p)
    {
        left = p.x;
        top = p.y;
        return *this;
    }
    CRect& setTopRight(const CPoint& p)
    {
        right = p.x;
        top = p.y;
        return *this;
    }
    CRect& setBottomLeft(const CPoint& p)
    {
        left = p.x;
        bottom = p.y;
        return *this;
    }
    CRect& setBottomRight(const CPoint& p)
    {
        right = p.x;
        bottom = p.y;
        return *this;
    }
    // Example: (0, 0, 10, 5) has centre (5, 2.5).
    CPoint getCenter() const { return CPoint(left + getWidth() / 2., top + getHeight() / 2.); }
    CPoint getSize() const { return CPoint(getWidth(), getHeight()); }
    CRect& setSize(const CPoint& size)
    {
        setWidth(size.x);
        return setHeight(size.y);
    }

    CRect& offset(CCoord x, CCoord y)
    {
        left += x;
        right += x;
        top += y;
        bottom += y;
        return *this;
    }
    CRect& inset(CCoord deltaX, CCoord deltaY)
    {
        // A positive delta shrinks the rectangle on both sides: width 100 inset by 10 becomes 80.
        // A negative delta grows it, which is how extend works.
        left += deltaX;
        right -= deltaX;
        top += deltaY;
        bottom -= deltaY;
        return *this;
    }
    CRect& extend(CCoord deltaX, CCoord deltaY) { return inset(-deltaX, -deltaY); }
    // Keeps the size, because it goes through offset by the difference from the current top-left
    // corner.
    CRect& moveTo(CCoord x, CCoord y) { return offset(x - left, y - top); }
    CRect& inset(const CPoint& p) { return inset(p.x, p.y); }
    CRect& extend(const CPoint& p) { return extend(p.x, p.y); }
    CRect& moveTo(const CPoint& p) { return moveTo(p.x, p.y); }
    CRect& offset(const CPoint& p) { return offset(p.x, p.y); }
    CRect& offsetInverse(const CPoint& p) { return offset(-p.x, -p.y); }

    bool pointInside(const CPoint& where) const
    {
        // Half-open on right and bottom. For (0, 0, 10, 10), the point (0, 0) is inside, but (10,
        // 5) is not.
        return where.x >= left && where.x < right && where.y >= top && where.y < bottom;
    }
    // Zero width or height counts as empty, and so do reversed sides.
    bool isEmpty() const { return right <= left || bottom <= top; }
    // Whether the two share some area.
    bool rectOverlap(const CRect& rect) const
    {
        // Strict comparisons, so rectangles that only share an edge, such as (0, 0, 10, 10) and
        // (10, 0, 20, 10), do not overlap.
        return right > rect.left && left < rect.right && bottom > rect.top && top < rect.bottom;
    }
    // Intersection; an empty rectangle when the two do not overlap.
    CRect& bound(const CRect& rect)
    {
        left = std::max(left, rect.left);
        top = std::max(top, rect.top);
        // Taking the max with the new left keeps the width from going negative. For example, (0,
        // 0, 10, 10) bound by (20, 20, 30, 30) becomes the empty rectangle (20, 20, 20, 20).
        right = std::max(left, std::min(right, rect.right));
        bottom = std::max(top, std::min(bottom, rect.bottom));
        return *this;
    }
    // Smallest rectangle holding both; an empty one adds nothing.
    CRect& unite(const CRect& rect)
    {
        // Because of the isEmpty checks, an empty rectangle does not stretch the union toward its
        // stray coordinates.
        if (rect.isEmpty())
            return *this;
        if (isEmpty())
            return *this = rect;
        left = std::min(left, rect.left);
        top = std::min(top, rect.top);
        right = std::max(right, rect.right);
        bottom = std::max(bottom, rect.bottom);
        return *this;
    }
    // Puts left/top on the smaller and right/bottom on the larger coordinates.
    CRect& normalize()
    {
        // Swaps each pair independently, so (10, 0, 0, 5) becomes (0, 0, 10, 5).
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
        return *this;
    }
    // Moves the rectangle to the origin, keeping its size.
    CRect& originize() { return offset(-left, -top); }
    // Moves the rectangle so that both centres meet, and keeps its size even when it is larger
    // than r.
    CRect& centerInside(const CRect& r)
    {
        const CPoint target = r.getCenter();
        const CPoint center = getCenter();
        return offset(target.x - center.x, target.y - center.y);
    }
    CRect& makeIntegral()
    {
        // Each side is rounded on its own, so the size can change: left 0.5 and right 1.4 both
        // become 1, giving width 0.
        left = std::floor(left + 0.5);
        right = std::floor(right + 0.5);
        top = std::floor(top + 0.5);
        bottom = std::floor(bottom + 0.5);
        return *this;
    }

    CCoord left;
    CCoord top;
    CCoord right;
    CCoord bottom;
};

} // namespace VSTGUI
