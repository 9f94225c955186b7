/*
 * The tuner algorithm. Its output is its input, or silence when muted. Meanwhile, channel 0 (and
 * channel 1 when there are exactly two channels) is resampled to the engine's rate, converted to
 * integer samples and fed to the analysis engine in fixed blocks. Each new engine result is
 * published through two lock-free handoffs, one read by the editor and one by a diagnostic reader,
 * so neither takes the other's record. Parameter changes reach the engine through Init(false). A
 * format change goes through Init(true), which starts the engine once and rebuilds the resamplers
 * when the rate changes. ProcessReplacing applies both before analysing each block.
 */
#include "VestrelTonmiraDSP.h"

#include "EngineSampleConversion.h"
#include "QELScopedFlushToZero.h"
#include "QELTonmiraAudioParameters.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{

float PeakOf(const float* samples, int frames)
{
    float peak = 0.0f;
    for (int i = 0; i < frames; ++i)
        peak = std::max(peak, std::fabs(samples[i])); // a NaN sample leaves the peak alone
    return peak;
}

void CopyChannel(const float* from, float* to, int frames)
{
    if (from != to)
        std::copy(from, from + frames, to);
}

} // namespace

VestrelTonmiraDSP::VestrelTonmiraDSP(double sampleRate, unsigned long blockSize)
    : CQELDSPAlgInterface(sampleRate, blockSize),
      engine(std::make_unique<SaltrunLib::SaltrunAudioInterface>())
{
    uniqueID = QELFourCharCode("VXTM");
    algName = "Tonmira";
    algShortName = algName;

    // A temporary table provides the parameters. Its presets are moved out, which leaves the
    // table's preset map empty.
    Qelvaro::QELTonmiraAudioParameters table(Qelvaro::kTonmiraAlgorithmID);
    for (const auto& entry : table.parameters)
        parameters.emplace(entry.first, std::make_unique<CQELAudioParameter>(this, &entry.second));
    presets = std::move(table.presets);
    paramCursor = parameters.begin();
    presetCursor = presets.begin();

    LoadAudioPreset(0L);
}

VestrelTonmiraDSP::~VestrelTonmiraDSP() = default;

long VestrelTonmiraDSP::setIOSetup(long inputs, long outputs)
{
    // For example, 2 inputs and 1 output give 1 channel.
    numChannels = std::min(inputs, outputs);
    return 0;
}

void VestrelTonmiraDSP::Init(bool full)
{
    // Cleared before the values are read: a change that lands while they are
    // being read raises the flag again and is applied at the next block.
    paramsChanged = false;

    // A key without a parameter reads as control value 0.
    auto control = [this](long key)
    {
        const CQELAudioParameter* parameter = GetAudioParameter(key);
        return parameter ? static_cast<float>(parameter->controlValue) : 0.0f;
    };
    const float instrument = control(Qelvaro::kSelectInstrument);
    const float displayMode = control(Qelvaro::kDisplayMode);
    const float dropTuning = control(Qelvaro::kDropTuning);
    const float reference = control(Qelvaro::kReferenceFrequency);

    // The engine starts only on a full init and only once. Partial inits before then change
    // nothing in the engine, but the full init reads the values again.
    if (full && !engineStarted)
    {
        engine->AudioInit();
        engineStarted = true;
    }
    if (engineStarted)
    {
        using namespace Qelvaro;
        engine->SelectInstrument(TwoChoiceIndex(instrument));
        // For example, a control of 0.5 gives index 5, so the engine gets 435 + 5 = 440 Hz.
        engine->SetReferenceFrequency(kLowestReferenceFrequencyHz +
                                      QELTonmiraAudioParameters::GetReferenceFrequencyIndex(reference));
        // The engine expects a negative shift: choice 2 (D) becomes -2 semitones.
        engine->SetDropTune(-DropTuningChoice(dropTuning));
        engine->SetMonoDisplayView(TwoChoiceIndex(displayMode));
    }

    if (!full)
        return;
    needsReinit = false;
    // Resampler history is cleared before a possible rate change, so no samples from the old rate
    // leak into the new stream.
    Suspend();
    const double rate = sampleRate;
    const bool analysed = IsAnalysedRate(rate);
    const int previousRate = currentRate;
    // An unsupported rate gives `currentRate` 0 and no analysis. Audio still passes through, or is
    // muted.
    currentRate = analysed ? static_cast<int>(rate) : 0;
    validSampleRate = analysed;
    // Rebuilt only when the rate differs from the last one or no resampler exists yet.
    if (analysed && (currentRate != previousRate || !resamplers[0]))
        RebuildResamplers(currentRate);
    formatInitialised = true;
}

void VestrelTonmiraDSP::RebuildResamplers(int rate)
{
    // This runs on the audio thread at the first block; both channels share
    // one design, so an awkward rate pays for its long prototype once.
    resamplers[0] = std::make_unique<Resampler>(rate, kEngineRate);
    resamplers[0]->clearHistory();
    resamplers[1] = resamplers[0]->withSameDesign();
}

void VestrelTonmiraDSP::Suspend()
{
    for (const auto& resampler : resamplers)
    {
        if (resampler)
            resampler->clearHistory();
    }
}

std::string VestrelTonmiraDSP::ParRelations(long, float)
{
    return std::string();
}

void VestrelTonmiraDSP::SetDefaultAudioPreset(const CQELAudioPreset* preset)
{
    if (!preset)
        return;
    auto& slot = presets[0];
    if (currentPreset == slot.get())
        currentPreset = nullptr; // about to be destroyed; the load below sets it again
    slot = std::make_unique<CQELAudioPreset>(preset->name, preset->values, preset->builtIn);
    presetCursor = presets.begin();
    LoadAudioPreset(0L);
    // Each parameter's current value becomes its default, so the stored preset defines what a
    // reset returns to.
    for (auto& entry : parameters)
        entry.second->SetDefaultValue(entry.second->GetPhysicalValue());
}

long VestrelTonmiraDSP::GetCustomFloatDataSize(long channel) const
{
    return channel == 0 ? SaltrunLib::kResultWords : 0;
}

float* VestrelTonmiraDSP::GetCustomFloatData(long channel, long& count)
{
    // Take consumes the fresh record, so this handoff has one reader. Whatever the count, the
    // pointer is always the reader's slot and keeps the last record taken.
    count = channel == 0 && results.Take() ? SaltrunLib::kResultWords : 1;
    // The record is 19 32-bit words; consumers take them as floats and read
    // word 6 back as an integer.
    return reinterpret_cast<float*>(&results.ReadSlot());
}

bool VestrelTonmiraDSP::CopyNewestResult(SaltrunLib::tResults& record)
{
    // A separate handoff, so this reader never takes a record the editor has not yet seen.
    if (!diagnosticResults.Take())
        return false;
    record = diagnosticResults.ReadSlot();
    return true;
}

void VestrelTonmiraDSP::SetMuteOutput(bool mute)
{
    muteOutput = mute;
}

bool VestrelTonmiraDSP::GetMuteOutput() const
{
    return muteOutput;
}

bool VestrelTonmiraDSP::setIsPlaying(bool playing)
{
    // Returns true only when the state actually changes.
    const bool changed = playing != isPlaying;
    isPlaying = playing;
    return changed;
}

bool VestrelTonmiraDSP::getIsPlaying() const
{
    return isPlaying;
}

bool VestrelTonmiraDSP::getIsValidSampleRate()
{
    return validSampleRate;
}

bool VestrelTonmiraDSP::checkSampleRate()
{
    return IsAnalysedRate(sampleRate);
}

bool VestrelTonmiraDSP::IsAnalysedRate(double rate)
{
    return rate >= kMinAnalysedRate && rate <= kMaxAnalysedRate; // false for NaN
}

void VestrelTonmiraDSP::CheckBuffersSize(int frames)
{
    // Buffers are resized only when the block size or the rate changes.
    if (frames == bufferFrames && currentRate == bufferRate)
        return;
    // With no analysed rate, the buffers are left as they are; Analyse is not called then.
    if (currentRate > 0)
    {
        // Room for every output of one block, the carried phase included.
        const float ratio = static_cast<float>(kEngineRate) / static_cast<float>(currentRate);
        // The 32 spare outputs cover the resampler's carried phase. For example, with an engine
        // rate half the host rate, 512 frames give 256 + 32 = 288.
        const auto size = static_cast<std::size_t>(static_cast<float>(frames) * ratio + 32.0f);
        for (auto& buffer : resampled)
            buffer.assign(size, 0.0f);
    }
    bufferFrames = frames;
    bufferRate = currentRate;
}

void VestrelTonmiraDSP::ClearBuffers()
{
    for (auto& buffer : resampled)
        std::fill(buffer.begin(), buffer.end(), 0.0f);
}

void VestrelTonmiraDSP::ProcessReplacing(float** in, float** out, float* peakIn, float* peakOut, long frames,
                                         long*, long&)
{
    // The engine's input filters decay through subnormal values in silence.
    const Qelvaro::CQELScopedFlushToZero flushToZero;
    const long channels = numChannels;
    // Peaks are zeroed first, so every early return below leaves the meters at 0.
    for (long c = 0; c < channels; ++c)
    {
        if (peakIn)
            peakIn[c] = 0.0f;
        if (peakOut)
            peakOut[c] = 0.0f;
    }
    // The resamplers and helpers take an int frame count, so larger blocks are not processed.
    if (!in || !out || channels < 1 || frames < 1 || frames > INT_MAX)
        return;
    const int n = static_cast<int>(frames);

    // Bypass copies each channel, reports the same peak for input and output, and skips both init
    // and analysis.
    if (isBypassed)
    {
        for (long c = 0; c < channels; ++c)
        {
            const float peak = PeakOf(in[c], n);
            CopyChannel(in[c], out[c], n);
            if (peakIn)
                peakIn[c] = peak;
            if (peakOut)
                peakOut[c] = peak;
        }
        return;
    }

    // A full init also reads the parameters and clears `paramsChanged`. The partial init then runs
    // only if a change arrived during that init.
    if (needsReinit || !formatInitialised)
        Init(true);
    if (paramsChanged)
        Init(false);
    if (validSampleRate)
        CheckBuffersSize(n);

    for (long c = 0; c < channels; ++c)
    {
        if (peakIn)
            peakIn[c] = PeakOf(in[c], n);
    }

    if (validSampleRate)
        Analyse(in, channels, n);

    // The output is a copy of the input or silence, so its peak is known.
    const bool mute = muteOutput;
    // The mute is read once, so every channel of the block agrees.
    for (long c = 0; c < channels; ++c)
    {
        if (mute)
            std::fill(out[c], out[c] + n, 0.0f);
        else
            CopyChannel(in[c], out[c], n);
        if (peakOut)
            peakOut[c] = mute ? 0.0f : (peakIn ? peakIn[c] : PeakOf(out[c], n));
    }

    // The pointers this block received are kept, and may be null.
    inputMeters = peakIn;
    outputMeters = peakOut;
}

void VestrelTonmiraDSP::Analyse(float* const* in, long channels, int frames)
{
    // `count` is how many engine-rate samples channel 0 produced in this block.
    const int count = resamplers[0]->resamp(in[0], frames, resampled[0].data());
    const float* second = resampled[0].data();
    // With one channel, or more than two, the engine gets channel 0 in both inputs.
    if (channels == 2)
    {
        // The engine analyses the first buffer only; count follows channel 0
        // so that it never reads an output that channel did not produce.
        resamplers[1]->resamp(in[1], frames, resampled[1].data());
        second = resampled[1].data();
    }
    FeedEngine(resampled[0].data(), second, count);
}

void VestrelTonmiraDSP::FeedEngine(const float* first, const float* second, int count)
{
    for (int i = 0; i < count; ++i)
    {
        engineInput[0][engineInputPos] = ToEngineSample(first[i]);
        engineInput[1][engineInputPos] = ToEngineSample(second[i]);
        // `engineInputPos` carries across calls. For example, if 30 slots are left and `count` is
        // 100, 30 samples complete a block and 70 start the next.
        if (++engineInputPos < kEngineBlock)
            continue;
        engineInputPos = 0;
        engine->ProcessAudio(engineInput[0].data(), engineInput[1].data(), kEngineBlock);
        // The flag is cleared, and the record is copied into both handoffs, so the editor and the
        // diagnostic reader each see every new result.
        if (engine->newDataPresent())
        {
            engine->clearNewDataFlag();
            const SaltrunLib::tResults& record = engine->getAlgoResults();
            results.WriteSlot() = record;
            results.Publish();
            diagnosticResults.WriteSlot() = record;
            diagnosticResults.Publish();
        }
    }
}
