/*
 * Implements the view layer's draw context on a cairo context bound to one surface. Every drawing
 * call opens a Scope, which installs the context's absolute clip, the combined scale and current
 * transform, and the antialias mode; cairo_restore then undoes all of it, including source,
 * operator, fill rule, line and font settings. Shapes are built as cairo paths in user coordinates
 * and handed to fillOrStroke, which paints them in the state's fill and frame colours. Rectangles
 * and bitmaps may first be snapped to whole device pixels. Paths come from CairoGraphicsPath, and
 * the surface is flushed when the context is destroyed.
 */
#include "vstgui-standin/cairodrawcontext.h"

#include "cairographicspath.h"
#include "vstgui-standin/cairobitmap.h"
#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/cgradient.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
// Defined only when building under AddressSanitizer, detected through either the GCC or the Clang
// test, so releaseFontCachesAtExit does work only in those builds.
#define TONMIRA_VSTGUI_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TONMIRA_VSTGUI_LEAK_CHECKED 1
#endif
#endif

namespace VSTGUI
{

namespace
{

// Point size used when the state has no font or the font's size is not positive.
constexpr CCoord kDefaultFontSize = 12;

// The surface's bounds as cairo clips drawing to them.
CRect surfaceBounds(cairo_surface_t* surface)
{
    // A fresh cairo context has no clip, so its clip extents cover the whole surface; they become
    // the draw context's initial bounds.
    cairo_t* cr = cairo_create(surface);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    cairo_destroy(cr);
    return CRect(x1, y1, x2, y2);
}

double unit(uint8_t component)
{
    return component / 255.0;
}

// cairo and fontconfig keep the fonts they found for the life of the process.
// Under the leak checker they are handed back at exit, once nothing draws
// any more, so that only real leaks are reported.
void releaseFontCachesAtExit()
{
#if defined(TONMIRA_VSTGUI_LEAK_CHECKED)
    // call_once ensures that the many font setups register the exit handler a single time.
    static std::once_flag registered;
    std::call_once(registered,
                   []
                   {
                       std::atexit(
                           []
                           {
                               cairo_debug_reset_static_data();
                               FcFini();
                           });
                   });
#endif
}

void applyExtraTransform(cairo_t* cr, const CGraphicsTransform* transformation)
{
    if (!transformation)
        return;
    const cairo_matrix_t m = toCairoMatrix(*transformation);
    cairo_transform(cr, &m);
}

cairo_pattern_t* withStops(cairo_pattern_t* pattern, const CGradient& gradient, float globalAlpha)
{
    // Each stop's own alpha is multiplied by the global alpha: a stop at alpha 255 with global
    // alpha 0.5 paints at 0.5.
    for (const auto& [offset, color] : gradient.getColorStops())
        cairo_pattern_add_color_stop_rgba(pattern, offset, unit(color.red), unit(color.green),
                                          unit(color.blue), unit(color.alpha) * globalAlpha);
    return pattern;
}

} // namespace

// Applies the context's clip, transform and draw mode to cairo for one drawing
// call and puts cairo back afterwards.
class CairoDrawContext::Scope
{
public:
    explicit Scope(const CairoDrawContext& context) : cr(context.cr)
    {
        cairo_save(cr);
        // The matrix is reset before clipping because the clip rectangle is already absolute and
        // must be taken in raw surface coordinates. The device transform is installed only
        // afterwards.
        cairo_identity_matrix(cr);
        const CRect& clip = context.getAbsoluteClipRect();
        cairo_rectangle(cr, clip.left, clip.top, clip.getWidth(), clip.getHeight());
        cairo_clip(cr);
        const cairo_matrix_t m = toCairoMatrix(context.deviceTransform());
        cairo_set_matrix(cr, &m);
        // Only kAntiAliasing turns cairo antialiasing on. The integral flag is ignored here and
        // handled by snapped.
        cairo_set_antialias(cr, context.getDrawMode().modeIgnoringIntegralMode() == kAntiAliasing
                                    ? CAIRO_ANTIALIAS_DEFAULT
                                    : CAIRO_ANTIALIAS_NONE);
        // cairo's path is not part of its saved state, so any leftover path is dropped before the
        // call adds its own.
        cairo_new_path(cr);
    }
    // Restoring also removes the clip and any operator, source or fill rule the call set, such as
    // the CLEAR operator from clearRect.
    ~Scope() { cairo_restore(cr); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    cairo_t* cr;
};

// A scale factor of zero or less falls back to 1.
CairoDrawContext::CairoDrawContext(cairo_surface_t* surface, double scaleFactor)
    : CDrawContext(surfaceBounds(surface)), cr(cairo_create(surface)),
      scaleFactor(scaleFactor > 0 ? scaleFactor : 1.0)
{
}

CairoDrawContext::~CairoDrawContext()
{
    // Flushing lets readers of the surface, such as CairoBitmap::getPixel, see everything that was
    // drawn.
    cairo_surface_flush(cairo_get_target(cr));
    cairo_destroy(cr);
}

CGraphicsTransform CairoDrawContext::deviceTransform() const
{
    // Combines the device scale with the view's current transform. Both Scope and the snapping and
    // bitmap-selection code rely on this one transform.
    return CGraphicsTransform().scale(scaleFactor, scaleFactor) * getCurrentTransform();
}

void CairoDrawContext::setSourceColor(const CColor& color) const
{
    cairo_set_source_rgba(cr, unit(color.red), unit(color.green), unit(color.blue),
                          unit(color.alpha) * currentState.globalAlpha);
}

void CairoDrawContext::applyLineStyle() const
{
    // Dash lengths and the dash phase count in line widths: with width 3, lengths {2, 1} become
    // {6, 3}.
    const CCoord lineWidth = currentState.frameWidth;
    cairo_set_line_width(cr, lineWidth);
    const CLineStyle& style = currentState.lineStyle;
    static constexpr cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND,
                                                CAIRO_LINE_CAP_SQUARE};
    static constexpr cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND,
                                                  CAIRO_LINE_JOIN_BEVEL};
    const int cap = style.getLineCap();
    const int join = style.getLineJoin();
    // An out-of-range cap or join falls back to butt or miter, so the lookup never indexes past
    // the tables.
    cairo_set_line_cap(cr, caps[cap >= 0 && cap <= 2 ? cap : 0]);
    cairo_set_line_join(cr, joins[join >= 0 && join <= 2 ? join : 0]);
    std::vector<double> dashes;
    bool anyDash = false;
    for (CCoord length : style.getDashLengths())
    {
        dashes.push_back(length * lineWidth);
        anyDash = anyDash || length > 0;
    }
    // cairo refuses dash patterns that are all zero; draw those solid.
    if (anyDash)
        cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), style.getDashPhase() * lineWidth);
    else
        cairo_set_dash(cr, nullptr, 0, 0);
}

void CairoDrawContext::applyFont(bool antialias) const
{
    releaseFontCachesAtExit();
    const CFontDesc* font = currentState.font;
    // A missing font or an empty name selects the generic sans-serif family.
    const char* family = font && font->getName()[0] ? font->getName() : "sans-serif";
    const int32_t style = font ? font->getStyle() : kNormalFace;
    cairo_select_font_face(cr, family,
                           (style & kItalicFace) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           (style & kBoldFace) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font && font->getSize() > 0 ? font->getSize() : kDefaultFontSize);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    // With hint metrics off, advances scale exactly with the font size instead of being rounded to
    // whole device pixels.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

CRect CairoDrawContext::snapped(const CRect& rect) const
{
    CRect r(rect);
    r.normalize();
    const CGraphicsTransform t = deviceTransform();
    // Snapping happens only in integral mode and only when the device transform has no rotation or
    // skew. Otherwise the rectangle is returned, normalized only.
    if (!currentState.drawMode.integralMode() || t.m12 != 0 || t.m21 != 0)
        return r;
    // The rectangle is mapped to device pixels, made integral there and mapped back, so its edges
    // fall on pixel boundaries at the current scale.
    t.transform(r).normalize().makeIntegral();
    t.inverse().transform(r);
    return r.normalize();
}

void CairoDrawContext::fillOrStroke(CDrawStyle style) const
{
    // The fill keeps the path so the same path can be stroked next. Filling comes first so the
    // frame draws over it.
    if (style == kDrawFilled || style == kDrawFilledAndStroked)
    {
        setSourceColor(currentState.fillColor);
        cairo_fill_preserve(cr);
    }
    if (style == kDrawStroked || style == kDrawFilledAndStroked)
    {
        setSourceColor(currentState.frameColor);
        applyLineStyle();
        cairo_stroke_preserve(cr);
    }
    // The path is cleared so the next shape starts from nothing.
    cairo_new_path(cr);
}

void CairoDrawContext::drawLine(const LinePair& line)
{
    drawLines({line});
}

void CairoDrawContext::drawLines(const LineList& lines)
{
    Scope scope(*this);
    for (const auto& line : lines)
    {
        // Each pair forms its own subpath, so separate segments are never joined.
        cairo_move_to(cr, line.first.x, line.first.y);
        cairo_line_to(cr, line.second.x, line.second.y);
    }
    fillOrStroke(kDrawStroked);
}

void CairoDrawContext::drawPolygon(const PointList& points, const CDrawStyle style)
{
    if (points.empty())
        return;
    Scope scope(*this);
    cairo_move_to(cr, points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].x, points[i].y);
    // Only a pure stroke stays open; any fill closes the outline back to the first point.
    if (style != kDrawStroked)
        cairo_close_path(cr);
    fillOrStroke(style);
}

void CairoDrawContext::drawRect(const CRect& rect, const CDrawStyle style)
{
    Scope scope(*this);
    const CRect r = snapped(rect);
    if (style == kDrawFilled || style == kDrawFilledAndStroked)
    {
        cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
        fillOrStroke(kDrawFilled);
    }
    if (style == kDrawStroked || style == kDrawFilledAndStroked)
    {
        // The frame is inset by half its width so the stroke lies entirely inside the rectangle: a
        // 2-wide frame on (0, 0, 10, 10) strokes (1, 1, 9, 9). Width and height clamp at zero when
        // the frame is wider than the rectangle.
        CRect inner(r);
        inner.inset(currentState.frameWidth / 2, currentState.frameWidth / 2);
        cairo_rectangle(cr, inner.left, inner.top, std::max(0.0, inner.getWidth()),
                        std::max(0.0, inner.getHeight()));
        fillOrStroke(kDrawStroked);
    }
}

void CairoDrawContext::drawEllipse(const CRect& rect, const CDrawStyle style)
{
    Scope scope(*this);
    CRect r(rect);
    r.normalize();
    // A new subpath keeps cairo from drawing a line from an earlier point to the start of the
    // ellipse.
    cairo_new_sub_path(cr);
    appendEllipticArc(cr, r, 0, 360, true);
    cairo_close_path(cr);
    fillOrStroke(style);
}

void CairoDrawContext::drawArc(const CRect& rect, const float startAngle, const float endAngle,
                               const CDrawStyle style)
{
    Scope scope(*this);
    CRect r(rect);
    r.normalize();
    if (style == kDrawStroked)
    {
        cairo_new_sub_path(cr);
        appendEllipticArc(cr, r, startAngle, endAngle, true);
        fillOrStroke(style);
        return;
    }
    // Filled arcs are pie slices.
    const CPoint center = r.getCenter();
    // Starting at the centre and closing back to it draws both radii of the slice.
    cairo_move_to(cr, center.x, center.y);
    appendEllipticArc(cr, r, startAngle, endAngle, true);
    cairo_close_path(cr);
    fillOrStroke(style);
}

void CairoDrawContext::drawPoint(const CPoint& point, const CColor& color)
{
    Scope scope(*this);
    // The point is a one-unit square in user coordinates, so at scale factor 2 with no view
    // transform it covers 2 by 2 pixels.
    cairo_rectangle(cr, point.x, point.y, 1, 1);
    setSourceColor(color);
    cairo_fill(cr);
}

void CairoDrawContext::clearRect(const CRect& rect)
{
    Scope scope(*this);
    const CRect r = snapped(rect);
    cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
    // CLEAR makes the covered pixels transparent instead of painting a colour.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
}

void CairoDrawContext::drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha)
{
    // alpha == alpha is false only for NaN, so NaN and non-positive alpha draw nothing.
    if (!bitmap || alpha <= 0 || !(alpha == alpha))
        return;
    const CGraphicsTransform t = deviceTransform();
    // The square root of the transform's determinant gives pixels per point: 2 at scale factor 2.
    // That value picks which bitmap representation is used.
    const double pixelsPerPoint = std::sqrt(std::abs(t.m11 * t.m22 - t.m12 * t.m21));
    auto* image = dynamic_cast<CairoBitmap*>(bitmap->getBestPlatformBitmapForScaleFactor(pixelsPerPoint));
    if (!image)
        return;
    Scope scope(*this);
    const CRect r = snapped(dest);
    cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
    cairo_clip(cr);
    // The bitmap's point `offset` lands on the destination's top-left corner.
    cairo_translate(cr, r.left - offset.x, r.top - offset.y);
    // A bitmap with scale factor 2 is drawn at half size, so its 200 pixels cover 100 points.
    const double bitmapScale = image->getScaleFactor() > 0 ? image->getScaleFactor() : 1.0;
    cairo_scale(cr, 1 / bitmapScale, 1 / bitmapScale);
    cairo_set_source_surface(cr, image->getSurface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // The combined alpha is capped at 1.
    cairo_paint_with_alpha(cr, std::min(1.0, static_cast<double>(alpha) * currentState.globalAlpha));
}

void CairoDrawContext::drawText(UTF8StringPtr string, const CRect& rect, CHoriTxtAlign hAlign, bool antialias)
{
    if (!string || !*string)
        return;
    Scope scope(*this);
    applyFont(antialias);
    cairo_text_extents_t text;
    cairo_text_extents(cr, string, &text);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    CRect r(rect);
    r.normalize();
    double x = r.left;
    // Alignment uses the advance width, so a 40-wide string centred in a 100-wide rectangle starts
    // 30 in.
    if (hAlign == kCenterText)
        x = r.left + (r.getWidth() - text.x_advance) / 2;
    else if (hAlign == kRightText)
        x = r.right - text.x_advance;
    // Centres the font's ascent-to-descent box vertically: with top 0, height 20, ascent 10 and
    // descent 2, the baseline is at 10 + 4 = 14.
    const double baseline = r.top + r.getHeight() / 2 + (font.ascent - font.descent) / 2;
    cairo_move_to(cr, x, baseline);
    setSourceColor(currentState.fontColor);
    cairo_show_text(cr, string);
}

void CairoDrawContext::drawText(UTF8StringPtr string, const CPoint& point, bool antialias)
{
    if (!string || !*string)
        return;
    Scope scope(*this);
    applyFont(antialias);
    // The point is the baseline origin of the text, not its top-left corner.
    cairo_move_to(cr, point.x, point.y);
    setSourceColor(currentState.fontColor);
    cairo_show_text(cr, string);
}

CCoord CairoDrawContext::measureText(UTF8StringPtr string)
{
    if (!string || !*string)
        return 0;
    // The Scope gives measuring the same transform and font options as drawing, and the advance
    // comes back in user units.
    Scope scope(*this);
    applyFont(true);
    cairo_text_extents_t text;
    cairo_text_extents(cr, string, &text);
    return text.x_advance;
}

CGraphicsPath* CairoDrawContext::createGraphicsPath()
{
    return new CairoGraphicsPath();
}

CGraphicsPath* CairoDrawContext::createTextPath(const CFontRef font, UTF8StringPtr text)
{
    (void)font;
    (void)text;
    return nullptr;
}

void CairoDrawContext::appendPath(CGraphicsPath& path) const
{
    // Paths not made by createGraphicsPath here are ignored, so they draw nothing.
    if (auto* cairoPath = dynamic_cast<CairoGraphicsPath*>(&path))
        cairoPath->appendTo(cr);
}

void CairoDrawContext::drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode,
                                        CGraphicsTransform* transformation)
{
    if (!path)
        return;
    Scope scope(*this);
    // The extra transform is in effect only while the path is added. cairo converts path points to
    // device space as it adds them, so after the restore the path stays transformed while the
    // stroke width stays in the context's coordinates.
    cairo_save(cr);
    applyExtraTransform(cr, transformation);
    appendPath(*path);
    cairo_restore(cr);
    if (mode == kPathStroked)
    {
        fillOrStroke(kDrawStroked);
        return;
    }
    // The fill rule matters only for fills, so it is set only on this branch.
    cairo_set_fill_rule(cr, mode == kPathFilledEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    fillOrStroke(kDrawFilled);
}

void CairoDrawContext::fillWithPattern(CGraphicsPath& path, cairo_pattern_t* pattern,
                                       const CGradient& gradient, bool evenOdd,
                                       const CGraphicsTransform* transformation)
{
    Scope scope(*this);
    // Here the extra transform stays in effect when the pattern is set, so the gradient's points
    // lie in the same transformed space as the path.
    applyExtraTransform(cr, transformation);
    appendPath(path);
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_set_source(cr, withStops(pattern, gradient, currentState.globalAlpha));
    cairo_fill(cr);
    // This function owns the pattern. cairo keeps its own reference while the pattern is the
    // source, so destroying it here drops only this function's reference.
    cairo_pattern_destroy(pattern);
}

void CairoDrawContext::fillLinearGradient(CGraphicsPath* path, const CGradient& gradient,
                                          const CPoint& startPoint, const CPoint& endPoint, bool evenOdd,
                                          CGraphicsTransform* transformation)
{
    if (path)
        fillWithPattern(*path,
                        cairo_pattern_create_linear(startPoint.x, startPoint.y, endPoint.x, endPoint.y),
                        gradient, evenOdd, transformation);
}

void CairoDrawContext::fillRadialGradient(CGraphicsPath* path, const CGradient& gradient,
                                          const CPoint& center, CCoord radius, const CPoint& originOffset,
                                          bool evenOdd, CGraphicsTransform* transformation)
{
    if (!path)
        return;
    // The focal circle has radius 0 at center + originOffset and the outer circle has the given
    // radius at center. An offset of (5, 0) therefore moves the first stop's colour 5 units right
    // of the centre.
    const CPoint origin = center + originOffset;
    fillWithPattern(*path, cairo_pattern_create_radial(origin.x, origin.y, 0, center.x, center.y, radius),
                    gradient, evenOdd, transformation);
}

} // namespace VSTGUI
