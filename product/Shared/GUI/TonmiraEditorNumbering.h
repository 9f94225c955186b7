// Parameter indices and control tags of the tuner's editor.
//
// The plug-in's editor counts parameters from 1. The Audio Unit view bundle
// builds the same sources with the parameter table's keys starting at 0, and
// there every parameter index and control tag is one lower. The parameter
// indices and choice counts are the parameter table's
// (TonmiraParameterFacts.h), the bitmap numbers the same in both builds
// (TonmiraBitmapNumbers.h).
#pragma once

#include "TonmiraBitmapNumbers.h"
#include "TonmiraParameterFacts.h"

namespace TonmiraEditor
{

// 0 in the plug-in, 1 in the Audio Unit view bundle.
constexpr long kShift = 1 - Qelvaro::kTonmiraFirstParameterKey;

// Parameters.
constexpr long kParamInstrument = Qelvaro::kSelectInstrument;
constexpr long kParamDisplayMode = Qelvaro::kDisplayMode;
constexpr long kParamDropTuning = Qelvaro::kDropTuning;
constexpr long kParamReferenceFrequency = Qelvaro::kReferenceFrequency;
constexpr long kParamColorSet = Qelvaro::kColorSet;
constexpr long kParamOutputMute = Qelvaro::kOutputMute;
constexpr long kParamInputCount = Qelvaro::kInputCount;
constexpr long kParamInstanceActive = Qelvaro::kInstanceActive;
// Parameters the editor tracks: 0 .. kNumParams - 1.
constexpr long kNumParams = kParamInstanceActive + 1;
// The first parameter the editor reads when it opens.
constexpr long kFirstPushedParam = 1 - kShift;

// Controls of the main view. The mute button's tag is its parameter.
constexpr long kTagMute = kParamOutputMute;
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

constexpr int kDropTuningChoices = Qelvaro::kDropTuningChoices;
constexpr int kReferenceChoices = Qelvaro::kReferenceFrequencyChoices;

} // namespace TonmiraEditor
