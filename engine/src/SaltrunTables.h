// Tuning tables and the rebuild that every setting change ends in.
#pragma once

#include "SaltrunTypes.h"

namespace SaltrunLib
{

extern tSettings curSettings;
extern tSettings curSettingsCache;

extern const float Scientific2ndHarmGuitar[6][kNumStrings];
extern const float Scientific2ndHarmBass[6][kNumStrings];
extern const float fRefFrequencies[44];
extern const tASDFData ASDFDataStruct[2][6][kNumStrings];
extern const std::int16_t maxNmbOfOutputs[kNumStrings];

struct tMonoASDFCoeff
{
    std::int16_t lags[kMonoLagCount];
    std::uint16_t windows[kMonoLagCount];
    std::uint16_t shifts[kMonoLagCount];
    std::uint32_t multipliers[kMonoLagCount];
};
extern const tMonoASDFCoeff MonoASDFCoeff;
// 24000 / lag for each single-note lag.
struct tMonoASDFFeatsCoeff
{
    float frequency[kMonoLagCount];
};
extern const tMonoASDFFeatsCoeff MonoASDFFeatsCoeff;

extern const float* plog2RefFreqs;
extern std::int32_t nToneIndex[kNumStrings];
extern const std::int16_t* pBpFiltCoeff_Elow;
extern const std::int16_t* pBpFiltCoeff_A;
extern const std::int16_t* pBpFiltCoeff_D;
extern const std::int16_t* pBpFiltCoeff_G;
extern const std::int16_t* pBpFiltCoeff_B;
extern const std::int16_t* pBpFiltCoeff_EHi;
extern tASDFLagStrct ASDFLagStrct[kNumStrings];
extern tASDFLagAndSearchStrt ASDFLagAndSearchStrt[kNumStrings];
extern tASDFLagStrct ASDFLagStrctMono;

void Set_MonoPoly_Parameters();
void UpdateFilters(float bass);
void SetBpFrq(int row, int slot);
void ClearFilterStates(int slot);

void init(int);
void initSignalprocessing();
void ClearSignalBuffers();
void InitNotchFilter();
// Memories of two notch filters of the library that no block processing runs.
extern double notchFilterMemories[2][4];

// Pitch of f in octaves over C0.
constexpr float kLog2C0 = 4.0313597f;
constexpr float kLog2A440 = 8.78136f;

} // namespace SaltrunLib
