// The native process procedure of the N-channel component, on the host's
// audio thread: the bypass and the peak meters here, everything else in the
// instance's effect-parameters object. Allocates nothing and takes no lock.
#pragma once

#include "CQELAudioPlugInAAX.h"
#include "QELScopedFlushToZero.h"
#include "QELTonmiraAlgContext.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Qelvaro::detail
{

// |x| by clearing the sign bit, as the meters take it (fabs does only that,
// NaN included).
inline float Magnitude(float sample)
{
    return std::fabs(sample);
}

// The larger of a lane and a magnitude; a NaN magnitude never wins.
inline float Larger(float magnitude, float lane)
{
    return magnitude > lane ? magnitude : lane;
}

// The meter after a block: the held value, replaced by the block's largest
// magnitude when that is larger (a NaN never replaces it).
inline float Held(float held, const float* samples, std::int32_t frames)
{
    float peak = 0.0f;
    std::int32_t i = 0;
#if defined(__SSE2__)
    // Eight samples a step. maxps takes its second operand when the first is
    // a NaN, so the lanes, which start at 0, never hold one.
    const __m128 signBitClear = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    __m128 low = _mm_setzero_ps();
    __m128 high = _mm_setzero_ps();
    for (; i + 8 <= frames; i += 8)
    {
        low = _mm_max_ps(_mm_and_ps(_mm_loadu_ps(samples + i), signBitClear), low);
        high = _mm_max_ps(_mm_and_ps(_mm_loadu_ps(samples + i + 4), signBitClear), high);
    }
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, _mm_max_ps(low, high));
    for (const float lane : lanes)
        peak = Larger(lane, peak);
#endif
    for (; i < frames; ++i)
        peak = Larger(Magnitude(samples[i]), peak);
    return Larger(peak, held);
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
        // The host's one pointer to this instance's taps: the N inputs, then
        // the N outputs.
        float* const taps = *context.meters;
        CQELAudioPlugInAAX* const effect = *context.effect;

        // Without an effect (no parameter packet has arrived yet) the block
        // passes as if bypassed rather than calling through null.
        if (bypassed != 0 || effect == nullptr)
        {
            for (int c = 0; c < N; ++c)
            {
                if (frames > 0 && outputs[c] != inputs[c])
                    std::memmove(outputs[c], inputs[c], static_cast<std::size_t>(frames) * sizeof(float));
                taps[c] = Held(taps[c], inputs[c], frames);
                taps[N + c] = taps[c];
            }
            continue;
        }

        effect->ProcessReplacing(inputs, outputs, frames);
        for (int c = 0; c < N; ++c)
        {
            taps[c] = Held(taps[c], inputs[c], frames);
            taps[N + c] = Held(taps[N + c], outputs[c], frames);
        }
    }
}
