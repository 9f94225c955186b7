/*
 * Generates the editor's bitmaps into a temporary folder before each test and checks them as PNG
 * files. Every bitmap must be readable, the pages must share the editor size, and the LED and
 * control cells must fit the layout points the tests list. The settings rows must also fit side by
 * side. A last test checks that the built plug-in bundles carry every bitmap and their bundle
 * identifier in Info.plist. Sizes are always read back from disk through readPNG, never taken from
 * the generator.
 */
#include "Bitmaps.h"
#include "TempFolder.h"
#include "TonmiraBitmapNumbers.h"
#include "vstgui-standin/framepicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using tonmira::resources::bitmapFileName;

using TonmiraEditor::kEditorBitmaps;

struct Size
{
    int width = 0;
    int height = 0;
};

// Size of a PNG file; zero when it is missing or not a PNG.
Size pngSize(const fs::path& file)
{
    const auto picture = VSTGUI::readPNG(file.string());
    return picture ? Size{picture->width, picture->height} : Size{};
}

class GeneratedBitmaps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string failed;
        // Every test starts from a fresh generation; failed carries the message of any write that
        // went wrong.
        ASSERT_TRUE(tonmira::resources::writeProductBitmaps(folder_.path.string(), failed)) << failed;
        for (const long number : kEditorBitmaps)
            sizes_[number] = pngSize(folder_.path / bitmapFileName(number));
    }
    void TearDown() override { tonmira::resources::releaseDrawingCaches(); }

    // at() throws for a number that is not in kEditorBitmaps, which fails the test.
    Size size(long number) const { return sizes_.at(number); }

    tonmira_test::TempFolder folder_{"tonmira-bitmaps"};
    std::map<long, Size> sizes_;
};

TEST_F(GeneratedBitmaps, EveryEditorBitmapIsAReadablePng)
{
    for (const long number : kEditorBitmaps)
    {
        const Size s = size(number);
        EXPECT_GT(s.width, 0) << bitmapFileName(number);
        EXPECT_GT(s.height, 0) << bitmapFileName(number);
    }
    // Numbers are zero-padded to five digits; longer numbers are written in full.
    EXPECT_EQ(bitmapFileName(7), "bmp00007.png");
    EXPECT_EQ(bitmapFileName(123456), "bmp123456.png");
}

TEST_F(GeneratedBitmaps, PagesShareTheEditorSizeAndLedsShareOneCell)
{
    const Size main = size(200);
    EXPECT_EQ(main.width, 470);
    EXPECT_EQ(main.height, 260);
    EXPECT_EQ(size(201).width, main.width); // the settings page covers the main view
    EXPECT_EQ(size(201).height, main.height);
    EXPECT_EQ(size(202).width, main.width); // the splash fills the frame
    EXPECT_EQ(size(202).height, main.height);
    for (const long led : {162, 163, 164})
    {
        EXPECT_EQ(size(led).width, size(161).width) << led;
        EXPECT_EQ(size(led).height, size(161).height) << led;
    }
    // Neighbouring arc rows lie 14.5 apart: a larger cell would smear them together.
    EXPECT_LE(size(161).height, 15);
}

// Controls placed at fixed points of the panel: each state or frame must fit in it.
TEST_F(GeneratedBitmaps, PlacedControlsFitThePanel)
{
    struct Placement
    {
        long number;
        int frames;
        int x, y;
    };
    // Each entry gives the bitmap number, its frames stacked vertically and its top-left point on
    // the 470×260 panel; for example, 152 has 11 frames at (255, 231), so one frame may be at most
    // 29 pixels tall.
    const Placement placements[] = {{100, 2, 344, 95}, {101, 2, 307, 32},  {102, 2, 420, 237},
                                    {150, 2, 27, 161}, {151, 6, 275, 215}, {152, 11, 255, 231}};
    const Size panel = size(200);
    for (const Placement& p : placements)
    {
        const Size s = size(p.number);
        EXPECT_EQ(s.height % p.frames, 0) << p.number;
        EXPECT_LE(p.x + s.width, panel.width) << p.number;
        EXPECT_LE(p.y + s.height / p.frames, panel.height) << p.number;
    }
    // The drop-tuning strip sits right above the reference strip.
    EXPECT_LE(215 + size(151).height / 6, 231);
}

TEST_F(GeneratedBitmaps, SettingsRowsFitSideBySideAndDoNotOverlap)
{
    struct Row
    {
        long firstBitmap;
        int count;
        int y;
    };
    // Each row starts at x 153 with 8 pixels between bitmaps, and each bitmap stacks two states,
    // so its visible height is half its height. A row must end by the next row's y, so the row at
    // 76 ends by 102, and the last row ends by 237.
    const Row rows[] = {{110, 2, 76}, {112, 2, 102}, {120, 6, 128}, {130, 11, 155}, {114, 2, 180}};
    const int panelWidth = size(201).width;
    const int okTop = 237;
    for (size_t r = 0; r < std::size(rows); ++r)
    {
        const Row& row = rows[r];
        int x = 153;
        int bottom = 0;
        for (int i = 0; i < row.count; ++i)
        {
            const Size s = size(row.firstBitmap + i);
            EXPECT_EQ(s.height % 2, 0) << row.firstBitmap + i;
            x += s.width;
            bottom = std::max(bottom, row.y + s.height / 2);
            if (i + 1 < row.count)
                x += 8;
        }
        EXPECT_LE(x, panelWidth) << "row of " << row.firstBitmap;
        const int nextTop = r + 1 < std::size(rows) ? rows[r + 1].y : okTop;
        EXPECT_LE(bottom, nextTop) << "row of " << row.firstBitmap;
    }
}

std::string readFile(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BundleFolders, HoldEveryBitmapAndTheirIdentifier)
{
    const struct
    {
        const char* folder;
        const char* identifier;
    } bundles[] = {{TONMIRA_AAX_BUNDLE_DIR, TONMIRA_AAX_BUNDLE_ID},
                   {TONMIRA_AU_VIEW_BUNDLE_DIR, TONMIRA_AU_VIEW_BUNDLE_ID}};
    for (const auto& bundle : bundles)
    {
        const fs::path contents = fs::path(bundle.folder) / "Contents";
        const std::string plist = readFile(contents / "Info.plist");
        // The search expects this exact plist layout, the key then a newline and a tab before the
        // string, so a differently formatted file fails.
        EXPECT_NE(plist.find("<key>CFBundleIdentifier</key>\n\t<string>" + std::string(bundle.identifier) +
                             "</string>"),
                  std::string::npos)
            << bundle.folder;
        for (const long number : kEditorBitmaps)
            EXPECT_GT(pngSize(contents / "Resources" / bitmapFileName(number)).width, 0)
                << bundle.folder << " " << number;
    }
}

} // namespace
