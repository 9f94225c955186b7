// Abstract base of every signal algorithm a plug-in object hosts: owns the
// algorithm's parameters and presets, keeps the host's rate, block size, tempo
// and bypass state, and carries the flags by which parameter and format
// changes reach the processing code.
#pragma once

#include "CQELAudioParameter.h"
#include "CQELAudioPreset.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class CQELDSPAlgInterface
{
public:
    using ParameterMap = std::map<long, std::unique_ptr<CQELAudioParameter>>;
    using PresetMap = std::map<long, std::unique_ptr<CQELAudioPreset>>;

    CQELDSPAlgInterface(double sampleRate, unsigned long blockSize);
    virtual ~CQELDSPAlgInterface();
    CQELDSPAlgInterface(const CQELDSPAlgInterface&) = delete;
    CQELDSPAlgInterface& operator=(const CQELDSPAlgInterface&) = delete;

    // Loads the preset's values into the parameters in key order. Nothing
    // happens when there is no such preset or its value count differs from
    // the parameter count.
    virtual void LoadAudioPreset(long key);
    virtual void LoadAudioPreset(const std::string& name);
    virtual CQELAudioPreset* GetAudioPreset(const std::string& name);
    virtual CQELAudioPreset* GetAudioPreset(long key);
    // Deletes the first preset of that name and renumbers the rest 0, 1, 2...
    virtual void DeleteAudioPreset(const std::string& name);
    virtual long GetNumBuiltInPresets();
    // Marks the parameters changed even when the key has no parameter.
    virtual void SetParameterControlValue(long key, double control);
    virtual long setIOSetup(long inputs, long outputs);
    virtual long getNumOutputs();
    virtual void SetAuxPtr(float** aux, long, long, long);
    virtual void ProcessReplacing(float** in, float** out, float* peakIn, float* peakOut, long frames);
    virtual void ProcessReplacing(float** in, float** out, float* peakIn, float* peakOut, long frames,
                                  long* changedParams, long& numChanged);
    virtual void Init(bool full) = 0;
    virtual void Suspend() = 0;
    virtual std::string ParRelations(long key, float value) = 0;
    // Both mark the algorithm for re-initialisation before its next block.
    virtual void SetSampleRate(double rate);
    virtual void SetBufferSize(unsigned long frames);
    virtual void SetIsBypassed(bool bypassed);
    virtual void SetHostTempo(double bpm);
    virtual void SetTiming(float value);
    virtual float GetTiming();

    CQELAudioParameter* GetAudioParameter(long key);
    // The first parameter in key order with exactly that name; its key goes to
    // key. Null, key untouched, when none matches.
    CQELAudioParameter* FindParameterByName(const std::string& name, long& key);
    // Under the largest key + 1, or 0 in an empty map.
    void AddAudioPreset(std::unique_ptr<CQELAudioPreset> preset);
    // Walks the parameters from paramCursor; null at the end.
    CQELAudioParameter* GetNextParameter(long& key);
    // Two calls make one measurement; sets "Tempo" (beats per minute) and
    // "Rate" (taps per second) where such parameters exist.
    void ComputeTapTempo();

    std::int64_t uniqueID;
    // The host's format, tempo and bypass, and the change flags, cross from
    // the host's main thread to the audio thread.
    std::atomic<unsigned long> blockSize;
    std::atomic<double> sampleRate;
    std::atomic<bool> isBypassed{false};
    std::atomic<double> hostTempo{120.0};
    std::atomic<bool> paramsChanged{false};
    std::atomic<bool> needsReinit{false};
    std::string algName = "Qelvaro Audio Plug-In";
    std::string algShortName = "DSP";
    float timing = 0.0f;
    long lastTapTicks = 0;
    float* inputMeters = nullptr;
    float* outputMeters = nullptr;
    ParameterMap parameters;
    PresetMap presets;
    CQELAudioPreset* currentPreset = nullptr; // not owned; one of presets, or null
    ParameterMap::iterator paramCursor;
    PresetMap::iterator presetCursor;
    long numInputs = 2;
    long numOutputs = 2;
};

// A four-character code as the framework stores identifiers, 'qel1' style.
constexpr std::int64_t QELFourCharCode(const char (&code)[5])
{
    return (static_cast<std::int64_t>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<std::int64_t>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<std::int64_t>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<std::int64_t>(static_cast<unsigned char>(code[3]));
}
