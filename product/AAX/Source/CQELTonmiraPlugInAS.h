// The tuner as an offline (AudioSuite) processor: runs the instance's
// effect-parameters object over whole windows. The description registers no
// factory for it; it works as below once one does.
#pragma once

#include "AAX_CHostProcessor.h"

#include <memory>
#include <vector>

class CQELTonmiraPlugInAS final : public AAX_CHostProcessor
{
public:
    static AAX_CHostProcessor* AAX_CALLBACK Create();

    // Analyses the window; the output goes to scratch buffers that grow to
    // the largest window and channel count seen and are reused.
    AAX_Result AnalyzeAudio(const float* const inAudioIns[], int32_t inAudioInCount,
                            int32_t* ioWindowSize) override;
    AAX_Result PreRender(int32_t inAudioInCount, int32_t iAudioOutCount, int32_t iWindowSize) override;
    // Bypass exactly 1.0 copies the input; anything else processes it.
    AAX_Result RenderAudio(const float* const inAudioIns[], int32_t inAudioInCount, float* const iAudioOuts[],
                           int32_t iAudioOutCount, int32_t* ioWindowSize) override;

    // The scratch buffers' shape (tests).
    long GetScratchChannels() const { return outChannels; }
    long GetScratchLength() const { return outLength; }
    const float* GetScratchChannel(long channel) const;

private:
    std::vector<std::unique_ptr<float[]>> outBuffers;
    std::vector<float*> outPointers;
    long outChannels = 0;
    long outLength = 0;
};
