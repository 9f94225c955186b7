/*
 * Records drawing geometry as an ordered list of elements: arcs, ellipses, rectangles, lines,
 * Bézier curves, and markers that begin and close subpaths. Each adding method copies its
 * coordinates into the element's instruction union according to its type, appends it and calls
 * dirty. addPath appends another path's elements, optionally transformed. addRoundRect builds a
 * closed outline from straight edges and four corner curves.
 */
#include "vstgui/lib/cgraphicspath.h"

#include "vstgui/lib/cgraphicstransform.h"

#include <algorithm>

namespace VSTGUI
{

void CGraphicsPath::addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise)
{
    Element e;
    e.type = Element::kArc;
    // Only the union fields that match the element's type carry meaning.
    CRect2Rect(rect, e.instruction.arc.rect);
    e.instruction.arc.startAngle = startAngle;
    e.instruction.arc.endAngle = endAngle;
    e.instruction.arc.clockwise = clockwise;
    elements.push_back(e);
    dirty();
}

void CGraphicsPath::addEllipse(const CRect& rect)
{
    Element e;
    e.type = Element::kEllipse;
    CRect2Rect(rect, e.instruction.rect);
    elements.push_back(e);
    dirty();
}

void CGraphicsPath::addRect(const CRect& rect)
{
    Element e;
    e.type = Element::kRect;
    CRect2Rect(rect, e.instruction.rect);
    elements.push_back(e);
    dirty();
}

void CGraphicsPath::addLine(const CPoint& to)
{
    Element e;
    e.type = Element::kLine;
    CPoint2Point(to, e.instruction.point);
    elements.push_back(e);
    dirty();
}

void CGraphicsPath::addBezierCurve(const CPoint& control1, const CPoint& control2, const CPoint& end)
{
    Element e;
    e.type = Element::kBezierCurve;
    CPoint2Point(control1, e.instruction.curve.control1);
    CPoint2Point(control2, e.instruction.curve.control2);
    CPoint2Point(end, e.instruction.curve.end);
    elements.push_back(e);
    dirty();
}

void CGraphicsPath::beginSubpath(const CPoint& start)
{
    Element e;
    e.type = Element::kBeginSubpath;
    CPoint2Point(start, e.instruction.point);
    elements.push_back(e);
    dirty();
}

void CGraphicsPath::closeSubpath()
{
    Element e;
    // A close marker carries no coordinates.
    e.type = Element::kCloseSubpath;
    elements.push_back(e);
    dirty();
}

namespace
{

void transformPoint(const CGraphicsTransform& t, CCoord& x, CCoord& y)
{
    t.transform(x, y);
}

} // namespace

void CGraphicsPath::addPath(const CGraphicsPath& path, CGraphicsTransform* transformation)
{
    // Copied first: path may be this path.
    const ElementList added = path.elements;
    // Each element is copied, so a transform changes only the appended copy.
    for (Element e : added)
    {
        if (transformation)
        {
            auto& in = e.instruction;
            switch (e.type)
            {
            case Element::kArc:
                // Only the two corners are mapped, so the element stays an axis-aligned rectangle.
                transformation->transform(in.arc.rect.left, in.arc.rect.right, in.arc.rect.top,
                                          in.arc.rect.bottom);
                break;
            case Element::kEllipse:
            case Element::kRect:
                transformation->transform(in.rect.left, in.rect.right, in.rect.top, in.rect.bottom);
                break;
            case Element::kLine:
            case Element::kBeginSubpath:
                transformPoint(*transformation, in.point.x, in.point.y);
                break;
            case Element::kBezierCurve:
                transformPoint(*transformation, in.curve.control1.x, in.curve.control1.y);
                transformPoint(*transformation, in.curve.control2.x, in.curve.control2.y);
                transformPoint(*transformation, in.curve.end.x, in.curve.end.y);
                break;
            case Element::kCloseSubpath:
                break;
            }
        }
        elements.push_back(e);
    }
    dirty();
}

void CGraphicsPath::addRoundRect(const CRect& size, CCoord radius)
{
    CRect r(size);
    // Normalized so a rect given with swapped edges still has a positive width and height.
    r.normalize();
    // The radius is capped at half the shorter side; a 100×40 rect with radius 30 gets 20, which
    // turns the short ends into full semicircles.
    radius = std::min({radius, r.getWidth() / 2, r.getHeight() / 2});
    // A zero or negative radius falls back to a plain rectangle.
    if (radius <= 0)
    {
        addRect(r);
        return;
    }
    // Each corner is a quarter circle drawn as a cubic Bézier curve.
    const CCoord k = radius * (1 - 0.5522847498);
    // Starts just past the top-left corner and runs along the top, right, bottom and left edges,
    // with each curve ending where the next edge begins and the last one closing on the start
    // point.
    beginSubpath(CPoint(r.left + radius, r.top));
    addLine(CPoint(r.right - radius, r.top));
    addBezierCurve(CPoint(r.right - k, r.top), CPoint(r.right, r.top + k), CPoint(r.right, r.top + radius));
    addLine(CPoint(r.right, r.bottom - radius));
    addBezierCurve(CPoint(r.right, r.bottom - k), CPoint(r.right - k, r.bottom),
                   CPoint(r.right - radius, r.bottom));
    addLine(CPoint(r.left + radius, r.bottom));
    addBezierCurve(CPoint(r.left + k, r.bottom), CPoint(r.left, r.bottom - k),
                   CPoint(r.left, r.bottom - radius));
    addLine(CPoint(r.left, r.top + radius));
    addBezierCurve(CPoint(r.left, r.top + k), CPoint(r.left + k, r.top), CPoint(r.left + radius, r.top));
    closeSubpath();
}

} // namespace VSTGUI
