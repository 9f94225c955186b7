// Parameter indices, control tags and bitmap numbers of the tuner's editor.
//
// The plug-in's editor counts parameters from 1. The Audio Unit view bundle
// builds the same sources with the parameter table's keys starting at 0, and
// there every parameter index and control tag is one lower. Bitmap numbers
// are the same in both builds.
#pragma once

#include "QELTonmiraAudioParameters.h"

namespace TonmiraEditor
{

// 0 in the plug-in, 1 in the Audio Unit view bundle.
constexpr long kShift = 1 - Qelvaro::kTonmiraFirstParameterKey;

// Parameters.
constexpr long kParamInstrument = 1 - kShift;
constexpr long kParamDisplayMode = 2 - kShift;
constexpr long kParamDropTuning = 3 - kShift;
constexpr long kParamReferenceFrequency = 4 - kShift;
constexpr long kParamColorSet = 5 - kShift;
constexpr long kParamOutputMute = 7 - kShift;
constexpr long kParamInputCount = 8 - kShift;
constexpr long kParamInstanceActive = 9 - kShift;
// Parameters the editor tracks: 0 .. kNumParams - 1.
constexpr long kNumParams = 10 - kShift;
// The first parameter the editor reads when it opens.
constexpr long kFirstPushedParam = 1 - kShift;

// Controls of the main view.
constexpr long kTagMute = 7 - kShift;
constexpr long kTagPresetsMenu = 11 - kShift;
constexpr long kTagSettings = 13 - kShift;
constexpr long kTagInstrumentIndicator = 38 - kShift;
constexpr long kTagDropIndicator = 39 - kShift;
constexpr long kTagReferenceIndicator = 40 - kShift;
constexpr long kTagAbout = 41 - kShift;
constexpr long kTagSplash = 42 - kShift;

// The settings page: its OK button and the first tag of each radio row.
constexpr long kTagOk = 14 - kShift;
constexpr long kTagInstrumentRow = 15 - kShift;
constexpr long kTagDisplayModeRow = 17 - kShift;
constexpr long kTagDropTuningRow = 19 - kShift;
constexpr long kTagReferenceRow = 25 - kShift;
constexpr long kTagColorSetRow = 36 - kShift;

constexpr int kDropTuningChoices = 6;
constexpr int kReferenceChoices = 11;

// Bitmaps by resource number.
constexpr long kBmpMute = 100;
constexpr long kBmpSettings = 101;
constexpr long kBmpOk = 102;
constexpr long kBmpInstrumentRow = 110;
constexpr long kBmpDisplayModeRow = 112;
constexpr long kBmpColorSetRow = 114;
constexpr long kBmpDropTuningRow = 120;
constexpr long kBmpReferenceRow = 130;
constexpr long kBmpInstrumentIndicator = 150;
constexpr long kBmpDropIndicator = 151;
constexpr long kBmpReferenceIndicator = 152;
constexpr long kBmpLedSet0Base = 161;
constexpr long kBmpLedSet0Highlight = 162;
constexpr long kBmpLedSet1Base = 163;
constexpr long kBmpLedSet1Highlight = 164;
constexpr long kBmpMainBackground = 200;
constexpr long kBmpSettingsBackground = 201;
constexpr long kBmpAbout = 202;

} // namespace TonmiraEditor
