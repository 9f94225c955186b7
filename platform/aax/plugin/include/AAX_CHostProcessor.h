#pragma once

// The plug-in side's offline (AudioSuite) processor. A plug-in derives from
// it and overrides RenderAudio and, when it analyses, AnalyzeAudio.

#include "AAX_IEffectParameters.h"
#include "AAX_IHostProcessor.h"
#include "CACFUnknown.h"

#include <memory>

class AAX_CHostInterfaces;

class AAX_IController;
class AAX_IEffectParameters;
class AAX_IHostProcessorDelegate;

class AAX_CHostProcessor : public AAX_IHostProcessor, public CACFUnknown
{
public:
    AAX_CHostProcessor();
    AAX_CHostProcessor(const AAX_CHostProcessor&) = delete;
    AAX_CHostProcessor& operator=(const AAX_CHostProcessor&) = delete;
    ~AAX_CHostProcessor() override;

    // IACFUnknown: answers IID_IAAXHostProcessorV1 and IID_IACFUnknown.
    ACFRESULT QueryInterface(const acfIID& iid, void** ppOut) override;
    acfUInt32 AddRef() override;
    acfUInt32 Release() override;

    // Null: AAX_ERROR_NOT_INITIALIZED. Obtains the controller, the
    // host-processor delegate and the instance's data model.
    AAX_Result Initialize(IACFUnknown* iController) override;
    AAX_Result Uninitialize() override;
    // Records the source range; the output range is TranslateOutputBounds's.
    AAX_Result InitOutputBounds(int64_t iSrcStart, int64_t iSrcEnd, int64_t* oDstStart,
                                int64_t* oDstEnd) override;
    AAX_Result SetLocation(int64_t iSample) override;
    // AAX_ERROR_UNIMPLEMENTED unless overridden.
    AAX_Result RenderAudio(const float* const inAudioIns[], int32_t inAudioInCount, float* const iAudioOuts[],
                           int32_t iAudioOutCount, int32_t* ioWindowSize) override;
    AAX_Result PreRender(int32_t inAudioInCount, int32_t iAudioOutCount, int32_t iWindowSize) override;
    AAX_Result PostRender() override;
    // AAX_ERROR_UNIMPLEMENTED unless overridden.
    AAX_Result AnalyzeAudio(const float* const inAudioIns[], int32_t inAudioInCount,
                            int32_t* ioWindowSize) override;
    AAX_Result PreAnalyze(int32_t inAudioInCount, int32_t iWindowSize) override;
    AAX_Result PostAnalyze() override;
    AAX_Result GetClipNameSuffix(int32_t inMaxLength, AAX_IString* outString) const override;

    AAX_IEffectParameters* GetEffectParameters();
    const AAX_IEffectParameters* GetEffectParameters() const;
    AAX_IHostProcessorDelegate* GetHostProcessorDelegate();
    int64_t GetLocation() const { return mLocation; }
    int64_t GetInputRange() const { return mSrcEnd - mSrcStart; }
    int64_t GetOutputRange() const { return mDstEnd - mDstStart; }
    int64_t GetSrcStart() const { return mSrcStart; }
    int64_t GetSrcEnd() const { return mSrcEnd; }
    int64_t GetDstStart() const { return mDstStart; }
    int64_t GetDstEnd() const { return mDstEnd; }

protected:
    // The output range for a source range; the same range unless overridden.
    virtual AAX_Result TranslateOutputBounds(int64_t iSrcStart, int64_t iSrcEnd, int64_t& oDstStart,
                                             int64_t& oDstEnd);
    // Reads the clip through the host; AAX_ERROR_NULL_OBJECT without a host.
    AAX_Result GetAudio(const float* const inAudioIns[], int32_t inAudioInCount, int64_t inLocation,
                        int32_t* ioNumSamples);
    int32_t GetSideChainInputNum();
    AAX_IController* Controller();

private:
    const std::unique_ptr<AAX_CHostInterfaces> mHostInterfaces;
    int64_t mLocation = 0;
    int64_t mSrcStart = 0;
    int64_t mSrcEnd = 0;
    int64_t mDstStart = 0;
    int64_t mDstEnd = 0;
};
