/*
 * Describes a vector path as a list of tagged elements, such as arcs, ellipses, rectangles, lines,
 * Bézier curves and subpath begins and closes, held in the protected elements vector. A subclass
 * tied to one drawing context supplies gradients, hit testing, the current position, the bounds
 * and the dirty hook. The inline coordinate overloads wrap their numbers in CPoint and forward to
 * the virtual point versions, so an override of those virtuals also covers the overloads.
 */
#pragma once

#include "ccolor.h"
#include "crect.h"
#include "vstguifwd.h"

#include <vector>

namespace VSTGUI
{

// A vector path built from subpaths; drawn, filled or stroked by the drawing
// context that made it (CDrawContext::createGraphicsPath). Release it with
// forget().
class CGraphicsPath : public CBaseObject
{
public:
    // Pure virtual, so each subclass makes a gradient of its own kind from two colour stops:
    // color1 begins at color1Start and color2 at color2Start.
    virtual CGradient* createGradient(double color1Start, double color2Start, const CColor& color1,
                                      const CColor& color2) = 0;

    // Angles in degrees, 0 at three o'clock, growing clockwise on screen.
    virtual void addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise);
    virtual void addEllipse(const CRect& rect);
    virtual void addRect(const CRect& rect);
    virtual void addPath(const CGraphicsPath& path, CGraphicsTransform* transformation = nullptr);
    virtual void addLine(const CPoint& to);
    virtual void addBezierCurve(const CPoint& control1, const CPoint& control2, const CPoint& end);
    virtual void beginSubpath(const CPoint& start);
    virtual void closeSubpath();

    // Goes through the virtual beginSubpath(const CPoint&), so a subclass override of that method
    // handles this call too.
    inline void beginSubpath(CCoord x, CCoord y) { beginSubpath(CPoint(x, y)); }
    inline void addLine(CCoord x, CCoord y) { addLine(CPoint(x, y)); }
    inline void addBezierCurve(CCoord cp1x, CCoord cp1y, CCoord cp2x, CCoord cp2y, CCoord x, CCoord y)
    {
        addBezierCurve(CPoint(cp1x, cp1y), CPoint(cp2x, cp2y), CPoint(x, y));
    }
    void addRoundRect(const CRect& size, CCoord radius);

    virtual bool hitTest(const CPoint& p, bool evenOddFilled = false,
                         CGraphicsTransform* transform = nullptr) = 0;
    virtual CPoint getCurrentPosition() = 0;
    // Bounds of the path's outline (control points of curves included).
    virtual CRect getBoundingBox() = 0;

    CLASS_METHODS_NOCOPY(CGraphicsPath, CBaseObject)

protected:
    CGraphicsPath() = default;

    // Called whenever an element is added.
    virtual void dirty() = 0;

    // Rect, Point, Arc and BezierCurve are plain structs without constructors, filled by
    // CRect2Rect and CPoint2Point, so that they can sit side by side in Element's union.
    struct Rect
    {
        CCoord left;
        CCoord top;
        CCoord right;
        CCoord bottom;
    };
    struct Point
    {
        CCoord x;
        CCoord y;
    };
    struct Arc
    {
        Rect rect;
        double startAngle;
        double endAngle;
        bool clockwise;
    };
    struct BezierCurve
    {
        Point control1;
        Point control2;
        Point end;
    };
    // type says which member of instruction was written; reading any other member gives no
    // meaningful value.
    struct Element
    {
        enum Type
        {
            kArc = 0,
            kEllipse,
            kRect,
            kLine,
            kBezierCurve,
            kBeginSubpath,
            kCloseSubpath
        };
        Type type;
        union Instruction
        {
            Arc arc;
            Rect rect;
            BezierCurve curve;
            Point point;
        } instruction;
    };

    // Copies the sides as they are, without reordering them, so a CRect with left greater than
    // right is stored that way.
    inline void CRect2Rect(const CRect& rect, CGraphicsPath::Rect& r) const
    {
        r.left = rect.left;
        r.right = rect.right;
        r.top = rect.top;
        r.bottom = rect.bottom;
    }
    inline void CPoint2Point(const CPoint& point, CGraphicsPath::Point& p) const
    {
        p.x = point.x;
        p.y = point.y;
    }

    typedef std::vector<Element> ElementList;
    // Elements in the order they were added, which is the order the path is built in.
    ElementList elements;
};

} // namespace VSTGUI
