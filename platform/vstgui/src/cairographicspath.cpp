/*
 * Turns the stored elements of a CairoGraphicsPath into cairo path commands and answers geometric
 * queries about them. appendTo replays the elements in order onto any cairo context. hitTest
 * replays them onto a throwaway one-pixel context and asks cairo whether a point is filled.
 * getCurrentPosition and getBoundingBox read the elements directly, without cairo. toCairoMatrix
 * and appendEllipticArc are shared with the draw context, which uses the same arc helper for its
 * ellipses and arcs.
 */
#include "cairographicspath.h"

#include "vstgui/lib/cgradient.h"
#include "vstgui/lib/cgraphicstransform.h"

#include <cairo.h>

#include <algorithm>

namespace VSTGUI
{

namespace
{

constexpr double kPi = 3.14159265358979323846;

} // namespace

cairo_matrix_t toCairoMatrix(const CGraphicsTransform& t)
{
    cairo_matrix_t m;
    // cairo maps x' = xx*x + xy*y + x0 and y' = yx*x + yy*y + y0. m11 and m22 therefore form the
    // diagonal, m12 is the y-to-x term and m21 is the x-to-y term.
    cairo_matrix_init(&m, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
    return m;
}

void appendEllipticArc(cairo_t* cr, const CRect& rect, double startDegrees, double endDegrees, bool clockwise)
{
    // A zero width or height would make the scaling matrix singular, so a degenerate rectangle
    // adds nothing.
    if (rect.getWidth() == 0 || rect.getHeight() == 0)
        return;
    cairo_save(cr);
    const CPoint center = rect.getCenter();
    cairo_translate(cr, center.x, center.y);
    // The arc is drawn on a unit circle stretched to the rectangle. With y pointing down, growing
    // angles run clockwise, so 90 degrees on (0, 0, 100, 50) lands at (50, 50).
    cairo_scale(cr, rect.getWidth() / 2, rect.getHeight() / 2);
    const double start = startDegrees * kPi / 180;
    const double end = endDegrees * kPi / 180;
    if (clockwise)
        cairo_arc(cr, 0, 0, 1, start, end);
    else
        cairo_arc_negative(cr, 0, 0, 1, start, end);
    // cairo has already stored the arc as device-space points, so restoring the matrix keeps the
    // stretched shape without stretching the later stroke width.
    cairo_restore(cr);
}

CGradient* CairoGraphicsPath::createGradient(double color1Start, double color2Start, const CColor& color1,
                                             const CColor& color2)
{
    return CGradient::create(color1Start, color2Start, color1, color2);
}

void CairoGraphicsPath::appendTo(cairo_t* cr) const
{
    for (const Element& e : elements)
    {
        const auto& in = e.instruction;
        switch (e.type)
        {
        case Element::kBeginSubpath:
            cairo_move_to(cr, in.point.x, in.point.y);
            break;
        case Element::kLine:
            cairo_line_to(cr, in.point.x, in.point.y);
            break;
        case Element::kBezierCurve:
            cairo_curve_to(cr, in.curve.control1.x, in.curve.control1.y, in.curve.control2.x,
                           in.curve.control2.y, in.curve.end.x, in.curve.end.y);
            break;
        case Element::kRect:
            cairo_rectangle(cr, in.rect.left, in.rect.top, in.rect.right - in.rect.left,
                            in.rect.bottom - in.rect.top);
            break;
        case Element::kEllipse:
            cairo_new_sub_path(cr);
            // Each ellipse is its own closed subpath, unconnected to earlier elements.
            appendEllipticArc(cr, toCRect(in.rect), 0, 360, true);
            cairo_close_path(cr);
            break;
        case Element::kArc:
            // Arcs continue the current subpath, so cairo joins them to the previous point with a
            // straight line.
            appendEllipticArc(cr, toCRect(in.arc.rect), in.arc.startAngle, in.arc.endAngle, in.arc.clockwise);
            break;
        case Element::kCloseSubpath:
            cairo_close_path(cr);
            break;
        }
    }
}

bool CairoGraphicsPath::hitTest(const CPoint& p, bool evenOddFilled, CGraphicsTransform* transform)
{
    // The one-pixel A8 surface exists only to provide a cairo context; nothing is drawn on it.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    if (transform)
    {
        const cairo_matrix_t m = toCairoMatrix(*transform);
        cairo_transform(cr, &m);
    }
    appendTo(cr);
    // The path was added under the transform, so resetting to identity tests p in that same
    // transformed space.
    cairo_identity_matrix(cr);
    cairo_set_fill_rule(cr, evenOddFilled ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    const bool inside = cairo_in_fill(cr, p.x, p.y) != 0;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return inside;
}

CPoint CairoGraphicsPath::getCurrentPosition()
{
    // Walks backward to the last element with a known end. Arcs and close commands are skipped, so
    // a path ending in an arc reports the point before the arc. Rectangles and ellipses report
    // their top-left corner.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    {
        const auto& in = it->instruction;
        switch (it->type)
        {
        case Element::kBeginSubpath:
        case Element::kLine:
            return CPoint(in.point.x, in.point.y);
        case Element::kBezierCurve:
            return CPoint(in.curve.end.x, in.curve.end.y);
        case Element::kRect:
        case Element::kEllipse:
            return CPoint(in.rect.left, in.rect.top);
        case Element::kArc:
        case Element::kCloseSubpath:
            continue;
        }
    }
    return CPoint();
}

CRect CairoGraphicsPath::getBoundingBox()
{
    bool any = false;
    CRect box;
    const auto include = [&](CCoord x, CCoord y)
    {
        if (!any)
        {
            box = CRect(x, y, x, y);
            any = true;
            return;
        }
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
    };
    for (const Element& e : elements)
    {
        const auto& in = e.instruction;
        switch (e.type)
        {
        case Element::kBeginSubpath:
        case Element::kLine:
            include(in.point.x, in.point.y);
            break;
        case Element::kBezierCurve:
            // Control points are included, so the box can be larger than the curve itself. Arcs
            // contribute their whole rectangle.
            include(in.curve.control1.x, in.curve.control1.y);
            include(in.curve.control2.x, in.curve.control2.y);
            include(in.curve.end.x, in.curve.end.y);
            break;
        case Element::kRect:
        case Element::kEllipse:
            include(in.rect.left, in.rect.top);
            include(in.rect.right, in.rect.bottom);
            break;
        case Element::kArc:
            include(in.arc.rect.left, in.arc.rect.top);
            include(in.arc.rect.right, in.arc.rect.bottom);
            break;
        case Element::kCloseSubpath:
            break;
        }
    }
    // An empty path returns a default-constructed rectangle.
    return box;
}

} // namespace VSTGUI
