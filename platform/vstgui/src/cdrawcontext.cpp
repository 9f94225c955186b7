#include "vstgui/lib/cdrawcontext.h"

#include "vstgui/lib/platform/cairobitmap.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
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

constexpr double kPi = 3.14159265358979323846;
constexpr CCoord kDefaultFontSize = 12;

cairo_matrix_t toCairo(const CGraphicsTransform& t)
{
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
    return m;
}

// Adds a (partial) ellipse inscribed in rect to the current path without
// changing the matrix used for stroking.
void appendEllipticArc(cairo_t* cr, const CRect& rect, double startDegrees, double endDegrees, bool clockwise)
{
    if (rect.getWidth() == 0 || rect.getHeight() == 0)
        return;
    cairo_save(cr);
    const CPoint center = rect.getCenter();
    cairo_translate(cr, center.x, center.y);
    cairo_scale(cr, rect.getWidth() / 2, rect.getHeight() / 2);
    const double start = startDegrees * kPi / 180;
    const double end = endDegrees * kPi / 180;
    if (clockwise)
        cairo_arc(cr, 0, 0, 1, start, end);
    else
        cairo_arc_negative(cr, 0, 0, 1, start, end);
    cairo_restore(cr);
}

// cairo and fontconfig keep the fonts they found for the life of the process.
// Under the leak checker they are handed back at exit, once nothing draws
// any more, so that only real leaks are reported.
void releaseFontCachesAtExit()
{
#if defined(TONMIRA_VSTGUI_LEAK_CHECKED)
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

} // namespace

// Applies the context's clip, transform and draw mode to cairo for one drawing
// call and puts cairo back afterwards.
class CDrawContext::Scope
{
public:
    explicit Scope(const CDrawContext& context) : cr(context.cr)
    {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        const CRect& clip = context.current.deviceClip;
        cairo_rectangle(cr, clip.left, clip.top, clip.getWidth(), clip.getHeight());
        cairo_clip(cr);
        const cairo_matrix_t m = toCairo(context.deviceTransform());
        cairo_set_matrix(cr, &m);
        cairo_set_antialias(cr, context.current.drawMode.antiAliasing() ? CAIRO_ANTIALIAS_DEFAULT
                                                                        : CAIRO_ANTIALIAS_NONE);
        cairo_new_path(cr);
    }
    ~Scope() { cairo_restore(cr); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    cairo_t* cr;
};

CDrawContext::CDrawContext(cairo_surface_t* surface, double scaleFactor)
    : cr(cairo_create(surface)), scaleFactor(scaleFactor > 0 ? scaleFactor : 1.0)
{
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    surfaceBounds = CRect(x1, y1, x2, y2);
    current.deviceClip = surfaceBounds;
}

CDrawContext::~CDrawContext()
{
    cairo_surface_flush(cairo_get_target(cr));
    cairo_destroy(cr);
}

CGraphicsTransform CDrawContext::deviceTransform() const
{
    return CGraphicsTransform().scale(scaleFactor, scaleFactor) * current.transform;
}

CDrawContext::Transform::Transform(CDrawContext& context, const CGraphicsTransform& transformation)
    : context(context)
{
    context.pushTransform(transformation);
}

CDrawContext::Transform::~Transform()
{
    context.popTransform();
}

void CDrawContext::pushTransform(const CGraphicsTransform& transformation)
{
    savedTransforms.push_back(current.transform);
    current.transform = current.transform * transformation;
}

void CDrawContext::popTransform()
{
    if (savedTransforms.empty())
        return;
    current.transform = savedTransforms.back();
    savedTransforms.pop_back();
}

void CDrawContext::saveGlobalState()
{
    savedStates.push_back(current);
}

void CDrawContext::restoreGlobalState()
{
    if (savedStates.empty())
        return;
    current = savedStates.back();
    savedStates.pop_back();
}

void CDrawContext::setClipRect(const CRect& clip)
{
    CRect device = deviceTransform().transformed(clip);
    current.deviceClip = device.bound(surfaceBounds);
}

CRect& CDrawContext::getClipRect(CRect& clip) const
{
    clip = deviceTransform().inverse().transformed(current.deviceClip);
    return clip;
}

void CDrawContext::resetClipRect()
{
    current.deviceClip = surfaceBounds;
}

void CDrawContext::setFont(const CFontDesc* font, const CCoord& size, const int32_t& style)
{
    if (!font)
    {
        current.font = nullptr;
        return;
    }
    if ((size <= 0 || size == font->getSize()) && (style < 0 || style == font->getStyle()))
    {
        current.font = const_cast<CFontDesc*>(font);
        return;
    }
    current.font = makeOwned<CFontDesc>(font->getName(), size > 0 ? size : font->getSize(),
                                        style >= 0 ? style : font->getStyle());
}

void CDrawContext::setSourceColor(const CColor& color) const
{
    cairo_set_source_rgba(cr, color.normRed(), color.normGreen(), color.normBlue(),
                          color.normAlpha() * current.globalAlpha);
}

void CDrawContext::applyLineStyle() const
{
    cairo_set_line_width(cr, current.lineWidth);
    const CLineStyle& style = current.lineStyle;
    static constexpr cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND,
                                                CAIRO_LINE_CAP_SQUARE};
    static constexpr cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND,
                                                  CAIRO_LINE_JOIN_BEVEL};
    const int cap = style.getLineCap();
    const int join = style.getLineJoin();
    cairo_set_line_cap(cr, caps[cap >= 0 && cap <= 2 ? cap : 0]);
    cairo_set_line_join(cr, joins[join >= 0 && join <= 2 ? join : 0]);
    std::vector<double> dashes;
    bool anyDash = false;
    for (CCoord length : style.getDashLengths())
    {
        dashes.push_back(length * current.lineWidth);
        anyDash = anyDash || length > 0;
    }
    // cairo refuses dash patterns that are all zero; draw those solid.
    if (anyDash)
        cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()),
                       style.getDashPhase() * current.lineWidth);
    else
        cairo_set_dash(cr, nullptr, 0, 0);
}

void CDrawContext::applyFont(bool antialias) const
{
    releaseFontCachesAtExit();
    const CFontDesc* font = current.font;
    const char* family = font && !font->getName().empty() ? font->getName().data() : "sans-serif";
    const int32_t style = font ? font->getStyle() : kNormalFace;
    cairo_select_font_face(cr, family,
                           (style & kItalicFace) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           (style & kBoldFace) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font && font->getSize() > 0 ? font->getSize() : kDefaultFontSize);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

CRect CDrawContext::snapped(const CRect& rect) const
{
    CRect r(rect);
    r.normalize();
    const CGraphicsTransform t = deviceTransform();
    if (!current.drawMode.integralMode() || t.hasRotationOrShear())
        return r;
    t.transform(r).makeIntegral();
    return t.inverse().transform(r);
}

void CDrawContext::fillOrStroke(CDrawStyle style) const
{
    if (style == kDrawFilled || style == kDrawFilledAndStroked)
    {
        setSourceColor(current.fillColor);
        cairo_fill_preserve(cr);
    }
    if (style == kDrawStroked || style == kDrawFilledAndStroked)
    {
        setSourceColor(current.frameColor);
        applyLineStyle();
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

void CDrawContext::drawLine(const LinePair& line)
{
    drawLines({line});
}

void CDrawContext::drawLines(const LineList& lines)
{
    Scope scope(*this);
    for (const auto& line : lines)
    {
        cairo_move_to(cr, line.first.x, line.first.y);
        cairo_line_to(cr, line.second.x, line.second.y);
    }
    fillOrStroke(kDrawStroked);
}

void CDrawContext::drawPolygon(const PointList& points, CDrawStyle style)
{
    if (points.empty())
        return;
    Scope scope(*this);
    cairo_move_to(cr, points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].x, points[i].y);
    if (style != kDrawStroked)
        cairo_close_path(cr);
    fillOrStroke(style);
}

void CDrawContext::drawRect(const CRect& rect, CDrawStyle style)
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
        CRect inner(r);
        inner.inset(current.lineWidth / 2, current.lineWidth / 2);
        cairo_rectangle(cr, inner.left, inner.top, std::max(0.0, inner.getWidth()),
                        std::max(0.0, inner.getHeight()));
        fillOrStroke(kDrawStroked);
    }
}

void CDrawContext::drawEllipse(const CRect& rect, CDrawStyle style)
{
    Scope scope(*this);
    CRect r(rect);
    r.normalize();
    cairo_new_sub_path(cr);
    appendEllipticArc(cr, r, 0, 360, true);
    cairo_close_path(cr);
    fillOrStroke(style);
}

void CDrawContext::drawArc(const CRect& rect, float startAngle, float endAngle, CDrawStyle style)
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
    cairo_move_to(cr, center.x, center.y);
    appendEllipticArc(cr, r, startAngle, endAngle, true);
    cairo_close_path(cr);
    fillOrStroke(style);
}

void CDrawContext::drawPoint(const CPoint& point, const CColor& color)
{
    Scope scope(*this);
    cairo_rectangle(cr, point.x, point.y, 1, 1);
    setSourceColor(color);
    cairo_fill(cr);
}

void CDrawContext::clearRect(const CRect& rect)
{
    Scope scope(*this);
    const CRect r = snapped(rect);
    cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
}

void CDrawContext::drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha)
{
    if (!bitmap || alpha <= 0 || !(alpha == alpha))
        return;
    const CGraphicsTransform t = deviceTransform();
    const double pixelsPerPoint = std::sqrt(std::abs(t.determinant()));
    const PlatformBitmapPtr platformBitmap = bitmap->getBestPlatformBitmapForScaleFactor(pixelsPerPoint);
    auto* image = dynamic_cast<CairoBitmap*>(platformBitmap.get());
    if (!image)
        return;
    Scope scope(*this);
    const CRect r = snapped(dest);
    cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
    cairo_clip(cr);
    // The bitmap's point `offset` lands on the destination's top-left corner.
    cairo_translate(cr, r.left - offset.x, r.top - offset.y);
    const double bitmapScale = image->getScaleFactor() > 0 ? image->getScaleFactor() : 1.0;
    cairo_scale(cr, 1 / bitmapScale, 1 / bitmapScale);
    cairo_set_source_surface(cr, image->getSurface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, std::min(1.0, static_cast<double>(alpha) * current.globalAlpha));
}

void CDrawContext::drawString(UTF8StringPtr string, const CRect& rect, CHoriTxtAlign hAlign, bool antialias)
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
    if (hAlign == kCenterText)
        x = r.left + (r.getWidth() - text.x_advance) / 2;
    else if (hAlign == kRightText)
        x = r.right - text.x_advance;
    const double baseline = r.top + r.getHeight() / 2 + (font.ascent - font.descent) / 2;
    cairo_move_to(cr, x, baseline);
    setSourceColor(current.fontColor);
    cairo_show_text(cr, string);
}

void CDrawContext::drawString(UTF8StringPtr string, const CPoint& point, bool antialias)
{
    if (!string || !*string)
        return;
    Scope scope(*this);
    applyFont(antialias);
    cairo_move_to(cr, point.x, point.y);
    setSourceColor(current.fontColor);
    cairo_show_text(cr, string);
}

CCoord CDrawContext::getStringWidth(UTF8StringPtr string)
{
    if (!string || !*string)
        return 0;
    Scope scope(*this);
    applyFont(true);
    cairo_text_extents_t text;
    cairo_text_extents(cr, string, &text);
    return text.x_advance;
}

CGraphicsPath* CDrawContext::createRoundRectGraphicsPath(const CRect& rect, CCoord radius)
{
    auto* path = createGraphicsPath();
    path->addRoundRect(rect, radius);
    return path;
}

void CDrawContext::appendPath(const CGraphicsPath& path) const
{
    using Type = CGraphicsPath::ElementType;
    for (const auto& e : path.getElements())
    {
        switch (e.type)
        {
        case Type::kBeginSubpath:
            cairo_move_to(cr, e.points[0].x, e.points[0].y);
            break;
        case Type::kLine:
            cairo_line_to(cr, e.points[0].x, e.points[0].y);
            break;
        case Type::kBezierCurve:
            cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x,
                           e.points[2].y);
            break;
        case Type::kRect:
            cairo_rectangle(cr, e.rect.left, e.rect.top, e.rect.getWidth(), e.rect.getHeight());
            break;
        case Type::kEllipse:
            cairo_new_sub_path(cr);
            appendEllipticArc(cr, e.rect, 0, 360, true);
            cairo_close_path(cr);
            break;
        case Type::kArc:
            appendEllipticArc(cr, e.rect, e.startAngle, e.endAngle, e.clockwise);
            break;
        case Type::kCloseSubpath:
            cairo_close_path(cr);
            break;
        }
    }
}

namespace
{

void applyExtraTransform(cairo_t* cr, const CGraphicsTransform* transformation)
{
    if (!transformation)
        return;
    const cairo_matrix_t m = toCairo(*transformation);
    cairo_transform(cr, &m);
}

cairo_pattern_t* withStops(cairo_pattern_t* pattern, const CGradient& gradient, float globalAlpha)
{
    for (const auto& [offset, color] : gradient.getColorStops())
        cairo_pattern_add_color_stop_rgba(pattern, offset, color.normRed(), color.normGreen(),
                                          color.normBlue(), color.normAlpha() * globalAlpha);
    return pattern;
}

} // namespace

void CDrawContext::drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode,
                                    CGraphicsTransform* transformation)
{
    if (!path)
        return;
    Scope scope(*this);
    cairo_save(cr);
    applyExtraTransform(cr, transformation);
    appendPath(*path);
    cairo_restore(cr);
    if (mode == kPathStroked)
    {
        fillOrStroke(kDrawStroked);
        return;
    }
    cairo_set_fill_rule(cr, mode == kPathFilledEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    fillOrStroke(kDrawFilled);
}

void CDrawContext::fillLinearGradient(CGraphicsPath* path, const CGradient& gradient,
                                      const CPoint& startPoint, const CPoint& endPoint, bool evenOdd,
                                      CGraphicsTransform* transformation)
{
    if (!path)
        return;
    Scope scope(*this);
    applyExtraTransform(cr, transformation);
    appendPath(*path);
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_pattern_t* pattern =
        withStops(cairo_pattern_create_linear(startPoint.x, startPoint.y, endPoint.x, endPoint.y), gradient,
                  current.globalAlpha);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

void CDrawContext::fillRadialGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& center,
                                      CCoord radius, const CPoint& originOffset, bool evenOdd,
                                      CGraphicsTransform* transformation)
{
    if (!path)
        return;
    Scope scope(*this);
    applyExtraTransform(cr, transformation);
    appendPath(*path);
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    const CPoint origin = center + originOffset;
    cairo_pattern_t* pattern =
        withStops(cairo_pattern_create_radial(origin.x, origin.y, 0, center.x, center.y, radius), gradient,
                  current.globalAlpha);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

} // namespace VSTGUI
