/*
 * Runs the tuner over whole offline windows by handing them to the instance's framework effect.
 * AnalyzeAudio processes into scratch buffers it keeps and reuses. RenderAudio processes into the
 * host's buffers or, when bypassed or short of channels, copies input to output. Both first give
 * the effect the window's channel count and check that the plug-in object can serve it.
 */
#include "CQELTonmiraPlugInAS.h"

#include "AAX_CString.h"
#include "AAX_Errors.h"
#include "CQELAudioPlugInAAX.h"

#include <algorithm>
#include <cstring>

namespace
{
CQELAudioPlugInAAX* TunerEffect(AAX_IEffectParameters* parameters)
{
    // Null when the instance's effect is not the framework type; both passes then do nothing.
    return dynamic_cast<CQELAudioPlugInAAX*>(parameters);
}

// Whether the effect reads no more channels than the host hands over: the
// plug-in object processes as many as its instance was set up with.
bool ChannelsSuffice(const CQELAudioPlugInAAX& effect, int32_t channels)
{
    CQELPlugInDSP* const plugIn = effect.GetPlugIn();
    return plugIn == nullptr || (channels >= plugIn->getNumInputs() && channels >= plugIn->getNumOutputs());
}
} // namespace

AAX_CHostProcessor* AAX_CALLBACK CQELTonmiraPlugInAS::Create()
{
    return new CQELTonmiraPlugInAS;
}

const float* CQELTonmiraPlugInAS::GetScratchChannel(long channel) const
{
    return channel >= 0 && channel < outChannels ? outBuffers[static_cast<size_t>(channel)].get() : nullptr;
}

AAX_Result CQELTonmiraPlugInAS::AnalyzeAudio(const float* const inAudioIns[], int32_t inAudioInCount,
                                             int32_t* ioWindowSize)
{
    CQELAudioPlugInAAX* const effect = TunerEffect(GetEffectParameters());
    // Unusable arguments end the pass as a success with nothing processed.
    if (effect == nullptr || ioWindowSize == nullptr || inAudioInCount < 0 || *ioWindowSize < 0)
        return AAX_SUCCESS;
    const long window = *ioWindowSize;
    // Rebuilt at the current window's shape when either the channel count or the length is too
    // small, so a window no larger than before reuses them.
    if (outChannels < inAudioInCount || outLength < window)
    {
        outBuffers.clear();
        outPointers.clear();
        for (int32_t c = 0; c < inAudioInCount; ++c)
        {
            outBuffers.push_back(std::make_unique<float[]>(static_cast<size_t>(window)));
            outPointers.push_back(outBuffers.back().get());
        }
        outChannels = inAudioInCount;
        outLength = window;
    }
    // The channel setup comes before the check, which then reads the plug-in object's counts as
    // this call left them.
    effect->CheckChannelsSettings(inAudioInCount, inAudioInCount);
    if (ChannelsSuffice(*effect, inAudioInCount))
        effect->ProcessReplacing(const_cast<float**>(inAudioIns), outPointers.data(), window);
    return AAX_SUCCESS;
}

AAX_Result CQELTonmiraPlugInAS::PreRender(int32_t /*inAudioInCount*/, int32_t /*iAudioOutCount*/,
                                          int32_t /*iWindowSize*/)
{
    return AAX_SUCCESS;
}

AAX_Result CQELTonmiraPlugInAS::RenderAudio(const float* const inAudioIns[], int32_t inAudioInCount,
                                            float* const iAudioOuts[], int32_t /*iAudioOutCount*/,
                                            int32_t* ioWindowSize)
{
    CQELAudioPlugInAAX* const effect = TunerEffect(GetEffectParameters());
    if (effect == nullptr || ioWindowSize == nullptr || inAudioInCount < 0 || *ioWindowSize < 0)
        return AAX_SUCCESS;
    const int32_t window = *ioWindowSize;
    // Stays 0.0, which means processing, when the effect has no master bypass parameter.
    double bypass = 0.0;
    AAX_CString bypassID;
    if (effect->GetMasterBypassParameter(&bypassID) == AAX_SUCCESS)
        effect->GetParameterNormalizedValue(bypassID.CString(), &bypass);
    if (bypass != 1.0)
    {
        effect->CheckChannelsSettings(inAudioInCount, inAudioInCount);
        if (ChannelsSuffice(*effect, inAudioInCount))
        {
            effect->ProcessReplacing(const_cast<float**>(inAudioIns), const_cast<float**>(iAudioOuts),
                                     window);
            return AAX_SUCCESS;
        }
    }
    // Reached when bypassed or when the plug-in object needs more channels than given; an in-place
    // channel already holds the input and is not copied.
    for (int32_t c = 0; c < inAudioInCount; ++c)
    {
        if (inAudioIns[c] != iAudioOuts[c])
            std::memcpy(iAudioOuts[c], inAudioIns[c], static_cast<size_t>(window) * sizeof(float));
    }
    return AAX_SUCCESS;
}
