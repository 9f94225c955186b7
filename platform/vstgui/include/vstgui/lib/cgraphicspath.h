#pragma once

#include "vstgui/lib/cgraphicstransform.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace VSTGUI
{

// A vector path built from subpaths; drawn, filled or stroked by CDrawContext.
// Made by CDrawContext::createGraphicsPath(); release it with forget().
class CGraphicsPath : public CBaseObject
{
public:
    enum class ElementType
    {
        kBeginSubpath,
        kLine,
        kBezierCurve,
        kRect,
        kEllipse,
        kArc,
        kCloseSubpath,
    };
    struct Element
    {
        ElementType type = ElementType::kCloseSubpath;
        // Begin/line: points[0]; Bézier: control 1, control 2, end; rect, ellipse
        // and arc: the rectangle in rect.
        CPoint points[3];
        CRect rect;
        double startAngle = 0;
        double endAngle = 0;
        bool clockwise = true;
    };

    CGraphicsPath() = default;

    void beginSubpath(const CPoint& start) { add(ElementType::kBeginSubpath, {start}); }
    void addLine(const CPoint& to) { add(ElementType::kLine, {to}); }
    void addBezierCurve(const CPoint& control1, const CPoint& control2, const CPoint& end)
    {
        add(ElementType::kBezierCurve, {control1, control2, end});
    }
    void addRect(const CRect& rect) { add(ElementType::kRect, {}, rect); }
    void addEllipse(const CRect& rect) { add(ElementType::kEllipse, {}, rect); }
    // Angles in degrees, 0 at three o'clock, growing clockwise on screen.
    void addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise)
    {
        Element& e = add(ElementType::kArc, {}, rect);
        e.startAngle = startAngle;
        e.endAngle = endAngle;
        e.clockwise = clockwise;
    }
    void addRoundRect(const CRect& rect, CCoord radius);
    void addPath(const CGraphicsPath& other, const CGraphicsTransform* transform = nullptr);
    void closeSubpath() { add(ElementType::kCloseSubpath, {}); }

    const std::vector<Element>& getElements() const { return elements; }
    bool isEmpty() const { return elements.empty(); }
    // Bounds of the path's outline (control points of curves included).
    CRect getBoundingBox() const;

private:
    Element& add(ElementType type, std::initializer_list<CPoint> points, const CRect& rect = CRect())
    {
        Element e;
        e.type = type;
        std::copy(points.begin(), points.end(), e.points);
        e.rect = rect;
        elements.push_back(e);
        return elements.back();
    }

    std::vector<Element> elements;
};

} // namespace VSTGUI
