// Single-note tuner: pre-emphasis, onset detection, the 142-lag ASDF, and the
// classifier's smoothing, hysteresis and display-mode switching.
#include "SaltrunDisplay.h"
#include "SaltrunMono.h"
#include "SaltrunPoly.h"
#include "SaltrunTables.h"
#include "SaltrunVectorClones.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

namespace SaltrunLib
{

tMonoTunerData MonoTunerData = {};

const std::int32_t PreemhasisFilterCoeff[3] = {1976484040, -1976484040, -1805484433};
const std::int32_t EnvDetCoeff = 596440; // Q31: time constant 3600 samples
const float EnvDiffCoeff[5] = {0.56903559f, -1.13807118f, 0.56903559f, -0.94280905f, 0.33333334f};
const float EnvDetThreshCoeff = 3.3333333f;
const float PeakDetCoeff[2] = {0.051936060f, 0.0028404028f}; // attack, release
const float RelPeakDetCoeff = 0.001f;
const float PolyDetSmootherCoeff = 0.24756785f;

struct tOnsetDetectorCoeff
{
    const std::int32_t* envDet;
    const float* envDiff;
    const float* threshold;
};
const tOnsetDetectorCoeff OnsetDetectorCoeff = {&EnvDetCoeff, EnvDiffCoeff, &EnvDetThreshCoeff};

struct tMonoClassCoeff
{
    const std::int32_t* preEmphasis;
    const tOnsetDetectorCoeff* onset;
    const tMonoASDFCoeff* asdf;
    const tMonoASDFFeatsCoeff* feats;
    const float* network;
    const float* peakDet;
    const float* relPeakDet;
    const float* polyDetSmoother;
};
const tMonoClassCoeff MonoClassCoeff = {PreemhasisFilterCoeff, &OnsetDetectorCoeff,  &MonoASDFCoeff,
                                        &MonoASDFFeatsCoeff,   ANNDataParam,         PeakDetCoeff,
                                        &RelPeakDetCoeff,      &PolyDetSmootherCoeff};

std::int32_t oldBufferNmb = 0;

namespace
{
constexpr float kNoOnsetYet = -1e10f;
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// The pre-emphasis's input terms b0 x + b1 x1 for the whole block; they do
// not depend on the recursion. Samples far beyond 24 bits are limited so
// that 4x and the products stay inside 32 and 64 bits.
inline std::int32_t scaledInput(std::int32_t sample)
{
    return 4 * std::clamp(sample, -(1 << 28), (1 << 28) - 1);
}

// Every term from its two samples, so that the loop runs in vectors.
SALTRUN_VECTOR_CLONES
void preEmphasisInputTerms(const std::int32_t* block, std::int64_t* terms)
{
    const std::int64_t b0 = MonoClassCoeff.preEmphasis[0];
    const std::int64_t b1 = MonoClassCoeff.preEmphasis[1];
    terms[0] = b0 * scaledInput(block[0]) + b1 * MonoTunerData.preEmphasisIn;
    for (int i = 1; i < kBlockLength; ++i)
        terms[i] = b0 * scaledInput(block[i]) + b1 * scaledInput(block[i - 1]);
    MonoTunerData.preEmphasisIn = scaledInput(block[kBlockLength - 1]);
}

// One step of the pre-emphasis recursion; y is limited to 32 bits for the
// next step only in the rare sample that needs it, which keeps the limit off
// the chain from sample to sample.
inline std::int64_t preEmphasisStep(std::int64_t term, std::int64_t& y1)
{
    const std::int64_t y = (term - MonoClassCoeff.preEmphasis[2] * y1) >> 31;
    y1 = y;
    if (__builtin_expect(y < kInt32Min || y > kInt32Max, 0))
        y1 = std::clamp(y, kInt32Min, kInt32Max);
    return y;
}

inline std::int32_t emphasisedSample(std::int64_t y)
{
    return y > (1 << 30) - 1 ? 8388607 : (y < -(1 << 30) ? -8388608 : static_cast<std::int32_t>(y >> 7));
}

// e + k (|256 x| - e / 2^31) as (e + k |256 x|) - k (e / 2^31): the same
// integers (no sum leaves 64 bits for 24-bit input), with the input's product
// off the chain from sample to sample.
inline std::int64_t envelopeStep(std::int64_t e, std::int32_t x, std::int64_t k)
{
    return (e + k * std::llabs(256 * static_cast<std::int64_t>(x))) - k * (e >> 31);
}

constexpr int kOnsetSubBlock = kBlockLength / 4;

// The onset filter on the envelope at the end of sub-block sub; returns its
// output.
float onsetFilterStep(tMonoTunerData& d, std::int64_t envelope, int sub)
{
    const float* c = MonoClassCoeff.onset->envDiff;
    const float level = static_cast<float>(envelope >> 31) * 0x1p-31f;
    const float db = 20.0f * std::log10(level + 1e-10f);
    const float o =
        c[0] * db + c[1] * d.onsetDb1 + c[2] * d.onsetDb2 - c[3] * d.onsetOut1 - c[4] * d.onsetOut2;
    d.onsetLevel = level;
    d.onsetLevelDb = db;
    d.onsetOutputs[sub] = o;
    d.onsetDb2 = d.onsetDb1;
    d.onsetDb1 = db;
    d.onsetOut2 = d.onsetOut1;
    d.onsetOut1 = o;
    return o;
}

void finishOnset(tMonoTunerData& d, std::int64_t envelope, float strength)
{
    d.envelope = envelope;
    d.onsetStrength = strength;
    d.onsetScaled = strength * *MonoClassCoeff.onset->threshold;
    d.noOnset = d.onsetScaled < 1.0f ? 1.0f : 0.0f;
    if (d.noOnset == 0.0f)
        monoDispSweetParam.blocksSinceOnset = 0;
}

// The pre-emphasis and then the onset detector on its output, as MonoTuner
// runs them, in one pass: the two recursions are independent, so in one loop
// they overlap instead of running one after the other.
void preEmphasisAndOnset(std::int32_t* block)
{
    tMonoTunerData& d = MonoTunerData;
    std::int64_t terms[kBlockLength];
    preEmphasisInputTerms(block, terms);

    const std::int64_t k = *MonoClassCoeff.onset->envDet;
    std::int64_t y1 = d.preEmphasisOut;
    std::int64_t envelope = d.envelope;
    float strength = kNoOnsetYet;
    for (int sub = 0; sub < 4; ++sub)
    {
        for (int i = sub * kOnsetSubBlock; i < (sub + 1) * kOnsetSubBlock; ++i)
        {
            const std::int32_t sample = emphasisedSample(preEmphasisStep(terms[i], y1));
            block[i] = sample;
            envelope = envelopeStep(envelope, sample, k);
        }
        strength = std::max(strength, onsetFilterStep(d, envelope, sub));
    }
    d.preEmphasisOut = static_cast<std::int32_t>(y1);
    finishOnset(d, envelope, strength);
}
} // namespace

void fClipMin(float* x, float lo)
{
    if (*x < lo)
        *x = lo;
}

void fClipMax(float* x, float hi)
{
    if (*x > hi)
        *x = hi;
}

void fClipMinMax(float* x, float lo, float hi)
{
    fClipMin(x, lo);
    fClipMax(x, hi);
}

bool IsNumberValid(float x)
{
    return std::isfinite(x) && std::fabs(x) <= 3.4028235e38f;
}

void swap(int* a, int* b)
{
    const int t = *a;
    *a = *b;
    *b = t;
}

void initMonoTunerStates()
{
    tMonoTunerData& d = MonoTunerData;
    const float keptDepth = d.features[kDepth1]; // word 24 survives a reset
    d = tMonoTunerData{};
    d.features[kDepth1] = keptDepth;
    d.onsetStrength = kNoOnsetYet;
    std::fill(std::begin(d.unused16to18), std::end(d.unused16to18), kNoOnsetYet);
    d.initMark = 1;
    d.decision = 1.0f;
    std::memset(m_dataLowRate, 0, sizeof(m_dataLowRate));
}

void OnsetDetector(const std::int32_t* block)
{
    tMonoTunerData& d = MonoTunerData;
    const std::int64_t k = *MonoClassCoeff.onset->envDet;
    std::int64_t envelope = d.envelope;
    float strength = kNoOnsetYet;
    for (int sub = 0; sub < 4; ++sub)
    {
        for (int i = sub * kOnsetSubBlock; i < (sub + 1) * kOnsetSubBlock; ++i)
            envelope = envelopeStep(envelope, block[i], k);
        strength = std::max(strength, onsetFilterStep(d, envelope, sub));
    }
    finishOnset(d, envelope, strength);
}

void MonoTuner(std::int32_t* block, std::int32_t*)
{
    tMonoTunerData& d = MonoTunerData;

    // The pre-emphasis, then OnsetDetector on its output.
    preEmphasisAndOnset(block);

    oldBufferNmb = (ProcessBufferNmb + 2) % kStoreBlocks;
    Poly_ASDF(storeBlock(oldBufferNmb), block, ASDFOutput_Mono, ASDFLagStrctMono);
    MonoASDFFeats(ASDFOutput_Mono.values, d.features);
    NeuralNetwork(d, MonoClassCoeff.network);

    // Level relative to a slow peak follower.
    const float e = std::max(ASDFOutput_Mono.level, 1e-20f);
    const float rate = e > d.peakMemory ? MonoClassCoeff.peakDet[0] : MonoClassCoeff.peakDet[1];
    d.peakMemory += (e - d.peakMemory) * rate;
    d.peakLatest = d.peakMemory;
    d.relativeLevel = d.peakMemory == 0.0f ? 0.0f : e / (d.peakMemory * *MonoClassCoeff.relPeakDet);

    d.gate = (d.relativeLevel >= 1.0f && d.features[kPairFlag] >= 1.0f && d.noOnset >= 1.0f) ? 1.0f : 0.0f;

    d.medianPitch = MedFilt_ThirdOrder(d.pitchHistory, d.features[kPitch1]);
    fClipMinMax(&d.medianPitch, -20.0f, 20.0f);

    if (d.gate == 0.0f)
        return;

    UpdatePolyDecision();
}

void UpdatePolyDecision()
{
    tMonoTunerData& d = MonoTunerData;
    const float smoothed =
        (d.netOutput - d.smoothedMemory) * *MonoClassCoeff.polyDetSmoother + d.smoothedMemory;
    if (IsNumberValid(smoothed))
    {
        d.smoothedMemory = std::clamp(smoothed, 0.0f, 1.0f);
        d.smoothedLatest = d.smoothedMemory;
    }
    // The previous decision shifts the threshold by 0.05 either way.
    const float t = (d.decision - 0.5f) * 0.1f + d.smoothedLatest;
    d.decision = t > 0.5f ? 1.0f : 0.0f;

    tMonoDispSweetParam& display = monoDispSweetParam;
    if (curSettings.displayMode == kDisplayMono && t > 0.5f &&
        display.blocksSinceOnset <= display.onsetCountLimit)
    {
        initOnModeChange();
        curSettings.modeSwitchMark = 1;
        curSettings.displayMode = kDisplayPoly;
    }
    else if (curSettings.displayMode == kDisplayPoly && t <= 0.5f)
    {
        initOnModeChange();
        curSettings.modeSwitchMark = 0;
        curSettings.displayMode = kDisplayMono;
    }

    if (display.blocksSinceOnset <= display.onsetCountLimit)
        ++display.blocksSinceOnset;
}

} // namespace SaltrunLib
