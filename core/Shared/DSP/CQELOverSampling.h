#pragma once

#include "FIRlinearphase.h"

#include <memory>
#include <vector>

// Polyphase rational resampler for one channel: up by L = outRate / g, down
// by M = inRate / g (g = gcd of the rates), through a Hamming-windowed
// low-pass prototype of 5 * L taps designed at construction, 5 taps per
// phase. Phase and history carry over between calls, so consecutive blocks
// form one stream and the block sizes do not change the output.
//
// Equal rates copy the input unchanged: the ideal prototype is then a unit
// impulse, and the least-squares design has no stop band to work with.
// Rates below 1, or factors so large that the prototype length or the phase
// would overflow an int, make a resampler that yields no output.
//
// Only the float instance exists.
template <typename T> class CQELOverSampling
{
public:
    static constexpr int tapsPerPhase = 5;

    CQELOverSampling(int inRate, int outRate);
    ~CQELOverSampling();
    CQELOverSampling(const CQELOverSampling&) = delete;
    CQELOverSampling& operator=(const CQELOverSampling&) = delete;

    // Consumes n inputs and writes the outputs, returning their number (0
    // when n < 1). `out` must hold (n + 1) * L / M + 2 values. Allocates
    // nothing, so it is safe on the audio thread.
    int resamp(const T* in, int n, T* out);

    // Zero-fills the history (the owner does it on suspend); the phase stays.
    void clearHistory();

    // A resampler for the same rates, as freshly constructed (zero history and
    // phase), that takes over this one's prototype instead of designing it
    // again: a second channel costs a copy, not a second design.
    std::unique_ptr<CQELOverSampling> withSameDesign() const;

    int getUpFactor() const { return upFactor; }
    int getDownFactor() const { return downFactor; }
    int getPhase() const { return phase; }
    bool isPassThrough() const { return passThrough; }
    // The prototype after gain and window, 5 * L values; empty for a
    // pass-through or an invalid resampler.
    const std::vector<T>& getCoeffs() const { return coeffs; }

private:
    int phase = 0;
    int upFactor = 0;
    int downFactor = 0;
    bool passThrough = false;
    T history[tapsPerPhase] = {}; // newest first
    std::vector<T> coeffs;
    std::unique_ptr<FIRlinearphase> designer;
};

extern template class CQELOverSampling<float>;
