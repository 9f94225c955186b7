/*
 * Wraps one ARGB32 cairo image surface and the context that draws on it, both owned through
 * unique_ptr deleters, and adds the path, gradient, text and lamp steps the artwork needs. Every
 * step works on that one context. roundedRect only builds a path, which fillVertical or a stroke
 * then consumes. text selects its font, measures with textWidth and then shows glyphs. savePng
 * comes last and refuses to write when an earlier step left the context in error.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace tonmira::resources
{
namespace
{
constexpr char kFontFamily[] = "Liberation Sans";

void selectFont(cairo_t* cr, double size, Weight weight)
{
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           weight == Weight::Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}
} // namespace

// surface_ is declared before cr_, so it is created first and the context can be built on it;
// destruction runs the other way, freeing the context before its surface.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_.get()))
{
}

void Canvas::setColour(const Rgba& c) const
{
    cairo_set_source_rgba(cr(), c.r, c.g, c.b, c.a);
}

void Canvas::roundedRect(double x, double y, double w, double h, double radius) const
{
    // Clamps the radius to half the shorter side: a height of 20 with radius 30 gives 10, which
    // makes fully round ends.
    const double r = std::min(radius, std::min(w, h) / 2.0);
    // Starts a separate sub-path so no line joins it to an earlier current point; the four arcs
    // run clockwise from the top-right corner.
    cairo_new_sub_path(cr());
    cairo_arc(cr(), x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr(), x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr(), x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr(), x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr());
}

void Canvas::fillVertical(const Rgba& top, const Rgba& bottom, double y0, double y1) const
{
    // The gradient runs along y only, so every column gets the same colours between y0 and y1;
    // beyond that range the end colours extend.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr(), gradient);
    cairo_fill(cr());
    cairo_pattern_destroy(gradient);
}

double Canvas::textWidth(const std::string& s, double size, Weight weight, double letterSpacing) const
{
    selectFont(cr(), size, weight);
    cairo_text_extents_t extents;
    cairo_text_extents(cr(), s.c_str(), &extents);
    // Counts UTF-8 characters as the bytes that are not continuation bytes (10xxxxxx), so a
    // multi-byte character adds one gap, not several.
    const auto characters = std::count_if(s.begin(), s.end(), [](char ch) { return (ch & 0xc0) != 0x80; });
    // Spacing goes only between characters: "ABC" with 1.5 adds 3.0, and an empty string adds
    // nothing.
    const double spacing = characters == 0 ? 0.0 : letterSpacing * static_cast<double>(characters - 1);
    return extents.x_advance + spacing;
}

void Canvas::text(const std::string& s, double x, double centreY, double size, Weight weight, Align align,
                  const Rgba& colour, double letterSpacing) const
{
    const double w = textWidth(s, size, weight, letterSpacing);
    selectFont(cr(), size, weight);
    cairo_font_extents_t font;
    cairo_font_extents(cr(), &font);
    // Cap height is close to 0.72 of the size for this family.
    const double baseline = std::round(centreY + size * 0.36);
    // Aligns by the width that includes the letter spacing, so spaced text is centred as a whole.
    double left = align == Align::Left ? x : align == Align::Centre ? x - w / 2.0 : x - w;
    setColour(colour);
    if (letterSpacing == 0.0)
    {
        cairo_move_to(cr(), std::round(left), baseline);
        cairo_show_text(cr(), s.c_str());
        cairo_new_path(cr()); // drop the current point the text leaves
        return;
    }
    // One character at a time; a UTF-8 sequence stays whole.
    for (size_t i = 0; i < s.size();)
    {
        size_t length = 1;
        // Extends over the continuation bytes that follow, so a multi-byte character is shown and
        // measured as one glyph.
        while (i + length < s.size() && (static_cast<unsigned char>(s[i + length]) & 0xc0) == 0x80)
            ++length;
        const std::string glyph = s.substr(i, length);
        i += length;
        cairo_move_to(cr(), left, baseline);
        cairo_show_text(cr(), glyph.c_str());
        cairo_text_extents_t extents;
        cairo_text_extents(cr(), glyph.c_str(), &extents);
        // Moves on by the glyph's own advance plus the spacing; left stays unrounded here, unlike
        // in the unspaced path.
        left += extents.x_advance + letterSpacing;
    }
    cairo_new_path(cr());
}

void Canvas::lamp(double cx, double cy, double radius, const Rgba& c, double intensity) const
{
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    const auto mix = [](double a, double b, double t) { return a + (b - a) * t; };
    // The core stops are colour mixed 75% and 25% of the way to white, both at full intensity.
    cairo_pattern_add_color_stop_rgba(glow, 0.0, mix(c.r, 1.0, 0.75), mix(c.g, 1.0, 0.75),
                                      mix(c.b, 1.0, 0.75), intensity);
    cairo_pattern_add_color_stop_rgba(glow, 0.28, mix(c.r, 1.0, 0.25), mix(c.g, 1.0, 0.25),
                                      mix(c.b, 1.0, 0.25), intensity);
    cairo_pattern_add_color_stop_rgba(glow, 0.55, c.r, c.g, c.b, 0.95 * intensity);
    cairo_pattern_add_color_stop_rgba(glow, 0.78, c.r, c.g, c.b, 0.35 * intensity);
    // The outer edge is fully transparent whatever the intensity, so the lamp fades into what lies
    // beneath it.
    cairo_pattern_add_color_stop_rgba(glow, 1.0, c.r, c.g, c.b, 0.0);
    cairo_set_source(cr(), glow);
    cairo_arc(cr(), cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr());
    cairo_pattern_destroy(glow);
}

bool Canvas::savePng(const std::string& path) const
{
    // A drawing step that failed (bad text, for one) leaves the context in error.
    if (cairo_status(cr()) != CAIRO_STATUS_SUCCESS)
        return false;
    // Flushes pending drawing into the surface before it is written.
    cairo_surface_flush(surface_.get());
    return cairo_surface_write_to_png(surface_.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace tonmira::resources
