/*
 * Parses small SVG documents with nanosvg and checks the image it builds: each shape becomes a
 * list of cubic Bézier paths with bounds in image space, styles and gradients are resolved onto
 * the shape, and bad input gives null or drops only the bad element. Documents are built by svg,
 * which wraps a body in a root element, and parsed by parse into an Image that frees itself
 * through nsvgDelete. shapesOf and pathsOf turn the shape and path linked lists into vectors so
 * tests can count and index them.
 */
#include "TempFolder.h"
#include "nanosvg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Lets unique_ptr free a parse result with nsvgDelete, so an image is not leaked when an assertion
// returns early.
struct ImageDeleter
{
    void operator()(NSVGimage* image) const { nsvgDelete(image); }
};
using Image = std::unique_ptr<NSVGimage, ImageDeleter>;

// nsvgParse takes a writable char pointer, so the text is copied into a NUL-terminated vector that
// outlives the call; units and dpi default to pixels at 96 per inch.
Image parse(const std::string& text, const char* units = "px", float dpi = 96.0f)
{
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    return Image(nsvgParse(buffer.data(), units, dpi));
}

// The default root gives a 100 by 100 image; an empty string leaves width, height and viewBox
// unset, so the parser must infer the size.
std::string svg(const std::string& body, const std::string& rootAttributes = "width=\"100\" height=\"100\"")
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" " +
           rootAttributes + ">" + body + "</svg>";
}

std::vector<const NSVGshape*> shapesOf(const NSVGimage& image)
{
    std::vector<const NSVGshape*> shapes;
    for (const NSVGshape* s = image.shapes; s != nullptr; s = s->next)
        shapes.push_back(s);
    return shapes;
}

std::vector<const NSVGpath*> pathsOf(const NSVGshape& shape)
{
    std::vector<const NSVGpath*> paths;
    for (const NSVGpath* p = shape.paths; p != nullptr; p = p->next)
        paths.push_back(p);
    return paths;
}

// The single shape of a document that must have exactly one.
const NSVGshape& onlyShape(const Image& image)
{
    // EXPECT is used because ASSERT cannot appear in a function that returns a value; shapes.at(0)
    // throws on an empty list, which gtest reports as a failure.
    EXPECT_TRUE(image);
    const auto shapes = shapesOf(*image);
    EXPECT_EQ(shapes.size(), 1u);
    return *shapes.at(0);
}

void expectBounds(const float* bounds, float minX, float minY, float maxX, float maxY,
                  float tolerance = 1e-3f)
{
    EXPECT_NEAR(bounds[0], minX, tolerance);
    EXPECT_NEAR(bounds[1], minY, tolerance);
    EXPECT_NEAR(bounds[2], maxX, tolerance);
    EXPECT_NEAR(bounds[3], maxY, tolerance);
}

// Where a gradient's xform sends an image point.
std::pair<float, float> toGradient(const NSVGgradient& g, float x, float y)
{
    // xform is a 2x3 affine matrix stored by columns a, b, c, d, e, f, sending (x, y) to (a·x +
    // c·y + e, b·x + d·y + f).
    return {g.xform[0] * x + g.xform[2] * y + g.xform[4], g.xform[1] * x + g.xform[3] * y + g.xform[5]};
}

TEST(NanoSvg, RectBecomesOneClosedPathOfCubicLines)
{
    const Image image = parse(svg("<rect x=\"10\" y=\"5\" width=\"20\" height=\"10\" fill=\"#ff0000\"/>",
                                  "width=\"100\" height=\"50\""));
    const NSVGshape& shape = onlyShape(image);
    EXPECT_FLOAT_EQ(image->width, 100.0f);
    EXPECT_FLOAT_EQ(image->height, 50.0f);
    EXPECT_EQ(shape.fill.type, NSVG_PAINT_COLOR);
    // Colours pack as 0xAABBGGRR: opaque #ff0000 is 0xff0000ff, red in the low byte and alpha in
    // the high one.
    EXPECT_EQ(shape.fill.color, 0xff0000ffu);
    EXPECT_EQ(shape.stroke.type, NSVG_PAINT_NONE);
    EXPECT_EQ(shape.flags & NSVG_FLAGS_VISIBLE, NSVG_FLAGS_VISIBLE);
    EXPECT_FLOAT_EQ(shape.opacity, 1.0f);
    expectBounds(shape.bounds, 10, 5, 30, 15);

    const auto paths = pathsOf(shape);
    ASSERT_EQ(paths.size(), 1u);
    const NSVGpath& path = *paths[0];
    EXPECT_TRUE(path.closed);
    ASSERT_EQ(path.npts, 13); // four sides, each one cubic
    // pts holds x, y pairs; 13 points are the start plus three per cubic, so the last point sits
    // at indices 24 and 25.
    EXPECT_FLOAT_EQ(path.pts[0], 10.0f);
    EXPECT_FLOAT_EQ(path.pts[1], 5.0f);
    EXPECT_FLOAT_EQ(path.pts[24], 10.0f); // back on the start point
    EXPECT_FLOAT_EQ(path.pts[25], 5.0f);
    // Control points of a straight side lie on it, at thirds.
    EXPECT_FLOAT_EQ(path.pts[2], 10.0f + 20.0f / 3.0f);
    EXPECT_FLOAT_EQ(path.pts[3], 5.0f);
}

// One row of the shape table; npts of 0 skips the point-count check for curves whose count is not
// pinned, and the four floats are the expected tight box.
struct ShapeCase
{
    const char* name;
    const char* element;
    bool closed;
    int npts;
    float minX, minY, maxX, maxY;
};

void PrintTo(const ShapeCase& c, std::ostream* os)
{
    *os << c.name;
}

class BasicShapes : public ::testing::TestWithParam<ShapeCase>
{
};

TEST_P(BasicShapes, BecomeCubicPathsWithTightBounds)
{
    const ShapeCase& c = GetParam();
    const Image image = parse(svg(c.element));
    const NSVGshape& shape = onlyShape(image);
    const auto paths = pathsOf(shape);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->closed != 0, c.closed);
    // A path is a start point plus three points per cubic, so its count is always 1 modulo 3.
    EXPECT_EQ(paths[0]->npts % 3, 1);
    if (c.npts > 0)
    {
        EXPECT_EQ(paths[0]->npts, c.npts);
    }
    expectBounds(paths[0]->bounds, c.minX, c.minY, c.maxX, c.maxY, 0.01f);
    expectBounds(shape.bounds, c.minX, c.minY, c.maxX, c.maxY, 0.01f);
}

// A line is one cubic (4 points), the polyline's two segments give 7, and the polygon gains a
// closing segment for 10. For relative_path, m and h reach (20, 10); the quadratic with control
// (30, 20) and end (20, 30) peaks in x at t = 0.5: 0.25·20 + 0.5·30 + 0.25·20 = 25, hence maxX 25.
INSTANTIATE_TEST_SUITE_P(
    NanoSvg, BasicShapes,
    ::testing::Values(
        ShapeCase{"circle", "<circle cx=\"50\" cy=\"40\" r=\"10\"/>", true, 0, 40, 30, 60, 50},
        ShapeCase{"ellipse", "<ellipse cx=\"50\" cy=\"40\" rx=\"20\" ry=\"5\"/>", true, 0, 30, 35, 70, 45},
        ShapeCase{"line", "<line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"20\" stroke=\"black\"/>", false, 4, 0, 0,
                  10, 20},
        ShapeCase{"polyline", "<polyline points=\"0,0 10,0 10,10\"/>", false, 7, 0, 0, 10, 10},
        ShapeCase{"polygon", "<polygon points=\"0,0 10,0 10,10\"/>", true, 10, 0, 0, 10, 10},
        ShapeCase{"rounded_rect", "<rect x=\"0\" y=\"0\" width=\"40\" height=\"20\" rx=\"5\"/>", true, 0, 0,
                  0, 40, 20},
        // An arc over the top of a circle of radius 10 around (20, 10).
        ShapeCase{"arc", "<path d=\"M10 10 A 10 10 0 0 1 30 10\"/>", false, 0, 10, 0, 30, 10},
        // Relative commands, a quadratic curve and an implicit close.
        ShapeCase{"relative_path", "<path d=\"m 10 10 h 10 q 10 10 0 20 z\"/>", true, 0, 10, 10, 25, 30}));

TEST(NanoSvg, SubpathsOfOnePathStaySeparate)
{
    // Each M starts a new NSVGpath inside the same shape and Z closes only the first; the shape's
    // bounds span both.
    const Image image = parse(svg("<path d=\"M0 0 L10 0 L10 10 Z M20 20 L30 20\"/>"));
    const NSVGshape& shape = onlyShape(image);
    const auto paths = pathsOf(shape);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_TRUE(paths[0]->closed);
    EXPECT_FALSE(paths[1]->closed);
    EXPECT_EQ(paths[1]->npts, 4);
    EXPECT_FLOAT_EQ(paths[1]->pts[0], 20.0f);
    expectBounds(shape.bounds, 0, 0, 30, 20);
}

TEST(NanoSvg, DuplicatedPathIsADeepCopyOfThatPathAlone)
{
    const Image image = parse(svg("<path d=\"M0 0 L10 0 L10 10 Z M20 20 L30 20\"/>"));
    NSVGpath* original = onlyShape(image).paths;
    ASSERT_NE(original, nullptr);
    ASSERT_NE(original->next, nullptr);

    // The copy holds its own point array and a null next; the caller frees the points before the
    // node, since the node holds their pointer.
    NSVGpath* copy = nsvgDuplicatePath(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->next, nullptr) << "the rest of the list stays behind";
    ASSERT_EQ(copy->npts, original->npts);
    EXPECT_NE(copy->pts, original->pts);
    EXPECT_EQ(std::vector<float>(copy->pts, copy->pts + 2 * copy->npts),
              std::vector<float>(original->pts, original->pts + 2 * original->npts));
    EXPECT_EQ(copy->closed, original->closed);
    expectBounds(copy->bounds, original->bounds[0], original->bounds[1], original->bounds[2],
                 original->bounds[3]);
    std::free(copy->pts);
    std::free(copy);

    EXPECT_EQ(nsvgDuplicatePath(nullptr), nullptr);
}

TEST(NanoSvg, ViewBoxAndNestedTransformsMapIntoImageSpace)
{
    const Image image =
        parse(svg("<g transform=\"translate(10,0)\"><rect width=\"10\" height=\"10\" transform=\"scale(2)\" "
                  "stroke=\"black\" stroke-width=\"0.5\"/></g>",
                  "width=\"200\" height=\"100\" viewBox=\"0 0 100 50\""));
    const NSVGshape& shape = onlyShape(image);
    // viewBox doubles, the group moves by 10, the rect doubles again.
    expectBounds(shape.bounds, 20, 0, 60, 40);
    // The stroke width goes through the same scales: 0.5 × 2 from the viewBox × 2 from the rect =
    // 2.
    EXPECT_FLOAT_EQ(shape.strokeWidth, 2.0f);
}

TEST(NanoSvg, ImageSizeFollowsViewBoxOrShapesWhenNoWidthGiven)
{
    const Image fromViewBox =
        parse(svg("<rect x=\"-5\" width=\"10\" height=\"10\"/>", "viewBox=\"-5 0 40 30\""));
    // With only a viewBox, its 40 by 30 size becomes the image size and its origin -5 moves to 0,
    // so the rect at x = -5 starts at 0.
    ASSERT_TRUE(fromViewBox);
    EXPECT_FLOAT_EQ(fromViewBox->width, 40.0f);
    EXPECT_FLOAT_EQ(fromViewBox->height, 30.0f);
    expectBounds(fromViewBox->shapes->bounds, 0, 0, 10, 10);

    // With neither width nor viewBox, the size reaches the shapes' far corner: 5 + 10 = 15 wide, 6
    // + 20 = 26 high.
    const Image fromShapes = parse(svg("<rect x=\"5\" y=\"6\" width=\"10\" height=\"20\"/>", ""));
    ASSERT_TRUE(fromShapes);
    EXPECT_FLOAT_EQ(fromShapes->width, 15.0f);
    EXPECT_FLOAT_EQ(fromShapes->height, 26.0f);
}

TEST(NanoSvg, UnitsAndResolutionScaleTheImage)
{
    const Image inMillimetres =
        parse(svg("<rect width=\"96\" height=\"48\"/>", "width=\"96\" height=\"48\""), "mm", 96);
    ASSERT_TRUE(inMillimetres);
    EXPECT_NEAR(inMillimetres->width, 25.4f, 1e-4f);
    expectBounds(inMillimetres->shapes->bounds, 0, 0, 25.4f, 12.7f, 1e-4f);

    const Image inches =
        parse(svg("<rect width=\"1in\" height=\"0.5in\"/>", "width=\"2in\" height=\"1in\""), "px", 72);
    ASSERT_TRUE(inches);
    EXPECT_FLOAT_EQ(inches->width, 144.0f);
    expectBounds(inches->shapes->bounds, 0, 0, 72, 36);
}

TEST(NanoSvg, StylesComeFromAttributesStyleTextAndGroups)
{
    const Image image =
        parse(svg("<g fill=\"#0000ff\" opacity=\"0.5\" color=\"#00ff00\">"
                  "<rect width=\"1\" height=\"1\" opacity=\"0.5\" "
                  "style=\"fill-opacity:0.5; stroke:#102030; stroke-width:3; "
                  "stroke-linecap:round; stroke-linejoin:bevel; fill-rule:evenodd\"/>"
                  "<rect width=\"1\" height=\"1\" fill=\"currentColor\" stroke-opacity=\"0.2\"/>"
                  "<rect width=\"1\" height=\"1\" visibility=\"hidden\"/>"
                  "<rect width=\"1\" height=\"1\" display=\"none\"/>"
                  "</g>"
                  "<g display=\"none\"><rect width=\"1\" height=\"1\"/></g>"
                  "<defs><rect width=\"1\" height=\"1\"/></defs>"));
    ASSERT_TRUE(image);
    const auto shapes = shapesOf(*image);
    // display:none drops one rect of the first group, the hidden group's rect and the defs rect
    // are dropped too, and visibility:hidden keeps its shape with the visible flag cleared.
    ASSERT_EQ(shapes.size(), 3u);

    const NSVGshape& styled = *shapes[0];
    EXPECT_EQ(styled.fill.type, NSVG_PAINT_COLOR);
    // 0.5 × 255 rounds to 128, the 0x80 in the alpha byte.
    EXPECT_EQ(styled.fill.color, 0x80ff0000u); // inherited blue at fill-opacity 0.5
    EXPECT_EQ(styled.stroke.type, NSVG_PAINT_COLOR);
    // #102030 packs as 0xff302010, its bytes reversed behind full alpha.
    EXPECT_EQ(styled.stroke.color, 0xff302010u);
    EXPECT_FLOAT_EQ(styled.strokeWidth, 3.0f);
    EXPECT_EQ(styled.strokeLineCap, NSVG_CAP_ROUND);
    EXPECT_EQ(styled.strokeLineJoin, NSVG_JOIN_BEVEL);
    EXPECT_EQ(styled.fillRule, NSVG_FILLRULE_EVENODD);
    EXPECT_FLOAT_EQ(styled.opacity, 0.25f); // group and element opacity multiply

    // currentColor takes the group's color attribute, the opacity comes from the group alone, and
    // cap and fill rule fall back to butt and nonzero.
    const NSVGshape& current = *shapes[1];
    EXPECT_EQ(current.fill.color, 0xff00ff00u);
    EXPECT_FLOAT_EQ(current.opacity, 0.5f);
    EXPECT_EQ(current.strokeLineCap, NSVG_CAP_BUTT);
    EXPECT_EQ(current.fillRule, NSVG_FILLRULE_NONZERO);
    EXPECT_EQ(current.flags & NSVG_FLAGS_VISIBLE, NSVG_FLAGS_VISIBLE);

    EXPECT_EQ(shapes[2]->flags & NSVG_FLAGS_VISIBLE, 0);
}

TEST(NanoSvg, LinearGradientOverBoundingBox)
{
    const Image image = parse(
        svg("<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#ff0000\"/>"
            "<stop offset=\"100%\" style=\"stop-color:#0000ff; stop-opacity:0.5\"/></linearGradient></defs>"
            "<rect x=\"20\" y=\"10\" width=\"100\" height=\"50\" fill=\"url(#g)\" fill-opacity=\"0.5\"/>"));
    const NSVGshape& shape = onlyShape(image);
    ASSERT_EQ(shape.fill.type, NSVG_PAINT_LINEAR_GRADIENT);
    const NSVGgradient& g = *shape.fill.gradient;
    EXPECT_EQ(g.spread, NSVG_SPREAD_PAD);
    ASSERT_EQ(g.nstops, 2);
    EXPECT_EQ(g.stops[0].color, 0x800000ffu); // fill-opacity goes into the stops
    EXPECT_FLOAT_EQ(g.stops[0].offset, 0.0f);
    // The end stop's stop-opacity 0.5 multiplies with fill-opacity 0.5: 0.25 × 255 gives alpha
    // 0x40 on blue.
    EXPECT_EQ(g.stops[1].color, 0x40ff0000u);
    EXPECT_FLOAT_EQ(g.stops[1].offset, 1.0f);
    // The gradient runs left to right across the box: its y in gradient space.
    EXPECT_NEAR(toGradient(g, 20, 10).second, 0.0f, 1e-5f);
    // x = 70 is halfway from 20 to 120, so it maps to 0.5 whatever its y.
    EXPECT_NEAR(toGradient(g, 70, 60).second, 0.5f, 1e-5f);
    EXPECT_NEAR(toGradient(g, 120, 35).second, 1.0f, 1e-5f);
}

TEST(NanoSvg, RadialGradientInheritsStopsAndResolvesForwardReferences)
{
    const Image image =
        parse(svg("<circle cx=\"50\" cy=\"25\" r=\"20\" fill=\"url(#r)\" transform=\"translate(10 0)\"/>"
                  "<radialGradient id=\"r\" xlink:href=\"#base\" gradientUnits=\"userSpaceOnUse\" cx=\"50\" "
                  "cy=\"25\" r=\"20\" fx=\"60\" spreadMethod=\"reflect\" gradientTransform=\"scale(1)\"/>"
                  "<linearGradient id=\"base\"><stop offset=\"0.2\" stop-color=\"white\"/>"
                  "<stop offset=\"0.1\" stop-color=\"black\"/></linearGradient>"));
    const NSVGshape& shape = onlyShape(image);
    ASSERT_EQ(shape.fill.type, NSVG_PAINT_RADIAL_GRADIENT);
    const NSVGgradient& g = *shape.fill.gradient;
    // The stops come from the linear gradient named by xlink:href, defined after the circle that
    // uses it; spread and geometry come from the radial one.
    EXPECT_EQ(g.spread, NSVG_SPREAD_REFLECT);
    ASSERT_EQ(g.nstops, 2);
    EXPECT_EQ(g.stops[0].color, 0xffffffffu);
    EXPECT_FLOAT_EQ(g.stops[1].offset, 0.2f); // offsets never go back
    // fx is stored relative to the circle, (60 − 50) / 20 = 0.5; fy falls back to cy and gives 0.
    EXPECT_FLOAT_EQ(g.fx, 0.5f);
    EXPECT_FLOAT_EQ(g.fy, 0.0f);
    // The shape's own transform moves the gradient with it.
    const auto centre = toGradient(g, 60, 25);
    EXPECT_NEAR(centre.first, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.second, 0.0f, 1e-5f);
    // 80 is the moved centre 60 plus the radius 20, so it lands at distance 1.
    const auto edge = toGradient(g, 80, 25);
    EXPECT_NEAR(edge.first, 1.0f, 1e-5f);
    EXPECT_NEAR(edge.second, 0.0f, 1e-5f);
}

TEST(NanoSvg, UnusableGradientReferencesFallBack)
{
    const Image image =
        parse(svg("<linearGradient id=\"one\"><stop offset=\"0\" stop-color=\"#00ff00\"/>"
                  "</linearGradient><linearGradient id=\"none\"/>"
                  "<rect width=\"1\" height=\"1\" fill=\"url(#missing) #00ff00\"/>"
                  "<rect width=\"1\" height=\"1\" fill=\"url(#missing)\"/>"
                  "<rect width=\"1\" height=\"1\" fill=\"url(#one)\"/>"
                  "<rect width=\"1\" height=\"1\" fill=\"url(#none)\"/>"
                  "<rect width=\"1\" height=\"1\" fill=\"url(#one)\" stroke=\"url(#g1)\"/>"
                  "<linearGradient id=\"g1\" x1=\"5\" x2=\"5\" gradientUnits=\"userSpaceOnUse\">"
                  "<stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"blue\"/>"
                  "</linearGradient>"));
    ASSERT_TRUE(image);
    const auto shapes = shapesOf(*image);
    ASSERT_EQ(shapes.size(), 5u);
    // A missing reference falls back to the colour written after it, and to no paint when nothing
    // follows.
    EXPECT_EQ(shapes[0]->fill.type, NSVG_PAINT_COLOR);
    EXPECT_EQ(shapes[0]->fill.color, 0xff00ff00u);
    EXPECT_EQ(shapes[1]->fill.type, NSVG_PAINT_NONE);
    EXPECT_EQ(shapes[2]->fill.type, NSVG_PAINT_COLOR); // one stop is a plain colour
    EXPECT_EQ(shapes[2]->fill.color, 0xff00ff00u);
    EXPECT_EQ(shapes[3]->fill.type, NSVG_PAINT_NONE);    // no stops paint nothing
    EXPECT_EQ(shapes[4]->stroke.type, NSVG_PAINT_COLOR); // zero length: the last stop
    // In 0xAABBGGRR packing this value is opaque blue, the colour of the final stop.
    EXPECT_EQ(shapes[4]->stroke.color, 0xffff0000u);
}

TEST(NanoSvg, BadInputGivesNullOrSkipsTheBadPart)
{
    // Null comes back for empty or non-XML text, an unterminated root, a root outside the SVG
    // namespace, and an unclosed child.
    for (const char* text : {"", "   ", "not xml at all", "<svg xmlns=\"http://www.w3.org/2000/svg\"",
                             "<html xmlns=\"http://www.w3.org/1999/xhtml\"/>", "<svg xmlns=\"urn:other\"/>",
                             "<svg><rect></svg>"})
    {
        EXPECT_FALSE(parse(text)) << text;
    }
    // A null text and deleting a null image must both return without crashing.
    EXPECT_EQ(nsvgParse(nullptr, "px", 96), nullptr);
    nsvgDelete(nullptr);

    // Unreadable values are skipped, shapes without what they need are dropped.
    const Image lenient = parse(svg("<rect width=\"abc\" height=\"10\"/><circle r=\"-3\"/><ellipse rx=\"1\"/>"
                                    "<path d=\"M 0 0 L zz\"/><path/><polygon/><rect width=\"5\" height=\"5\" "
                                    "fill=\"#zzzzzz\" transform=\"rotate(\"/><unknown/>"));
    ASSERT_TRUE(lenient);
    const auto shapes = shapesOf(*lenient);
    // Only the last rect survives: bad width, negative r, missing ry, paths and a polygon without
    // usable points are dropped, and the unknown element is ignored.
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->fill.color, 0xff000000u); // default black
    // The unreadable fill and the cut-off rotate( are both skipped, so bounds stay untransformed
    // at 0 to 5.
    expectBounds(shapes[0]->bounds, 0, 0, 5, 5);
}

TEST(NanoSvg, DocumentsWithoutNamespaceAreRead)
{
    const Image image =
        parse("<svg width=\"10\" height=\"10\"><g><rect width=\"4\" height=\"2\"/></g></svg>");
    const NSVGshape& shape = onlyShape(image);
    expectBounds(shape.bounds, 0, 0, 4, 2);
}

TEST(NanoSvg, ParseFromFileReadsWholeFilesAndRefusesMissingOrEmptyOnes)
{
    const tonmira_test::TempFolder folder("tonmira-nanosvg");
    // An empty file gives null rather than an empty image.
    const std::string empty = folder.write("empty.svg", "").string();
    EXPECT_EQ(nsvgParseFromFile(empty.c_str(), "px", 96), nullptr);
    const std::string circle =
        folder.write("circle.svg", svg("<circle cx=\"5\" cy=\"5\" r=\"5\"/>", "width=\"10\" height=\"10\""))
            .string();
    const Image image(nsvgParseFromFile(circle.c_str(), "px", 96));
    ASSERT_TRUE(image);
    EXPECT_FLOAT_EQ(image->width, 10.0f);
    ASSERT_NE(image->shapes, nullptr);
    // A missing file or a null file name also gives null.
    EXPECT_EQ(nsvgParseFromFile("/nonexistent/file.svg", "px", 96), nullptr);
    EXPECT_EQ(nsvgParseFromFile(nullptr, "px", 96), nullptr);
}

} // namespace
