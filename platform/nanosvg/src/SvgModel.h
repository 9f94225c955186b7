// What the document reader collects from an SVG document before it is turned
// into the plain structs of nanosvg.h: shapes already in image space, gradient
// definitions still by id, since a paint may name a gradient defined later.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tonmira::nanosvg
{

// x' = a x + c y + e, y' = b x + d y + f (the order SVG writes matrix()).
struct Affine
{
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Affine translate(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    // The transform that applies rhs first, then this.
    Affine operator*(const Affine& rhs) const;
    std::array<double, 2> apply(double x, double y) const;
    std::optional<Affine> inverse() const;
    // The mean linear scale, for widths that must follow the transform.
    double meanScale() const;
};

struct Bounds
{
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// A gradient coordinate as written: percentages stay apart from plain numbers
// until the gradient units say what 100% is.
struct GradientLength
{
    double value = 0;
    bool percent = false;
};

struct PaintSpec
{
    enum class Kind
    {
        None,
        Color,
        CurrentColor,
        Reference
    };
    Kind kind = Kind::None;
    unsigned color = 0; // 0x00BBGGRR
    std::string reference;
    // Used when the reference names nothing usable; None when not given.
    Kind fallbackKind = Kind::None;
    unsigned fallbackColor = 0;
};

struct GradientStopSpec
{
    double offset = 0;
    unsigned color = 0; // 0x00BBGGRR
    double opacity = 1;
};

struct GradientSpec
{
    bool radial = false;
    std::string href; // id of the gradient this one inherits from
    std::optional<GradientLength> x1, y1, x2, y2, cx, cy, r, fx, fy;
    std::optional<bool> userSpaceUnits;
    std::optional<Affine> transform;
    std::optional<char> spread;
    std::vector<GradientStopSpec> stops;
};

// A resolved paint of a shape, before gradients are looked up.
struct ShapePaint
{
    PaintSpec paintSpec; // CurrentColor already replaced by the colour
    double opacity = 1;  // fill- or stroke-opacity
};

struct PathModel
{
    std::vector<float> pts; // image space
    bool closed = false;
    Bounds bounds;
};

struct ShapeModel
{
    ShapePaint fill;
    ShapePaint stroke;
    double opacity = 1;
    double strokeWidth = 1;
    char lineJoin = 0;
    char lineCap = 0;
    char fillRule = 0;
    bool visible = true;
    std::vector<PathModel> paths;
    Bounds bounds;      // image space
    Affine userToImage; // the shape's user space to image space
    Bounds userBounds;  // user space, for objectBoundingBox gradients
};

struct DocumentModel
{
    double width = 0;
    double height = 0;
    // 100% in user space, for userSpaceOnUse gradient percentages.
    double referenceWidth = 0;
    double referenceHeight = 0;
    std::vector<ShapeModel> shapes;
    std::map<std::string, GradientSpec> gradients;
};

} // namespace tonmira::nanosvg
