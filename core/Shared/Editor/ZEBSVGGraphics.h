// A bitmap drawn from an SVG image: the shapes are rendered as vector paths
// through the drawing context (colour and gradient fills, strokes), scaled by
// an extra factor on top of the SVG's own size. Without an image it draws a
// blue box framed in red.
//
// Copies share the parsed image; it is deleted with the last of them.
#pragma once

#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/ccolor.h"

#include <memory>
#include <string>

struct NSVGimage;

class ZEBSVGGraphics : public VSTGUI::CBitmap
{
public:
    ZEBSVGGraphics(std::string& path, double scale);
    // Takes over an image parsed by the caller (deleted with the last copy).
    ZEBSVGGraphics(NSVGimage* const& image, double scale);
    ZEBSVGGraphics(const ZEBSVGGraphics& other);
    // Without other: no image and scale 1.0.
    explicit ZEBSVGGraphics(ZEBSVGGraphics* other);
    ~ZEBSVGGraphics() override;

    // The parsed file, owned by the caller; null when the file cannot be
    // read, is empty or is no SVG.
    static NSVGimage* loadSVGFromPath(const std::string& path);
    NSVGimage* getSVGImage() const { return image.get(); }
    // Replaces the platform bitmaps by one of the image's size times scale.
    void setExtraScaleFactor(double scale);
    double getExtraScaleFactor() const { return extraScaleFactor; }

    // A colour packed 0xAABBGGRR, its alpha multiplied by alpha.
    static VSTGUI::CColor svgColorToCColor(int color, float alpha);

    void draw(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect,
              const VSTGUI::CPoint& offset = VSTGUI::CPoint(0, 0), float alpha = 1.f) override;
    void drawSVG(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect, const VSTGUI::CPoint& offset,
                 float alpha);

private:
    void addInternalPlatformBitmap();

    std::shared_ptr<NSVGimage> image;
    double extraScaleFactor = 1.0;
};
