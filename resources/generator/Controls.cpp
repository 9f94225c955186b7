// Buttons, radio buttons, indicator strips and LEDs.
#include "Bitmaps.h"
#include "PanelStyle.h"

#include <cmath>

namespace tonmira::resources
{
namespace
{

// One state of a pill-shaped control in the rectangle (x, y, w, h).
void pill(const Canvas& c, double x, double y, double w, double h, double radius, const Rgba& top,
          const Rgba& bottom, const Rgba& edge)
{
    // Inset by half a pixel, so the 1-pixel edge stroke falls on pixel centres inside the w x h
    // rectangle.
    c.roundedRect(x + 0.5, y + 0.5, w - 1, h - 1, radius);
    c.fillVertical(top, bottom, y, y + h);
    // Rebuilt because fillVertical consumed the path.
    c.roundedRect(x + 0.5, y + 0.5, w - 1, h - 1, radius);
    c.setColour(edge);
    cairo_set_line_width(c.cr(), 1.0);
    cairo_stroke(c.cr());
}

void gear(const Canvas& c, double cx, double cy, double radius, const Rgba& colour)
{
    cairo_t* cr = c.cr();
    c.setColour(colour);
    for (int i = 0; i < 8; ++i)
    {
        // Eight teeth 45 degrees apart. Each is a 2.8 x 3.2 rectangle in coordinates translated to
        // the centre and rotated; it reaches 1.8 beyond the body and 1.4 into it.
        const double a = i * M_PI / 4;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, -1.4, -radius - 1.8, 2.8, 3.2);
        // cairo stores path points in device space, so each rotated rectangle stays in place after
        // the restore, and all the teeth are filled together below.
        cairo_restore(cr);
    }
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    // The inner circle runs the other way, so under cairo's default winding rule it cuts a hole
    // 0.42 times the radius, about 1.76 for radius 4.2.
    cairo_arc_negative(cr, cx, cy, radius * 0.42, 2 * M_PI, 0);
    cairo_fill(cr);
}

void speaker(const Canvas& c, double x, double cy, const Rgba& colour, bool muted)
{
    cairo_t* cr = c.cr();
    c.setColour(colour);
    // The speaker body: a box 6 high whose cone flares to 14 high at x + 7.
    cairo_move_to(cr, x, cy - 3);
    cairo_line_to(cr, x + 3, cy - 3);
    cairo_line_to(cr, x + 7, cy - 7);
    cairo_line_to(cr, x + 7, cy + 7);
    cairo_line_to(cr, x + 3, cy + 3);
    cairo_line_to(cr, x, cy + 3);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Muted draws a 7 x 7 cross right of the cone; otherwise two sound arcs of radius 4.5 and 8.5
    // spanning ±45 degrees.
    if (muted)
    {
        cairo_move_to(cr, x + 10, cy - 3.5);
        cairo_line_to(cr, x + 17, cy + 3.5);
        cairo_move_to(cr, x + 17, cy - 3.5);
        cairo_line_to(cr, x + 10, cy + 3.5);
    }
    else
    {
        cairo_arc(cr, x + 7, cy, 4.5, -M_PI / 4, M_PI / 4);
        // A separate sub-path, so the stroke does not join the end of the first arc to the start
        // of the second.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + 7, cy, 8.5, -M_PI / 4, M_PI / 4);
    }
    cairo_stroke(cr);
}

} // namespace

void drawTwoStateButton(const Canvas& c, const std::string& label, bool compact)
{
    // Off on top, on (selected) below, as an on/off button shows them.
    const double w = c.width();
    const double h = c.height() / 2.0;
    // Compact buttons use 9-point text instead of 11.
    const double size = compact ? 9.0 : 11.0;
    pill(c, 0, 0, w, h, 4, colours::controlHigh, colours::control, colours::controlEdge);
    c.text(label, w / 2, h / 2, size, Weight::Regular, Align::Centre, colours::textSecondary);
    pill(c, 0, h, w, h, 4, colours::accent, colours::accentDeep, rgb(0x5ff0a0));
    c.text(label, w / 2, h + h / 2, size, Weight::Bold, Align::Centre, colours::accentText);
}

void drawMuteButton(const Canvas& c)
{
    const double w = c.width();
    const double h = c.height() / 2.0;
    pill(c, 0, 0, w, h, 7, colours::controlHigh, colours::control, colours::controlEdge);
    speaker(c, 12, h / 2, colours::textSecondary, false);
    c.text("MUTE", 34, h / 2, 11, Weight::Bold, Align::Left, colours::textSecondary, 0.8);

    pill(c, 0, h, w, h, 7, colours::alarm, colours::alarmDeep, rgb(0xff7a70));
    speaker(c, 10, h + h / 2, rgb(0xffffff), true);
    c.text("MUTED", 31, h + h / 2, 11, Weight::Bold, Align::Left, rgb(0xffffff), 0.8);
}

void drawSettingsButton(const Canvas& c)
{
    const double w = c.width();
    const double h = c.height() / 2.0;
    const auto face = [&](double y, const Rgba& top, const Rgba& bottom, const Rgba& ink)
    {
        // A radius of h / 2 gives fully round ends.
        pill(c, 0, y, w, h, h / 2, top, bottom, colours::controlEdge);
        const double labelWidth = c.textWidth("SETTINGS", 10, Weight::Bold, 1.2);
        // Centres the gear-plus-label group: 18 px for the gear and its gap, then the label; the
        // gear's centre is 5 px in.
        const double left = (w - labelWidth - 18) / 2;
        gear(c, left + 5, y + h / 2, 4.2, ink);
        c.text("SETTINGS", left + 18, y + h / 2, 10, Weight::Bold, Align::Left, ink, 1.2);
    };
    face(0, colours::controlHigh, colours::control, colours::textSecondary);
    // The pressed face reverses the gradient and draws in the accent colour.
    face(h, colours::control, colours::controlHigh, colours::accent);
}

void drawOkButton(const Canvas& c)
{
    const double w = c.width();
    const double h = c.height() / 2.0;
    pill(c, 0, 0, w, h, 4, colours::accent, colours::accentDeep, rgb(0x5ff0a0));
    c.text("OK", w / 2, h / 2, 11, Weight::Bold, Align::Centre, colours::accentText);
    // The pressed frame uses a darker gradient with an accent edge.
    pill(c, 0, h, w, h, 4, colours::accentDeep, rgb(0x16733f), colours::accent);
    c.text("OK", w / 2, h + h / 2, 11, Weight::Bold, Align::Centre, rgb(0xd9ffe8));
}

void drawIndicatorFrames(const Canvas& c, const std::vector<std::string>& frames, bool accent)
{
    // Transparent strips over the panel, one frame per value, left-aligned text.
    const double h = static_cast<double>(c.height()) / static_cast<double>(frames.size());
    for (size_t i = 0; i < frames.size(); ++i)
    {
        const double y = h * static_cast<double>(i);
        // Text starts 1 px from the left; accent frames use tighter letter spacing, 0.3 against
        // 1.2.
        c.text(frames[i], 1, y + h / 2, 11, Weight::Bold, Align::Left,
               accent ? colours::accent : colours::textSecondary, accent ? 0.3 : 1.2);
    }
}

void drawLed(const Canvas& c, const Rgba& colour)
{
    // Uses the width for both centre coordinates and for the radius, so the glow fills a square
    // canvas edge to edge; led() makes it ledSize square.
    const double centre = c.width() / 2.0;
    c.lamp(centre, centre, centre, colour);
}

} // namespace tonmira::resources
