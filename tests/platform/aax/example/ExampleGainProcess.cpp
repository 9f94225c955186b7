/*
 * Processes each instance in the batch. It copies the mono input to the output, scaled by the
 * coefficient packet's gain unless bypassed, and raises each meter tap to the largest absolute
 * sample seen.
 */
#include "ExampleGainAlg.h"

#include <algorithm>
#include <cmath>

namespace examplegain
{

void AAX_CALLBACK ProcessFunction(SContext* const inInstancesBegin[], const void* inInstancesEnd)
{
    // inInstancesEnd points one past the last context pointer; an empty batch runs no iterations.
    for (SContext* const* walk = inInstancesBegin; walk < inInstancesEnd; ++walk)
    {
        const SContext& instance = **walk;
        const bool bypassed = *instance.mBypassP != 0;
        const float gain = instance.mCoefficientsP->mGain;
        const int32_t frames = *instance.mBufferLengthP;
        const float* const in = instance.mInputPP[0];
        float* const out = instance.mOutputPP[0];
#if defined(EXAMPLE_GAIN_POINTER_PER_METER)
        float& inputTap = *instance.mMetersPP[eMeterTap_Input];
        float& outputTap = *instance.mMetersPP[eMeterTap_Output];
#else
        // The host's one pointer to this instance's taps.
        float* const meterTaps = *instance.mMetersPP;
        float& inputTap = meterTaps[eMeterTap_Input];
        float& outputTap = meterTaps[eMeterTap_Output];
#endif
        // Taps are only raised here, never lowered. A tap at 0.3 with samples of ±0.2 stays 0.3,
        // and a zero-frame block leaves both taps untouched.
        for (int32_t t = 0; t < frames; ++t)
        {
            out[t] = bypassed ? in[t] : in[t] * gain;
            inputTap = std::max(std::fabs(in[t]), inputTap);
            outputTap = std::max(std::fabs(out[t]), outputTap);
        }
    }
}

} // namespace examplegain
