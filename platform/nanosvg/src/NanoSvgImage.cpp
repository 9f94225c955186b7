// Turns the document model into the plain structs of nanosvg.h, resolving
// each paint's gradient reference now that the whole document is known.
#include "nanosvg.h"

#include "SvgDocumentReader.h"
#include "SvgGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <set>

namespace tonmira::nanosvg
{
namespace
{

// Lets buildImage's unique_ptr free a partly built image through nsvgDelete when an exception
// leaves it.
struct ImageDeleter
{
    void operator()(NSVGimage* image) const { nsvgDelete(image); }
};
using ImagePtr = std::unique_ptr<NSVGimage, ImageDeleter>;

// calloc keeps the memory freeable by nsvgDelete's free(), and zeroing leaves every next and paths
// pointer null, so a list is well formed at each step; failure throws, which parseText turns into
// null.
template <typename T> T* allocateZeroed(std::size_t count = 1)
{
    void* memory = std::calloc(count, sizeof(T));
    if (memory == nullptr)
        throw std::bad_alloc();
    return static_cast<T*>(memory);
}

// Keeps the low 24 colour bits and puts the opacity in the top byte; NaN or infinity counts as
// opaque, and 0.5 gives lround(127.5) = 128, alpha 0x80.
unsigned withAlpha(unsigned bgr, double opacity)
{
    const double clamped = std::isfinite(opacity) ? std::min(1.0, std::max(0.0, opacity)) : 1.0;
    return (bgr & 0x00ffffffu) | (static_cast<unsigned>(std::lround(clamped * 255.0)) << 24);
}

void copyBounds(const Bounds& b, float out[4])
{
    out[0] = static_cast<float>(b.minX);
    out[1] = static_cast<float>(b.minY);
    out[2] = static_cast<float>(b.maxX);
    out[3] = static_cast<float>(b.maxY);
}

// A gradient with everything it inherits through href filled in.
std::optional<GradientSpec> mergedGradient(const DocumentModel& doc, const std::string& id)
{
    const auto found = doc.gradients.find(id);
    if (found == doc.gradients.end())
        return std::nullopt;
    GradientSpec merged = found->second;
    // The set of visited ids ends the walk on a cycle in the href chain, and a missing target ends
    // it too.
    std::set<std::string> visited{id};
    std::string next = merged.href;
    while (!next.empty() && visited.insert(next).second)
    {
        const auto parent = doc.gradients.find(next);
        if (parent == doc.gradients.end())
            break;
        const GradientSpec& p = parent->second;
        // Geometry is inherited only from a gradient of the same kind; units, transform, spread
        // and stops come from either kind, and a value already set always wins.
        if (p.radial == merged.radial)
        {
            for (auto member : {&GradientSpec::x1, &GradientSpec::y1, &GradientSpec::x2, &GradientSpec::y2,
                                &GradientSpec::cx, &GradientSpec::cy, &GradientSpec::r, &GradientSpec::fx,
                                &GradientSpec::fy})
            {
                if (!(merged.*member))
                    merged.*member = p.*member;
            }
        }
        if (!merged.userSpaceUnits)
            merged.userSpaceUnits = p.userSpaceUnits;
        if (!merged.transform)
            merged.transform = p.transform;
        if (!merged.spread)
            merged.spread = p.spread;
        // Stops come whole from the nearest gradient in the chain that has any.
        if (merged.stops.empty())
            merged.stops = p.stops;
        next = p.href;
    }
    return merged;
}

enum class Axis
{
    X,
    Y,
    Other
};

class GradientBuilder
{
public:
    GradientBuilder(const DocumentModel& doc, const ShapeModel& shape) : doc_(doc), shape_(shape) {}

    // Fills paint from the gradient named by paintSpec; false when nothing usable
    // is named (the caller then uses the fallback).
    bool build(const PaintSpec& paintSpec, double opacity, NSVGpaint& paint) const
    {
        const auto gradient = mergedGradient(doc_, paintSpec.reference);
        if (!gradient)
            return false;
        std::vector<NSVGgradientStop> stops = stopsOf(*gradient, opacity);
        if (stops.empty())
        {
            paint.type = NSVG_PAINT_NONE;
            return true;
        }
        if (stops.size() == 1)
        {
            // One stop is a plain colour.
            paint.type = NSVG_PAINT_COLOR;
            paint.color = stops.front().color;
            return true;
        }
        const bool userSpace = gradient->userSpaceUnits.value_or(false);
        Affine toUser; // gradient units to the shape's user space
        if (!userSpace)
        {
            const Bounds& b = shape_.userBounds;
            if (b.maxX - b.minX <= 0 || b.maxY - b.minY <= 0)
            {
                paint.type = NSVG_PAINT_NONE; // a bounding box with no area has no gradient
                return true;
            }
            // In bounding-box units the unit square maps onto the shape's box: bounds (10, 20) to
            // (110, 70) give Affine{100, 0, 0, 50, 10, 20}.
            toUser = Affine{b.maxX - b.minX, 0, 0, b.maxY - b.minY, b.minX, b.minY};
        }
        // The gradient transform applies inside the units mapping.
        toUser = toUser * gradient->transform.value_or(Affine{});

        Affine unitToGradient;
        float fx = 0;
        float fy = 0;
        if (gradient->radial)
        {
            const double cx = resolve(gradient->cx, {0.5, true}, userSpace, Axis::X);
            const double cy = resolve(gradient->cy, {0.5, true}, userSpace, Axis::Y);
            const double r = resolve(gradient->r, {0.5, true}, userSpace, Axis::Other);
            // The focal point defaults to the centre.
            const double focusX = gradient->fx ? resolve(gradient->fx, {}, userSpace, Axis::X) : cx;
            const double focusY = gradient->fy ? resolve(gradient->fy, {}, userSpace, Axis::Y) : cy;
            unitToGradient = Affine{r, 0, 0, r, cx, cy};
            if (r > 0)
            {
                // The focus is stored relative to the radius: cx 0.5, r 0.5 and fx 0.75 give fx
                // 0.5.
                fx = static_cast<float>((focusX - cx) / r);
                fy = static_cast<float>((focusY - cy) / r);
            }
        }
        else
        {
            const double x1 = resolve(gradient->x1, {}, userSpace, Axis::X);
            const double y1 = resolve(gradient->y1, {}, userSpace, Axis::Y);
            // Only x2 defaults to 100%, so the default gradient runs left to right across the box.
            const double x2 = resolve(gradient->x2, {1.0, true}, userSpace, Axis::X);
            const double y2 = resolve(gradient->y2, {}, userSpace, Axis::Y);
            const double dx = x2 - x1;
            const double dy = y2 - y1;
            // Maps (0, 0) to (x1, y1) and (0, 1) to (x2, y2), because c + e = dx + x1 = x2 and d +
            // f = dy + y1 = y2; (1, 0) goes to a perpendicular direction.
            unitToGradient = Affine{dy, -dx, dx, dy, x1, y1};
        }

        // The inverse is the image-to-gradient-space xform described in nanosvg.h; it does not
        // exist when the radius or length is zero or a transform collapses.
        const auto imageToUnit = (shape_.userToImage * toUser * unitToGradient).inverse();
        if (!imageToUnit)
        {
            // A gradient of no length or radius paints its last colour.
            paint.type = NSVG_PAINT_COLOR;
            paint.color = stops.back().color;
            return true;
        }

        // The stops follow the struct, as many as there are beyond the first.
        const std::size_t bytes = sizeof(NSVGgradient) + (stops.size() - 1) * sizeof(NSVGgradientStop);
        // calloc here too, so that deletePaint can release the gradient with free().
        auto* out = static_cast<NSVGgradient*>(std::calloc(1, bytes));
        if (out == nullptr)
            throw std::bad_alloc();
        std::copy(stops.begin(), stops.end(), out->stops);
        out->nstops = static_cast<int>(stops.size());
        const Affine& m = *imageToUnit;
        const double xf[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
        for (int i = 0; i < 6; ++i)
            out->xform[i] = static_cast<float>(xf[i]);
        // Pad is the default spread when the chain names none.
        out->spread = gradient->spread.value_or(NSVG_SPREAD_PAD);
        out->fx = fx;
        out->fy = fy;
        paint.type = static_cast<signed char>(gradient->radial ? NSVG_PAINT_RADIAL_GRADIENT
                                                               : NSVG_PAINT_LINEAR_GRADIENT);
        paint.gradient = out;
        return true;
    }

private:
    // Each stop's alpha is its own stop-opacity times the paint's opacity.
    static std::vector<NSVGgradientStop> stopsOf(const GradientSpec& gradient, double opacity)
    {
        std::vector<NSVGgradientStop> stops;
        float previous = 0.0f;
        for (const GradientStopSpec& stop : gradient.stops)
        {
            // Offsets stay within 0..1 and never go back.
            const float offset =
                std::max(previous, static_cast<float>(std::min(1.0, std::max(0.0, stop.offset))));
            stops.push_back({withAlpha(stop.color, stop.opacity * opacity), offset});
            previous = offset;
        }
        return stops;
    }

    double resolve(const std::optional<GradientLength>& value, GradientLength fallback, bool userSpace,
                   Axis axis) const
    {
        const GradientLength v = value.value_or(fallback);
        // Bounding-box values and user-space values without a percent sign are used as they are; a
        // percentage is held as a fraction such as 0.5.
        if (!v.percent || !userSpace)
            return v.value;
        const double w = doc_.referenceWidth;
        const double h = doc_.referenceHeight;
        switch (axis)
        {
        case Axis::X:
            return v.value * w;
        case Axis::Y:
            return v.value * h;
        case Axis::Other:
            break;
        }
        // A radius percentage scales by the normalized diagonal: for w 300 and h 400 that is
        // sqrt(125000), about 353.6.
        return v.value * std::sqrt((w * w + h * h) / 2.0);
    }

    const DocumentModel& doc_;
    const ShapeModel& shape_;
};

void fillPaint(const DocumentModel& doc, const ShapeModel& shape, const ShapePaint& source, NSVGpaint& paint)
{
    const PaintSpec& paintSpec = source.paintSpec;
    switch (paintSpec.kind)
    {
    case PaintSpec::Kind::Color:
    case PaintSpec::Kind::CurrentColor:
        paint.type = NSVG_PAINT_COLOR;
        paint.color = withAlpha(paintSpec.color, source.opacity);
        return;
    case PaintSpec::Kind::Reference:
        if (GradientBuilder(doc, shape).build(paintSpec, source.opacity, paint))
            return;
        // A reference that yields nothing uses its fallback colour if there is one, otherwise no
        // paint.
        if (paintSpec.fallbackKind == PaintSpec::Kind::Color)
        {
            paint.type = NSVG_PAINT_COLOR;
            paint.color = withAlpha(paintSpec.fallbackColor, source.opacity);
            return;
        }
        break;
    case PaintSpec::Kind::None:
        break;
    }
    paint.type = NSVG_PAINT_NONE;
}

NSVGpath* makePath(const PathModel& model)
{
    auto* path = allocateZeroed<NSVGpath>();
    path->pts = static_cast<float*>(std::malloc(model.pts.size() * sizeof(float)));
    if (path->pts == nullptr)
    {
        // The path is not linked yet, so it has to be freed here before throwing.
        std::free(path);
        throw std::bad_alloc();
    }
    std::copy(model.pts.begin(), model.pts.end(), path->pts);
    // model.pts holds flat x,y floats, so the point count is half its size.
    path->npts = static_cast<int>(model.pts.size() / 2);
    path->closed = model.closed ? 1 : 0;
    copyBounds(model.bounds, path->bounds);
    return path;
}

ImagePtr buildImage(const DocumentModel& doc)
{
    ImagePtr image(allocateZeroed<NSVGimage>());
    image->width = static_cast<float>(doc.width);
    image->height = static_cast<float>(doc.height);
    NSVGshape** shapeTail = &image->shapes;
    for (const ShapeModel& model : doc.shapes)
    {
        auto* shape = allocateZeroed<NSVGshape>();
        *shapeTail = shape; // linked first, so the image frees it on any failure below
        shapeTail = &shape->next;
        shape->opacity = static_cast<float>(model.opacity);
        shape->strokeWidth = static_cast<float>(model.strokeWidth);
        shape->strokeLineJoin = model.lineJoin;
        shape->strokeLineCap = model.lineCap;
        shape->fillRule = model.fillRule;
        shape->flags = model.visible ? NSVG_FLAGS_VISIBLE : 0;
        copyBounds(model.bounds, shape->bounds);
        NSVGpath** pathTail = &shape->paths;
        for (const PathModel& pathModel : model.paths)
        {
            *pathTail = makePath(pathModel);
            // Each path is linked as soon as it is made, so a later failure frees it along with
            // the image.
            pathTail = &(*pathTail)->next;
        }
        fillPaint(doc, model, model.fill, shape->fill);
        fillPaint(doc, model, model.stroke, shape->stroke);
    }
    return image;
}

NSVGimage* parseText(const char* text, std::size_t length, const char* units, float dpi)
{
    try
    {
        const auto doc = readSvgDocument(text, length, units, dpi);
        if (!doc)
            return nullptr;
        // Ownership passes to the caller, who frees the image with nsvgDelete.
        return buildImage(*doc).release();
    }
    catch (const std::exception&)
    {
        // Any exception, including bad_alloc from the allocators, gives null; the unique_ptr has
        // already freed the partial image.
        return nullptr;
    }
}

void deletePaint(NSVGpaint& paint)
{
    // Only the gradient kinds own memory; otherwise the union holds a colour.
    if (paint.type == NSVG_PAINT_LINEAR_GRADIENT || paint.type == NSVG_PAINT_RADIAL_GRADIENT)
        std::free(paint.gradient);
}

} // namespace
} // namespace tonmira::nanosvg

NSVGimage* nsvgParse(char* input, const char* units, float dpi)
{
    if (input == nullptr)
        return nullptr;
    // The text ends at its first zero byte.
    return tonmira::nanosvg::parseText(input, std::strlen(input), units, dpi);
}

NSVGimage* nsvgParseFromFile(const char* filename, const char* units, float dpi)
{
    if (filename == nullptr)
        return nullptr;
    std::ifstream file(filename, std::ios::binary);
    if (!file)
        return nullptr;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // bad() tells a read error apart from reaching the end of the file.
    if (file.bad())
        return nullptr;
    return tonmira::nanosvg::parseText(text.data(), text.size(), units, dpi);
}

NSVGpath* nsvgDuplicatePath(NSVGpath* p)
{
    if (p == nullptr)
        return nullptr;
    auto* copy = static_cast<NSVGpath*>(std::calloc(1, sizeof(NSVGpath)));
    if (copy == nullptr)
        return nullptr;
    // npts counts x,y pairs, so there are twice as many floats; malloc of zero bytes may return
    // null, which is accepted when there are no points.
    copy->pts = static_cast<float*>(std::malloc(static_cast<std::size_t>(p->npts) * 2 * sizeof(float)));
    if (copy->pts == nullptr && p->npts > 0)
    {
        std::free(copy);
        return nullptr;
    }
    if (p->npts > 0)
        std::memcpy(copy->pts, p->pts, static_cast<std::size_t>(p->npts) * 2 * sizeof(float));
    copy->npts = p->npts;
    copy->closed = p->closed;
    std::memcpy(copy->bounds, p->bounds, sizeof copy->bounds);
    copy->next = nullptr;
    return copy;
}

void nsvgDelete(NSVGimage* image)
{
    if (image == nullptr)
        return;
    NSVGshape* shape = image->shapes;
    while (shape != nullptr)
    {
        // The next pointers are saved before the nodes that hold them are freed.
        NSVGshape* const nextShape = shape->next;
        NSVGpath* path = shape->paths;
        while (path != nullptr)
        {
            NSVGpath* const nextPath = path->next;
            std::free(path->pts);
            std::free(path);
            path = nextPath;
        }
        tonmira::nanosvg::deletePaint(shape->fill);
        tonmira::nanosvg::deletePaint(shape->stroke);
        std::free(shape);
        shape = nextShape;
    }
    std::free(image);
}
