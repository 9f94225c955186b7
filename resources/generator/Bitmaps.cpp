/*
 * Lists every editor bitmap as a resource number, a pixel size and a drawing callback, and writes
 * them out as PNG files. productBitmaps builds the list from the layout sizes and the label
 * tables. Two-state controls become double-height pictures, and indicators get one frame per
 * label. The helpers capture their labels by value, so each callback can still run after the list
 * is built. writeProductBitmaps draws each entry into a fresh Canvas and saves it under
 * bitmapFileName's name; releaseDrawingCaches belongs after that.
 */
#include "Bitmaps.h"

#include "PanelStyle.h"
#include "TonmiraBitmapNumbers.h"
#include "TonmiraParameterFacts.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstdio>
#include <iterator>

namespace tonmira::resources
{
namespace
{

BitmapSpec radio(long number, int width, const std::string& label, bool compact = false)
{
    // Double height, because drawTwoStateButton splits the canvas into an off half on top and an
    // on half below.
    return {number, width, 2 * layout::radioHeight,
            [label, compact](const Canvas& c) { drawTwoStateButton(c, label, compact); }};
}

BitmapSpec indicator(long number, int width, std::vector<std::string> frames, bool accent)
{
    // One indicatorHeight strip per frame, matching drawIndicatorFrames, which divides the canvas
    // height by the frame count; an empty list gives a height of 0.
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
    using namespace TonmiraEditor;
    using namespace Qelvaro;
    std::vector<BitmapSpec> specs = {
        {kBmpMute, muteWidth, 2 * muteHeight, drawMuteButton},
        {kBmpSettings, settingsWidth, 2 * settingsHeight, drawSettingsButton},
        {kBmpOk, okWidth, 2 * okHeight, drawOkButton},
    };
    // Hands out consecutive numbers from firstBitmap, one radio per label, so the order of the
    // labels fixes which number each one gets.
    const auto row = [&specs](long firstBitmap, int width, const auto& labels, bool compact)
    {
        long number = firstBitmap;
        for (const std::string label : labels)
            specs.push_back(radio(number++, width, label, compact));
    };
    row(kBmpInstrumentRow, wideRadioWidth, kInstrumentLabels, false);
    row(kBmpDisplayModeRow, wideRadioWidth, kDisplayModeLabels, false);
    row(kBmpColorSetRow, colourRadioWidth, kColorSetLabels, false);
    row(kBmpDropTuningRow, dropRadioWidth, kDropTuningLabels, false);
    row(kBmpReferenceRow, referenceRadioWidth, kReferenceFrequencyLabels, true);

    std::vector<std::string> instruments;
    for (std::string label : kInstrumentLabels)
    {
        // Upper-cases byte by byte; the unsigned char cast keeps std::toupper defined for bytes
        // above 127.
        for (char& c : label)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        instruments.push_back(label);
    }
    specs.push_back(indicator(kBmpInstrumentIndicator, instrumentWidth, instruments, false));
    specs.push_back(indicator(kBmpDropIndicator, dropWidth,
                              {std::begin(kDropTuningLabels), std::end(kDropTuningLabels)}, true));
    std::vector<std::string> references;
    // Each reference label gets a " Hz" suffix in its indicator frame.
    for (const std::string label : kReferenceFrequencyLabels)
        references.push_back(label + " Hz");
    specs.push_back(indicator(kBmpReferenceIndicator, referenceWidth, references, true));
    specs.push_back({kBmpMainBackground, panelWidth, panelHeight, drawMainBackground});
    specs.push_back({kBmpSettingsBackground, panelWidth, panelHeight, drawSettingsBackground});
    specs.push_back({kBmpAbout, panelWidth, panelHeight, drawAboutPicture});
    specs.push_back(led(kBmpLedSet0Base, colours::ledRed));
    specs.push_back(led(kBmpLedSet0Highlight, colours::ledGreen));
    specs.push_back(led(kBmpLedSet1Base, colours::ledYellow));
    specs.push_back(led(kBmpLedSet1Highlight, colours::ledBlue));
    return specs;
}

std::string bitmapFileName(long number)
{
    char name[32];
    // %05ld pads to at least five digits, so 42 becomes bmp00042.png; 32 bytes also hold the
    // longest long.
    std::snprintf(name, sizeof name, "bmp%05ld.png", number);
    return name;
}

bool writeProductBitmaps(const std::string& folder, std::string& failedFile)
{
    for (const BitmapSpec& bitmap : productBitmaps())
    {
        // A new canvas for each bitmap, so no path or drawing state carries over from the previous
        // one.
        Canvas canvas(bitmap.width, bitmap.height);
        bitmap.draw(canvas);
        const std::string path = folder + "/" + bitmapFileName(bitmap.number);
        // Stops at the first file that cannot be written; the files already written stay in the
        // folder.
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
