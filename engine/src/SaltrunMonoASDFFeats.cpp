// Features of the single-note ASDF: the two deepest minima, refined, with
// the voiced flag, the pair flag and the ratio of their frequencies.
#include "SaltrunMono.h"
#include "SaltrunTables.h"

#include <cmath>

namespace SaltrunLib
{

// Index 0 holds the deepest minimum and index 1 the second; each call resets them to depth 1e10
// and frequency -1, the "not found" marks tested below.
float fasdfMin[2] = {};
float ffreqMin[2] = {};

namespace
{
// Q31 to float times 8: a raw value of 2^28 gives a depth of 1.0.
constexpr float kDepthScale = 8.0f / 2147483648.0f;
constexpr float kClearlyDeeper = 40265318.38125f; // 0.01875 in Q31
constexpr float kVoicedDepth = 0.3f;

// Refines minimum k with the parabola through (period, depth) at k-1, k, k+1.
void refine(const std::int32_t* values, int k, float* depth, float* frequency)
{
    // Fits a parabola over period (1 / frequency) rather than frequency; its vertex gives the
    // refined period and its value there the depth, clamped at 0. The scan only yields k from 1 to
    // kMonoLagCount - 3, so k - 1 and k + 1 stay in range.
    const float* f = MonoASDFFeatsCoeff.frequency;
    const double t0 = 1.0 / f[k - 1], t1 = 1.0 / f[k], t2 = 1.0 / f[k + 1];
    const double v0 = values[k - 1] * kDepthScale, v1 = values[k] * kDepthScale,
                 v2 = values[k + 1] * kDepthScale;
    const double denom = (t0 - t1) * (t0 - t2) * (t1 - t2);
    const double a = (t2 * (v1 - v0) + t1 * (v0 - v2) + t0 * (v2 - v1)) / denom;
    const double b = (t2 * t2 * (v0 - v1) + t1 * t1 * (v2 - v0) + t0 * t0 * (v1 - v2)) / denom;
    const double c = (t1 * t2 * (t1 - t2) * v0 + t2 * t0 * (t2 - t0) * v1 + t0 * t1 * (t0 - t1) * v2) / denom;
    const double vertex = -b / (2.0 * a);
    *frequency = static_cast<float>(1.0 / vertex);
    *depth = static_cast<float>(std::fmax(c - b * b / (4.0 * a), 0.0));
}
} // namespace

void MonoASDFFeats(const std::int32_t* values, float* features)
{
    // Raw Q31 values while scanning: best and second-best minimum.
    float bestValue = 1e10f, secondValue = 1e10f;
    int bestIndex = -1, secondIndex = -1;
    // Lag i - 1 counts only when strictly below both neighbours and below the current second-best
    // value.
    for (int i = 2; i <= kMonoLagCount - 2; ++i)
    {
        const float v = static_cast<float>(values[i - 1]);
        if (!(v < values[i - 2] && v < values[i] && v < secondValue))
            continue;
        // A lower minimum displaces the best only if it is clearly deeper: with best at 1.0e9, a
        // new 9.8e8 falls short by 2e7 < 4.03e7, so it becomes the second instead.
        if (v < bestValue - kClearlyDeeper)
        {
            secondValue = bestValue;
            secondIndex = bestIndex;
            bestValue = v;
            bestIndex = i - 1;
        }
        else
        {
            secondValue = v;
            secondIndex = i - 1;
        }
    }

    fasdfMin[0] = fasdfMin[1] = 1e10f;
    ffreqMin[0] = ffreqMin[1] = -1.0f;
    const int found[2] = {bestIndex, secondIndex};
    for (int j = 0; j < 2; ++j)
        if (found[j] >= 0)
        {
            fasdfMin[j] = values[found[j]] * kDepthScale;
            ffreqMin[j] = MonoASDFFeatsCoeff.frequency[found[j]];
            refine(values, found[j], &fasdfMin[j], &ffreqMin[j]);
        }

    float voiced = 0.0f, pair = 0.0f, ratio = 0.0f;
    float f1 = ffreqMin[0], a1 = fasdfMin[0], f2 = ffreqMin[1], a2 = fasdfMin[1];
    // With no minimum, neutral values (frequency 1000, depth 1) keep the logarithms finite; with
    // one, it is copied into the second slot with a ratio of 1.
    if (f1 < 0.0f && f2 < 0.0f)
    {
        a1 = a2 = 1.0f;
        f1 = f2 = 1000.0f;
    }
    else if (f1 > 0.0f && f2 < 0.0f)
    {
        f2 = f1;
        a2 = a1;
        voiced = a1 < kVoicedDepth ? 1.0f : 0.0f;
        pair = 1.0f;
        ratio = 1.0f;
    }
    else if (f1 > 0.0f && f2 > 0.0f)
    {
        voiced = a1 < kVoicedDepth ? 1.0f : 0.0f;
        pair = 1.0f;
        // Larger over smaller, so the ratio is always at least 1.
        ratio = f1 >= f2 ? f1 / f2 : f2 / f1;
    }
    else
        voiced = a1 < kVoicedDepth ? 1.0f : 0.0f;
    fasdfMin[0] = a1;
    fasdfMin[1] = a2;
    ffreqMin[0] = f1;
    ffreqMin[1] = f2;

    features[kVoiced] = voiced;
    features[kPairFlag] = pair;
    // Octaves over C0: a frequency of twice C0 gives 1.0.
    const float pitch1 = std::log2(f1) - kLog2C0;
    const float depth1 = std::sqrt(a1);
    const float pitch2 = std::log2(f2) - kLog2C0;
    const float depth2 = std::sqrt(a2);
    // The voiced and pair flags are always written; the other five are written only together and
    // only when all are valid, else the previous block's values stay.
    if (IsNumberValid(pitch1) && IsNumberValid(depth1) && IsNumberValid(pitch2) && IsNumberValid(depth2) &&
        IsNumberValid(ratio))
    {
        features[kPitch1] = pitch1;
        features[kDepth1] = depth1;
        features[kPitch2] = pitch2;
        features[kDepth2] = depth2;
        features[kPitchRatio] = ratio;
    }
}

} // namespace SaltrunLib
