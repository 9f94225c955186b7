/*
 * Tests the store that loads numbered images for the editor. Bitmap N comes from a file named bmp
 * with N padded to five digits, tried in the extension order png, bmp, jpg, pict. The resources
 * folder is searched first and then the alternative folders in order. Scale variants with a "#Nx"
 * suffix join the same bitmap, and SVG files can replace a bitmap in its slot. Any failed load
 * leaves allBitmapsLoadedSuccessfully false for good. Positions come from a table the container
 * points to.
 */
#include "CQELGUIContainerInterface.h"

#include "EditorTestSupport.h"
#include "QELBundleResources.h"
#include "ZEBSVGGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

using namespace VSTGUI;
using editor_test::BundleFolder;
using editor_test::TempFolder;

namespace
{

// A store over a folder of the test's choosing.
class TestContainer : public CQELGUIContainerInterface
{
public:
    // The folder path is set directly, so Init has nothing to do.
    explicit TestContainer(const std::string& folder) { resourcesPath = folder; }
    void Init() override {}

    const std::string& folder() const { return resourcesPath; }
    void setPositions(CQELCtrlPositions* table) { positions = table; }
};

struct ResourceStoreTest : ::testing::Test
{
    TempFolder resources;
    TestContainer store{resources.slashed()};
};

// Images of different widths tell which file was loaded.
TEST_F(ResourceStoreTest, ExtensionsAreTriedInTheirOrder)
{
    struct Case
    {
        std::vector<const char*> present; // extensions, width 1, 2, 3... in this order
        int expectedWidth;
    };
    const Case cases[] = {
        {{".png", ".bmp", ".jpg", ".pict"}, 1},
        {{".pict", ".jpg", ".bmp"}, 3},
        {{".pict", ".jpg"}, 2},
        {{".pict"}, 1},
        {{".gif"}, 0},
    };
    long number = 7; // bmp00007, bmp00008...
    for (const Case& c : cases)
    {
        int width = 0;
        // The name is padded by printing number + 100 and dropping the first digit: 7 gives "107",
        // so the name is "bmp00007". Each extension in the list gets the next width.
        for (const char* extension : c.present)
            resources.writePng("bmp000" + std::to_string(number + 100).substr(1) + extension, ++width, 4);
        const int result = store.LoadBitmapFromResources(number, false);
        // A load returns 0 on success and 1 on failure. The widths show the extension order png,
        // bmp, jpg, pict, and .gif is never tried.
        EXPECT_EQ(result, c.expectedWidth ? 0 : 1) << number;
        CBitmap* bitmap = store.GetBitmap(number);
        EXPECT_EQ(bitmap ? bitmap->getWidth() : 0, c.expectedWidth) << number;
        ++number;
    }
}

// 123456 is printed in full as bmp123456, while 42 is padded to bmp00042.
TEST_F(ResourceStoreTest, LargeNumbersPrintWithMoreDigits)
{
    resources.writePng("bmp123456.png", 3, 3);
    resources.writePng("bmp00042.png", 4, 4);
    EXPECT_EQ(store.LoadBitmapFromResources(123456, false), 0);
    EXPECT_EQ(store.LoadBitmapFromResources(42, false), 0);
    EXPECT_EQ(store.GetBitmap(42)->getWidth(), 4);
    EXPECT_TRUE(store.allBitmapsLoadedSuccessfully());
}

// A later successful load does not clear the remembered failure.
TEST_F(ResourceStoreTest, AFailedLoadIsRememberedForGood)
{
    resources.writePng("bmp00001.png", 3, 3);
    EXPECT_EQ(store.LoadBitmapFromResources(2, false), 1);
    EXPECT_EQ(store.GetBitmap(2), nullptr);
    EXPECT_FALSE(store.allBitmapsLoadedSuccessfully());
    EXPECT_EQ(store.LoadBitmapFromResources(1, false), 0);
    EXPECT_FALSE(store.allBitmapsLoadedSuccessfully());
}

// The extra remember() keeps the old bitmap alive. A reload whose file has gone drops the store's
// reference, leaving only this one, and empties the slot.
TEST_F(ResourceStoreTest, ReloadWhoseFileHasGoneReleasesTheOldBitmap)
{
    const auto file = resources.writePng("bmp00005.png", 3, 3);
    ASSERT_EQ(store.LoadBitmapFromResources(5, false), 0);
    CBitmap* old = store.GetBitmap(5);
    old->remember();
    std::filesystem::remove(file);

    EXPECT_EQ(store.LoadBitmapFromResources(5, false), 1);
    EXPECT_EQ(old->getNbReference(), 1);
    EXPECT_EQ(store.GetBitmap(5), nullptr);
    EXPECT_FALSE(store.allBitmapsLoadedSuccessfully());
    old->forget();
}

TEST_F(ResourceStoreTest, ReloadReplacesTheStoredBitmap)
{
    resources.writePng("bmp00005.png", 3, 3);
    ASSERT_EQ(store.LoadBitmapFromResources(5, false), 0);
    resources.writePng("bmp00005.png", 6, 6);
    ASSERT_EQ(store.LoadBitmapFromResources(5, false), 0);
    EXPECT_EQ(store.GetBitmap(5)->getWidth(), 6);
}

// Folder order outranks extension order: the first alternative's jpg beats the second's png, and
// the main folder's pict beats both.
TEST_F(ResourceStoreTest, AlternativeFoldersAreSearchedInOrder)
{
    TempFolder first;
    TempFolder second;
    second.writePng("bmp00009.png", 6, 6);
    store.addAltResourcesPath(first.slashed());
    store.addAltResourcesPath(second.slashed());
    ASSERT_EQ(store.LoadBitmapFromResources(9, false), 0);
    EXPECT_EQ(store.GetBitmap(9)->getWidth(), 6);

    first.writePng("bmp00009.jpg", 5, 5);
    ASSERT_EQ(store.LoadBitmapFromResources(9, false), 0);
    EXPECT_EQ(store.GetBitmap(9)->getWidth(), 5);

    resources.writePng("bmp00009.pict", 4, 4);
    ASSERT_EQ(store.LoadBitmapFromResources(9, false), 0);
    EXPECT_EQ(store.GetBitmap(9)->getWidth(), 4);

    // setAltResourcesPaths replaces the whole list, and clearAltResourcesPaths empties it, so the
    // last load finds nothing.
    store.setAltResourcesPaths({second.slashed()});
    std::filesystem::remove(resources.path / "bmp00009.pict");
    ASSERT_EQ(store.LoadBitmapFromResources(9, false), 0);
    EXPECT_EQ(store.GetBitmap(9)->getWidth(), 6);

    store.clearAltResourcesPaths();
    EXPECT_EQ(store.LoadBitmapFromResources(9, false), 1);
}

// The colour of a bitmap's representation for a display scale.
CColor ColourAtScale(CBitmap& bitmap, double scale)
{
    // The pixel colour tells which file supplied the representation chosen for the scale.
    auto* image = static_cast<CairoBitmap*>(bitmap.getBestPlatformBitmapForScaleFactor(scale));
    return image->getPixel(0, 0);
}

// Scale 3 has no file and scale 0 gives no suffix, so three representations remain. For 2x the jpg
// wins over the png even though png comes first in the base order.
TEST_F(ResourceStoreTest, ScaleVariantsPreferTheExtensionFoundLast)
{
    const CColor plain(10, 10, 10), fromJpg(20, 20, 20), fromPng(30, 30, 30), half(40, 40, 40);
    resources.writePng("bmp00100.jpg", 10, 10, plain);
    resources.writePng("bmp00100#2x.png", 20, 20, fromPng);
    resources.writePng("bmp00100#2x.jpg", 20, 20, fromJpg);
    resources.writePng("bmp00100#0.5x.png", 5, 5, half);
    store.setScalesToLookFor({2.0, 3.0, 0.5, 0.0});

    ASSERT_EQ(store.LoadBitmapFromResources(100, false), 0);
    CBitmap& bitmap = *store.GetBitmap(100);
    ASSERT_EQ(tonmira_test::platformBitmapsOf(bitmap).size(), 3u);
    EXPECT_EQ(bitmap.getWidth(), 10);
    EXPECT_EQ(ColourAtScale(bitmap, 1.0), plain);
    EXPECT_EQ(ColourAtScale(bitmap, 2.0), fromJpg);
    EXPECT_EQ(ColourAtScale(bitmap, 0.5), half);
    EXPECT_EQ(bitmap.getBestPlatformBitmapForScaleFactor(2.0)->getScaleFactor(), 2.0);
    EXPECT_TRUE(store.allBitmapsLoadedSuccessfully());

    // With the second argument true, only the base representation is loaded.
    ASSERT_EQ(store.LoadBitmapFromResources(100, true), 0);
    EXPECT_EQ(tonmira_test::platformBitmapsOf(*store.GetBitmap(100)).size(), 1u);
}

TEST_F(ResourceStoreTest, ScaleVariantsComeFromAlternativeFoldersToo)
{
    TempFolder other;
    resources.writePng("bmp00100.png", 10, 10);
    other.writePng("bmp00100#2x.png", 20, 20);
    store.addAltResourcesPath(other.slashed());
    store.setScalesToLookFor({2.0});
    ASSERT_EQ(store.LoadBitmapFromResources(100, false), 0);
    EXPECT_EQ(tonmira_test::platformBitmapsOf(*store.GetBitmap(100)).size(), 2u);
}

TEST(ResourceStoreScale, SuffixForScale)
{
    struct Case
    {
        double scale;
        const char* suffix;
    };
    // Below 1 the scale is rounded to one decimal (0.75 gives 0.8). From 1 on it is rounded to a
    // whole number (1.5 gives 2, 2.4 gives 2). Zero, negative, NaN and huge scales give no suffix.
    const Case cases[] = {
        {0.0, ""},    {-1.0, ""},   {std::nan(""), ""}, {0.5, "#0.5x"}, {0.75, "#0.8x"}, {1.0, "#1x"},
        {1.5, "#2x"}, {2.0, "#2x"}, {2.4, "#2x"},       {3.0, "#3x"},   {1e300, ""},
    };
    TestContainer store("");
    for (const Case& c : cases)
    {
        double scale = c.scale;
        EXPECT_EQ(store.getSuffixForScale(scale), c.suffix) << c.scale;
    }
}

TEST(ResourceStoreScale, DecodeAndRemoveTheScaleSuffix)
{
    struct Case
    {
        const char* name;
        bool decoded;
        double scale;
        const char* withoutSuffix;
    };
    // The suffix starts at the last '#' and must be a number ending in 'x', and any extension
    // after the 'x' is ignored. On failure the scale is left untouched. Removal still cuts at the
    // last '#' and returns an empty string when there is none.
    const Case cases[] = {
        {"bmp00100#2x", true, 2.0, "bmp00100"},  {"bmp00100#0.5x.png", true, 0.5, "bmp00100"},
        {"a#b#1.5x", true, 1.5, "a#b"},          {"bmp00100", false, -1.0, ""},
        {"bmp00100#2", false, -1.0, "bmp00100"}, {"x#2", false, -1.0, "x"},
        {"bmp#x", false, -1.0, "bmp"},           {"bmp#twox", false, -1.0, "bmp"},
    };
    TestContainer store("");
    for (const Case& c : cases)
    {
        double scale = -1.0;
        EXPECT_EQ(store.decodeScaleFactorFromName(c.name, scale), c.decoded) << c.name;
        EXPECT_EQ(scale, c.scale) << c.name;
        EXPECT_EQ(store.removeScaleFactorFromName(c.name), c.withoutSuffix) << c.name;
    }
}

TEST_F(ResourceStoreTest, DestructionReleasesBitmapsStillReferredTo)
{
    resources.writePng("bmp00001.png", 3, 3);
    SharedPointer<IPlatformBitmap> image;
    {
        TestContainer local(resources.slashed());
        ASSERT_EQ(local.LoadBitmapFromResources(1, false), 0);
        CBitmap* bitmap = local.GetBitmap(1);
        bitmap->remember();
        bitmap->remember();
        image = bitmap->getPlatformBitmap();
        // Two references to the image: the bitmap's and the local pointer's.
        EXPECT_EQ(image->getNbReference(), 2);
    }
    // After the store is gone only the local pointer holds the image, despite the two extra
    // remember() calls on the bitmap.
    EXPECT_EQ(image->getNbReference(), 1);
}

TEST_F(ResourceStoreTest, SvgResourcesReplaceBitmapsAndFailWithoutChange)
{
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"20\"/>";
    resources.writePng("bmp00003.png", 3, 3);
    ASSERT_EQ(store.LoadBitmapFromResources(3, false), 0);
    CBitmap* old = store.GetBitmap(3);
    old->remember();

    // The SVG takes slot 3 and releases the old bitmap, which drops back to the reference this
    // test holds.
    resources.write("svg00003.svg", svg);
    EXPECT_EQ(store.LoadSVGFromResources(3), 0);
    EXPECT_EQ(old->getNbReference(), 1);
    old->forget();
    auto* loaded = dynamic_cast<ZEBSVGGraphics*>(store.GetBitmap(3));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getWidth(), 30);
    EXPECT_EQ(loaded->getExtraScaleFactor(), 1.0);
    EXPECT_TRUE(store.allBitmapsLoadedSuccessfully());

    // A missing SVG fails, sets the failure flag and leaves slot 3 as it was.
    EXPECT_EQ(store.LoadSVGFromResources(4), 1);
    EXPECT_FALSE(store.allBitmapsLoadedSuccessfully());
    EXPECT_EQ(store.GetBitmap(3), loaded);

    // An empty SVG file also fails to load.
    resources.write("svg00004.svg", "");
    EXPECT_EQ(store.LoadSVGFromResources(4), 1);
}

TEST_F(ResourceStoreTest, SvgImagesComeFromTheFirstFolderThatParses)
{
    TempFolder other;
    // The main folder's file does not parse, so the alternative folder's image is used.
    resources.write("svg00008.svg", "broken");
    other.write("svg00008.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"12\" height=\"20\"/>");
    store.addAltResourcesPath(other.slashed());
    NSVGimage* image = store.loadNSVGimageFromRes(8);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(store.LoadSVGFromResources(8), 0);
    EXPECT_EQ(store.GetBitmap(8)->getWidth(), 12);
    // loadNSVGimageFromRes hands back an image the caller must dispose of; the graphics object
    // takes it over here.
    ZEBSVGGraphics adopt(image, 1.0); // frees the image
}

TEST_F(ResourceStoreTest, PositionsComeFromTheTable)
{
    // With no table, every position is an empty rect.
    EXPECT_EQ(store.getPosition(0), QELRect());
    CQELCtrlPositions table;
    table.positions[0] = {884, 83, 0, 0};
    table.positions[1] = {250, 2, 300, 40};
    table.defaultPosition = {1, 2, 3, 4};
    store.setPositions(&table);
    EXPECT_EQ(store.getPosition(0), (QELRect{884, 83, 0, 0}));
    // Indices missing from the table get the default position.
    EXPECT_EQ(store.getPosition(5), (QELRect{1, 2, 3, 4}));
    EXPECT_EQ(store.getPositionCPoint(1), CPoint(250, 2));
    // The four values are used as left, top, right and bottom, so {250, 2, 300, 40} gives a 50 ×
    // 38 rect.
    EXPECT_EQ(store.getPositionCRect(1), CRect(250, 2, 300, 40));
    // The table is on this stack, so the store is detached before the table goes.
    store.setPositions(nullptr);
}

TEST(BundleResources, PathOfTheResourcesFolder)
{
    // A null bundle gives an empty path.
    EXPECT_EQ(GetBundleResourcesPath(nullptr), "");
    BundleFolder bundle("com.example.tonmira.test");
    ASSERT_NE(bundle.bundle.get(), nullptr);
    EXPECT_EQ(GetBundleResourcesPath(bundle.bundle.get()), bundle.resources());
}

TEST(BundleResources, StoreLooksInTheRecordedPluginBundle)
{
    BundleFolder bundle("com.example.tonmira.test");
    editor_test::SolidImage(4, 4, kWhiteCColor)->writePNG((bundle.resources() + "bmp00200.png").c_str());
    // The store records the global bundle when it is constructed, so it still finds the file after
    // gBundleRef is cleared.
    gBundleRef = bundle.bundle.get();
    struct Store : CQELGUIContainerInterface
    {
        void Init() override {}
    } store;
    gBundleRef = nullptr;
    EXPECT_EQ(store.LoadBitmapFromResources(200, false), 0);

    // Only the Audio Unit build follows another bundle.
    BundleFolder other("com.example.tonmira.other");
    store.setIsAU(true, "com.example.tonmira.other");
    EXPECT_TRUE(store.getIsAU());
    EXPECT_EQ(store.LoadBitmapFromResources(200, false), 0);
}

} // namespace
