/*
 * Tests the SVG bitmap: loading files into an nanosvg image, unpacking packed colours, sizing by
 * the extra scale factor, sharing the image between copies, and drawing fills, gradients, strokes
 * and culling. Each drawing test writes a document into a temp folder and loads it with Load. It
 * then either renders it as a view background through SvgFrame, where unpainted pixels show black,
 * or draws it straight onto a Canvas, where untouched pixels keep alpha 0. Results are read back
 * pixel by pixel, and Near allows a tolerance where blending or gradient sampling rounds.
 */
#include "ZEBSVGGraphics.h"

#include "EditorTestSupport.h"

#include <nanosvg.h>

#include <gtest/gtest.h>

#include <string>

using namespace VSTGUI;
using editor_test::Canvas;
using editor_test::Near;
using editor_test::OffscreenFrame;
using editor_test::TempFolder;

namespace
{

// Wraps the body in an svg root with explicit width and height; the defaults give a 100 x 100
// document matching the frames below, and Svg("", 100, 50) gives a 100 wide, 50 tall image.
std::string Svg(const std::string& body, int width = 100, int height = 100)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\">" + body + "</svg>";
}

// An SVG bitmap over the given document, parsed from a file.
SharedPointer<ZEBSVGGraphics> Load(const TempFolder& folder, const std::string& document)
{
    // write returns the written file's path, which the path constructor then loads at scale 1.0,
    // so the bitmap's size equals the document's.
    std::string path = folder.write("image.svg", document).string();
    // owned adopts the new object's reference, so the returned pointer is its only holder.
    return owned(new ZEBSVGGraphics(path, 1.0));
}

// Renders the bitmap as the background of a view covering a 100 x 100 frame.
struct SvgFrame
{
    // The view covers the whole frame, so every frame pixel shows the bitmap drawn as background.
    explicit SvgFrame(CBitmap* svg) : frame(CRect(0, 0, 100, 100))
    {
        auto* view = new CView(CRect(0, 0, 100, 100));
        view->setBackground(svg);
        // The frame keeps the view; no pointer to it is kept here.
        frame.frame->addView(view);
    }
    CColor pixel(int x, int y) const { return frame.pixel(x, y); }

    OffscreenFrame frame;
};

// A missing file, an empty file, non-XML text and a directory path each give nullptr; a valid
// document gives an image sized by its width and height attributes.
TEST(SVGLoad, UnreadableEmptyOrForeignFilesGiveNoImage)
{
    TempFolder folder;
    EXPECT_EQ(ZEBSVGGraphics::loadSVGFromPath((folder.path / "missing.svg").string()), nullptr);
    EXPECT_EQ(ZEBSVGGraphics::loadSVGFromPath(folder.write("empty.svg", "").string()), nullptr);
    EXPECT_EQ(ZEBSVGGraphics::loadSVGFromPath(folder.write("text.svg", "not xml at all").string()), nullptr);
    EXPECT_EQ(ZEBSVGGraphics::loadSVGFromPath(folder.path.string()), nullptr);

    NSVGimage* image = ZEBSVGGraphics::loadSVGFromPath(folder.write("ok.svg", Svg("", 100, 50)).string());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 100);
    EXPECT_EQ(image->height, 50);
    // The image returned by loadSVGFromPath belongs to the caller, so it is freed here.
    nsvgDelete(image);
}

// The packed value holds red in the low byte, then green, blue, and alpha in the top byte; alpha
// is multiplied by the factor, truncated and clamped to 0..255, e.g. 0x80 is 128, times 0.5 gives
// 64, and 255 times 0.999 gives 254.
TEST(SVGColor, UnpacksABGRAndScalesAlpha)
{
    struct Case
    {
        unsigned packed;
        float alpha;
        CColor expected;
    };
    const Case cases[] = {
        {0x80ff0000u, 1.0f, CColor(0, 0, 255, 128)},
        {0x80ff0000u, 0.5f, CColor(0, 0, 255, 64)},
        {0xff102030u, 1.0f, CColor(0x30, 0x20, 0x10, 255)},
        {0xff102030u, 0.999f, CColor(0x30, 0x20, 0x10, 254)}, // integer part, not rounded
        // Factors outside 0..1 stay within the channel's range.
        {0xff000000u, 2.0f, CColor(0, 0, 0, 255)},
        {0xff000000u, -1.0f, CColor(0, 0, 0, 0)},
    };
    // The streamed message names the failing case, with the packed value in hex.
    for (const Case& c : cases)
        EXPECT_EQ(ZEBSVGGraphics::svgColorToCColor(static_cast<int>(c.packed), c.alpha), c.expected)
            << std::hex << c.packed << " alpha " << c.alpha;
}

// 100 x 50 at scale 1.5 gives 150 x 75; after setExtraScaleFactor(2.0) there is still a single
// platform bitmap, now 200 x 100.
TEST(SVGBitmap, SizeIsTheImagesTimesTheExtraScale)
{
    TempFolder folder;
    std::string path = folder.write("image.svg", Svg("", 100, 50)).string();
    ZEBSVGGraphics svg(path, 1.5);
    EXPECT_EQ(svg.getWidth(), 150);
    EXPECT_EQ(svg.getHeight(), 75);

    svg.setExtraScaleFactor(2.0);
    ASSERT_EQ(tonmira_test::platformBitmapsOf(svg).size(), 1u);
    EXPECT_EQ(svg.getPlatformBitmap()->getSize(), CPoint(200, 100));
    EXPECT_EQ(svg.getWidth(), 200);
}

// Both the copy constructor and the pointer constructor reuse the original's NSVGimage pointer,
// and the pointer-made copy still draws the green fill after the other two are released.
TEST(SVGBitmap, CopiesShareTheImageAndOutliveTheOriginal)
{
    TempFolder folder;
    auto original =
        Load(folder, Svg("<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"#00ff00\"/>"));
    NSVGimage* image = original->getSVGImage();
    auto copy = owned(new ZEBSVGGraphics(*original));
    auto fromPointer = owned(new ZEBSVGGraphics(static_cast<ZEBSVGGraphics*>(original)));
    EXPECT_EQ(copy->getSVGImage(), image);
    EXPECT_EQ(fromPointer->getSVGImage(), image);
    EXPECT_EQ(copy->getWidth(), 100);
    // Dropping these references leaves fromPointer as the only holder of the shared image.
    original = nullptr;
    copy = nullptr;

    SvgFrame frame(fromPointer);
    EXPECT_EQ(frame.pixel(50, 50), CColor(0, 255, 0, 255));
}

// With no image the bitmap reports not loaded and draws blue with a red border, seen in the centre
// and in the leftmost and rightmost columns; a null source pointer also yields no image.
TEST(SVGBitmap, WithoutImageDrawsABlueBoxFramedInRed)
{
    TempFolder folder;
    std::string missing = (folder.path / "missing.svg").string();
    auto svg = owned(new ZEBSVGGraphics(missing, 1.0));
    EXPECT_EQ(svg->getSVGImage(), nullptr);
    EXPECT_FALSE(svg->isLoaded());
    EXPECT_EQ(owned(new ZEBSVGGraphics(static_cast<ZEBSVGGraphics*>(nullptr)))->getSVGImage(), nullptr);

    SvgFrame frame(svg);
    EXPECT_EQ(frame.pixel(50, 50), kBlueCColor);
    EXPECT_EQ(frame.pixel(0, 50), kRedCColor);
    EXPECT_EQ(frame.pixel(99, 50), kRedCColor);
}

// The green fill is exact; white at opacity 0.5 over the frame's black background blends to about
// 128 grey; pixels between and below the rects stay black.
TEST(SVGDraw, FillsWithColourAndOpacity)
{
    TempFolder folder;
    auto svg = Load(folder, Svg("<rect x=\"10\" y=\"10\" width=\"30\" height=\"30\" fill=\"#00ff00\"/>"
                                "<rect x=\"60\" y=\"10\" width=\"30\" height=\"30\" fill=\"#ffffff\" "
                                "opacity=\"0.5\"/>"));
    SvgFrame frame(svg);
    EXPECT_EQ(frame.pixel(25, 25), CColor(0, 255, 0, 255));
    EXPECT_TRUE(Near(frame.pixel(75, 25), CColor(128, 128, 128, 255), 2))
        << testing::PrintToString(frame.pixel(75, 25));
    EXPECT_EQ(frame.pixel(50, 25), kBlackCColor);
    EXPECT_EQ(frame.pixel(25, 60), kBlackCColor);
}

// The alpha argument scales the paint's alpha: 255 * 0.5 gives about 127 on the transparent
// canvas.
TEST(SVGDraw, AlphaArgumentMultipliesEveryPaint)
{
    TempFolder folder;
    auto svg = Load(folder, Svg("<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"#00ff00\"/>"));
    Canvas canvas(100, 100);
    svg->draw(canvas.context.get(), CRect(0, 0, 100, 100), CPoint(0, 0), 0.5f);
    EXPECT_TRUE(Near(canvas.pixel(50, 50), CColor(0, 255, 0, 127), 2))
        << testing::PrintToString(canvas.pixel(50, 50));
}

// Both squares of the ring run in the same direction, so evenodd leaves the centre unpainted while
// the default nonzero rule fills it.
TEST(SVGDraw, EvenOddFillLeavesTheHoleOpen)
{
    TempFolder folder;
    const std::string ring = "M10 10 H90 V90 H10 Z M30 30 H70 V70 H30 Z";
    auto evenOdd = Load(folder, Svg("<path d=\"" + ring + "\" fill=\"#ffffff\" fill-rule=\"evenodd\"/>"));
    SvgFrame holed(evenOdd);
    EXPECT_EQ(holed.pixel(50, 50), kBlackCColor);
    EXPECT_EQ(holed.pixel(20, 50), kWhiteCColor);

    auto nonZero = Load(folder, Svg("<path d=\"" + ring + "\" fill=\"#ffffff\"/>"));
    SvgFrame filled(nonZero);
    EXPECT_EQ(filled.pixel(50, 50), kWhiteCColor);
}

// The gradient is in bounding-box units from left to right, so the colour depends only on x: red
// at 0, about half red and half blue at 50, blue at 99.
TEST(SVGDraw, LinearGradientRunsAlongItsVector)
{
    TempFolder folder;
    auto svg = Load(
        folder, Svg("<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\">"
                    "<stop offset=\"0\" stop-color=\"#ff0000\"/><stop offset=\"1\" stop-color=\"#0000ff\"/>"
                    "</linearGradient></defs>"
                    "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"url(#g)\"/>"));
    SvgFrame frame(svg);
    EXPECT_TRUE(Near(frame.pixel(0, 50), CColor(255, 0, 0, 255), 4))
        << testing::PrintToString(frame.pixel(0, 50));
    EXPECT_TRUE(Near(frame.pixel(50, 10), CColor(127, 0, 127, 255), 4))
        << testing::PrintToString(frame.pixel(50, 10));
    EXPECT_TRUE(Near(frame.pixel(99, 90), CColor(0, 0, 255, 255), 4))
        << testing::PrintToString(frame.pixel(99, 90));
}

// The gradient is in user space, centred at (60, 50) with radius 40, so colour depends on distance
// from that point alone.
TEST(SVGDraw, RadialGradientSpansItsRadius)
{
    TempFolder folder;
    auto svg = Load(folder, Svg("<defs><radialGradient id=\"r\" gradientUnits=\"userSpaceOnUse\" cx=\"60\" "
                                "cy=\"50\" r=\"40\"><stop offset=\"0\" stop-color=\"#ff0000\"/>"
                                "<stop offset=\"1\" stop-color=\"#0000ff\"/></radialGradient></defs>"
                                "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"url(#r)\"/>"));
    SvgFrame frame(svg);
    EXPECT_TRUE(Near(frame.pixel(60, 50), CColor(255, 0, 0, 255), 8))
        << testing::PrintToString(frame.pixel(60, 50));
    // Half the radius out: half way between the stops.
    EXPECT_TRUE(Near(frame.pixel(60, 30), CColor(127, 0, 127, 255), 8))
        << testing::PrintToString(frame.pixel(60, 30));
    // At the radius and beyond: the last stop.
    EXPECT_TRUE(Near(frame.pixel(60, 90), CColor(0, 0, 255, 255), 8))
        << testing::PrintToString(frame.pixel(60, 90));
    // (5, 50) is 55 units from the centre, past the radius, so it takes the last stop.
    EXPECT_TRUE(Near(frame.pixel(5, 50), CColor(0, 0, 255, 255), 8))
        << testing::PrintToString(frame.pixel(5, 50));
}

// A stroke 6 wide centred on the edge at x 20 covers about 17 to 23, so 18, 20 and 22 are yellow;
// 14 lies outside it and 50 is inside the unfilled rect.
TEST(SVGDraw, StrokesWithWidthAndColour)
{
    TempFolder folder;
    auto svg = Load(folder, Svg("<rect x=\"20\" y=\"20\" width=\"60\" height=\"60\" fill=\"none\" "
                                "stroke=\"#ffff00\" stroke-width=\"6\"/>"));
    SvgFrame frame(svg);
    EXPECT_EQ(frame.pixel(20, 50), kYellowCColor);
    EXPECT_EQ(frame.pixel(18, 50), kYellowCColor);
    EXPECT_EQ(frame.pixel(22, 50), kYellowCColor);
    EXPECT_EQ(frame.pixel(14, 50), kBlackCColor);
    EXPECT_EQ(frame.pixel(50, 50), kBlackCColor);
}

// A stroke painted with a gradient is drawn plain red, not in the gradient's green.
TEST(SVGDraw, GradientStrokeFallsBackToRed)
{
    TempFolder folder;
    auto svg = Load(folder, Svg("<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#00ff00\"/>"
                                "<stop offset=\"1\" stop-color=\"#00ff00\"/></linearGradient></defs>"
                                "<rect x=\"20\" y=\"20\" width=\"60\" height=\"60\" fill=\"none\" "
                                "stroke=\"url(#g)\" stroke-width=\"6\"/>"));
    SvgFrame frame(svg);
    EXPECT_EQ(frame.pixel(20, 50), kRedCColor);
}

// Scale 2.0 turns the 10 x 10 square into 20 x 20, and draw puts the image origin at the rect's
// top-left minus the offset, (25, 35); white therefore spans 25..44 in x and 35..54 in y.
TEST(SVGDraw, DrawsAtTheRectangleScaledAndShiftedByTheOffset)
{
    TempFolder folder;
    auto svg =
        Load(folder, Svg("<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ffffff\"/>", 20, 20));
    svg->setExtraScaleFactor(2.0);
    Canvas canvas(100, 100);
    // The 10 x 10 square becomes 20 x 20 at (30 - 5, 40 - 5).
    svg->draw(canvas.context.get(), CRect(30, 40, 70, 80), CPoint(5, 5));
    EXPECT_EQ(canvas.pixel(26, 36), kWhiteCColor);
    EXPECT_EQ(canvas.pixel(44, 54), kWhiteCColor);
    EXPECT_EQ(canvas.pixel(46, 56).alpha, 0);
    EXPECT_EQ(canvas.pixel(24, 34).alpha, 0);
    // draw leaves the context in aliasing mode.
    EXPECT_EQ(canvas.context->getDrawMode(), CDrawMode(kAliasing));
}

// Shapes outside the destination rectangle (25, 25, 75, 75) are not drawn,
// though nothing would clip them.
TEST(SVGDraw, CullsShapesOutsideTheDestination)
{
    // Probes are canvas coordinates; the document is drawn at the rect's origin (25, 25), so
    // document (10, 10) lands at canvas (35, 35). A shape starting at document x 50 or y 50, the
    // rect's far edges, is culled, and so is one starting 0.005 short of it, while 0.02 short is
    // drawn. Shapes ending exactly at 0 on the near edges are still drawn.
    struct Case
    {
        const char* what;
        std::string shape;
        CPoint probe;
        bool drawn;
    };
    const auto rect = [](double x, double y, double w, double h, const char* extra = "")
    {
        return "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
               std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"#ffffff\" " + extra + "/>";
    };
    const Case cases[] = {
        {"inside", rect(10, 10, 10, 10), {40, 40}, true},
        {"below", rect(10, 52, 10, 18), {40, 85}, false},
        {"above", rect(10, -20, 10, 15), {40, 12}, false},
        {"left", rect(-20, 10, 15, 10), {12, 40}, false},
        {"right", rect(52, 10, 18, 10), {85, 40}, false},
        {"touching the right edge", rect(50, 10, 20, 10), {85, 40}, false},
        {"touching the bottom edge", rect(10, 50, 10, 20), {40, 85}, false},
        {"within 0.01 of the right edge", rect(49.995, 10, 20, 10), {85, 40}, false},
        {"just over the right edge", rect(49.98, 10, 20, 10), {85, 40}, true},
        {"touching the left edge", rect(-20, 10, 20, 10), {12, 40}, true},
        {"touching the top edge", rect(10, -20, 10, 20), {40, 12}, true},
        {"invisible", rect(10, 10, 10, 10, "visibility=\"hidden\""), {40, 40}, false},
    };
    for (const Case& c : cases)
    {
        // A new folder and canvas for each case keep earlier shapes out of the probe.
        TempFolder folder;
        auto svg = Load(folder, Svg(c.shape));
        Canvas canvas(100, 100);
        svg->draw(canvas.context.get(), CRect(25, 25, 75, 75));
        const CColor probe = canvas.pixel(static_cast<int>(c.probe.x), static_cast<int>(c.probe.y));
        // The canvas starts transparent, so any alpha at the probe means the shape was drawn.
        EXPECT_EQ(probe.alpha != 0, c.drawn) << c.what;
    }
}

} // namespace
