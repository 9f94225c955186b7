// Decimation of each 24 kHz block to 6000 Hz for the string detectors.
#include "SaltrunPoly.h"
#include "SaltrunVectorClones.h"

#include <algorithm>

namespace SaltrunLib
{

// Symmetric low-pass, Q31, DC gain 0.995: flat to 1 kHz, -1.7 dB at 1.5 kHz,
// -7.4 dB at 2 kHz, more than 61 dB down from 3 kHz.
constexpr std::int32_t m_coefLowRate[kLowRateTaps] = {
    2689533,   5012083,   7652967,   8788891,   6582590,   -387750,   -12220484, -26928359, -40197129,
    -45936426, -37653822, -10374753, 37432999,  102579075, 177048634, 249289387, 306662012, 338427674,
    338427674, 306662012, 249289387, 177048634, 102579075, 37432999,  -10374753, -37653822, -45936426,
    -40197129, -26928359, -12220484, -387750,   6582590,   8788891,   7652967,   5012083,   2689533};

// Delay line stored twice so that a window of 36 never wraps.
std::int32_t m_dataLowRate[2 * kLowRateTaps] = {};
std::int32_t dataIndexLow = 0;
std::int32_t m_sampleCounterLo = 0;

namespace
{
constexpr int kHalfTaps = kLowRateTaps / 2;

constexpr bool isSymmetric(const std::int32_t (&c)[kLowRateTaps])
{
    for (int k = 0; k < kHalfTaps; ++k)
        if (c[k] != c[kLowRateTaps - 1 - k])
            return false;
    return true;
}
static_assert(isSymmetric(m_coefLowRate), "the folded sum relies on symmetric coefficients");

// Samples per run: the block, so that a block is one run.
constexpr int kRun = kBlockLength;

// One output over the 36 samples from window[0] (the oldest) to window[35]
// (the newest). As the coefficients are symmetric, the sum of coefficient k
// times the sample k steps older is coefficient k times window[k]; folding
// the pairs that share a coefficient halves the products. A pair of samples
// shifted right by 3 fits 32 bits, and every product and the sum fit 64.
SALTRUN_VECTOR_CLONES
void lowRateOutputs(const std::int32_t* linear, const std::int32_t* reversed, int reversedEnd, int first,
                    int count, int factor, std::int32_t* out)
{
    constexpr std::int64_t kMax = (std::int64_t{1} << 30) - 1;
    constexpr std::int64_t kMin = -(std::int64_t{1} << 30);
    for (int j = 0, i = first; i < count; ++j, i += factor)
    {
        // window[k] = linear[i + k]; window[35 - k] = reversed[reversedEnd - i + k].
        const std::int32_t* older = linear + i;
        const std::int32_t* newer = reversed + (reversedEnd - i);
        std::int64_t sum = 0;
        for (int k = 0; k < kHalfTaps; ++k)
            sum += static_cast<std::int64_t>(m_coefLowRate[k]) * (older[k] + newer[k]);
        out[j] = static_cast<std::int32_t>(std::clamp(sum >> 26, kMin, kMax));
    }
}
} // namespace

void DownFirLowRate(const std::int32_t* in, std::int32_t* out, int n, int factor, std::int32_t* delayLine)
{
    factor = std::max(factor, 1);
    m_sampleCounterLo = std::clamp(m_sampleCounterLo, 0, factor - 1);
    dataIndexLow = std::clamp(dataIndexLow, 0, kLowRateTaps - 1);

    constexpr int kHistory = kLowRateTaps - 1;
    // The 35 samples before the run, oldest first, then the run: the window
    // of the run's sample i is linear[i .. i + 35]; reversed is its mirror.
    std::int32_t linear[kHistory + kRun];
    std::int32_t reversed[kHistory + kRun];
    for (int start = 0; start < n; start += kRun)
    {
        const int count = std::min(n - start, kRun);
        // delayLine[index + k] holds the sample k steps older than the one
        // written next.
        for (int k = 1; k <= kHistory; ++k)
            linear[kHistory - k] = delayLine[dataIndexLow + k];
        for (int i = 0; i < count; ++i)
            linear[kHistory + i] = in[start + i] >> 3;
        const int length = kHistory + count;
        for (int i = 0; i < length; ++i)
            reversed[i] = linear[length - 1 - i];

        const int first = (factor - m_sampleCounterLo) % factor;
        lowRateOutputs(linear, reversed, length - kLowRateTaps, first, count, factor, out);
        out += first < count ? (count - 1 - first) / factor + 1 : 0;

        // The delay line as the sample-by-sample form leaves it: sample i
        // went to index - i (mod 36), twice.
        for (int i = std::max(0, count - kLowRateTaps); i < count; ++i)
        {
            const int position = ((dataIndexLow - i) % kLowRateTaps + kLowRateTaps) % kLowRateTaps;
            delayLine[position] = delayLine[position + kLowRateTaps] = linear[kHistory + i];
        }
        dataIndexLow = ((dataIndexLow - count) % kLowRateTaps + kLowRateTaps) % kLowRateTaps;
        m_sampleCounterLo = (m_sampleCounterLo + count) % factor;
    }
}

} // namespace SaltrunLib
