// Public face of the tuner engine: one wrapper class over the engine's
// process-wide analysis state, and the result record it produces per block.
#pragma once

#include <cstdint>

namespace SaltrunLib
{

// The 19-word result record. Every word is 32 bits wide; word 6 is an int32,
// the others are floats. Consumers that receive the record as a float array
// (custom float data) must read word 6 as an integer, never as a float.
struct tResults
{
    float monoNeedle;         // 0: single-note needle, -1..1 (+-50 cents)
    float streamValue;        // 1: shaped, unsmoothed deviation for the stream view
    float polyDecision;       // 2: 1 = chord, 0 = single note
    float meterLevel;         // 3: presence envelope of a single note
    float noteLevel;          // 4: visibility envelope of the note symbol
    float inTuneLevel;        // 5: envelope of the in-tune indication
    std::int32_t noteIndex;   // 6: pitch class 0 = C .. 11 = B
    float stringDeviation[6]; // 7-12: per string, -1..1 (+-50 cents)
    float stringLevel[6];     // 13-18: per string brightness envelope
};

constexpr int kResultWords = 19;
static_assert(sizeof(tResults) == kResultWords * 4, "the record is 19 consecutive 32-bit words");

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
