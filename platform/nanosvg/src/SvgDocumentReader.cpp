/*
 * Parses SVG text with libxml2 into a DocumentModel of shapes, gradients and picture size, using
 * SVG++ to walk the XML tree. readSvgDocument reads the XML and turns away any root that is not an
 * svg element in the SVG namespace. prepareTree then puts namespace-less elements into that
 * namespace and removes shapes whose size attributes would not parse. During the traversal each
 * element gets a context chosen by ContextFor: group contexts copy their parent's style and
 * transform, shape contexts collect cubic subpaths and append a ShapeModel on exit, and gradient
 * and stop contexts build GradientSpec entries keyed by id. All contexts write into the one
 * DocumentModel owned by readSvgDocument, which derives the size from the shapes when the root
 * gives neither a size nor a viewBox.
 */
#include "SvgDocumentReader.h"

#include "SvgGeometry.h"
#include "nanosvg.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <svgpp/policy/xml/libxml2.hpp>
#include <svgpp/svgpp.hpp>

#include <boost/mpl/joint_view.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace tonmira::nanosvg
{
namespace
{

namespace tag = svgpp::tag;

// Namespace given to elements that have none, and the only namespace a root element may already
// carry.
constexpr char kSvgNamespace[] = "http://www.w3.org/2000/svg";

// Reports nothing and keeps going: an attribute value that cannot be read is
// skipped, an unknown element or attribute is ignored, a negative size leaves
// its shape out. Elements that would reach the shape adapters without a usable
// required attribute are removed before the traversal (see pruneUndrawable).
struct ContextBase
{
};

// Every hook returns true so the traversal carries on past the problem. The only exception is a
// missing required attribute, which returns false; prepareTree removes such shapes and gives stops
// a default offset before the traversal starts.
struct LenientErrors
{
    using context_type = ContextBase;

    template <class C, class E, class N> static bool unknown_element(C const&, E const&, N const&)
    {
        return true;
    }
    template <class C, class A, class N>
    static bool unknown_attribute(C const&, A const&, N const&,
                                  BOOST_SCOPED_ENUM(svgpp::detail::namespace_id), tag::source::attribute)
    {
        return true;
    }
    template <class C, class A, class N>
    static bool unknown_attribute(C const&, A const&, N const&, tag::source::css)
    {
        return true;
    }
    template <class C>
    static bool unexpected_attribute(C const&, svgpp::detail::attribute_id, tag::source::attribute)
    {
        return true;
    }
    template <class C, class T> static bool required_attribute_not_found(C const&, T) { return false; }
    template <class C, class T, class V> static bool parse_failed(C const&, T, V const&) { return true; }
    template <class C, class E> static bool unexpected_element(C const&, E const&) { return true; }
    template <class C, class T> static bool negative_value(C const&, T) { return true; }
};

// Colours as the model keeps them: 0x00BBGGRR.
struct ColorPolicy
{
    // No preset bits are set, so the top byte stays zero. For example, #FF8000 puts 0xFF at offset
    // 0 and 0x80 at offset 8, which gives 0x000080FF.
    static const int preset_bits = 0;
    static const int r_offset = 0;
    static const int g_offset = 8;
    static const int b_offset = 16;
};
using ColorFactory = svgpp::factory::color::integer<unsigned, ColorPolicy>;

// Copies SVG++'s six matrix entries in the order they arrive.
Affine toAffine(const boost::array<double, 6>& m)
{
    return {m[0], m[1], m[2], m[3], m[4], m[5]};
}

double clamp01(double v)
{
    // NaN and infinities count as fully opaque; finite values are clamped, so 1.5 becomes 1 and
    // -0.2 becomes 0.
    return std::isfinite(v) ? std::min(1.0, std::max(0.0, v)) : 1.0;
}

struct Style
{
    // Fill starts as colour 0, which is black in the 0x00BBGGRR layout. Stroke starts as a default
    // PaintSpec, the same value the none keyword assigns.
    PaintSpec fill{PaintSpec::Kind::Color, 0, {}, PaintSpec::Kind::None, 0};
    PaintSpec stroke;
    double fillOpacity = 1;
    double strokeOpacity = 1;
    double strokeWidth = 1;
    // The zero start values match nanosvg's nonzero fill rule, miter join and butt cap.
    char fillRule = 0;
    char lineJoin = 0;
    char lineCap = 0;
    // Value of the color property, used wherever a paint or stop says currentColor.
    unsigned color = 0;
    bool hidden = false;
};

// Paint attributes shared by fill and stroke.
template <class Tag> struct PaintTarget
{
};
// The Paint member is only defined for fill and stroke. The paint set overloads use it as a
// default template argument, so they only take part in overload resolution for these two
// attributes.
template <> struct PaintTarget<tag::attribute::fill>
{
    using Paint = void;
    static PaintSpec& of(Style& s) { return s.fill; }
};
template <> struct PaintTarget<tag::attribute::stroke>
{
    using Paint = void;
    static PaintSpec& of(Style& s) { return s.stroke; }
};

// Context of svg, g, defs and a elements: the inherited style, the transform
// to image space, and the length factory of the nearest viewport.
class GroupContext : public ContextBase
{
public:
    using length_factory_type = svgpp::factory::length::unitless<>;

    // Root context: it starts from the pixel-to-output scale and is the only one with isRoot_
    // true. One inch maps to dpi user units, so at 96 dpi, 1in resolves to 96.
    GroupContext(DocumentModel& doc, const Affine& pixelsToOutput, double dpi)
        : doc_(&doc), toImage_(pixelsToOutput), isRoot_(true)
    {
        lengthFactory_.set_absolute_units_coefficient(dpi, tag::length_units::in());
    }

    // Children copy style, transform, length factory and flags, but not isRoot_, so only the root
    // writes the document size. inheritedOpacity_ takes the parent's combined opacity; with a
    // parent at 0.5 and a child setting opacity 0.5, the child's shapes get 0.25.
    GroupContext(const GroupContext& parent)
        : doc_(parent.doc_), style_(parent.style_), toImage_(parent.toImage_),
          lengthFactory_(parent.lengthFactory_), groupOpacity_(parent.groupOpacity_),
          inheritedOpacity_(parent.groupOpacity_), inDefinitions_(parent.inDefinitions_),
          renderingDisabled_(parent.renderingDisabled_)
    {
    }

    template <class ElementTag> void on_enter_element(ElementTag) {}
    void on_exit_element() {}

    const length_factory_type& length_factory() const { return lengthFactory_; }
    DocumentModel* document() const { return doc_; }
    // Read by gradient contexts created below this one, so their stops can resolve currentColor.
    unsigned currentColor() const { return style_.color; }

    void markAsDefinitions() { inDefinitions_ = true; }
    // Gives percentages a reference size before the traversal. readSvgDocument uses it to supply
    // the viewBox size when the root has no width or height.
    void setReferenceViewport(double w, double h) { lengthFactory_.set_viewport_size(w, h); }

    // Transform events.
    void transform_matrix(const boost::array<double, 6>& m) { toImage_ = toImage_ * toAffine(m); }
    // Each transform is multiplied on the right of toImage_. toImage_ already holds every
    // ancestor's transform and the output scale, so a child inherits them all.
    void transform_translate(double tx, double ty) { toImage_ = toImage_ * Affine::translate(tx, ty); }
    void transform_scale(double sx, double sy) { toImage_ = toImage_ * Affine::scale(sx, sy); }

    // Viewport events (svg elements).
    void set_viewport(double, double, double width, double height)
    {
        lengthFactory_.set_viewport_size(width, height);
        // Only the outermost svg sets the picture size. The size is scaled into output units by
        // the mean scale of the transform so far, while the reference size stays in user units.
        if (isRoot_)
        {
            const double scale = toImage_.meanScale();
            doc_->width = width * scale;
            doc_->height = height * scale;
            doc_->referenceWidth = width;
            doc_->referenceHeight = height;
        }
    }
    // A viewBox replaces the viewport size for percentages below it, and on the root it becomes
    // the reference size.
    void set_viewbox_size(double width, double height)
    {
        lengthFactory_.set_viewport_size(width, height);
        if (isRoot_)
        {
            doc_->referenceWidth = width;
            doc_->referenceHeight = height;
        }
    }
    // Leaves the passed values untouched.
    void get_reference_viewport_size(double&, double&) {}
    // Copied into every child context, so nothing below this element reaches the document.
    void disable_rendering() { renderingDisabled_ = true; }

    // Presentation attributes.
    template <class PaintTag, class = typename PaintTarget<PaintTag>::Paint>
    void set(PaintTag, tag::value::none)
    {
        // Clears any earlier paint, including a reference.
        PaintTarget<PaintTag>::of(style_) = PaintSpec{};
    }
    template <class PaintTag, class = typename PaintTarget<PaintTag>::Paint>
    void set(PaintTag, tag::value::currentColor)
    {
        PaintTarget<PaintTag>::of(style_) =
            PaintSpec{PaintSpec::Kind::CurrentColor, 0, {}, PaintSpec::Kind::None, 0};
    }
    template <class PaintTag, class = typename PaintTarget<PaintTag>::Paint>
    void set(PaintTag, unsigned color, tag::skip_icc_color = tag::skip_icc_color())
    {
        PaintTarget<PaintTag>::of(style_) =
            PaintSpec{PaintSpec::Kind::Color, color, {}, PaintSpec::Kind::None, 0};
    }
    template <class PaintTag, class Fragment, class = typename PaintTarget<PaintTag>::Paint>
    void set(PaintTag, tag::iri_fragment, const Fragment& fragment)
    {
        // A bare url() reference has no fallback, so it uses the same fallback as an explicit
        // none.
        setReference<PaintTag>(fragment, PaintSpec::Kind::None, 0);
    }
    template <class PaintTag, class Fragment, class = typename PaintTarget<PaintTag>::Paint>
    void set(PaintTag, tag::iri_fragment, const Fragment& fragment, tag::value::none)
    {
        setReference<PaintTag>(fragment, PaintSpec::Kind::None, 0);
    }
    template <class PaintTag, class Fragment, class = typename PaintTarget<PaintTag>::Paint>
    void set(PaintTag, tag::iri_fragment, const Fragment& fragment, tag::value::currentColor)
    {
        setReference<PaintTag>(fragment, PaintSpec::Kind::CurrentColor, 0);
    }
    template <class PaintTag, class Fragment, class = typename PaintTarget<PaintTag>::Paint>
    void set(PaintTag, tag::iri_fragment, const Fragment& fragment, unsigned color,
             tag::skip_icc_color = tag::skip_icc_color())
    {
        setReference<PaintTag>(fragment, PaintSpec::Kind::Color, color);
    }

    // Inherited by children through the style copy, so a nested currentColor resolves to the
    // nearest color value.
    void set(tag::attribute::color, unsigned color, tag::skip_icc_color = tag::skip_icc_color())
    {
        style_.color = color;
    }
    void set(tag::attribute::fill_opacity, double v) { style_.fillOpacity = clamp01(v); }
    void set(tag::attribute::stroke_opacity, double v) { style_.strokeOpacity = clamp01(v); }
    // Always computed from the inherited value, so a second opacity on the same element replaces
    // the first instead of multiplying with it.
    void set(tag::attribute::opacity, double v) { groupOpacity_ = inheritedOpacity_ * clamp01(v); }
    void set(tag::attribute::stroke_width, double v)
    {
        // Negative or non-finite widths keep the inherited width.
        if (std::isfinite(v) && v >= 0)
            style_.strokeWidth = v;
    }
    void set(tag::attribute::fill_rule, tag::value::nonzero) { style_.fillRule = NSVG_FILLRULE_NONZERO; }
    void set(tag::attribute::fill_rule, tag::value::evenodd) { style_.fillRule = NSVG_FILLRULE_EVENODD; }
    void set(tag::attribute::stroke_linecap, tag::value::butt) { style_.lineCap = NSVG_CAP_BUTT; }
    void set(tag::attribute::stroke_linecap, tag::value::round) { style_.lineCap = NSVG_CAP_ROUND; }
    void set(tag::attribute::stroke_linecap, tag::value::square) { style_.lineCap = NSVG_CAP_SQUARE; }
    void set(tag::attribute::stroke_linejoin, tag::value::miter) { style_.lineJoin = NSVG_JOIN_MITER; }
    void set(tag::attribute::stroke_linejoin, tag::value::round) { style_.lineJoin = NSVG_JOIN_ROUND; }
    void set(tag::attribute::stroke_linejoin, tag::value::bevel) { style_.lineJoin = NSVG_JOIN_BEVEL; }
    // display is not inherited, but nothing below a display:none element is drawn.
    void set(tag::attribute::display, tag::value::none) { renderingDisabled_ = true; }
    // Unlike display, visibility is inherited and can be turned back on by a child; hidden shapes
    // are still stored, only marked not visible.
    void set(tag::attribute::visibility, tag::value::visible) { style_.hidden = false; }
    void set(tag::attribute::visibility, tag::value::hidden) { style_.hidden = true; }
    void set(tag::attribute::visibility, tag::value::collapse) { style_.hidden = true; }

    // Everything else (inherit, other display values, ICC colours...) keeps what is there.
    template <class... Args> void set(const Args&...) {}

protected:
    // Copies the fragment text, which is the id without '#', into the reference. Resolution
    // happens later against the document's gradients.
    template <class PaintTag, class Fragment>
    void setReference(const Fragment& fragment, PaintSpec::Kind fallbackKind, unsigned fallbackColor)
    {
        PaintSpec paintSpec;
        paintSpec.kind = PaintSpec::Kind::Reference;
        paintSpec.reference.assign(boost::begin(fragment), boost::end(fragment));
        paintSpec.fallbackKind = fallbackKind;
        paintSpec.fallbackColor = fallbackColor;
        PaintTarget<PaintTag>::of(style_) = paintSpec;
    }

    // Shapes are only emitted outside defs and outside any display:none or disabled subtree.
    bool draws() const { return !inDefinitions_ && !renderingDisabled_; }

    // Shared by every context of one traversal and owned by readSvgDocument, which outlives them
    // all.
    DocumentModel* doc_;
    Style style_;
    // Maps this element's user space to output units, with the output scale applied first at the
    // root.
    Affine toImage_;
    length_factory_type lengthFactory_;
    // Opacity applied to this element's shapes, including that of all ancestors.
    double groupOpacity_ = 1;
    // Combined opacity of the ancestors, the base that this element's own opacity multiplies.
    double inheritedOpacity_ = 1;
    bool inDefinitions_ = false;
    bool renderingDisabled_ = false;
    bool isRoot_ = false;
};

class DefinitionsContext : public GroupContext
{
public:
    // Keeps the parent's style, so shapes referenced from defs could inherit it, but draws() is
    // false for everything beneath.
    explicit DefinitionsContext(const GroupContext& parent) : GroupContext(parent) { markAsDefinitions(); }
};

// Context of path and the basic shapes (which SVG++ turns into path events):
// collects subpaths of cubic segments in user space.
class ShapeContext : public GroupContext
{
public:
    // Starts from a copy of the parent's style; attributes on the shape change only this copy.
    explicit ShapeContext(const GroupContext& parent) : GroupContext(parent) {}

    // A move ends any open subpath and remembers the start for a later close.
    void path_move_to(double x, double y, tag::coordinate::absolute)
    {
        finishSubpath();
        current_.assign({x, y});
        start_ = {x, y};
        closed_ = false;
    }
    void path_line_to(double x, double y, tag::coordinate::absolute)
    {
        const auto [x0, y0] = continuePoint();
        // Straight lines are stored as cubics with control points at one and two thirds of the
        // line. From (0,0) to (3,6) this gives (1,2), (2,4), (3,6), so every subpath is a uniform
        // run of cubic segments.
        appendCubic(x0 + (x - x0) / 3, y0 + (y - y0) / 3, x0 + 2 * (x - x0) / 3, y0 + 2 * (y - y0) / 3, x, y);
    }
    void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y,
                              tag::coordinate::absolute)
    {
        // Called only for its side effect: after a close it reopens the subpath at the previous
        // start point.
        continuePoint();
        appendCubic(x1, y1, x2, y2, x, y);
    }
    void path_close_subpath()
    {
        // A close with no open subpath, for example a second Z, does nothing.
        if (current_.size() < 2)
            return;
        const size_t n = current_.size();
        // Adds a closing line only when the last point differs from the start, so already-closed
        // outlines get no zero-length segment.
        if (current_[n - 2] != start_[0] || current_[n - 1] != start_[1])
            path_line_to(start_[0], start_[1], tag::coordinate::absolute());
        closed_ = true;
        finishSubpath();
    }
    // Flushes the last subpath when a path ends without a close.
    void path_exit() { finishSubpath(); }

    // Turns the collected subpaths into one ShapeModel in image space and appends it to the
    // document.
    void on_exit_element();

private:
    // A segment after a close starts a new subpath at the closed one's start.
    std::array<double, 2> continuePoint()
    {
        // current_ is only empty after a close or a finished subpath, so the next segment starts
        // at start_.
        if (current_.empty())
            current_.assign({start_[0], start_[1]});
        const size_t n = current_.size();
        return {current_[n - 2], current_[n - 1]};
    }
    void appendCubic(double x1, double y1, double x2, double y2, double x, double y)
    {
        current_.insert(current_.end(), {x1, y1, x2, y2, x, y});
    }
    void finishSubpath()
    {
        // Fewer than 8 numbers means a start point with no segment, such as a lone moveto, so the
        // subpath is dropped.
        if (current_.size() >= 8)
            subpaths_.push_back({std::move(current_), closed_});
        current_.clear();
        closed_ = false;
    }

    struct Subpath
    {
        // Flat x,y pairs: the start point, then three points per cubic segment.
        std::vector<double> pts;
        bool closed;
    };
    std::vector<Subpath> subpaths_;
    std::vector<double> current_;
    std::array<double, 2> start_{0, 0};
    bool closed_ = false;
};

// Replaces currentColor, both as the main paint and as a reference's fallback, with the colour in
// effect on the shape. The result never carries CurrentColor.
ShapePaint resolvePaint(const PaintSpec& paintSpec, double opacity, unsigned currentColor)
{
    ShapePaint paint{paintSpec, opacity};
    if (paint.paintSpec.kind == PaintSpec::Kind::CurrentColor)
    {
        paint.paintSpec.kind = PaintSpec::Kind::Color;
        paint.paintSpec.color = currentColor;
    }
    if (paint.paintSpec.fallbackKind == PaintSpec::Kind::CurrentColor)
    {
        paint.paintSpec.fallbackKind = PaintSpec::Kind::Color;
        paint.paintSpec.fallbackColor = currentColor;
    }
    return paint;
}

void ShapeContext::on_exit_element()
{
    finishSubpath();
    // Shapes in defs or hidden subtrees, and shapes with no segment, add nothing to the document.
    if (!draws() || subpaths_.empty())
        return;

    ShapeModel shape;
    shape.fill = resolvePaint(style_.fill, style_.fillOpacity, style_.color);
    shape.stroke = resolvePaint(style_.stroke, style_.strokeOpacity, style_.color);
    shape.opacity = groupOpacity_;
    // Stroke width is given in user units, so it is scaled by the transform's mean scale to match
    // the image-space points.
    shape.strokeWidth = style_.strokeWidth * toImage_.meanScale();
    shape.lineJoin = style_.lineJoin;
    shape.lineCap = style_.lineCap;
    shape.fillRule = style_.fillRule;
    shape.visible = !style_.hidden;
    shape.userToImage = toImage_;

    bool first = true;
    for (const Subpath& subpath : subpaths_)
    {
        // User-space bounds are kept alongside image-space ones, so object-bounding-box gradients
        // can later be placed in the shape's own coordinates.
        const Bounds userBounds = cubicPathBounds(subpath.pts);
        PathModel path;
        path.closed = subpath.closed;
        path.pts.reserve(subpath.pts.size());
        // Each x,y pair is transformed and narrowed to float, so the pair count and segment layout
        // stay as collected.
        for (size_t i = 0; i + 1 < subpath.pts.size(); i += 2)
        {
            const auto [x, y] = toImage_.apply(subpath.pts[i], subpath.pts[i + 1]);
            path.pts.push_back(static_cast<float>(x));
            path.pts.push_back(static_cast<float>(y));
        }
        path.bounds = cubicPathBounds(path.pts);
        // The first subpath sets both bounds; every later subpath widens them.
        shape.userBounds = first ? userBounds : unite(shape.userBounds, userBounds);
        shape.bounds = first ? path.bounds : unite(shape.bounds, path.bounds);
        shape.paths.push_back(std::move(path));
        first = false;
    }
    // Shapes are appended in document order, which is their painting order.
    doc_->shapes.push_back(std::move(shape));
}

// Lengths of gradient attributes keep their percentages until the gradient
// units are known.
class GradientLengthFactory
{
public:
    using length_type = GradientLength;
    using number_type = double;

    // Copies the parent's factory, so absolute units and non-percent lengths resolve against the
    // same dpi and viewport.
    explicit GradientLengthFactory(const svgpp::factory::length::unitless<>& base) : base_(base) {}

    // Every non-percent length is resolved at once and flagged as absolute.
    template <class Units> GradientLength create_length(double number, Units units) const
    {
        return {base_.create_length(number, units), false};
    }
    template <class Direction>
    GradientLength create_length(double number, tag::length_units::percent, Direction) const
    {
        // Percentages become fractions flagged as relative, so 50% becomes 0.5. Whether they apply
        // to the bounding box or the viewport is only known once gradientUnits has been read.
        return {number / 100.0, true};
    }

private:
    svgpp::factory::length::unitless<> base_;
};

// Collects one linear or radial gradient into a GradientSpec. It does not inherit GroupContext, so
// style attributes other than color fall to the catch-all set.
class GradientContext : public ContextBase
{
public:
    using length_factory_type = GradientLengthFactory;

    // Starts from the parent's currentColor, which the gradient's own color attribute may replace
    // for its stops.
    GradientContext(const GroupContext& parent, bool radial)
        : doc_(parent.document()), lengthFactory_(parent.length_factory()), color_(parent.currentColor())
    {
        spec_.radial = radial;
    }

    const length_factory_type& length_factory() const { return lengthFactory_; }
    void on_exit_element()
    {
        // Gradients without an id cannot be referenced and are dropped.
        if (!id_.empty())
            doc_->gradients.emplace(id_, std::move(spec_));
    }

    void transform_matrix(const boost::array<double, 6>& m)
    {
        // gradientTransform entries multiply onto a default-constructed Affine the first time and
        // onto the accumulated transform after that.
        spec_.transform = spec_.transform.value_or(Affine{}) * toAffine(m);
    }

    template <class Range> void set(tag::attribute::id, const Range& id)
    {
        id_.assign(boost::begin(id), boost::end(id));
    }
    template <class Range> void set(tag::attribute::xlink::href, tag::iri_fragment, const Range& fragment)
    {
        spec_.href.assign(boost::begin(fragment), boost::end(fragment));
    }
    void set(tag::attribute::x1, GradientLength v) { spec_.x1 = v; }
    void set(tag::attribute::y1, GradientLength v) { spec_.y1 = v; }
    void set(tag::attribute::x2, GradientLength v) { spec_.x2 = v; }
    void set(tag::attribute::y2, GradientLength v) { spec_.y2 = v; }
    void set(tag::attribute::cx, GradientLength v) { spec_.cx = v; }
    void set(tag::attribute::cy, GradientLength v) { spec_.cy = v; }
    void set(tag::attribute::r, GradientLength v)
    {
        // A negative radius keeps the earlier or default radius.
        if (v.value >= 0)
            spec_.r = v;
    }
    void set(tag::attribute::fx, GradientLength v) { spec_.fx = v; }
    void set(tag::attribute::fy, GradientLength v) { spec_.fy = v; }
    void set(tag::attribute::gradientUnits, tag::value::userSpaceOnUse) { spec_.userSpaceUnits = true; }
    void set(tag::attribute::gradientUnits, tag::value::objectBoundingBox) { spec_.userSpaceUnits = false; }
    void set(tag::attribute::spreadMethod, tag::value::pad) { spec_.spread = NSVG_SPREAD_PAD; }
    void set(tag::attribute::spreadMethod, tag::value::reflect) { spec_.spread = NSVG_SPREAD_REFLECT; }
    void set(tag::attribute::spreadMethod, tag::value::repeat) { spec_.spread = NSVG_SPREAD_REPEAT; }
    void set(tag::attribute::color, unsigned color, tag::skip_icc_color = tag::skip_icc_color())
    {
        color_ = color;
    }
    // Attributes with no overload above are ignored.
    template <class... Args> void set(const Args&...) {}

    // Called by each child stop as it closes, so stops keep document order.
    void addStop(const GradientStopSpec& stop) { spec_.stops.push_back(stop); }
    unsigned currentColor() const { return color_; }

private:
    DocumentModel* doc_;
    length_factory_type lengthFactory_;
    GradientSpec spec_;
    std::string id_;
    unsigned color_;
};

class LinearGradientContext : public GradientContext
{
public:
    explicit LinearGradientContext(const GroupContext& parent) : GradientContext(parent, false) {}
};

class RadialGradientContext : public GradientContext
{
public:
    explicit RadialGradientContext(const GroupContext& parent) : GradientContext(parent, true) {}
};

// Builds one gradient stop and hands it to the enclosing gradient context, which must outlive it.
class StopContext : public ContextBase
{
public:
    using length_factory_type = svgpp::factory::length::unitless<>;

    // Takes the gradient's currentColor; the stop's own color attribute may replace it.
    explicit StopContext(GradientContext& gradient) : gradient_(gradient), color_(gradient.currentColor()) {}

    const length_factory_type& length_factory() const { return lengthFactory_; }
    void on_exit_element()
    {
        // currentColor is resolved on exit, so a color attribute written after stop-color on the
        // same element still applies.
        if (currentColorStop_)
            stop_.color = color_;
        gradient_.addStop(stop_);
    }

    // A non-finite offset falls back to 0.
    void set(tag::attribute::offset, double v) { stop_.offset = std::isfinite(v) ? v : 0.0; }
    void set(tag::attribute::stop_color, unsigned color, tag::skip_icc_color = tag::skip_icc_color())
    {
        stop_.color = color;
        currentColorStop_ = false;
    }
    // Only sets a flag; the colour itself is chosen on exit.
    void set(tag::attribute::stop_color, tag::value::currentColor) { currentColorStop_ = true; }
    void set(tag::attribute::stop_opacity, double v) { stop_.opacity = clamp01(v); }
    void set(tag::attribute::color, unsigned color, tag::skip_icc_color = tag::skip_icc_color())
    {
        color_ = color;
    }
    template <class... Args> void set(const Args&...) {}

private:
    GradientContext& gradient_;
    length_factory_type lengthFactory_;
    GradientStopSpec stop_;
    unsigned color_;
    bool currentColorStop_ = false;
};

// Which context each processed element gets, whatever its parent.
template <class Element, class Enable = void> struct ContextFor
{
    using type = GroupContext;
};
// Every element in SVG++'s shape list, including rect, circle, ellipse, line, polyline and
// polygon, gets a ShapeContext. SVG++ turns their geometry into path events.
template <class Element>
struct ContextFor<
    Element, typename boost::enable_if<boost::mpl::has_key<svgpp::traits::shape_elements, Element>>::type>
{
    using type = ShapeContext;
};
// The remaining elements that are processed, namely svg, g and a, use the primary template and get
// a GroupContext.
template <> struct ContextFor<tag::element::defs>
{
    using type = DefinitionsContext;
};
template <> struct ContextFor<tag::element::linearGradient>
{
    using type = LinearGradientContext;
};
template <> struct ContextFor<tag::element::radialGradient>
{
    using type = RadialGradientContext;
};
template <> struct ContextFor<tag::element::stop>
{
    using type = StopContext;
};

// Each child context is built on the stack from its parent context, so it lives only while its
// element is being traversed.
struct ChildContexts
{
    template <class Parent, class Element> struct apply
    {
        using type = svgpp::factory::context::on_stack<typename ContextFor<Element>::type>;
    };
};

using namespace boost::mpl;

using ProcessedElements =
    fold<svgpp::traits::shape_elements,
         set<tag::element::svg, tag::element::g, tag::element::a, tag::element::defs,
             tag::element::linearGradient, tag::element::radialGradient, tag::element::stop>::type,
         insert<_1, _2>>::type;

using StyleAttributes =
    set<tag::attribute::transform, tag::attribute::color, tag::attribute::fill, tag::attribute::fill_opacity,
        tag::attribute::fill_rule, tag::attribute::stroke, tag::attribute::stroke_opacity,
        tag::attribute::stroke_width, tag::attribute::stroke_linecap, tag::attribute::stroke_linejoin,
        tag::attribute::opacity, tag::attribute::display, tag::attribute::visibility>;

using ViewportAttributes =
    set<pair<tag::element::svg, tag::attribute::x>, pair<tag::element::svg, tag::attribute::y>,
        pair<tag::element::svg, tag::attribute::width>, pair<tag::element::svg, tag::attribute::height>,
        pair<tag::element::svg, tag::attribute::viewBox>,
        pair<tag::element::svg, tag::attribute::preserveAspectRatio>>;

using LinearGradientAttributes = set<pair<tag::element::linearGradient, tag::attribute::id>,
                                     pair<tag::element::linearGradient, tag::attribute::x1>,
                                     pair<tag::element::linearGradient, tag::attribute::y1>,
                                     pair<tag::element::linearGradient, tag::attribute::x2>,
                                     pair<tag::element::linearGradient, tag::attribute::y2>,
                                     pair<tag::element::linearGradient, tag::attribute::gradientUnits>,
                                     pair<tag::element::linearGradient, tag::attribute::gradientTransform>,
                                     pair<tag::element::linearGradient, tag::attribute::spreadMethod>,
                                     pair<tag::element::linearGradient, tag::attribute::xlink::href>>;

using RadialGradientAttributes = set<pair<tag::element::radialGradient, tag::attribute::id>,
                                     pair<tag::element::radialGradient, tag::attribute::cx>,
                                     pair<tag::element::radialGradient, tag::attribute::cy>,
                                     pair<tag::element::radialGradient, tag::attribute::r>,
                                     pair<tag::element::radialGradient, tag::attribute::fx>,
                                     pair<tag::element::radialGradient, tag::attribute::fy>,
                                     pair<tag::element::radialGradient, tag::attribute::gradientUnits>,
                                     pair<tag::element::radialGradient, tag::attribute::gradientTransform>,
                                     pair<tag::element::radialGradient, tag::attribute::spreadMethod>,
                                     pair<tag::element::radialGradient, tag::attribute::xlink::href>>;

using StopAttributes = set<pair<tag::element::stop, tag::attribute::offset>, tag::attribute::stop_color,
                           tag::attribute::stop_opacity>;

using ProcessedAttributes =
    fold<joint_view<svgpp::traits::shapes_attributes_by_element,
                    joint_view<ViewportAttributes,
                               joint_view<LinearGradientAttributes,
                                          joint_view<RadialGradientAttributes, StopAttributes>>>>,
         StyleAttributes, insert<_1, _2>>::type;

using Traversal = svgpp::document_traversal<
    svgpp::processed_elements<ProcessedElements>, svgpp::processed_attributes<ProcessedAttributes>,
    svgpp::context_factories<ChildContexts>, svgpp::path_policy<svgpp::policy::path::minimal>,
    svgpp::viewport_policy<svgpp::policy::viewport::as_transform>, svgpp::color_factory<ColorFactory>,
    svgpp::error_policy<LenientErrors>>;

} // namespace
} // namespace tonmira::nanosvg

// Every context reads lengths through its own factory: gradients keep their
// percentages, the others resolve them against the nearest viewport.
namespace svgpp::policy::length
{
// forward_to_method makes SVG++ read lengths through each context's length_factory(). These
// specialisations tie every context type to its own factory.
template <>
struct default_policy<tonmira::nanosvg::GroupContext> : forward_to_method<tonmira::nanosvg::GroupContext>
{
};
template <>
struct default_policy<tonmira::nanosvg::DefinitionsContext>
    : forward_to_method<tonmira::nanosvg::DefinitionsContext>
{
};
template <>
struct default_policy<tonmira::nanosvg::ShapeContext> : forward_to_method<tonmira::nanosvg::ShapeContext>
{
};
template <>
struct default_policy<tonmira::nanosvg::LinearGradientContext>
    : forward_to_method<tonmira::nanosvg::LinearGradientContext>
{
};
template <>
struct default_policy<tonmira::nanosvg::RadialGradientContext>
    : forward_to_method<tonmira::nanosvg::RadialGradientContext>
{
};
template <>
struct default_policy<tonmira::nanosvg::StopContext> : forward_to_method<tonmira::nanosvg::StopContext>
{
};
} // namespace svgpp::policy::length

namespace tonmira::nanosvg
{
namespace
{

// A number with an optional unit or percent sign, as the shape sizes take.
bool isLength(const xmlChar* text)
{
    // Missing attributes are not lengths, so a shape lacking a required size is removed.
    if (text == nullptr)
        return false;
    const char* p = reinterpret_cast<const char*>(text);
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        ++p;
    // A digit or dot must come first, after an optional sign. This rejects words that strtod would
    // accept, such as inf or nan.
    const char* digits = (*p == '+' || *p == '-') ? p + 1 : p;
    if (!(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.'))
        return false;
    char* end = nullptr;
    const double value = std::strtod(p, &end);
    // The number must be finite; a value too large for a double fails here.
    if (end == p || !std::isfinite(value))
        return false;
    std::string unit(end);
    // Trailing whitespace is cut off. When only whitespace follows the number, find_last_not_of
    // gives npos, npos + 1 is 0, and the unit becomes empty, which counts as a bare number.
    unit.erase(unit.find_last_not_of(" \t\r\n") + 1);
    // For example, " 12.5mm " passes, while "12 apples" or "12PX" fail because only these exact
    // suffixes are accepted.
    static const char* const units[] = {"", "px", "pt", "pc", "mm", "cm", "in", "em", "ex", "%"};
    return std::find(std::begin(units), std::end(units), unit) != std::end(units);
}

// True only when every named attribute is present and reads as a length; the first failure stops
// the check.
bool hasLengths(xmlNode* node, std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        // xmlGetProp returns a copy that must be released with xmlFree, which the unique_ptr does
        // on every path.
        std::unique_ptr<xmlChar, decltype(xmlFree)> value(xmlGetProp(node, BAD_CAST name), xmlFree);
        if (!isLength(value.get()))
            return false;
    }
    return true;
}

// Compares only the local name, so the element's namespace plays no part.
bool isNamed(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE &&
           std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// The shape adapters read their required sizes unchecked, so shapes without a
// usable one are removed here; a stop without offset gets the default 0. Also
// puts elements written without any namespace into the SVG namespace, as
// files often leave out xmlns.
void prepareTree(xmlNode* node, xmlNs* svgNamespace)
{
    // The next sibling is saved first because the current child may be unlinked and freed below.
    for (xmlNode* child = node->children; child != nullptr;)
    {
        xmlNode* const next = child->next;
        if (child->type == XML_ELEMENT_NODE)
        {
            // Elements that already carry a namespace keep it; only namespace-less ones join the
            // SVG namespace.
            if (child->ns == nullptr && svgNamespace != nullptr)
                xmlSetNs(child, svgNamespace);
            // rect needs width and height, circle needs r and ellipse needs rx and ry, all as
            // lengths. path, polyline and polygon only need their geometry attribute to be
            // present, and every other element is kept.
            const bool drawable = isNamed(child, "rect")      ? hasLengths(child, {"width", "height"})
                                  : isNamed(child, "circle")  ? hasLengths(child, {"r"})
                                  : isNamed(child, "ellipse") ? hasLengths(child, {"rx", "ry"})
                                  : isNamed(child, "path")    ? xmlHasProp(child, BAD_CAST "d") != nullptr
                                  : isNamed(child, "polyline") || isNamed(child, "polygon")
                                      ? xmlHasProp(child, BAD_CAST "points") != nullptr
                                      : true;
            if (!drawable)
            {
                xmlUnlinkNode(child);
                // A removed element takes its whole subtree with it.
                xmlFreeNode(child);
            }
            else
            {
                // Gives stops without an offset an explicit 0, so the traversal never meets a stop
                // missing its required offset.
                if (isNamed(child, "stop") && xmlHasProp(child, BAD_CAST "offset") == nullptr)
                    xmlSetProp(child, BAD_CAST "offset", BAD_CAST "0");
                // Recursion only enters elements that were kept.
                prepareTree(child, svgNamespace);
            }
        }
        child = next;
    }
}

// Reads four numbers separated by spaces or commas. Text after the fourth number is ignored.
std::optional<std::array<double, 4>> parseViewBox(const xmlChar* text)
{
    if (text == nullptr)
        return std::nullopt;
    std::string value(reinterpret_cast<const char*>(text));
    // Commas become spaces so strtod, which skips leading whitespace, can read "0,0,100,50" the
    // same as "0 0 100 50".
    std::replace(value.begin(), value.end(), ',', ' ');
    std::array<double, 4> box{};
    const char* p = value.c_str();
    for (double& v : box)
    {
        char* end = nullptr;
        v = std::strtod(p, &end);
        if (end == p || !std::isfinite(v))
            return std::nullopt;
        p = end;
    }
    // A zero or negative width or height counts as no viewBox.
    if (box[2] <= 0 || box[3] <= 0)
        return std::nullopt;
    return box;
}

// Lets unique_ptr release the parsed document on every return path.
struct XmlDocFree
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

} // namespace

// Returns output units per CSS pixel. At 96 dpi, "mm" gives 25.4 / 96 ≈ 0.2646, so a 96-pixel
// picture is 25.4 mm wide.
double pixelsToUnits(const char* units, double dpi)
{
    // A zero, negative, NaN or infinite dpi falls back to 96.
    if (!(dpi > 0) || !std::isfinite(dpi))
        dpi = 96.0;
    // A null unit, "px" and any unknown unit all leave pixels unchanged.
    if (units == nullptr)
        return 1.0;
    const std::string u(units);
    if (u == "pt")
        return 72.0 / dpi;
    if (u == "pc")
        return 6.0 / dpi;
    if (u == "mm")
        return 25.4 / dpi;
    if (u == "cm")
        return 2.54 / dpi;
    if (u == "in")
        return 1.0 / dpi;
    return 1.0;
}

// Returns nullopt for empty or oversized input, XML that does not parse, a root other than svg, a
// root in a foreign namespace, or a traversal that fails or throws. Otherwise it returns the model
// with shape coordinates in the requested units.
std::optional<DocumentModel> readSvgDocument(const char* text, std::size_t length, const char* units,
                                             double dpi)
{
    // xmlReadMemory takes an int length, so longer input is refused instead of being truncated.
    if (text == nullptr || length == 0 || length > static_cast<std::size_t>(INT_MAX))
        return std::nullopt;

    // libxml2 parser setup runs once per process, even when several threads read at the same time.
    static std::once_flag xmlInitialised;
    std::call_once(xmlInitialised, [] { xmlInitParser(); });

    // No network, no entity substitution, no DTD loading: the text is data only.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    // The text is parsed as an in-memory buffer with no base URL and no encoding override.
    std::unique_ptr<xmlDoc, XmlDocFree> xml(
        xmlReadMemory(text, static_cast<int>(length), nullptr, nullptr, options));
    if (!xml)
        return std::nullopt;
    xmlNode* const root = xmlDocGetRootElement(xml.get());
    // Only a root element named svg is accepted; the namespace is checked next.
    if (root == nullptr || !isNamed(root, "svg"))
        return std::nullopt;

    xmlNs* svgNamespace = root->ns;
    if (svgNamespace == nullptr)
    {
        // A root without a namespace gets a new SVG namespace declared on it, which prepareTree
        // then gives to every namespace-less descendant.
        svgNamespace = xmlNewNs(root, BAD_CAST kSvgNamespace, nullptr);
        xmlSetNs(root, svgNamespace);
    }
    else if (std::strcmp(reinterpret_cast<const char*>(svgNamespace->href), kSvgNamespace) != 0)
    {
        // A root named svg in any other namespace is not an SVG document.
        return std::nullopt;
    }
    prepareTree(root, svgNamespace);

    // The same fallback as in pixelsToUnits, repeated because this dpi also feeds the length
    // factory below.
    if (!(dpi > 0) || !std::isfinite(dpi))
        dpi = 96.0;
    const double scale = pixelsToUnits(units, dpi);
    DocumentModel doc;
    // The root transform scales pixels into output units; everything the traversal emits passes
    // through it.
    GroupContext context(doc, Affine::scale(scale, scale), dpi);

    // Recorded before the traversal so the document can later tell whether its size came from the
    // root.
    const bool sized =
        xmlHasProp(root, BAD_CAST "width") != nullptr || xmlHasProp(root, BAD_CAST "height") != nullptr;
    std::unique_ptr<xmlChar, decltype(xmlFree)> viewBoxText(xmlGetProp(root, BAD_CAST "viewBox"), xmlFree);
    const auto viewBox = parseViewBox(viewBoxText.get());
    // Without width and height the viewport is the viewBox (100% of it).
    if (viewBox)
        context.setReferenceViewport((*viewBox)[2], (*viewBox)[3]);

    try
    {
        // load_document reports failure with false or by throwing; both end in nullopt.
        if (!Traversal::load_document(root, context))
            return std::nullopt;
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }

    // Only when the root has neither width, height nor a usable viewBox does the size come from
    // the shapes.
    if (!sized && !viewBox)
    {
        // Nothing says how large the picture is: it reaches to its shapes.
        doc.width = doc.height = 0;
        for (const ShapeModel& shape : doc.shapes)
        {
            // Shape bounds are already in output units, so the maximum corner gives the size
            // directly.
            doc.width = std::max(doc.width, shape.bounds.maxX);
            doc.height = std::max(doc.height, shape.bounds.maxY);
        }
        // The reference size goes back into user units; with mm output at 96 dpi, a width of 50
        // becomes about 189.
        doc.referenceWidth = doc.width / scale;
        doc.referenceHeight = doc.height / scale;
    }
    return doc;
}

} // namespace tonmira::nanosvg
