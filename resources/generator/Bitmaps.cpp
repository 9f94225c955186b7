#include "Bitmaps.h"

#include "PanelStyle.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>

namespace tonmira::resources
{
namespace
{

BitmapSpec radio(long number, int width, const std::string& label, bool compact = false)
{
    return {number, width, 2 * layout::radioHeight,
            [label, compact](const Canvas& c) { drawTwoStateButton(c, label, compact); }};
}

BitmapSpec indicator(long number, int width, std::vector<std::string> frames, bool accent)
{
    const int height = layout::indicatorHeight * static_cast<int>(frames.size());
    return {number, width, height,
            [frames, accent](const Canvas& c) { drawIndicatorFrames(c, frames, accent); }};
}

BitmapSpec led(long number, Rgba colour)
{
    return {number, layout::ledSize, layout::ledSize, [colour](const Canvas& c) { drawLed(c, colour); }};
}

} // namespace

std::vector<BitmapSpec> productBitmaps()
{
    using namespace layout;
    std::vector<BitmapSpec> specs = {
        {100, muteWidth, 2 * muteHeight, drawMuteButton},
        {101, settingsWidth, 2 * settingsHeight, drawSettingsButton},
        {102, okWidth, 2 * okHeight, drawOkButton},
        radio(111, wideRadioWidth, "Bass"),
        radio(110, wideRadioWidth, "Guitar"),
        radio(112, wideRadioWidth, "Needle"),
        radio(113, wideRadioWidth, "Stream"),
        radio(114, colourRadioWidth, "Red & Green"),
        radio(115, colourRadioWidth, "Yellow & Blue"),
    };
    const char* const drops[] = {"E", "Eb", "D", "Db", "C", "B"};
    for (long i = 0; i < 6; ++i)
        specs.push_back(radio(120 + i, dropRadioWidth, drops[i]));
    for (long i = 0; i <= 10; ++i)
        specs.push_back(radio(130 + i, referenceRadioWidth, std::to_string(435 + i), true));
    specs.push_back(indicator(150, instrumentWidth, {"GUITAR", "BASS"}, false));
    specs.push_back(indicator(151, dropWidth, {"E", "Eb", "D", "Db", "C", "B"}, true));
    std::vector<std::string> references;
    for (int hz = 435; hz <= 445; ++hz)
        references.push_back(std::to_string(hz) + " Hz");
    specs.push_back(indicator(152, referenceWidth, references, true));
    specs.push_back({200, panelWidth, panelHeight, drawMainBackground});
    specs.push_back({201, panelWidth, panelHeight, drawSettingsBackground});
    specs.push_back({202, panelWidth, panelHeight, drawAboutPicture});
    specs.push_back(led(161, colours::ledRed));
    specs.push_back(led(162, colours::ledGreen));
    specs.push_back(led(163, colours::ledYellow));
    specs.push_back(led(164, colours::ledBlue));
    return specs;
}

std::string bitmapFileName(long number)
{
    char name[32];
    std::snprintf(name, sizeof name, "bmp%05ld.png", number);
    return name;
}

bool writeProductBitmaps(const std::string& folder, std::string& failedFile)
{
    for (const BitmapSpec& bitmap : productBitmaps())
    {
        Canvas canvas(bitmap.width, bitmap.height);
        bitmap.draw(canvas);
        const std::string path = folder + "/" + bitmapFileName(bitmap.number);
        if (!canvas.savePng(path))
        {
            failedFile = path;
            return false;
        }
    }
    return true;
}

void releaseDrawingCaches()
{
    cairo_debug_reset_static_data();
    FcFini();
}

} // namespace tonmira::resources
