// Every bitmap the tuner editor loads, by resource number, and how to draw it.
#pragma once

#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace tonmira::resources
{

struct BitmapSpec
{
    long number;
    int width;
    int height;
    std::function<void(const Canvas&)> draw;
};

// Every bitmap of the editor (TonmiraEditor::kEditorBitmaps).
std::vector<BitmapSpec> productBitmaps();

// "bmp%05d.png" of the number, the name the editor's resource store looks for.
std::string bitmapFileName(long number);

// Draws every bitmap into folder (which must exist); on failure returns false
// and names the file that could not be written.
bool writeProductBitmaps(const std::string& folder, std::string& failedFile);

// Frees the font caches cairo and fontconfig keep for the life of the process;
// call once nothing is drawn any more (keeps leak checkers quiet).
void releaseDrawingCaches();

// Drawing of the individual pictures (Controls.cpp, Backgrounds.cpp).
void drawTwoStateButton(const Canvas& c, const std::string& label, bool compact);
void drawMuteButton(const Canvas& c);
void drawSettingsButton(const Canvas& c);
void drawOkButton(const Canvas& c);
void drawIndicatorFrames(const Canvas& c, const std::vector<std::string>& frames, bool accent);
void drawLed(const Canvas& c, const Rgba& colour);
void drawMainBackground(const Canvas& c);
void drawSettingsBackground(const Canvas& c);
void drawAboutPicture(const Canvas& c);

} // namespace tonmira::resources
