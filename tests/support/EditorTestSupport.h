// Small fixtures shared by the editor framework's tests.
#pragma once

#include "OffscreenTestFrame.h"
#include "QELCFHolder.h"
#include "StandInImages.h"
#include "TempFolder.h"
#include "VstguiPrinting.h"
#include "vstgui-standin/cairodrawcontext.h"
#include "vstgui/lib/platform/mac/macglobals.h"
#include "vstgui/vstgui.h"

#include <CoreFoundation/CFBundle.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

namespace editor_test
{

using namespace VSTGUI;

// Channels within tolerance of each other (anti-aliasing and gradients).
inline bool Near(const CColor& a, const CColor& b, int tolerance = 6)
{
    const auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    return close(a.red, b.red) && close(a.green, b.green) && close(a.blue, b.blue) && close(a.alpha, b.alpha);
}

using tonmira_test::OffscreenFrame;

// Draws straight into an image, without the clipping a frame's containers add.
struct Canvas
{
    Canvas(int width, int height) : image(tonmira_test::newImage(width, height))
    {
        context = std::make_unique<CairoDrawContext>(image->getSurface());
    }
    CColor pixel(int x, int y) const
    {
        cairo_surface_flush(image->getSurface());
        return image->getPixel(x, y);
    }

    SharedPointer<CairoBitmap> image;
    std::unique_ptr<CairoDrawContext> context;
};

// A solid image of the given pixel size.
inline SharedPointer<CairoBitmap> SolidImage(int width, int height, const CColor& color)
{
    SharedPointer<CairoBitmap> image = tonmira_test::newImage(width, height);
    cairo_t* cr = cairo_create(image->getSurface());
    tonmira_test::setSourceColor(cr, color);
    cairo_paint(cr);
    cairo_destroy(cr);
    return image;
}

inline SharedPointer<CBitmap> SolidBitmap(int width, int height, const CColor& color)
{
    return owned(new CBitmap(SolidImage(width, height, color)));
}

// A temporary folder that can also hold pictures.
struct TempFolder : tonmira_test::TempFolder
{
    TempFolder() : tonmira_test::TempFolder("tonmira-editor") {}

    // A PNG of the given pixel size, whatever the name's extension.
    std::filesystem::path writePng(const std::string& name, int width, int height,
                                   const CColor& color = kWhiteCColor) const
    {
        const auto file = path / name;
        SolidImage(width, height, color)->writePNG(file.c_str());
        return file;
    }
};

// A bundle folder Name.bundle/Contents/Resources with an Info.plist.
struct BundleFolder
{
    explicit BundleFolder(const std::string& identifier)
    {
        root = folder.path / "Tonmira.bundle";
        std::filesystem::create_directories(root / "Contents" / "Resources");
        std::ofstream(root / "Contents" / "Info.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
               "<key>CFBundleIdentifier</key><string>"
            << identifier << "</string></dict></plist>";
        const std::string path = root.string();
        const Qelvaro::CFHolder<CFURLRef> url(CFURLCreateFromFileSystemRepresentation(
            kCFAllocatorDefault, reinterpret_cast<const UInt8*>(path.c_str()), path.size(), true));
        bundle.reset(CFBundleCreate(kCFAllocatorDefault, url.get()));
    }

    std::string resources() const { return (root / "Contents" / "Resources").string() + "/"; }

    TempFolder folder;
    std::filesystem::path root;
    Qelvaro::CFHolder<CFBundleRef> bundle;
};

} // namespace editor_test
