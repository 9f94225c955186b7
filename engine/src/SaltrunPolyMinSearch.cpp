// Minimum search over one string's ASDF values: the last falling index,
// refined to a fractional lag by a parabola (or, on the guitar's upper
// strings, by half-sample interpolation first), steadied by a 3-point median.
#include "SaltrunMono.h"
#include "SaltrunPoly.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace SaltrunLib
{

float OutDectFreq[kNumStrings] = {};
float MedfiltPolyFilterStates[kNumStrings][2] = {};

// Symmetric half-sample interpolator, Q31.
const std::int32_t UpFirCoeff[8] = {-7757899,   62546604,   -275550822, 1294497680,
                                    1294497680, -275550822, 62546604,   -7757899};

namespace
{
constexpr float kQ31 = 1.0f / 2147483648.0f;
constexpr float kLowRate = 6000.0f;

struct Vertex
{
    float delta; // offset of the vertex from the centre point, in point spacings
    float depth;
};

// Parabola through three equally spaced points (left, centre, right).
Vertex parabola(float left, float centre, float right)
{
    const float g = (right - left) / 2.0f;
    const float c = (right + left) / 2.0f - centre;
    const float delta = -g / (2.0f * c);
    return {delta, g * delta + c * delta * delta + centre};
}

// Sum of UpFirCoeff times eight values from first, shifted back to the
// values' scale; false when that does not fit 32 bits.
bool interpolate(const std::int32_t* first, std::int64_t* result)
{
    std::int64_t sum = 0;
    for (int j = 0; j < 8; ++j)
        sum += static_cast<std::int64_t>(UpFirCoeff[j]) * first[j];
    constexpr std::int64_t kLimit = std::int64_t{1} << 62;
    if (sum < -kLimit || sum >= kLimit)
        return false;
    *result = sum >> 31;
    return true;
}
} // namespace

float MedFilt_ThirdOrder(float* state, float x)
{
    const float a = state[0];
    const float b = state[1];
    const float median = std::max(std::min(a, b), std::min(std::max(a, b), x));
    state[1] = state[0];
    state[0] = x;
    return median;
}

void InitPolyMinSearch()
{
    std::fill(std::begin(OutDectFreq), std::end(OutDectFreq), 0.0f);
    for (auto& state : MedfiltPolyFilterStates)
        state[0] = state[1] = 0.0f;
}

void polyMinSearch(tASDFOutput& out, float* frequency, const tASDFLagAndSearchStrt& search,
                   float* medianState)
{
    const int a = search.searchStart;
    const int b = search.searchEnd;
    const std::int32_t* v = out.values;

    int m = a - 1;
    for (int i = a; i < b; ++i)
        if (v[i] < v[i - 1])
            m = i;

    float result;
    if (out.flag == -1)
    {
        result = kCodeInvalid;
        out.flag = 0;
    }
    else if (m == a - 1)
        result = kCodeNeverFell;
    else if (m == b - 1)
        result = kCodeUpperEdge;
    else if (search.interpolation == 0)
    {
        const Vertex vertex = parabola(v[m - 1] * kQ31, v[m] * kQ31, v[m + 1] * kQ31);
        const float lag = search.lags[m] + vertex.delta;
        result = 1.0f / (lag / kLowRate);
        if (vertex.depth >= search.minThreshold)
            result = kCodeNotPeriodic;
    }
    else
    {
        std::int64_t uMinus = 0;
        std::int64_t uPlus = 0;
        if (!interpolate(v + m - 4, &uMinus) || !interpolate(v + m - 3, &uPlus))
            result = kCodeOverflow;
        else
        {
            // The three candidates are compared as integers: above 2^24 two
            // that differ by less than a float step would tie as floats and
            // pick the wrong centre. Only the parabola runs in float.
            const std::int64_t vm = v[m];
            float left, centre, right, offset;
            if (uMinus < vm && uMinus < uPlus)
            {
                left = static_cast<float>(v[m - 1]);
                centre = static_cast<float>(uMinus);
                right = static_cast<float>(vm);
                offset = -0.5f;
            }
            else if (uPlus < vm && uPlus < uMinus)
            {
                left = static_cast<float>(vm);
                centre = static_cast<float>(uPlus);
                right = static_cast<float>(v[m + 1]);
                offset = 0.5f;
            }
            else
            {
                left = static_cast<float>(uMinus);
                centre = static_cast<float>(vm);
                right = static_cast<float>(uPlus);
                offset = 0.0f;
            }
            const Vertex vertex = parabola(left * kQ31, centre * kQ31, right * kQ31);
            const float lag = search.lags[m] + vertex.delta / 2.0f + offset;
            result = kLowRate / lag;
            if (vertex.depth >= search.minThreshold)
                result = kCodeNotPeriodic;
        }
    }

    if (IsNumberValid(result))
        *frequency = MedFilt_ThirdOrder(medianState, std::clamp(result, -1000.0f, 1000.0f));
}

} // namespace SaltrunLib
