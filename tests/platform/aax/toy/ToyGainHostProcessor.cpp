/*
 * Offline processing for the toy gain instance. Rendering scales each channel shared by input and
 * output by a factor built from the normalized "gain" value that the effect parameters hold.
 * Analysis pulls the clip from the host with GetAudio and adds the number of samples it actually
 * got to the Parameters' atomic samplesAnalysed counter, which GetCustomData then reports.
 */
#include "ToyGainHostProcessor.h"

#include "AAX_Errors.h"
#include "ToyGainParameters.h"

#include <algorithm>
#include <vector>

namespace toygain
{

AAX_CHostProcessor* AAX_CALLBACK HostProcessor::Create()
{
    return new HostProcessor;
}

AAX_Result HostProcessor::RenderAudio(const float* const inAudioIns[], int32_t inAudioInCount,
                                      float* const iAudioOuts[], int32_t iAudioOutCount,
                                      int32_t* ioWindowSize)
{
    double gain = 0.5;
    if (GetEffectParameters() == nullptr ||
        GetEffectParameters()->GetParameterNormalizedValue("gain", &gain) != 0)
        return AAX_ERROR_NULL_OBJECT;
    // The normalized 0..1 value maps to a factor of 0..2, the same span as the "gain" taper; the
    // default of 1.0 is normalized 0.5, which gives a factor of 1.0.
    const float factor = static_cast<float>(gain * 2.0);
    // Only channels present on both sides are written, so extra output channels are left as they
    // were.
    for (int32_t c = 0; c < std::min(inAudioInCount, iAudioOutCount); ++c)
    {
        for (int32_t i = 0; i < *ioWindowSize; ++i)
            iAudioOuts[c][i] = inAudioIns[c][i] * factor;
    }
    return AAX_SUCCESS;
}

AAX_Result HostProcessor::AnalyzeAudio(const float* const[], int32_t inAudioInCount, int32_t* ioWindowSize)
{
    std::vector<std::vector<float>> clip(static_cast<size_t>(inAudioInCount),
                                         std::vector<float>(static_cast<size_t>(*ioWindowSize)));
    std::vector<const float*> channels;
    for (const auto& channel : clip)
        channels.push_back(channel.data());
    // Starts at the requested window; the count added below is what GetAudio leaves in read, not
    // the window size.
    int32_t read = *ioWindowSize;
    const AAX_Result result = GetAudio(channels.data(), inAudioInCount, GetLocation(), &read);
    if (result != AAX_SUCCESS)
        return result;
    // fetch_add keeps the update whole while GetCustomData may load the counter from another
    // thread.
    static_cast<Parameters*>(GetEffectParameters())->samplesAnalysed.fetch_add(read);
    return AAX_SUCCESS;
}

} // namespace toygain
