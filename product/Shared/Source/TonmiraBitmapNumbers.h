// The resource numbers of the tuner editor's bitmaps ("bmp%05d" in the
// bundle's resources), the same in both editor builds. The editor loads and
// shows them, the bitmap generator draws them and the build lays them out
// in the bundles, all from this list.
#pragma once

namespace TonmiraEditor
{

constexpr long kBmpMute = 100;
constexpr long kBmpSettings = 101;
constexpr long kBmpOk = 102;
// The settings page's radio rows: one bitmap per choice, from the first.
constexpr long kBmpInstrumentRow = 110;
constexpr long kBmpDisplayModeRow = 112;
constexpr long kBmpColorSetRow = 114;
constexpr long kBmpDropTuningRow = 120;
constexpr long kBmpReferenceRow = 130;
// Picture indicators: one frame per choice, stacked.
constexpr long kBmpInstrumentIndicator = 150;
constexpr long kBmpDropIndicator = 151;
constexpr long kBmpReferenceIndicator = 152;
// The display's LEDs: base and highlight of colour sets 0 and 1.
constexpr long kBmpLedSet0Base = 161;
constexpr long kBmpLedSet0Highlight = 162;
constexpr long kBmpLedSet1Base = 163;
constexpr long kBmpLedSet1Highlight = 164;
constexpr long kBmpMainBackground = 200;
constexpr long kBmpSettingsBackground = 201;
constexpr long kBmpAbout = 202;

// Every bitmap of the editor, in the order the editor loads them.
inline constexpr long kEditorBitmaps[] = {100, 101, 102, 111, 110, 112, 113, 114, 115, 120, 121, 122,
                                          123, 124, 125, 130, 131, 132, 133, 134, 135, 136, 137, 138,
                                          139, 140, 150, 151, 152, 200, 201, 202, 161, 162, 163, 164};

} // namespace TonmiraEditor
