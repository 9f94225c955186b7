// Single-note tuner: pre-emphasis, onset detector, 142-lag ASDF, features and
// the chord/single-note classifier.
#pragma once

#include "SaltrunTypes.h"

#include <cstddef>

namespace SaltrunLib
{

// The single-note state: 50 words, float unless noted; the comments give the
// word numbers by which the classifier is described.
struct tMonoTunerData
{
    std::int32_t preEmphasisIn;  // 0: previous scaled input
    std::int32_t preEmphasisOut; // 1: previous output
    float onsetLevel;            // 2
    float unused3;               // 3
    std::int64_t envelope;       // 4-5: Q31 times the envelope
    float onsetLevelDb;          // 6
    float onsetOutputs[4];       // 7-10
    float onsetDb1, onsetDb2;    // 11, 12
    float onsetOut1, onsetOut2;  // 13, 14
    float onsetStrength;         // 15
    float unused16to18[3];       // 16-18
    std::int32_t initMark;       // 19
    float onsetScaled;           // 20
    float noOnset;               // 21: 1.0 when no onset in this block
    float features[7];           // 22-28
    float netInputs[3];          // 29-31
    float netHidden[5];          // 32-36
    float netOutput;             // 37
    float peakLatest;            // 38
    float unused39;              // 39
    float peakMemory;            // 40
    float relativeLevel;         // 41
    float gate;                  // 42
    float medianPitch;           // 43
    float pitchHistory[2];       // 44, 45
    float smoothedLatest;        // 46
    float smoothedMemory;        // 47
    float decision;              // 48: 1.0 chord, 0 single note
    float refOffsetOctaves;      // 49
};
static_assert(sizeof(tMonoTunerData) == 50 * 4, "50 words");
static_assert(offsetof(tMonoTunerData, features) == 22 * 4, "features start at word 22");
static_assert(offsetof(tMonoTunerData, decision) == 48 * 4, "decision is word 48");

// Indices into tMonoTunerData::features (words 22-28).
enum eFeature
{
    kVoiced = 0,     // 22
    kPitch1 = 1,     // 23: octaves over C0
    kDepth1 = 2,     // 24: sqrt of the depth
    kPairFlag = 3,   // 25
    kPitch2 = 4,     // 26
    kDepth2 = 5,     // 27
    kPitchRatio = 6, // 28
};

extern tMonoTunerData MonoTunerData;

extern const std::int32_t PreemhasisFilterCoeff[3];
extern const std::int32_t EnvDetCoeff;
extern const float EnvDiffCoeff[5];
extern const float EnvDetThreshCoeff;
extern const float ANNDataParam[32];
extern const float PeakDetCoeff[2];
extern const float RelPeakDetCoeff;
extern const float PolyDetSmootherCoeff;

extern float fasdfMin[2];
extern float ffreqMin[2];
extern std::int32_t oldBufferNmb;
extern float fTempPolyDetModel1[5];
extern float fTempPolyDetModel2;

void initMonoTunerStates();
void MonoTuner(std::int32_t* block, std::int32_t* decimated);
void OnsetDetector(const std::int32_t* block);
// The classifier's steps once its gate is open: smoothing with hysteresis,
// the display-mode switch and the blocks-since-onset count.
void UpdatePolyDecision();
void MonoASDFFeats(const std::int32_t* values, float* features);
void NeuralNetwork(tMonoTunerData& state, const float* weights);

void fClipMin(float* x, float lo);
void fClipMax(float* x, float hi);
void fClipMinMax(float* x, float lo, float hi);
bool IsNumberValid(float x);
void swap(int* a, int* b);

} // namespace SaltrunLib
