// Public face of the tuner engine: one wrapper class over the engine's
// process-wide analysis state, and the result record it produces per block.
#pragma once

#include "SaltrunResults.h"

#include <cstdint>

namespace SaltrunLib
{

// The engine keeps its analysis state in process-wide data; every object of
// this class shares it, so only one object per process may process audio.
class SaltrunAudioInterface
{
public:
    static constexpr int kBlockSize = 1024;
    static constexpr int kSampleRate = 24000;

    SaltrunAudioInterface();
    ~SaltrunAudioInterface();

    void AudioInit();
    void SelectInstrument(int bass);
    void SetDropTune(int d);
    void SetReferenceFrequency(int hz);
    void SetMonoDisplayView(int stream);

    // in and out each hold at least kBlockSize samples, full scale 2^24; both
    // are zeroed on return.
    void ProcessAudio(std::int32_t* in, std::int32_t* out, int n);

    bool newDataPresent() const;
    void clearNewDataFlag();
    tResults getAlgoResults() const;
    float getPeakMeterValue() const;

private:
    double notch50In[2];
    double notch50Out[2];
    double notch60Out[2];
    double notchLatest[2];
    double dcIn;
    double dcOut;
    bool newData;
    tResults result;
    float heldPeakDb;
    std::int32_t holdCounter;
    std::int64_t spare;
};

} // namespace SaltrunLib
