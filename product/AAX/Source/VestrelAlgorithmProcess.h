// The native process procedure of the N-channel component, on the host's
// audio thread: the bypass and the peak meters here, everything else in the
// instance's effect-parameters object. Allocates nothing and takes no lock.
#pragma once

#include "CQELAudioPlugInAAX.h"
#include "QELScopedFlushToZero.h"
#include "QELTonmiraAlgContext.h"

#include <cstdint>
#include <cstring>

namespace Qelvaro::detail
{

// |x| by clearing the sign bit, as the meters take it.
inline float Magnitude(float sample)
{
    std::uint32_t bits;
    std::memcpy(&bits, &sample, sizeof bits);
    bits &= 0x7fffffffu;
    std::memcpy(&sample, &bits, sizeof sample);
    return sample;
}

// The meter keeps its held value unless the sample's magnitude is larger
// (a NaN never replaces it).
inline float Held(float held, float sample)
{
    const float magnitude = Magnitude(sample);
    return magnitude > held ? magnitude : held;
}

} // namespace Qelvaro::detail

template <int N>
void AAX_CALLBACK Vestrel_AlgorithmProcessFunction(cQEL_Alg_Context* const inInstancesBegin[],
                                                   const void* inInstancesEnd)
{
    using Qelvaro::detail::Held;
    // The host's audio thread enters our code here.
    const Qelvaro::CQELScopedFlushToZero flushToZero;
    for (cQEL_Alg_Context* const* instance = inInstancesBegin; instance < inInstancesEnd; ++instance)
    {
        const cQEL_Alg_Context& context = **instance;
        const std::int32_t bypassed = *context.bypass;
        const std::int32_t frames = *context.bufferLength;
        float* inputs[N];
        float* outputs[N];
        for (int c = 0; c < N; ++c)
        {
            // The effect's interface takes writable channels; it never writes
            // the inputs.
            inputs[c] = const_cast<float*>(context.inputs[c]);
            outputs[c] = context.outputs[c];
        }
        float* const* const meters = context.meters;
        CQELAudioPlugInAAX* const effect = *context.effect;

        // Without an effect (no parameter packet has arrived yet) the block
        // passes as if bypassed rather than calling through null.
        if (bypassed != 0 || effect == nullptr)
        {
            for (int c = 0; c < N; ++c)
            {
                float inputPeak = *meters[c];
                for (std::int32_t i = 0; i < frames; ++i)
                {
                    const float sample = inputs[c][i];
                    outputs[c][i] = sample;
                    inputPeak = Held(inputPeak, sample);
                }
                *meters[c] = inputPeak;
                *meters[N + c] = inputPeak;
            }
            continue;
        }

        effect->ProcessReplacing(inputs, outputs, frames);
        for (int c = 0; c < N; ++c)
        {
            float inputPeak = *meters[c];
            float outputPeak = *meters[N + c];
            for (std::int32_t i = 0; i < frames; ++i)
            {
                inputPeak = Held(inputPeak, inputs[c][i]);
                outputPeak = Held(outputPeak, outputs[c][i]);
            }
            *meters[c] = inputPeak;
            *meters[N + c] = outputPeak;
        }
    }
}
