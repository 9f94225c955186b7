/*
 * Renders nanosvg-parsed SVG images as VSTGUI bitmaps. The parsed image is shared between copies,
 * and each copy gets a platform bitmap sized to the image times an extra scale factor. draw()
 * replays every visible shape that overlaps the destination as a vector path, building it with
 * BuildPath and painting it with Fill and Stroke at the shape's opacity times the caller's alpha.
 * Without an image it paints a placeholder box.
 */
#include "ZEBSVGGraphics.h"

#include "QELReadWholeFile.h"

#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/cgradient.h"
#include "vstgui/lib/cgraphicspath.h"
#include "vstgui/lib/cgraphicstransform.h"
#include "vstgui/lib/platform/iplatformbitmap.h"

// nanosvg is a single header: its functions are compiled here.
#define NANOSVG_IMPLEMENTATION
#include <nanosvg.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace VSTGUI;

namespace
{

// The shared_ptr frees the image with nsvgDelete once the last bitmap sharing it goes away.
std::shared_ptr<NSVGimage> Owned(NSVGimage* image)
{
    return std::shared_ptr<NSVGimage>(image, [](NSVGimage* p) { nsvgDelete(p); });
}

// nanosvg's gradient transform (image to gradient space), inverted: points of
// gradient space in image coordinates.
CGraphicsTransform GradientToImage(const NSVGgradient& gradient)
{
    const float* x = gradient.xform;
    return CGraphicsTransform(x[0], x[2], x[1], x[3], x[4], x[5]).inverse();
}

SharedPointer<CGradient> MakeGradient(const NSVGgradient& gradient, float alpha)
{
    CGradient::ColorStopMap stops;
    for (int i = 0; i < gradient.nstops; ++i)
        stops.emplace(gradient.stops[i].offset,
                      ZEBSVGGraphics::svgColorToCColor(static_cast<int>(gradient.stops[i].color), alpha));
    return owned(CGradient::create(stops));
}

CPoint Transformed(const CGraphicsTransform& transform, CPoint point)
{
    return transform.transform(point);
}

CLineStyle LineStyleOf(const NSVGshape& shape)
{
    // A cap or join value other than the ones tested stays butt or miter.
    CLineStyle::LineCap cap = CLineStyle::kLineCapButt;
    if (shape.strokeLineCap == NSVG_CAP_ROUND)
        cap = CLineStyle::kLineCapRound;
    else if (shape.strokeLineCap == NSVG_CAP_SQUARE)
        cap = CLineStyle::kLineCapSquare;
    CLineStyle::LineJoin join = CLineStyle::kLineJoinMiter;
    if (shape.strokeLineJoin == NSVG_JOIN_ROUND)
        join = CLineStyle::kLineJoinRound;
    else if (shape.strokeLineJoin == NSVG_JOIN_BEVEL)
        join = CLineStyle::kLineJoinBevel;
    return CLineStyle(cap, join);
}

// True when the shape's bounds, mapped into the destination, overlap it; a
// shape that only touches the right or bottom edge does not.
bool Overlaps(const NSVGshape& shape, const CGraphicsTransform& toDestination, const CRect& destination)
{
    CRect mapped(shape.bounds[0], shape.bounds[1], shape.bounds[2], shape.bounds[3]);
    toDestination.transform(mapped).normalize();
    // The 0.01 margin drops shapes whose left or top edge lies on the destination's right or
    // bottom edge: with a right edge of 100, a shape starting at x = 100 or at 99.995 is skipped.
    return mapped.top <= destination.bottom - 0.01 && mapped.left <= destination.right - 0.01 &&
           mapped.right >= destination.left && mapped.bottom >= destination.top;
}

CGraphicsPath* BuildPath(CDrawContext& context, const NSVGshape& shape)
{
    CGraphicsPath* path = context.createGraphicsPath();
    for (const NSVGpath* p = shape.paths; p; p = p->next)
    {
        // A path of zero or one point has no segment to draw.
        if (p->npts <= 1)
            continue;
        const auto point = [p](int i) { return CPoint(p->pts[2 * i], p->pts[2 * i + 1]); };
        path->beginSubpath(point(0));
        // After the start point, each cubic segment takes three points; with npts 7 the loop adds
        // points 1 to 3 and 4 to 6, then stops at i = 7 because 9 is not below 7.
        for (int i = 1; i + 2 < p->npts; i += 3)
            path->addBezierCurve(point(i), point(i + 1), point(i + 2));
        if (p->closed)
            path->closeSubpath();
    }
    return path;
}

void Fill(CDrawContext& context, CGraphicsPath* path, const NSVGshape& shape, float alpha)
{
    // The even-odd choice is made once and used by every paint type except the red fallback.
    const bool evenOdd = shape.fillRule == NSVG_FILLRULE_EVENODD;
    switch (shape.fill.type)
    {
    case NSVG_PAINT_NONE:
        return;
    case NSVG_PAINT_COLOR:
        context.setFillColor(ZEBSVGGraphics::svgColorToCColor(static_cast<int>(shape.fill.color), alpha));
        context.drawGraphicsPath(path,
                                 evenOdd ? CDrawContext::kPathFilledEvenOdd : CDrawContext::kPathFilled);
        return;
    case NSVG_PAINT_LINEAR_GRADIENT:
    {
        const NSVGgradient& gradient = *shape.fill.gradient;
        const CGraphicsTransform toImage = GradientToImage(gradient);
        // The gradient line runs between the image-space positions of gradient-space (0, 0) and
        // (0, 1).
        if (const SharedPointer<CGradient> stops = MakeGradient(gradient, alpha))
            context.fillLinearGradient(path, *stops, Transformed(toImage, CPoint(0, 0)),
                                       Transformed(toImage, CPoint(0, 1)), evenOdd);
        return;
    }
    case NSVG_PAINT_RADIAL_GRADIENT:
    {
        const NSVGgradient& gradient = *shape.fill.gradient;
        const CGraphicsTransform toImage = GradientToImage(gradient);
        const CPoint center = Transformed(toImage, CPoint(0, 0));
        // The unit circle of gradient space: its radius is the length of the
        // image-space vector that (1, 0) maps to.
        const CPoint unit = Transformed(toImage, CPoint(1, 0)) - center;
        // For example, a gradient transform that scales by 50 and moves by (10, 20) gives center
        // (10, 20), unit (50, 0) and radius 50.
        if (const SharedPointer<CGradient> stops = MakeGradient(gradient, alpha))
            context.fillRadialGradient(path, *stops, center, std::hypot(unit.x, unit.y), CPoint(0, 0),
                                       evenOdd);
        return;
    }
    default:
        // An unrecognised paint type is filled solid red with the nonzero rule.
        context.setFillColor(kRedCColor);
        context.drawGraphicsPath(path, CDrawContext::kPathFilled);
        return;
    }
}

void Stroke(CDrawContext& context, CGraphicsPath* path, const NSVGshape& shape, float alpha)
{
    if (shape.stroke.type == NSVG_PAINT_NONE)
        return;
    // Only a flat-colour stroke is drawn in its own colour; any other stroke paint is drawn in
    // red.
    context.setFrameColor(shape.stroke.type == NSVG_PAINT_COLOR
                              ? ZEBSVGGraphics::svgColorToCColor(static_cast<int>(shape.stroke.color), alpha)
                              : kRedCColor);
    context.setLineWidth(shape.strokeWidth);
    context.setLineStyle(LineStyleOf(shape));
    context.drawGraphicsPath(path, CDrawContext::kPathStroked);
}

} // namespace

// A file that cannot be read or parsed leaves image null, and no platform bitmap is added.
ZEBSVGGraphics::ZEBSVGGraphics(std::string& path, double scale)
    : image(Owned(loadSVGFromPath(path))), extraScaleFactor(scale)
{
    if (image)
        addInternalPlatformBitmap();
}

// Takes ownership of parsed, which nsvgDelete frees when the last sharer goes.
ZEBSVGGraphics::ZEBSVGGraphics(NSVGimage* const& parsed, double scale)
    : image(Owned(parsed)), extraScaleFactor(scale)
{
    if (image)
        addInternalPlatformBitmap();
}

ZEBSVGGraphics::ZEBSVGGraphics(const ZEBSVGGraphics& other)
    : CBitmap(other), image(other.image), extraScaleFactor(other.extraScaleFactor)
{
    if (image)
        addInternalPlatformBitmap();
}

ZEBSVGGraphics::ZEBSVGGraphics(ZEBSVGGraphics* other)
{
    if (!other)
        return;
    image = other->image;
    extraScaleFactor = other->extraScaleFactor;
    if (image)
        addInternalPlatformBitmap();
}

ZEBSVGGraphics::~ZEBSVGGraphics() = default;

NSVGimage* ZEBSVGGraphics::loadSVGFromPath(const std::string& path)
{
    std::vector<char> text;
    if (!QELReadWholeFile(path, text) || text.empty())
        return nullptr;
    // nsvgParse needs a null-terminated string, so a terminator is appended; units are pixels at
    // 96 DPI.
    text.push_back('\0');
    return nsvgParse(text.data(), "px", 96.0f);
}

void ZEBSVGGraphics::addInternalPlatformBitmap()
{
    // For example, a 200 by 100 image at scale 2 gets a 400 by 200 platform bitmap.
    CPoint size(image->width * extraScaleFactor, image->height * extraScaleFactor);
    addBitmap(owned(IPlatformBitmap::create(&size)));
}

void ZEBSVGGraphics::setExtraScaleFactor(double scale)
{
    extraScaleFactor = scale;
    if (!image)
        return;
    CPoint size(image->width * scale, image->height * scale);
    setPlatformBitmap(owned(IPlatformBitmap::create(&size)));
}

CColor ZEBSVGGraphics::svgColorToCColor(int color, float alpha)
{
    // Red is the low byte, then green and blue, with alpha in the high byte; for example
    // 0x80FF0000 at alpha 0.5 gives blue 255, red and green 0, and alpha 128 × 0.5 = 64.
    const auto packed = static_cast<uint32_t>(color);
    // Kept in 0..255: an alpha factor above 1 or below 0 (or NaN) must not
    // wrap around.
    const float scaled = static_cast<float>((packed >> 24) & 0xff) * alpha;
    const float clamped = std::isnan(scaled) ? 0.f : std::clamp(scaled, 0.f, 255.f);
    return CColor(static_cast<uint8_t>(packed & 0xff), static_cast<uint8_t>((packed >> 8) & 0xff),
                  static_cast<uint8_t>((packed >> 16) & 0xff), static_cast<uint8_t>(clamped));
}

void ZEBSVGGraphics::draw(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha)
{
    if (!context)
        return;
    if (image)
    {
        drawSVG(context, rect, offset, alpha);
        return;
    }
    context->setFillColor(kBlueCColor);
    context->drawRect(rect, kDrawFilled);
    context->setFrameColor(kRedCColor);
    context->drawRect(rect, kDrawStroked);
}

void ZEBSVGGraphics::drawSVG(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha)
{
    if (!context || !image)
        return;
    const CDrawMode oldMode = context->getDrawMode();
    // Shapes are drawn anti-aliased at non-integral coordinates; the mode saved above is put back
    // at the end.
    context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
    // Image coordinates are scaled by extraScaleFactor and shifted by the destination's top-left
    // minus offset.
    const CGraphicsTransform toDestination = CGraphicsTransform()
                                                 .scale(extraScaleFactor, extraScaleFactor)
                                                 .translate(rect.left - offset.x, rect.top - offset.y);
    {
        // The transform holds only inside this block, so paths are built in image coordinates and
        // the transform is popped before the draw mode is restored.
        CDrawContext::Transform transform(*context, toDestination);
        for (const NSVGshape* shape = image->shapes; shape; shape = shape->next)
        {
            // Invisible shapes and shapes wholly outside rect are skipped before any path is
            // built.
            if (!(shape->flags & NSVG_FLAGS_VISIBLE) || !Overlaps(*shape, toDestination, rect))
                continue;
            CGraphicsPath* path = BuildPath(*context, *shape);
            // For example, a shape with opacity 0.5 drawn at alpha 0.8 paints at 0.4.
            const float shapeAlpha = shape->opacity * alpha;
            Fill(*context, path, *shape, shapeAlpha);
            Stroke(*context, path, *shape, shapeAlpha);
            // Releases this loop's reference to the path BuildPath created.
            path->forget();
        }
    }
    context->setDrawMode(oldMode);
}
