// A cairo image surface with the few drawing steps the panel artwork uses.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace tonmira::resources
{

struct Rgba
{
    double r, g, b, a = 1.0;
};

// 0xRRGGBB with an optional alpha.
constexpr Rgba rgb(unsigned hex, double alpha = 1.0)
{
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha};
}

enum class Align
{
    Left,
    Centre,
    Right
};

enum class Weight
{
    Regular,
    Bold
};

class Canvas
{
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_.get(); }

    void setColour(const Rgba& colour) const;
    void roundedRect(double x, double y, double w, double h, double radius) const;
    // Fills the current path with a top-to-bottom gradient and clears it.
    void fillVertical(const Rgba& top, const Rgba& bottom, double y0, double y1) const;
    // Text whose vertical centre (cap height) sits on centreY; letter spacing in pixels.
    void text(const std::string& s, double x, double centreY, double size, Weight weight, Align align,
              const Rgba& colour, double letterSpacing = 0.0) const;
    double textWidth(const std::string& s, double size, Weight weight, double letterSpacing = 0.0) const;
    // A soft round lamp: bright core, coloured body, glow fading to transparent.
    void lamp(double cx, double cy, double radius, const Rgba& colour, double intensity = 1.0) const;

    // Writes the surface as PNG; false on failure.
    bool savePng(const std::string& path) const;

private:
    struct SurfaceFree
    {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    struct ContextFree
    {
        void operator()(cairo_t* c) const { cairo_destroy(c); }
    };

    int width_;
    int height_;
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface_;
    std::unique_ptr<cairo_t, ContextFree> cr_;
};

} // namespace tonmira::resources
