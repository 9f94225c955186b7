// The chord/single-note classifier: three inputs, five tanh units, one
// logistic output.
#include "SaltrunMono.h"

#include <algorithm>
#include <cmath>

namespace SaltrunLib
{

// Input offsets (3), input scales (3), hidden biases (5), hidden weights
// (3 per unit), output bias, output weights (5).
const float ANNDataParam[32] = {
    -0.14374425f, -0.33345586f,  -2.0003936f,                              // input offsets
    1.1739584f,   1.2707741f,    0.5063712f,                               // input scales
    0.76228637f,  -3.7170215f,   0.44552606f,   0.68030733f, -2.8417690f,  // hidden biases
    0.24062593f,  -0.51453388f,  4.1230159f,                               // unit 0
    6.3494182f,   59.961487f,    -0.57107401f,                             // unit 1
    0.20716080f,  -0.070808940f, 3.0066154f,                               // unit 2
    -14.232205f,  1.0111436f,    0.022229712f,                             // unit 3
    -3.0153632f,  5.1535063f,    -0.012362618f,                            // unit 4
    -10.471038f,                                                           // output bias
    -26.543421f,  4.3935704f,    31.561440f,    -4.7584171f, -2.5717745f}; // output weights

// Holds the latest five hidden activations even when one is not finite; state.netHidden only takes
// them when all five pass IsNumberValid.
float fTempPolyDetModel1[5] = {};
// The output unit's sum before the logistic, kept even when it is not finite.
float fTempPolyDetModel2 = 0.0f;

namespace
{
// Keeps exp() inside the float range.
constexpr float kExpMin = -87.33655f;
constexpr float kExpMax = 15.942385f;
} // namespace

// w follows the ANNDataParam layout: offsets at 0, scales at 3, hidden biases at 6, unit j's three
// weights at 11 + 3j, the output bias at 26 and the output weights at 27..31. The features
// kDepth1, kDepth2 and kPitchRatio go in, and netOutput comes out.
void NeuralNetwork(tMonoTunerData& state, const float* w)
{
    const float* offsets = w;
    const float* scales = w + 3;
    const float* hiddenBias = w + 6;
    const float* hiddenWeights = w + 11;
    const float outputBias = w[26];
    const float* outputWeights = w + 27;

    // Each input is (feature + offset) * scale; for example, depth 0.5 gives (0.5 - 0.14374425) *
    // 1.1739584 ≈ 0.418.
    state.netInputs[0] = (state.features[kDepth1] + offsets[0]) * scales[0];
    state.netInputs[1] = (state.features[kDepth2] + offsets[1]) * scales[1];
    state.netInputs[2] = (state.features[kPitchRatio] + offsets[2]) * scales[2];

    bool allFinite = true;
    for (int j = 0; j < 5; ++j)
    {
        float h = hiddenBias[j];
        for (int k = 0; k < 3; ++k)
            h += hiddenWeights[3 * j + k] * state.netInputs[k];
        const float twoH = std::clamp(2.0f * h, kExpMin, kExpMax);
        // 2 / (exp(-2h) + 1) - 1 equals tanh(h); h = 0 gives 2 / 2 - 1 = 0.
        fTempPolyDetModel1[j] = 2.0f / (std::exp(-twoH) + 1.0f) - 1.0f;
        allFinite = allFinite && IsNumberValid(fTempPolyDetModel1[j]);
    }
    // If any unit is not finite, all five of the previous block's hidden values are kept, so the
    // output layer never mixes old and new units.
    if (allFinite)
        std::copy(fTempPolyDetModel1, fTempPolyDetModel1 + 5, state.netHidden);

    float out = outputBias;
    for (int j = 0; j < 5; ++j)
        out += outputWeights[j] * state.netHidden[j];
    fTempPolyDetModel2 = out;
    // A non-finite sum leaves netOutput at its last good value for UpdatePolyDecision.
    if (IsNumberValid(out))
    {
        out = std::clamp(out, kExpMin, kExpMax);
        state.netOutput = std::clamp(1.0f / (std::exp(-out) + 1.0f), 0.0f, 1.0f);
    }
}

} // namespace SaltrunLib
