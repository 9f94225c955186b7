// Decimation of each 24 kHz block to 6000 Hz for the string detectors.
#include "SaltrunPoly.h"
#include "SaltrunVectorClones.h"

#include <algorithm>

namespace SaltrunLib
{

// Symmetric low-pass, Q31, DC gain 0.995: flat to 1 kHz, -1.7 dB at 1.5 kHz,
// -7.4 dB at 2 kHz, more than 61 dB down from 3 kHz.
const std::int32_t m_coefLowRate[kLowRateTaps] = {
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
// One output: coefficient k times the sample k steps older.
SALTRUN_VECTOR_CLONES
std::int64_t lowRateTap(const std::int32_t* window)
{
    std::int64_t sum = 0;
    for (int k = 0; k < kLowRateTaps; ++k)
        sum += static_cast<std::int64_t>(m_coefLowRate[k]) * window[k];
    return sum;
}
} // namespace

void DownFirLowRate(const std::int32_t* in, std::int32_t* out, int n, int factor, std::int32_t* delayLine)
{
    constexpr std::int64_t kMax = (std::int64_t{1} << 30) - 1;
    constexpr std::int64_t kMin = -(std::int64_t{1} << 30);
    factor = std::max(factor, 1);
    m_sampleCounterLo = std::clamp(m_sampleCounterLo, 0, factor - 1);
    dataIndexLow = std::clamp(dataIndexLow, 0, kLowRateTaps - 1);
    int produced = 0;
    for (int i = 0; i < n; ++i)
    {
        const std::int32_t d = in[i] >> 3;
        delayLine[dataIndexLow] = d;
        delayLine[dataIndexLow + kLowRateTaps] = d;
        if (m_sampleCounterLo == 0)
        {
            // Sample k steps older sits k places above the newest one.
            const std::int64_t sum = lowRateTap(delayLine + dataIndexLow);
            out[produced++] = static_cast<std::int32_t>(std::clamp(sum >> 26, kMin, kMax));
        }
        if (++m_sampleCounterLo >= factor)
            m_sampleCounterLo = 0;
        dataIndexLow = dataIndexLow == 0 ? kLowRateTaps - 1 : dataIndexLow - 1;
    }
}

} // namespace SaltrunLib
