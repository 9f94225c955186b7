#include "vstgui/lib/cgraphicspath.h"

#include <cmath>

namespace VSTGUI
{

void CGraphicsPath::addRoundRect(const CRect& rect, CCoord radius)
{
    CRect r(rect);
    r.normalize();
    radius = std::min({radius, r.getWidth() / 2, r.getHeight() / 2});
    if (radius <= 0)
    {
        addRect(r);
        return;
    }
    // Each corner is a quarter circle drawn as a cubic Bézier curve.
    const CCoord k = radius * (1 - 0.5522847498);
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

void CGraphicsPath::addPath(const CGraphicsPath& other, const CGraphicsTransform* transform)
{
    for (Element e : other.elements)
    {
        if (transform)
        {
            for (auto& p : e.points)
                transform->transform(p);
            transform->transform(e.rect);
        }
        elements.push_back(e);
    }
}

CRect CGraphicsPath::getBoundingBox() const
{
    bool any = false;
    CRect box;
    auto include = [&](const CPoint& p)
    {
        if (!any)
        {
            box = CRect(p.x, p.y, p.x, p.y);
            any = true;
            return;
        }
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    };
    for (const auto& e : elements)
    {
        switch (e.type)
        {
        case ElementType::kBeginSubpath:
        case ElementType::kLine:
            include(e.points[0]);
            break;
        case ElementType::kBezierCurve:
            for (const auto& p : e.points)
                include(p);
            break;
        case ElementType::kRect:
        case ElementType::kEllipse:
        case ElementType::kArc:
            include(e.rect.getTopLeft());
            include(e.rect.getBottomRight());
            break;
        case ElementType::kCloseSubpath:
            break;
        }
    }
    return box;
}

} // namespace VSTGUI
