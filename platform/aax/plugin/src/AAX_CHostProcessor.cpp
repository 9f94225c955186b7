/*
 * Implements a host processor object whose host services live in one AAX_CHostInterfaces, filled
 * by Initialize together with the instance's data model and emptied by Uninitialize. The accessors
 * and the GetAudio and GetSideChainInputNum helpers read those services on each call, so before
 * Initialize and after Uninitialize they give null or error results. InitOutputBounds records the
 * source range and asks TranslateOutputBounds for the destination range.
 */
#include "AAX_CHostProcessor.h"

#include "AAX_AnswerQuery.h"
#include "AAX_CHostInterfaces.h"
#include "AAX_Errors.h"
#include "AAX_IHostProcessorDelegate.h"
#include "AAX_UIDs.h"

AAX_CHostProcessor::AAX_CHostProcessor() : mHostInterfaces(std::make_unique<AAX_CHostInterfaces>()) {}

AAX_CHostProcessor::~AAX_CHostProcessor() = default;

AAX_IEffectParameters* AAX_CHostProcessor::GetEffectParameters()
{
    return mHostInterfaces->EffectParameters();
}

const AAX_IEffectParameters* AAX_CHostProcessor::GetEffectParameters() const
{
    return mHostInterfaces->EffectParameters();
}

AAX_IHostProcessorDelegate* AAX_CHostProcessor::GetHostProcessorDelegate()
{
    return mHostInterfaces->HostProcessorDelegate();
}

AAX_IController* AAX_CHostProcessor::Controller()
{
    return mHostInterfaces->Controller();
}

ACFRESULT AAX_CHostProcessor::QueryInterface(const acfIID& iid, void** ppOut)
{
    // Hands the one interface ID this object answers, with this object seen as AAX_IHostProcessor,
    // to AAX_AnswerQuery.
    return AAX_AnswerQuery(static_cast<AAX_IHostProcessor*>(this), IID_IAAXHostProcessorV1, iid, ppOut);
}

acfUInt32 AAX_CHostProcessor::AddRef()
{
    return InternalAddRef();
}

acfUInt32 AAX_CHostProcessor::Release()
{
    return InternalRelease();
}

AAX_Result AAX_CHostProcessor::Initialize(IACFUnknown* iController)
{
    // Fails only on a null controller; services the host lacks stay null and are checked at each
    // use.
    return mHostInterfaces->Acquire(iController, true) ? AAX_SUCCESS : AAX_ERROR_NOT_INITIALIZED;
}

AAX_Result AAX_CHostProcessor::Uninitialize()
{
    mHostInterfaces->ReleaseAll();
    return AAX_SUCCESS;
}

AAX_Result AAX_CHostProcessor::InitOutputBounds(int64_t iSrcStart, int64_t iSrcEnd, int64_t* oDstStart,
                                                int64_t* oDstEnd)
{
    if (oDstStart == nullptr || oDstEnd == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    mSrcStart = iSrcStart;
    mSrcEnd = iSrcEnd;
    // The outputs are written even when the translation fails, so a caller sees whatever the
    // translation left in mDstStart and mDstEnd.
    const AAX_Result result = TranslateOutputBounds(iSrcStart, iSrcEnd, mDstStart, mDstEnd);
    *oDstStart = mDstStart;
    *oDstEnd = mDstEnd;
    return result;
}

AAX_Result AAX_CHostProcessor::SetLocation(int64_t iSample)
{
    mLocation = iSample;
    return AAX_SUCCESS;
}

AAX_Result AAX_CHostProcessor::RenderAudio(const float* const[], int32_t, float* const[], int32_t, int32_t*)
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CHostProcessor::PreRender(int32_t, int32_t, int32_t)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CHostProcessor::PostRender()
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CHostProcessor::AnalyzeAudio(const float* const[], int32_t, int32_t*)
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CHostProcessor::PreAnalyze(int32_t, int32_t)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CHostProcessor::PostAnalyze()
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CHostProcessor::GetClipNameSuffix(int32_t, AAX_IString*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CHostProcessor::TranslateOutputBounds(int64_t iSrcStart, int64_t iSrcEnd, int64_t& oDstStart,
                                                     int64_t& oDstEnd)
{
    // The default is the identity: a source range of 100 to 200 gives a destination range of 100
    // to 200.
    oDstStart = iSrcStart;
    oDstEnd = iSrcEnd;
    return AAX_SUCCESS;
}

AAX_Result AAX_CHostProcessor::GetAudio(const float* const inAudioIns[], int32_t inAudioInCount,
                                        int64_t inLocation, int32_t* ioNumSamples)
{
    AAX_IHostProcessorDelegate* host = mHostInterfaces->HostProcessorDelegate();
    // Without a host processor delegate, as before Initialize, no audio can be fetched.
    if (host == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    return host->GetAudio(inAudioIns, inAudioInCount, inLocation, ioNumSamples);
}

int32_t AAX_CHostProcessor::GetSideChainInputNum()
{
    AAX_IHostProcessorDelegate* host = mHostInterfaces->HostProcessorDelegate();
    // Reports zero side-chain inputs when no delegate is held.
    return host != nullptr ? host->GetSideChainInputNum() : 0;
}
