/*
 * Builds the tuner's plug-in object. The tuner algorithm is stored under key 0, and a raw pointer
 * to it is kept for the calls specific to the tuner. A stored default preset, when the parser has
 * one, replaces the built-in defaults of both the algorithm and the parameter info that reports
 * defaults to the host. A process-wide counter makes only the first live object active. That
 * object runs the tuner, and every other object copies its inputs to its outputs. Result records
 * and the output mute are forwarded to the algorithm.
 */
#include "CQELTonmiraPlugInDSP.h"

#include "QELFXCommonFunctions.h"
#include "QELPluginMessages.h"
#include "QELScopedFlushToZero.h"
#include "QELTonmiraAudioParameters.h"
#include "QEL_PresetsParserMacros.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The constructor increments this count and the destructor decrements it.
std::atomic<long> CQELTonmiraPlugInDSP::instCounter{0};

CQELTonmiraPlugInDSP::CQELTonmiraPlugInDSP() : CQELPlugInDSP(false, false)
{
    effectName = "Tonmira";
    currentAlgorithmIndex = 0;

    auto algorithm = std::make_unique<VestrelTonmiraDSP>(48000.0, 256);
    // The map owns the algorithm; `tuner` is valid for as long as that entry holds it.
    tuner = algorithm.get();
    algorithms[0] = std::move(algorithm);
    currentAlgorithm = tuner;

    ownedParamInfo = std::make_unique<CQELTonmiraParamInfo>(Qelvaro::kTonmiraAlgorithmID);
    paramInfo = ownedParamInfo.get();

    presetsParser = std::make_unique<AAXMCPresetsParser>();
    // Without a stored preset, both the algorithm and the parameter info keep the table's built-in
    // "Default" values.
    if (const CQELAudioPreset* stored = presetsParser->GetDefaultPreset())
    {
        tuner->SetDefaultAudioPreset(stored);
        // The defaults the binding reports to the host follow the stored
        // preset too.
        for (std::size_t i = 0; i < stored->values.size(); ++i)
        {
            // Stored values are in key order, from the first parameter key. For example,
            // `values[3]` goes to key 1+3 = 4, "Reference Frequency". Values beyond the last key
            // find no parameter and are skipped.
            if (CQELAudioParameter* parameter =
                    paramInfo->GetAudioParameter(Qelvaro::kTonmiraFirstParameterKey + static_cast<long>(i)))
            {
                parameter->SetDefaultValue(stored->values[i]);
            }
        }
    }
    tuner->LoadAudioPreset(0L);

    setGlobalAndCommonParamsNumber(0, 0);
    InitializeDSPAlgoriths();

    isPlaying = false;
    // Checked and counted in one step, so two objects created at the same
    // moment cannot both become active.
    isActive = instCounter.fetch_add(1) == 0;
}

CQELTonmiraPlugInDSP::~CQELTonmiraPlugInDSP()
{
    // Cleared before the object it points at is freed, so it never points at freed memory.
    paramInfo = nullptr;
    ownedParamInfo.reset();
    presetsParser.reset();
    // The active flag is never handed on. If the active object goes while another lives, none is
    // active. Only an object created after the count returns to 0 becomes active.
    instCounter.fetch_sub(1);
}

float CQELTonmiraPlugInDSP::GetPlugInParameter(long index)
{
    // Indices 7 to 9 are answered here. The tuner parameters and every other index go to the
    // framework.
    switch (index)
    {
    case Qelvaro::kOutputMute:
        return tuner->GetMuteOutput() ? 1.0f : 0.0f;
    case Qelvaro::kInputCount:
        return static_cast<float>(getNumInputs());
    case Qelvaro::kInstanceActive:
        return isActive ? 1.0f : 0.0f;
    default:
        return CQELPlugInDSP::GetPlugInParameter(index);
    }
}

void CQELTonmiraPlugInDSP::SetPlugInParameter(long index, float value, long* changedParams, long& numChanged)
{
    // The framework stores the value first. Only then is the mute applied to the tuner, and a NaN
    // value leaves the mute unchanged.
    CQELPlugInDSP::SetPlugInParameter(index, value, changedParams, numChanged);
    if (index == Qelvaro::kOutputMute && !std::isnan(value))
    {
        // TwoChoiceIndex picks 1 from 0.5 on, so 0.5 already mutes.
        tuner->SetMuteOutput(Qelvaro::TwoChoiceIndex(value) == 1);
    }
}

void CQELTonmiraPlugInDSP::ProcessReplacing(float** in, float** out, long frames, long* changedParams,
                                            long& numChanged)
{
    const Qelvaro::CQELScopedFlushToZero flushToZero;
    if (!currentAlgorithm || frames < 1 || !in || !out)
    {
        return;
    }
    if (isActive)
    {
        // The tuner ignores the change list, so an active object always reports no changes.
        numChanged = 0;
        currentAlgorithm->ProcessReplacing(in, out, auxInputs.data(), auxOutputs.data(), frames,
                                           changedParams, numChanged);
        return;
    }
    const long inputs = getNumInputs();
    const long outputs = getNumOutputs();
    const std::size_t bytes = static_cast<std::size_t>(frames) * sizeof(float);
    for (long channel = 0; channel < outputs; ++channel)
    {
        float* target = out[channel];
        if (!target)
        {
            continue;
        }
        // An output without a matching input is silent.
        const float* source = channel < inputs ? in[channel] : nullptr;
        if (!source)
        {
            std::fill_n(target, frames, 0.0f);
        }
        else if (source != target)
        {
            // `memmove` allows the host's input and output buffers to overlap. An in-place channel
            // (source equals target) is left as it is.
            std::memmove(target, source, bytes);
        }
    }
}

float* CQELTonmiraPlugInDSP::GetCustomFloatDataFromDSP(long index, long& count)
{
    return tuner->GetCustomFloatData(index, count);
}

bool CQELTonmiraPlugInDSP::CopyNewestResult(SaltrunLib::tResults& record)
{
    return tuner->CopyNewestResult(record);
}

long CQELTonmiraPlugInDSP::GetCustomFloatDataSize(long index)
{
    // Only channel 0 carries data: the 19-word result record.
    return index == 0 ? SaltrunLib::kResultWords : 0;
}

std::vector<long> CQELTonmiraPlugInDSP::getChanges(int& kind)
{
    // The kind is reported once, then reset to 0; the list is always empty.
    kind = pendingChangeKind;
    pendingChangeKind = 0;
    return {};
}

std::string CQELTonmiraPlugInDSP::ProcessMessage(const std::string& message)
{
    if (message != Qelvaro::kSaveTonmiraDefaultPresetMessage)
    {
        return std::string();
    }
    std::vector<float> values;
    // Reads the five parameters in key order and turns each control value into its choice. For
    // example, a reference control of 0.5 is below 6/11, so it gives choice 5, which is 440 Hz.
    for (long index = Qelvaro::kSelectInstrument; index <= Qelvaro::kColorSet; ++index)
        values.push_back(
            static_cast<float>(Qelvaro::TonmiraParameterChoice(index, GetPlugInParameter(index))));
    presetsParser->UpdateDefaultPresetValues(values);
    return std::string();
}

bool CQELTonmiraPlugInDSP::setIsPlaying(bool playing)
{
    // Always returns true, whereas the algorithm's version reports whether the state changed.
    isPlaying = playing;
    return true;
}

bool CQELTonmiraPlugInDSP::getIsPlaying()
{
    return isPlaying;
}

long CQELTonmiraPlugInDSP::GetInstanceCount()
{
    // Counts inactive objects as well as the active one.
    return instCounter.load();
}

int CQELTonmiraPlugInDSP::ShowInstanceError()
{
    return ShowAllert(nullptr, "Vestrel Tonmira", "You can run only one instance of Tonmira", 2, 0, nullptr);
}

std::uint64_t CQELTonmiraPlugInDSP::VestrelQELGetTicks()
{
    // The timebase is fetched on the first call. If it still has a zero denominator, 1/1 is used
    // so the division below is always defined.
    if (tickTimebase.denom == 0)
    {
        mach_timebase_info(&tickTimebase);
        if (tickTimebase.denom == 0)
        {
            tickTimebase = {1, 1};
        }
    }
    // Ticks times numer/denom gives nanoseconds, and dividing by 10^6 gives milliseconds. Dividing
    // before multiplying keeps the product within 64 bits but drops the remainder of the division.
    return (tickTimebase.numer * (mach_absolute_time() / tickTimebase.denom)) / 1000000u;
}
