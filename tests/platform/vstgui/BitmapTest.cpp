/*
 * Tests the Cairo-backed bitmaps through rendering and decoding. A sample view tree is rendered
 * offscreen and read back both from a PNG file and from memory. Unreadable inputs and impossible
 * sizes must give null, and scale variants of one bitmap must share a point size. The best variant
 * is picked for each scale, and a zoomed frame draws the 2x variant. imageFromPath wraps its
 * result with owned, so a failed load tests false, and buildSampleTree fills the frame it is given
 * and returns that same frame.
 */
#include "TempFolder.h"
#include "VstguiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

using namespace vstgui_test;
using tonmira_test::platformBitmapsOf;
using tonmira_test::sizeOf;

namespace
{

SharedPointer<IPlatformBitmap> solidPlatformBitmap(int width, int height, double scale)
{
    // Only the platform bitmap is returned, because that is the form CBitmap::addBitmap and
    // setPlatformBitmap take.
    auto bitmap = stackedBitmap(width, height, {kWhiteCColor}, scale);
    return bitmap->getPlatformBitmap();
}

SharedPointer<CairoBitmap> imageFromPath(UTF8StringPtr path)
{
    // The cast assumes each bitmap createFromPath makes is a CairoBitmap. owned adopts the
    // returned reference, and a null result stays null, which the rejection test checks.
    return owned(static_cast<CairoBitmap*>(IPlatformBitmap::createFromPath(path)));
}

void writeFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the next line reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A small editor-like view tree: a panel with a caption, a switch, a picture
// indicator and a vector badge.
class Badge : public CView
{
public:
    using CView::CView;
    // Fills an arch that runs from the bottom-left corner, with control points at both top
    // corners, to the bottom-right corner, shaded by a top-to-bottom gradient. It then strokes the
    // outline in white and releases the path with forget only after both uses.
    void draw(CDrawContext* context) override
    {
        context->setDrawMode(kAntiAliasing | kNonIntegralMode);
        CGraphicsPath* path = context->createGraphicsPath();
        const CRect r = getViewSize();
        path->beginSubpath(CPoint(r.left, r.bottom));
        path->addBezierCurve(CPoint(r.left, r.top), CPoint(r.right, r.top), CPoint(r.right, r.bottom));
        path->closeSubpath();
        auto gradient = owned(CGradient::create(0, 1, CColor(255, 200, 0), CColor(200, 40, 0)));
        context->fillLinearGradient(path, *gradient, r.getTopLeft(), r.getBottomLeft());
        context->setFrameColor(kWhiteCColor);
        context->setLineWidth(2);
        context->drawGraphicsPath(path, CDrawContext::kPathStroked);
        path->forget();
    }
};

// Views are created with new and handed to their container. Child rects are relative to the panel,
// so the switch at 10,40..50,60 inside a panel at 10,10 covers 20..60 by 50..70 in the frame.
SharedPointer<CFrame> buildSampleTree(OffscreenFrame& f)
{
    auto* panel = new CViewContainer(CRect(10, 10, 230, 110));
    panel->setBackgroundColor(CColor(40, 60, 90));
    f.frame->addView(panel);

    auto* caption = new CTextLabel(CRect(10, 8, 210, 28), "Tonmira");
    caption->setFont(owned(new CFontDesc("Arial", 16, kBoldFace)));
    caption->setFontColor(CColor(230, 230, 230));
    caption->setTransparency(true);
    panel->addView(caption);

    auto* mute = new COnOffButton(CRect(10, 40, 50, 60), nullptr, 7,
                                  stackedBitmap(40, 20, {CColor(90, 90, 90), CColor(40, 200, 80)}));
    // Value 1 selects the second band, the green "on" colour that the round-trip test checks at
    // 30,60.
    mute->setValue(1);
    panel->addView(mute);

    auto* indicator = new CMovieBitmap(CRect(60, 40, 100, 60), nullptr, 38, 3, 20,
                                       stackedBitmap(40, 20, {kRedCColor, kGreenCColor, kBlueCColor}));
    // With max 2 and value 2 the indicator shows the last of its three frames, blue, which lands
    // at 70..110 by 50..70 in the frame.
    indicator->setMax(2);
    indicator->setValue(2);
    panel->addView(indicator);

    panel->addView(new Badge(CRect(120, 40, 200, 90)));
    return f.frame;
}

} // namespace

TEST(Bitmap, OffscreenPictureSurvivesAPngRoundTrip)
{
    OffscreenFrame f(CRect(0, 0, 240, 120));
    buildSampleTree(f);
    // Rendering first makes the platform pixels hold the drawn tree, which both the PNG and the
    // pixel comparison use.
    f.platform().renderNow();
    const tonmira_test::TempFolder folder;
    const std::string path = (folder.path / "sample_tree.png").string();
    ASSERT_TRUE(f.platform().writePNG(path.c_str()));

    const auto loaded = imageFromPath(path.c_str());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getSize(), CPoint(240, 120));
    const CairoBitmap& pixels = *loaded;
    // Every pixel of the decoded file must equal the live surface, so the PNG round trip loses
    // nothing. ASSERT stops at the first mismatch instead of reporting thousands.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 240; ++x)
            ASSERT_EQ(pixels.getPixel(x, y), f.platform().getPixel(x, y)) << x << "," << y;

    // The spot checks use frame coordinates: 5,5 is outside the panel, and 15,105 is inside the
    // panel but under no child.
    EXPECT_EQ(pixels.getPixel(5, 5), kBlackCColor) << "frame background";
    EXPECT_EQ(pixels.getPixel(15, 105), CColor(40, 60, 90)) << "panel background";
    EXPECT_EQ(pixels.getPixel(30, 60), CColor(40, 200, 80)) << "switch on";
    EXPECT_EQ(pixels.getPixel(80, 60), kBlueCColor) << "indicator frame 2";

    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The same bytes must also decode from memory, without a path.
    const auto fromMemory =
        owned(IPlatformBitmap::createFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size())));
    ASSERT_TRUE(fromMemory);
    EXPECT_EQ(fromMemory->getSize(), CPoint(240, 120));
}

TEST(Bitmap, OnlyReadablePngFilesMakeBitmaps)
{
    OffscreenFrame f(CRect(0, 0, 4, 4));
    f.platform().renderNow();
    const tonmira_test::TempFolder folder;
    const auto in = [&folder](const char* name) { return (folder.path / name).string(); };
    ASSERT_TRUE(f.platform().writePNG(in("small.png").c_str()));
    std::ifstream file(in("small.png"), std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The first 30 bytes of a valid PNG make the truncated file, and the same prefix is fed to
    // createFromMemory below.
    writeFile(in("truncated.png"), png.substr(0, 30));
    writeFile(in("bitmap.bmp"), std::string("BM\x46\0\0\0\0\0\0\0\x36\0\0\0", 14) + std::string(56, '\0'));
    writeFile(in("empty.png"), "");

    EXPECT_TRUE(imageFromPath(in("small.png").c_str()));
    // Truncated, non-PNG, empty, missing and empty-path inputs must each give null.
    for (const std::string& path : {in("truncated.png"), in("bitmap.bmp"), in("empty.png"),
                                    std::string("no/such/file.png"), std::string()})
    {
        SCOPED_TRACE(path);
        EXPECT_FALSE(imageFromPath(path.c_str()));
    }
    EXPECT_FALSE(imageFromPath(nullptr));
    EXPECT_FALSE(owned(IPlatformBitmap::createFromMemory(png.data(), 30)));
    // Zero, negative, huge and NaN dimensions are each rejected by create.
    for (CPoint size : {CPoint(0, 10), CPoint(10, -1), CPoint(1e12, 10), CPoint(10, std::nan(""))})
        EXPECT_FALSE(owned(IPlatformBitmap::create(&size))) << size.x << " x " << size.y;
    EXPECT_FALSE(owned(IPlatformBitmap::create(nullptr)));
}

TEST(Bitmap, ScaleVariantsMustMatchInPointsAndDifferInScale)
{
    // The first platform bitmap fixes the size at 20 by 10 points. A later variant is accepted
    // only with that same point size and a scale factor not yet present.
    CBitmap bitmap(solidPlatformBitmap(20, 10, 1.0));
    EXPECT_EQ(sizeOf(bitmap), CPoint(20, 10));
    EXPECT_FALSE(bitmap.addBitmap(nullptr));
    EXPECT_FALSE(bitmap.addBitmap(solidPlatformBitmap(20, 10, 1.0))) << "same scale twice";
    EXPECT_FALSE(bitmap.addBitmap(solidPlatformBitmap(30, 10, 2.0))) << "another size in points";
    EXPECT_TRUE(bitmap.addBitmap(solidPlatformBitmap(20, 10, 2.0)));
    EXPECT_TRUE(bitmap.addBitmap(solidPlatformBitmap(20, 10, 1.5)));
    EXPECT_EQ(platformBitmapsOf(bitmap).size(), 3u);
    EXPECT_EQ(sizeOf(bitmap), CPoint(20, 10));

    const struct
    {
        double wanted;
        double chosen;
    } choices[] = {{0.5, 1.0}, {1.0, 1.0}, {1.2, 1.5}, {2.0, 2.0}, {3.0, 2.0}};
    for (const auto& c : choices)
        EXPECT_EQ(bitmap.getBestPlatformBitmapForScaleFactor(c.wanted)->getScaleFactor(), c.chosen)
            << c.wanted;

    // setPlatformBitmap replaces every variant, so one remains and the size follows the new
    // bitmap.
    bitmap.setPlatformBitmap(solidPlatformBitmap(8, 8, 2.0));
    EXPECT_EQ(platformBitmapsOf(bitmap).size(), 1u);
    EXPECT_EQ(sizeOf(bitmap), CPoint(8, 8));
}

TEST(Bitmap, ZoomedFrameDrawsTheDoubleResolutionVariant)
{
    auto bitmap = stackedBitmap(10, 10, {kRedCColor});
    // Red at scale 1 and green at scale 2 share the 10 by 10 point size, so the colour drawn shows
    // which variant was chosen.
    bitmap->addBitmap(stackedBitmap(10, 10, {kGreenCColor}, 2.0)->getPlatformBitmap());

    OffscreenFrame f(CRect(0, 0, 40, 40));
    auto* view = new CView(CRect(0, 0, 10, 10));
    view->setBackground(bitmap);
    f.frame->addView(view);
    EXPECT_EQ(f.pixel(5, 5), kRedCColor);
    EXPECT_EQ(f.pixel(15, 15), kBlackCColor);

    // At zoom 2 the green variant is drawn, and the 10-point view spans 20 pixels, so 19,19 is
    // green and 21,21 is background.
    ASSERT_TRUE(f.frame->setZoom(2.0));
    EXPECT_EQ(f.pixel(5, 5), kGreenCColor);
    EXPECT_EQ(f.pixel(19, 19), kGreenCColor) << "ten points are twenty pixels";
    EXPECT_EQ(f.pixel(21, 21), kBlackCColor);
    // A zoom of zero is refused.
    EXPECT_FALSE(f.frame->setZoom(0));
}
