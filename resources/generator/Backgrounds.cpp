// The main panel, the settings page and the about picture.
#include "Bitmaps.h"
#include "PanelStyle.h"

#include <array>
#include <cmath>

namespace tonmira::resources
{
namespace
{

// Radians per degree; every angle below is written in degrees and multiplied by this before
// std::sin or std::cos.
constexpr double kDegrees = M_PI / 180.0;

// Centre of LED (row 1..5, column 1..17) in panel coordinates, as the display places it.
std::array<double, 2> ledCentre(int row, int column)
{
    using namespace layout;
    // Row 1 is the outermost ring, and each further row moves rowStep closer to the arc centre, so
    // row 5 lies at outerRadius - 4 * rowStep.
    const double r = outerRadius - rowStep * (row - 1);
    // Columns step 3 degrees from -24: column 1 sits at -24, column 9 straight up at 0 and column
    // 17 at +24.
    const double a = (-24.0 + 3.0 * (column - 1)) * kDegrees;
    // Angle 0 points straight up from the arc centre and positive angles lean right, because y
    // grows downwards on the canvas: x gains r*sin while y loses r*cos.
    return {displayLeft + drawOffsetX + arcCentreX + r * std::sin(a),
            displayTop + drawOffsetY + arcCentreY - r * std::cos(a)};
}

// A point on the arc's circle at radius r and angle (degrees from vertical).
std::array<double, 2> onArc(double r, double degrees)
{
    using namespace layout;
    // Uses the same placement as ledCentre, so marks drawn here line up with the LED columns; -24
    // and +24 fall on columns 1 and 17.
    const double a = degrees * kDegrees;
    return {displayLeft + drawOffsetX + arcCentreX + r * std::sin(a),
            displayTop + drawOffsetY + arcCentreY - r * std::cos(a)};
}

void panelBackground(const Canvas& c)
{
    // A full-canvas rectangle as the path that fillVertical fills with the gradient and then
    // clears.
    cairo_rectangle(c.cr(), 0, 0, c.width(), c.height());
    c.fillVertical(colours::backgroundTop, colours::backgroundBottom, 0, c.height());
    // A faint top edge light and a dark frame.
    c.setColour(rgb(0xffffff, 0.06));
    cairo_rectangle(c.cr(), 0, 0, c.width(), 1);
    cairo_fill(c.cr());
    c.setColour(rgb(0x000000, 0.5));
    cairo_set_line_width(c.cr(), 1);
    // Half-pixel offsets put the 1-pixel stroke on pixel centres, so the frame covers exactly the
    // outermost row and column of pixels instead of blurring over two.
    cairo_rectangle(c.cr(), 0.5, 0.5, c.width() - 1, c.height() - 1);
    cairo_stroke(c.cr());
}

void recessedPanel(const Canvas& c, double x, double y, double w, double h, double radius, const Rgba& top,
                   const Rgba& bottom)
{
    // Fills first; fillVertical consumes the path, so the outline is rebuilt before it is stroked.
    c.roundedRect(x, y, w, h, radius);
    c.fillVertical(top, bottom, y, y + h);
    // Inner shadow along the top, light along the bottom edge.
    c.roundedRect(x + 0.5, y + 0.5, w - 1, h - 1, radius);
    // The stroke colour fades along y from near-opaque black at the top edge to faint white at the
    // bottom, so one stroke draws both edge effects.
    cairo_pattern_t* edge = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(edge, 0, 0, 0, 0, 0.9);
    cairo_pattern_add_color_stop_rgba(edge, 1, 1, 1, 1, 0.08);
    cairo_set_source(c.cr(), edge);
    cairo_set_line_width(c.cr(), 1);
    cairo_stroke(c.cr());
    // cairo keeps its own reference to the source, so the pattern can be released right after the
    // stroke.
    cairo_pattern_destroy(edge);
}

void socket(const Canvas& c, double cx, double cy)
{
    // Draws a rim disc of radius 4.4, then a darker 3.6 disc shifted 0.4 down, so the rim shows
    // 1.2 px thick at the top and 0.4 px at the bottom.
    cairo_arc(c.cr(), cx, cy, 4.4, 0, 2 * M_PI);
    c.setColour(colours::socketRim);
    cairo_fill(c.cr());
    cairo_arc(c.cr(), cx, cy + 0.4, 3.6, 0, 2 * M_PI);
    c.setColour(colours::socket);
    cairo_fill(c.cr());
}

void flatSign(const Canvas& c, double x, double y, const Rgba& colour)
{
    cairo_t* cr = c.cr();
    c.setColour(colour);
    cairo_set_line_width(cr, 1.5);
    // Draws a stem from 9 above to 5 below the point, then a curve from the stem's foot back to
    // 1.5 above the point, forming the bowl on the right.
    cairo_move_to(cr, x, y - 9);
    cairo_line_to(cr, x, y + 5);
    cairo_curve_to(cr, x + 7, y + 1, x + 7, y - 4.5, x, y - 1.5);
    cairo_stroke(cr);
}

void sharpSign(const Canvas& c, double x, double y, const Rgba& colour)
{
    cairo_t* cr = c.cr();
    c.setColour(colour);
    cairo_set_line_width(cr, 1.2);
    // Two thin uprights, each 1.8 from x, with their ends staggered by one pixel.
    cairo_move_to(cr, x - 1.8, y - 7);
    cairo_line_to(cr, x - 1.8, y + 8);
    cairo_move_to(cr, x + 1.8, y - 8);
    cairo_line_to(cr, x + 1.8, y + 7);
    cairo_stroke(cr);
    // Two thicker crossbars, each 9 wide and rising 2.2 from left to right, stroked in a second
    // pass so they get their own line width.
    cairo_set_line_width(cr, 2.2);
    cairo_move_to(cr, x - 4.5, y - 1.2);
    cairo_line_to(cr, x + 4.5, y - 3.4);
    cairo_move_to(cr, x - 4.5, y + 4.2);
    cairo_line_to(cr, x + 4.5, y + 2.0);
    cairo_stroke(cr);
}

void infoIcon(const Canvas& c, double cx, double cy, const Rgba& colour)
{
    c.setColour(colour);
    cairo_set_line_width(c.cr(), 1.1);
    // The ring of radius 5.5 is stroked first; the stem and the dot inside are then built as one
    // path and filled together.
    cairo_arc(c.cr(), cx, cy, 5.5, 0, 2 * M_PI);
    cairo_stroke(c.cr());
    cairo_rectangle(c.cr(), cx - 0.7, cy - 1.2, 1.4, 4.2);
    cairo_arc(c.cr(), cx, cy - 3.0, 0.9, 0, 2 * M_PI);
    cairo_fill(c.cr());
}

void separator(const Canvas& c, double x0, double x1, double y)
{
    // A dark line with a faint light line directly beneath it, one pixel each, so the divider
    // looks cut into the panel.
    c.setColour(rgb(0x000000, 0.55));
    cairo_rectangle(c.cr(), x0, y, x1 - x0, 1);
    cairo_fill(c.cr());
    c.setColour(rgb(0xffffff, 0.05));
    cairo_rectangle(c.cr(), x0, y + 1, x1 - x0, 1);
    cairo_fill(c.cr());
}

// Dot offsets of the note symbol's grid (x, and y subtracted from its origin).
constexpr int kSymbolDotsX[24] = {0,  0,  0,  0,  0,  13, 13, 13, 26, 26, 26, 39,
                                  39, 39, 39, 39, 60, 60, 73, 73, 13, 26, 13, 26};
// Must keep as many entries as kSymbolDotsX; drawMainBackground reads both tables at the same
// index for 24 dots.
constexpr int kSymbolDotsY[24] = {0,   -13, -26, -39, -52, 0, -26, -52, 0,   -26, -52, 0,
                                  -13, -26, -39, -52, 13,  0, 13,  0,   -39, -39, -13, -13};

} // namespace

void drawMainBackground(const Canvas& c)
{
    using namespace layout;
    panelBackground(c);

    // The tuner screen with a dark socket under every LED of the arc and the note matrix.
    recessedPanel(c, 6, 10, 298, 192, 10, colours::screenTop, colours::screenBottom);
    // 5 rows by 17 columns give 85 sockets, each at the centre the display uses for its LED.
    for (int row = 1; row <= 5; ++row)
        for (int column = 1; column <= 17; ++column)
        {
            const auto [x, y] = ledCentre(row, column);
            socket(c, x, y);
        }
    for (int dot = 0; dot < 24; ++dot)
    {
        // The table offsets point to a dot's corner, and adding ledSize / 2 moves to its centre.
        // The y entry is subtracted, so negative entries land lower on the canvas and positive
        // ones higher.
        const double x = displayLeft + drawOffsetX + symbolOriginX + kSymbolDotsX[dot] + ledSize / 2.0;
        const double y = displayTop + drawOffsetY + symbolOriginY - kSymbolDotsY[dot] + ledSize / 2.0;
        socket(c, x, y);
    }

    // Pitch marks: the centre above the arc, flat and sharp below its ends.
    const auto [topX, topY] = onArc(outerRadius + 13, 0);
    // A downward-pointing triangle, 8 wide and 5 tall, near the point 13 px beyond the outer LED
    // ring at 0 degrees.
    cairo_move_to(c.cr(), topX - 4, topY - 3);
    cairo_line_to(c.cr(), topX + 4, topY - 3);
    cairo_line_to(c.cr(), topX, topY + 2);
    cairo_close_path(c.cr());
    c.setColour(colours::accent);
    cairo_fill(c.cr());
    // Placed 84 px inside the outer ring at the arc's ends: the flat on the left at -24 degrees
    // and the sharp on the right at +24.
    const auto [flatX, flatY] = onArc(outerRadius - 84, -24);
    flatSign(c, flatX - 2, flatY, colours::textSecondary);
    const auto [sharpX, sharpY] = onArc(outerRadius - 84, 24);
    sharpSign(c, sharpX, sharpY, colours::textSecondary);

    // String numbers over the column pairs of the chord view, lowest string on the left.
    for (int slot = 0; slot < 6; ++slot)
    {
        // Six labels 9 degrees apart from -22.5 to +22.5, one every three LED columns; slot 0 is
        // labelled 6 and slot 5 is labelled 1.
        const auto [x, y] = onArc(outerRadius + 14, -22.5 + 9.0 * slot);
        c.text(std::to_string(6 - slot), x, y, 8, Weight::Bold, Align::Centre, colours::textDim);
    }

    // Right-hand column: name, settings, output.
    const double column = muteX + muteWidth / 2.0;
    c.text("TONMIRA", column, 18, 16, Weight::Bold, Align::Centre, colours::textPrimary, 3.0);
    c.text("OUTPUT", column, 84, 8, Weight::Bold, Align::Centre, colours::textDim, 1.5);
    c.text("POLYPHONIC", column, 166, 8, Weight::Bold, Align::Centre, colours::textDim, 2.0);
    c.text("GUITAR & BASS TUNER", column, 179, 8, Weight::Bold, Align::Centre, colours::textDim, 1.0);

    // Bottom strip: how to play, the present tuning and reference, the about area.
    separator(c, 8, panelWidth - 8, 207);
    // The two hints share the vertical centres of the tuning and reference indicators on the same
    // lines.
    c.text("ONE NOTE  \xe2\x80\xba  NEEDLE OR STREAM", 16, dropY + indicatorHeight / 2.0, 7.5, Weight::Bold,
           Align::Left, colours::textDim, 0.6);
    c.text("CHORD  \xe2\x80\xba  EVERY STRING AT ONCE", 16, referenceY + indicatorHeight / 2.0, 7.5,
           Weight::Bold, Align::Left, colours::textDim, 0.6);
    // Right-aligned 7 px before each indicator, so the label ends just left of the value the
    // indicator shows.
    c.text("TUNING", dropX - 7, dropY + indicatorHeight / 2.0, 8, Weight::Bold, Align::Right,
           colours::textSecondary, 1.0);
    c.text("REFERENCE", referenceX - 7, referenceY + indicatorHeight / 2.0, 8, Weight::Bold, Align::Right,
           colours::textSecondary, 1.0);
    const double aboutCentreY = (aboutTop + aboutBottom) / 2.0;
    // The width of the icon-plus-label group. The label starts 16 after the group's left edge, so
    // the label's own width plus 16 covers the icon (centre 5.5 in, radius 5.5) and the gap.
    const double aboutWidth = c.textWidth("ABOUT", 8, Weight::Bold, 1.5) + 16;
    // Centres that group horizontally in the about area.
    const double aboutLeftX = (aboutLeft + aboutRight) / 2.0 - aboutWidth / 2.0;
    infoIcon(c, aboutLeftX + 5.5, aboutCentreY, colours::textSecondary);
    c.text("ABOUT", aboutLeftX + 16, aboutCentreY, 8, Weight::Bold, Align::Left, colours::textSecondary, 1.5);
}

void drawSettingsBackground(const Canvas& c)
{
    using namespace layout;
    panelBackground(c);
    // The settings screen spans the panel width minus 6 on each side.
    recessedPanel(c, 6, 10, panelWidth - 12, 196, 10, rgb(0x15171b), rgb(0x181b20));

    c.text("SETTINGS", 22, 33, 14, Weight::Bold, Align::Left, colours::textPrimary, 2.5);
    c.text("Choose what you play and how the tuner shows it.", 22, 52, 9, Weight::Regular, Align::Left,
           colours::textSecondary);

    // Pairs each label with the y of its radio row, so a label follows its row when the layout
    // moves it.
    const struct
    {
        const char* label;
        double y;
    } rows[] = {{"Select Instrument", instrumentRowY},
                {"Display Mode", displayRowY},
                {"Drop Tuning", dropRowY},
                {"Reference Frequency", referenceRowY},
                {"Color Set", colourRowY}};
    // Right-aligned 12 px left of rowX and centred on the row's radio buttons, which are
    // radioHeight tall.
    for (const auto& row : rows)
        c.text(row.label, rowX - 12, row.y + radioHeight / 2.0, 10, Weight::Regular, Align::Right,
               colours::textPrimary);

    separator(c, 8, panelWidth - 8, 212);
    c.text("OK keeps these settings as the default for new instances.", 22, okY + okHeight / 2.0, 8.5,
           Weight::Regular, Align::Left, colours::textSecondary);
}

void drawAboutPicture(const Canvas& c)
{
    using namespace layout;
    panelBackground(c);
    // The panel height minus 20 leaves 10 above and 10 below the screen.
    recessedPanel(c, 6, 10, panelWidth - 12, panelHeight - 20, 12, rgb(0x0c0d10), rgb(0x111318));

    const double centre = panelWidth / 2.0;
    c.text("TONMIRA", centre, 48, 30, Weight::Bold, Align::Centre, colours::textPrimary, 7.0);
    // The version line is drawn over this picture between y 75 and 95.
    c.text("Polyphonic tuner for guitar and bass", centre, 118, 11, Weight::Regular, Align::Centre,
           colours::textSecondary);

    // A short arc of lamps: in tune in the middle, off pitch either side.
    for (int i = -6; i <= 6; ++i)
    {
        // 13 lamps 4 degrees apart on a circle of radius 260 centred 430 down; the middle lamp
        // sits at y 170 and the ends at ±24 degrees.
        const double a = i * 4.0 * kDegrees;
        const double x = centre + 260 * std::sin(a);
        const double y = 430 - 260 * std::cos(a);
        socket(c, x, y);
        // Off-pitch lamps dim with distance: i = ±1 gives 0.25 * 6/7, about 0.21, and i = ±6 gives
        // 0.25 * 1/7, about 0.036, while the centre lamp is green at full intensity.
        const double fade = 1.0 - std::abs(i) / 7.0;
        c.lamp(x, y, 7, i == 0 ? colours::ledGreen : colours::ledRed, i == 0 ? 1.0 : 0.25 * fade);
    }

    c.text("VESTREL", centre, 208, 9, Weight::Bold, Align::Centre, colours::textDim, 3.0);
    c.text("Click to close", centre, 236, 8.5, Weight::Regular, Align::Centre, colours::textDim);
}

} // namespace tonmira::resources
