#pragma once

// Offline (AudioSuite) processing of one plug-in instance: the host hands it
// whole windows of a clip to analyse and to render. Created by the factory
// registered as kAAX_ProcPtrID_Create_HostProcessor.

#include "AAX.h"
#include "acfunknown.h"

class AAX_IString;

class AAX_IHostProcessor : public IACFUnknown
{
public:
    virtual ~AAX_IHostProcessor() = default;

    // iController answers the identifiers of AAX_UIDs.h, the data model and
    // the host-processor delegate included.
    virtual AAX_Result Initialize(IACFUnknown* iController) = 0;
    virtual AAX_Result Uninitialize() = 0;
    virtual AAX_Result InitOutputBounds(int64_t iSrcStart, int64_t iSrcEnd, int64_t* oDstStart,
                                        int64_t* oDstEnd) = 0;
    virtual AAX_Result SetLocation(int64_t iSample) = 0;
    virtual AAX_Result RenderAudio(const float* const inAudioIns[], int32_t inAudioInCount,
                                   float* const iAudioOuts[], int32_t iAudioOutCount,
                                   int32_t* ioWindowSize) = 0;
    virtual AAX_Result PreRender(int32_t inAudioInCount, int32_t iAudioOutCount, int32_t iWindowSize) = 0;
    virtual AAX_Result PostRender() = 0;
    virtual AAX_Result AnalyzeAudio(const float* const inAudioIns[], int32_t inAudioInCount,
                                    int32_t* ioWindowSize) = 0;
    virtual AAX_Result PreAnalyze(int32_t inAudioInCount, int32_t iWindowSize) = 0;
    virtual AAX_Result PostAnalyze() = 0;
    virtual AAX_Result GetClipNameSuffix(int32_t inMaxLength, AAX_IString* outString) const = 0;
};
