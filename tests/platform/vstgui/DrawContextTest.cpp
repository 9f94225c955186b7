/*
 * Tests the Cairo draw context by drawing into a black image and reading pixels back. It covers
 * bitmap and view alpha, bitmap offsets, text alignment and width, fill rules, Bezier fill and
 * stroke, stroked rects, transforms, clipping with state restore, gradients and path hit tests.
 * Canvas owns the image and a context bound to its surface, and paints everything black first, so
 * a lit pixel can only come from the test's own drawing. Tests that need views use OffscreenFrame
 * instead.
 */
#include "VstguiTestSupport.h"
#include "vstgui-standin/cairodrawcontext.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace vstgui_test;

namespace
{

// A black image and a context drawing into it.
struct Canvas
{
    // pixels refers to *image, so image must be declared before it, and the black fill sets the
    // baseline that lit and inkBounds rely on.
    explicit Canvas(int width = 200, int height = 120)
        : image(tonmira_test::newImage(width, height)), pixels(*image)
    {
        context = std::make_unique<CairoDrawContext>(pixels.getSurface());
        context->setFillColor(kBlackCColor);
        context->drawRect(CRect(0, 0, width, height), kDrawFilled);
    }
    CColor at(int x, int y)
    {
        // Cairo may hold drawing until a flush, so every read flushes first.
        cairo_surface_flush(pixels.getSurface());
        return pixels.getPixel(x, y);
    }
    // A pixel counts as lit when any channel is above half, which tolerates antialiased edges.
    bool lit(int x, int y) { return at(x, y).red > 128 || at(x, y).green > 128 || at(x, y).blue > 128; }
    // Bounds of the pixels brighter than black.
    CRect inkBounds()
    {
        // The box starts inverted so the first lit pixel sets all four edges. If nothing is lit it
        // stays inverted, and right and bottom are one past the last lit pixel.
        CRect box(1e9, 1e9, -1e9, -1e9);
        const CPoint size = image->getSize();
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                if (at(x, y) != kBlackCColor)
                {
                    box.left = std::min<CCoord>(box.left, x);
                    box.top = std::min<CCoord>(box.top, y);
                    box.right = std::max<CCoord>(box.right, x + 1);
                    box.bottom = std::max<CCoord>(box.bottom, y + 1);
                }
        return box;
    }

    SharedPointer<CairoBitmap> image;
    CairoBitmap& pixels;
    std::unique_ptr<CairoDrawContext> context;
};

bool inside(const CRect& outer, const CRect& inner)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// The default tolerance of 2 absorbs antialiasing and rounding.
bool near(int actual, int expected, int tolerance = 2)
{
    return std::abs(actual - expected) <= tolerance;
}

} // namespace

TEST(DrawContext, BitmapAlphaAndViewAlphaScaleIntensityOverBlack)
{
    // Draws a white bitmap at a given alpha, inside a view that has its own alpha.
    class FadedBitmap : public CView
    {
    public:
        FadedBitmap(const CRect& size, float alpha) : CView(size), alpha(alpha) {}
        void draw(CDrawContext* context) override
        {
            // The white bitmap fills the view rect at this alpha, and the result is further faded
            // by the view's own alpha.
            solidBitmap(10, 10, kWhiteCColor)->draw(context, getViewSize(), CPoint(0, 0), alpha);
        }

    private:
        float alpha;
    };

    const struct
    {
        float bitmapAlpha;
        float viewAlpha;
        // Over black the level is 255 times the product of both alphas, so 0.5 × 0.5 gives about
        // 64.
        int level;
    } cases[] = {{1.f, 1.f, 255}, {0.5f, 1.f, 128}, {1.f, 0.5f, 128}, {0.5f, 0.5f, 64}, {0.f, 1.f, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bitmapAlpha << " x " << c.viewAlpha);
        OffscreenFrame f(CRect(0, 0, 40, 40));
        auto* view = new FadedBitmap(CRect(20, 20, 30, 30), c.bitmapAlpha);
        view->setAlphaValue(c.viewAlpha);
        f.frame->addView(view);
        const CColor pixel = f.pixel(25, 25);
        EXPECT_TRUE(near(pixel.red, c.level, 1)) << int(pixel.red);
        // Red equal to blue shows the white stays grey rather than tinted.
        EXPECT_EQ(pixel.red, pixel.blue);
        // 31,25 lies just right of the 20..30 view.
        EXPECT_EQ(f.pixel(31, 25), kBlackCColor);
    }
}

TEST(DrawContext, BitmapOffsetSelectsThePartDrawnAndStaysInsideTheRect)
{
    Canvas canvas;
    auto bands = stackedBitmap(10, 5, {kRedCColor, kGreenCColor});
    // Offset 0,5 starts at the second 5-pixel band, so green fills the rect and nothing spills
    // below it.
    canvas.context->drawBitmap(bands, CRect(0, 0, 10, 5), CPoint(0, 5));
    EXPECT_EQ(canvas.at(5, 2), kGreenCColor);
    EXPECT_EQ(canvas.at(5, 6), kBlackCColor);
}

TEST(DrawContext, TextIsAlignedInsideItsRect)
{
    const CRect rect(100, 75, 200, 95);
    for (const auto align : {kLeftText, kCenterText, kRightText})
    {
        SCOPED_TRACE(align);
        Canvas canvas;
        auto font = owned(new CFontDesc("Arial", 12, kBoldFace));
        canvas.context->setFont(font);
        canvas.context->setFontColor(kWhiteCColor);
        canvas.context->drawString("Version 1.1.0", rect, align);
        const CRect ink = canvas.inkBounds();

        EXPECT_TRUE(inside(rect, ink)) << ink.left << "," << ink.top << " " << ink.right << "," << ink.bottom;
        // The text must be over 50 pixels wide and at most 14 high. Its top and bottom margins
        // must agree within 4, which keeps it centred vertically.
        EXPECT_GT(ink.getWidth(), 50) << "twelve-point text of thirteen characters";
        EXPECT_LE(ink.getHeight(), 14);
        EXPECT_TRUE(
            near(static_cast<int>(ink.top - rect.top), static_cast<int>(rect.bottom - ink.bottom), 4));
        if (align == kLeftText)
        {
            // Left alignment puts the ink near the rect's left edge at 100.
            EXPECT_TRUE(near(static_cast<int>(ink.left), 100));
        }
        else if (align == kRightText)
        {
            EXPECT_TRUE(near(static_cast<int>(ink.right), 200));
        }
        else
        {
            // Centred text has equal margins on both sides within the default tolerance.
            EXPECT_TRUE(
                near(static_cast<int>(ink.left - rect.left), static_cast<int>(rect.right - ink.right)));
        }
    }
}

TEST(DrawContext, StringWidthGrowsWithSizeAndBoldness)
{
    Canvas canvas;
    auto regular = owned(new CFontDesc("Arial", 12));
    canvas.context->setFont(regular);
    const CCoord width12 = canvas.context->getStringWidth("Tonmira");
    // The size argument overrides the font's own size, and going from 12 to 24 doubles the width
    // within one pixel.
    canvas.context->setFont(regular, 24);
    EXPECT_NEAR(canvas.context->getStringWidth("Tonmira"), 2 * width12, 1.0);
    canvas.context->setFont(regular, 0, kBoldFace);
    EXPECT_GT(canvas.context->getStringWidth("Tonmira"), width12);
    // An empty string measures zero.
    EXPECT_EQ(canvas.context->getStringWidth(""), 0);
}

TEST(DrawContext, PathFillRulesDecideTheHoleOfNestedSquares)
{
    for (const auto mode : {CDrawContext::kPathFilled, CDrawContext::kPathFilledEvenOdd})
    {
        SCOPED_TRACE(mode);
        Canvas canvas;
        CGraphicsPath* path = canvas.context->createGraphicsPath();
        // Both squares are added the same way, so the nonzero rule fills the inner one and
        // even-odd leaves it as a hole.
        path->addRect(CRect(10, 10, 70, 70));
        path->addRect(CRect(30, 30, 50, 50));
        canvas.context->setFillColor(kRedCColor);
        canvas.context->drawGraphicsPath(path, mode);
        path->forget();

        EXPECT_EQ(canvas.at(15, 15), kRedCColor);
        EXPECT_EQ(canvas.at(40, 40), mode == CDrawContext::kPathFilled ? kRedCColor : kBlackCColor);
        EXPECT_EQ(canvas.at(75, 40), kBlackCColor);
    }
}

TEST(DrawContext, BezierPathFillsItsBulgeAndStrokesAlongIt)
{
    Canvas canvas;
    CGraphicsPath* path = canvas.context->createGraphicsPath();
    path->beginSubpath(CPoint(10, 100));
    // The curve peaks at t = 0.5, where y = (100 + 3·20 + 3·20 + 100) / 8 = 40. The bounding box
    // reaches the control points at y = 20.
    path->addBezierCurve(CPoint(10, 20), CPoint(110, 20), CPoint(110, 100));
    path->closeSubpath();
    EXPECT_EQ(path->getBoundingBox(), CRect(10, 20, 110, 100));
    canvas.context->setDrawMode(kAntiAliasing);
    canvas.context->setFillColor(kGreenCColor);
    canvas.context->drawGraphicsPath(path, CDrawContext::kPathFilled);
    EXPECT_EQ(canvas.at(60, 50), kGreenCColor) << "inside the curve's peak (y = 40)";
    EXPECT_EQ(canvas.at(60, 35), kBlackCColor) << "above the peak";
    EXPECT_EQ(canvas.at(15, 45), kBlackCColor) << "outside the flank";

    Canvas stroked;
    stroked.context->setFrameColor(kWhiteCColor);
    stroked.context->setLineWidth(3);
    stroked.context->drawGraphicsPath(path, CDrawContext::kPathStroked);
    // A width-3 stroke lights the peak at 60,40 but not 60,60 inside the shape, since nothing is
    // filled.
    EXPECT_TRUE(stroked.lit(60, 40)) << "the peak of the curve";
    EXPECT_FALSE(stroked.lit(60, 60));
    path->forget();
}

TEST(DrawContext, StrokedRectKeepsItsLineInside)
{
    Canvas canvas;
    canvas.context->setFrameColor(kWhiteCColor);
    canvas.context->setLineWidth(2);
    // The 2-pixel line stays on the inside of 10..30: pixels 10 and 29 are lit, 9 and 30 are not,
    // and the centre stays dark.
    canvas.context->drawRect(CRect(10, 10, 30, 30));
    EXPECT_TRUE(canvas.lit(10, 10));
    EXPECT_TRUE(canvas.lit(11, 20));
    EXPECT_TRUE(canvas.lit(29, 29));
    EXPECT_FALSE(canvas.lit(30, 30));
    EXPECT_FALSE(canvas.lit(9, 20));
    EXPECT_FALSE(canvas.lit(20, 20));
}

TEST(DrawContext, TransformStackAndClipApplyToLaterDrawing)
{
    Canvas canvas;
    canvas.context->setFillColor(kRedCColor);
    {
        // The transform maps x to 2x + 30 and y to 2y, so the square covers 30..50 by 0..20. The
        // 200 by 120 canvas maps back to a clip of -15..85 by 0..60, and leaving the block removes
        // the transform.
        CDrawContext::Transform moved(*canvas.context, CGraphicsTransform().scale(2, 2).translate(30, 0));
        canvas.context->drawRect(CRect(0, 0, 10, 10), kDrawFilled);
        CRect clip;
        canvas.context->getClipRect(clip);
        EXPECT_EQ(clip, CRect(-15, 0, 85, 60)) << "the clip seen through the transform";
    }
    EXPECT_EQ(canvas.at(45, 15), kRedCColor) << "scaled first, then moved";
    EXPECT_EQ(canvas.at(51, 15), kBlackCColor);
    EXPECT_EQ(canvas.at(5, 5), kBlackCColor);

    canvas.context->saveGlobalState();
    // The clip limits the blue square to 100..105 by 0..5, and restoreGlobalState undoes both the
    // clip and the blue fill colour.
    canvas.context->setClipRect(CRect(100, 0, 105, 5));
    canvas.context->setFillColor(kBlueCColor);
    canvas.context->drawRect(CRect(100, 0, 110, 10), kDrawFilled);
    canvas.context->restoreGlobalState();
    EXPECT_EQ(canvas.at(102, 2), kBlueCColor);
    EXPECT_EQ(canvas.at(107, 7), kBlackCColor);
    EXPECT_EQ(canvas.context->getFillColor(), kRedCColor) << "restoreGlobalState brings the colour back";
}

TEST(DrawContext, GradientsRunBetweenTheirStops)
{
    Canvas canvas;
    auto gradient = owned(CGradient::create(0, 1, kRedCColor, kBlueCColor));
    CGraphicsPath* path = canvas.context->createGraphicsPath();
    path->addRect(CRect(0, 0, 100, 20));
    // Red at x 0 fades linearly to blue at x 100, so at x 50 red is about half, 127.
    canvas.context->fillLinearGradient(path, *gradient, CPoint(0, 0), CPoint(100, 0));
    EXPECT_GT(canvas.at(1, 10).red, 245);
    EXPECT_LT(canvas.at(98, 10).red, 10);
    EXPECT_GT(canvas.at(98, 10).blue, 245);
    EXPECT_TRUE(near(canvas.at(50, 10).red, 127, 4));

    CGraphicsPath* disc = canvas.context->createGraphicsPath();
    disc->addEllipse(CRect(100, 40, 180, 120));
    auto radial = owned(CGradient::create(0, 1, kWhiteCColor, kBlackCColor));
    // White at the centre fades to black at radius 40, so 20 pixels out is about half. The
    // ellipse's bounding corner at 100,40 lies outside the disc.
    canvas.context->fillRadialGradient(disc, *radial, CPoint(140, 80), 40);
    EXPECT_GT(canvas.at(140, 80).red, 245);
    EXPECT_TRUE(near(canvas.at(160, 80).red, 127, 8));
    EXPECT_EQ(canvas.at(100, 40), kBlackCColor);
    path->forget();
    disc->forget();
}

TEST(DrawContext, PathsAnswerHitsAndTheirCurrentPosition)
{
    Canvas canvas;
    CGraphicsPath* path = canvas.context->createGraphicsPath();
    // An empty path reports 0,0 as its position.
    EXPECT_EQ(path->getCurrentPosition(), CPoint(0, 0)) << "an empty path";
    path->addRect(CRect(10, 10, 70, 70));
    path->addRect(CRect(30, 30, 50, 50));
    EXPECT_TRUE(path->hitTest(CPoint(40, 40)));
    // Under the even-odd rule the point in the inner square misses.
    EXPECT_FALSE(path->hitTest(CPoint(40, 40), true)) << "the hole of the even-odd fill";
    EXPECT_FALSE(path->hitTest(CPoint(80, 40)));
    CGraphicsTransform moved = CGraphicsTransform().translate(100, 0);
    // The transform moves the path 100 right before testing, so 115,15 hits the outer square's
    // 15,15.
    EXPECT_TRUE(path->hitTest(CPoint(115, 15), false, &moved));

    path->beginSubpath(CPoint(0, 100));
    path->addBezierCurve(CPoint(10, 90), CPoint(20, 90), CPoint(30, 100));
    // The current position is the end point of the last curve.
    EXPECT_EQ(path->getCurrentPosition(), CPoint(30, 100));
    path->forget();
}
