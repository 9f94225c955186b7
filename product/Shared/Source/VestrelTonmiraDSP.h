// The tuner's signal algorithm: measures peaks, resamples the first one or two
// channels to the engine's 24000 Hz, feeds the tuner engine in blocks of 1024
// integer samples at a full scale of 2^24, keeps the engine's newest result
// record for the editor, and passes the audio through (or silence while the
// output is muted).
#pragma once

#include "CQELDSPAlgInterface.h"
#include "CQELOverSampling.h"
#include "SaltrunLib.h"
#include "TonmiraHostContract.h"
#include "TunerResultHandoff.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VestrelTonmiraDSP : public CQELDSPAlgInterface
{
public:
    static constexpr int kEngineRate = SaltrunLib::SaltrunAudioInterface::kSampleRate;
    static constexpr int kEngineBlock = SaltrunLib::SaltrunAudioInterface::kBlockSize;
    // Host rates the tuner analyses; at any other rate the audio still passes
    // through (or is muted) but the engine gets nothing.
    static constexpr double kMinAnalysedRate = tonmira::contract::kLowestAnalysedRate;
    static constexpr double kMaxAnalysedRate = tonmira::contract::kHighestAnalysedRate;

    VestrelTonmiraDSP(double sampleRate, unsigned long blockSize);
    ~VestrelTonmiraDSP() override;

    // Channels processed: the smaller of the two counts.
    long setIOSetup(long inputs, long outputs) override;
    using CQELDSPAlgInterface::ProcessReplacing;
    // Audio thread. in and out may be the same buffers. Allocates only when
    // the frame count or the integer sample rate changed.
    void ProcessReplacing(float** in, float** out, float* peakIn, float* peakOut, long frames,
                          long* changedParams, long& numChanged) override;
    // Audio thread: pushes the settings to the engine; with full also
    // (re)builds the resamplers for the current rate.
    void Init(bool full) override;
    // Clears the resamplers' history.
    void Suspend() override;
    std::string ParRelations(long key, float value) override;

    // A copy of the preset becomes preset 0 and is loaded; every parameter
    // then takes its current value as its default. Null does nothing.
    void SetDefaultAudioPreset(const CQELAudioPreset* preset);

    long GetCustomFloatDataSize(long channel) const;
    // The tuner result record as 19 words (layout SaltrunLib::tResults, word 6
    // an int32). count is 19 on channel 0 when a record arrived since the last
    // call, else 1. Call from one thread at a time (the editor's).
    //
    // The returned record is consistent: it belongs to the reading side, the
    // audio thread never writes it, and it stays valid and unchanged until the
    // next call on channel 0, however many records the audio thread produces
    // meanwhile. A call with count 1 returns the record taken last.
    float* GetCustomFloatData(long channel, long& count);
    // A second reader's stream of the same records, for a diagnostic reader
    // beside the editor (the host program's readout): copies the newest
    // record when one arrived since this reader's last call and says whether
    // it did. Neither reader takes the other's records; lock-free like the
    // editor's. Call from one thread at a time.
    bool CopyNewestResult(SaltrunLib::tResults& record);

    void SetMuteOutput(bool mute);
    bool GetMuteOutput() const;
    // Returns whether the flag changed.
    bool setIsPlaying(bool playing);
    bool getIsPlaying() const;
    // Whether the rate of the last full initialisation is one the tuner
    // analyses.
    bool getIsValidSampleRate();
    // Whether the current sampleRate is one the tuner analyses.
    bool checkSampleRate();

    // Sizes the resampler outputs for a host block; reallocates only when the
    // frame count or the rate changed.
    void CheckBuffersSize(int frames);
    // Zero-fills the resampler outputs.
    void ClearBuffers();

private:
    using Resampler = CQELOverSampling<float>;

    static bool IsAnalysedRate(double rate);
    void RebuildResamplers(int rate);
    void Analyse(float* const* in, long channels, int frames);
    void FeedEngine(const float* first, const float* second, int count);

    std::unique_ptr<SaltrunLib::SaltrunAudioInterface> engine;
    std::array<std::unique_ptr<Resampler>, 2> resamplers;
    TunerResultHandoff results;           // the editor's (custom float data)
    TunerResultHandoff diagnosticResults; // CopyNewestResult's
    std::atomic<bool> muteOutput{false};
    int bufferFrames = 0;
    int bufferRate = 0;
    std::array<std::vector<float>, 2> resampled;
    std::array<std::array<std::int32_t, kEngineBlock>, 2> engineInput{};
    int engineInputPos = 0;
    std::atomic<long> numChannels{2};
    bool isPlaying = false;
    std::atomic<bool> validSampleRate{true};
    int currentRate = 0;
    // The engine's state is process-wide: only an instance that processes
    // audio may reset it, so the reset waits for the first processed block.
    bool engineStarted = false;
    bool formatInitialised = false;
};
