#pragma once

#include "vstgui/lib/cgraphicspath.h"
#include "vstgui/lib/cgraphicstransform.h"

#include <cairo.h>

namespace VSTGUI
{

// The transform as cairo takes it.
cairo_matrix_t toCairoMatrix(const CGraphicsTransform& t);

// Adds a (partial) ellipse inscribed in rect to cairo's current path without
// changing the matrix used for stroking. Degrees, 0 at three o'clock.
void appendEllipticArc(cairo_t* cr, const CRect& rect, double startDegrees, double endDegrees,
                       bool clockwise);

// The path CairoDrawContext makes and draws: the elements as added.
class CairoGraphicsPath final : public CGraphicsPath
{
public:
    CairoGraphicsPath() = default;

    CGradient* createGradient(double color1Start, double color2Start, const CColor& color1,
                              const CColor& color2) override;
    // Whether p lies inside the path's filled area.
    bool hitTest(const CPoint& p, bool evenOddFilled = false,
                 CGraphicsTransform* transform = nullptr) override;
    // The end of the last element; (0, 0) for an empty path.
    CPoint getCurrentPosition() override;
    CRect getBoundingBox() override;

    // Adds the path to cairo's current path.
    void appendTo(cairo_t* cr) const;

private:
    void dirty() override {}
    static CRect toCRect(const Rect& r) { return CRect(r.left, r.top, r.right, r.bottom); }
};

} // namespace VSTGUI
