// Colours and layout of the tuner panel. The positions repeat those the
// editor's control set places its controls at, so labels line up with them.
#pragma once

#include "Canvas.h"

namespace tonmira::resources
{

namespace colours
{
constexpr Rgba backgroundTop = rgb(0x1f2227);
constexpr Rgba backgroundBottom = rgb(0x131518);
constexpr Rgba screenTop = rgb(0x0a0b0d);
constexpr Rgba screenBottom = rgb(0x0e1013);
constexpr Rgba screenEdge = rgb(0x2b3038);
constexpr Rgba socket = rgb(0x1b1f25);
constexpr Rgba socketRim = rgb(0x060708);
constexpr Rgba textPrimary = rgb(0xd6d6d6);
constexpr Rgba textSecondary = rgb(0x8b929c);
constexpr Rgba textDim = rgb(0x5c636d);
constexpr Rgba control = rgb(0x262a31);
constexpr Rgba controlHigh = rgb(0x30353e);
constexpr Rgba controlEdge = rgb(0x3a404a);
constexpr Rgba accent = rgb(0x34d27a);
constexpr Rgba accentDeep = rgb(0x1f9a55);
constexpr Rgba accentText = rgb(0x07140c);
constexpr Rgba alarm = rgb(0xe5483d);
constexpr Rgba alarmDeep = rgb(0xb3281f);
constexpr Rgba ledRed = rgb(0xff3b2f);
constexpr Rgba ledGreen = rgb(0x2ee873);
constexpr Rgba ledYellow = rgb(0xffd01a);
constexpr Rgba ledBlue = rgb(0x2e9bff);
} // namespace colours

namespace layout
{
constexpr int panelWidth = 470;
constexpr int panelHeight = 260;

// The tuner display and its LED arc.
constexpr double displayLeft = 2, displayTop = 16, displayRight = 312, displayBottom = 197;
constexpr double drawOffsetX = 13, drawOffsetY = 6;
constexpr double arcCentreX = 142, arcCentreY = 350;
constexpr double outerRadius = 338, rowStep = 14.5;
constexpr int ledSize = 14;
// Dot-matrix note symbol: dot offsets from its origin.
constexpr double symbolOriginX = 105, symbolOriginY = 90;

// Main view controls.
constexpr double muteX = 344, muteY = 95;
constexpr double settingsX = 307, settingsY = 32;
constexpr double instrumentX = 27, instrumentY = 161;
constexpr double dropX = 275, dropY = 215;
constexpr double referenceX = 255, referenceY = 231;
constexpr double aboutLeft = 315, aboutTop = 220, aboutRight = 438, aboutBottom = 238;

// Settings page.
constexpr double rowX = 153, rowGap = 8;
constexpr double instrumentRowY = 76, displayRowY = 102, dropRowY = 128, referenceRowY = 155,
                 colourRowY = 180;
constexpr double okX = 420, okY = 237;

// Control sizes (one state or frame).
constexpr int radioHeight = 20;
constexpr int wideRadioWidth = 64;
constexpr int colourRadioWidth = 104;
constexpr int dropRadioWidth = 30;
constexpr int referenceRadioWidth = 20;
constexpr int muteWidth = 76, muteHeight = 40;
constexpr int settingsWidth = 150, settingsHeight = 24;
constexpr int okWidth = 40, okHeight = 20;
constexpr int indicatorHeight = 16;
constexpr int instrumentWidth = 64, dropWidth = 36, referenceWidth = 56;
} // namespace layout

} // namespace tonmira::resources
