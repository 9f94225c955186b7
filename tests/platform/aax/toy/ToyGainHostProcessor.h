#pragma once

#include "AAX_CHostProcessor.h"

namespace toygain
{

// Offline: renders the window with the instance's gain; analysis reads the
// clip through the host and counts the samples it got.
class HostProcessor final : public AAX_CHostProcessor
{
public:
    static AAX_CHostProcessor* AAX_CALLBACK Create();

    AAX_Result RenderAudio(const float* const inAudioIns[], int32_t inAudioInCount, float* const iAudioOuts[],
                           int32_t iAudioOutCount, int32_t* ioWindowSize) override;
    AAX_Result AnalyzeAudio(const float* const inAudioIns[], int32_t inAudioInCount,
                            int32_t* ioWindowSize) override;
};

} // namespace toygain
