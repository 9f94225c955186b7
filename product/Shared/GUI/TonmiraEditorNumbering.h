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

// Parameters the editor tracks: 0 .. kNumParams - 1, the last being the
// active-instance flag.
constexpr long kNumParams = Qelvaro::kInstanceActive + 1;
// The first parameter the editor reads when it opens.
constexpr long kFirstPushedParam = 1 - kShift;

constexpr int kDropTuningChoices = Qelvaro::kDropTuningChoices;
constexpr int kReferenceChoices = Qelvaro::kReferenceFrequencyChoices;

// Control tags: the mute button's is its parameter; the settings page's radio
// rows follow one another, one tag per choice, and the indicators, the about
// area and the splash follow them.
enum ControlTag : long
{
    kTagMute = Qelvaro::kOutputMute,
    kTagPresetsMenu = 11 - kShift,
    kTagSettings = 13 - kShift,
    kTagOk,
    kTagInstrumentRow,
    kTagDisplayModeRow = kTagInstrumentRow + 2,
    kTagDropTuningRow = kTagDisplayModeRow + 2,
    kTagReferenceRow = kTagDropTuningRow + kDropTuningChoices,
    kTagColorSetRow = kTagReferenceRow + kReferenceChoices,
    kTagInstrumentIndicator = kTagColorSetRow + 2,
    kTagDropIndicator,
    kTagReferenceIndicator,
    kTagAbout,
    kTagSplash
};

} // namespace TonmiraEditor
