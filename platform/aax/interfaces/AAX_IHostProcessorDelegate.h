#pragma once

// The host's side of offline (AudioSuite) processing: random access to the
// clip's audio.

#include "AAX.h"

class AAX_IHostProcessorDelegate
{
public:
    virtual ~AAX_IHostProcessorDelegate() = default;

    // Reads up to *ioNumSamples samples of each of inAudioInCount channels from
    // inLocation on; *ioNumSamples gets the number read.
    virtual AAX_Result GetAudio(const float* const inAudioIns[], int32_t inAudioInCount, int64_t inLocation,
                                int32_t* ioNumSamples) = 0;
    virtual int32_t GetSideChainInputNum() = 0;
    virtual AAX_Result ForceAnalyze() = 0;
    virtual AAX_Result ForceProcess() = 0;
};
