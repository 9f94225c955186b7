// The tuner's parameter facts as the product's code reads them: the index of
// every parameter, its name, the choices each offers, and the rules that
// turn a control value (0..1) into a choice. The parameter table, the tuner
// algorithm, the plug-in object, the editor and the bitmap generator read
// them from here; the indices in the plug-in's numbering, the names and the
// choice labels come from the host contract (TonmiraHostContract.h), which
// the programs outside the module read. Nothing here needs a library.
//
// The plug-in numbers the parameters from 1. The Audio Unit view bundle
// counts every index one lower; its build defines
// TONMIRA_PARAMETER_KEYS_FROM_ZERO.
#pragma once

#include "TonmiraHostContract.h"

namespace Qelvaro
{

#ifdef TONMIRA_PARAMETER_KEYS_FROM_ZERO
constexpr long kTonmiraKeyShift = 1;
#else
constexpr long kTonmiraKeyShift = 0;
#endif
constexpr long kTonmiraFirstParameterKey = tonmira::contract::kInstrument - kTonmiraKeyShift;

// The five user parameters: the keys of the parameter table.
enum eAlgParams : long
{
    kSelectInstrument = tonmira::contract::kInstrument - kTonmiraKeyShift,
    kDisplayMode = tonmira::contract::kDisplayMode - kTonmiraKeyShift,
    kDropTuning = tonmira::contract::kDropTuning - kTonmiraKeyShift,
    kReferenceFrequency = tonmira::contract::kReferenceFrequency - kTonmiraKeyShift,
    kColorSet = tonmira::contract::kColorSet - kTonmiraKeyShift
};

constexpr long kTonmiraNumParameters = tonmira::contract::kTunerParameterCount;
// The only algorithm id that fills the table.
constexpr long kTonmiraAlgorithmID = 0;

// The effect's own parameters after them (the index between reads 0): the
// output mute, the number of inputs and the active-instance flag (1.0 when
// the instance analyses audio).
enum eTonmiraEffectParams : long
{
    kOutputMute = tonmira::contract::kOutputMute - kTonmiraKeyShift,
    kInputCount = tonmira::contract::kInputCount - kTonmiraKeyShift,
    kInstanceActive = tonmira::contract::kInstanceActive - kTonmiraKeyShift
};

// The name of parameter `key`, as the host contract gives it to hosts.
constexpr const char* TonmiraParameterName(long key)
{
    return tonmira::contract::kParameterNames[key + kTonmiraKeyShift - tonmira::contract::kInstrument];
}

// The choices of each parameter, in label order; the table's value labels.
using tonmira::contract::kColorSetLabels;
using tonmira::contract::kDisplayModeLabels;
using tonmira::contract::kDropTuningChoices;
using tonmira::contract::kDropTuningLabels;
using tonmira::contract::kInstrumentLabels;
using tonmira::contract::kReferenceFrequencyChoices;
using tonmira::contract::kReferenceFrequencyLabels;

// The pitch of A4 for the first "Reference Frequency" choice; choice k is
// that plus k Hz.
using tonmira::contract::kLowestReferenceFrequencyHz;

// The rules that turn a control value into a choice are the ones the host
// reads too (TonmiraTuning.h): the tuner, the settings page and the host's
// readout agree on every value.

// The choice 0 or 1 of a two-choice parameter (instrument, display mode,
// colour set) and the state of the output mute: the upper one from 0.5 on.
constexpr int TwoChoiceIndex(float control)
{
    return tonmira::tuning::twoChoice(control);
}

// The "Drop Tuning" choice 0 (E) .. 5 (B), as the tuner applies it (the
// engine drops by as many semitones) and the settings page shows it.
constexpr int DropTuningChoice(float control)
{
    return tonmira::tuning::dropTuningChoice(control);
}

// The "Reference Frequency" choice 0..10: the reference pitch minus 435 Hz.
constexpr int ReferenceFrequencyChoice(float control)
{
    return tonmira::tuning::referenceChoice(control);
}

// The choice a control value stands for, for each of the five parameters:
// what the stored default preset holds for it. The host reads its values by
// the same function.
constexpr int TonmiraParameterChoice(long index, float control)
{
    return tonmira::contract::tunerChoice(index + kTonmiraKeyShift, control);
}

} // namespace Qelvaro
