// Polyphonic string detection: decimation, band-passes, ASDF and minimum search.
#pragma once

#include "SaltrunSimd.h"
#include "SaltrunTypes.h"

namespace SaltrunLib
{

// Three-block store of the conditioned input (ProcessAudio writes it): one
// array of three blocks, so that the single-note ASDF can read a block and
// the one after it as one run of 2048 samples without leaving the array.
constexpr int kStoreBlocks = 3;
extern std::int32_t AGCbufOut[kStoreBlocks * kBlockLength];
extern std::int32_t ProcessBufferNmb;
// Block 0, 1 or 2 of the store.
inline std::int32_t* storeBlock(int index)
{
    return AGCbufOut + index * kBlockLength;
}

extern std::int32_t outputBufferLowRateDownFir[kLowRateBlock];
extern std::int32_t soundbufferOutBpFilt[kNumStrings][kLowRateBlock];
extern std::int32_t nOddCount;
extern std::int32_t nIx;
extern std::int32_t nOldIx;

constexpr int kLowRateTaps = 36;
extern const std::int32_t m_coefLowRate[kLowRateTaps];
extern std::int32_t m_dataLowRate[2 * kLowRateTaps];
extern std::int32_t dataIndexLow;
extern std::int32_t m_sampleCounterLo;

extern tBpFilterState bpFilterValues[kNumStrings];
extern tBpFilterState bpFilterValuesExtra[3];

extern tASDFOutput ASDFOutput_E, ASDFOutput_A, ASDFOutput_D, ASDFOutput_G, ASDFOutput_B, ASDFOutput_HE;
extern tASDFOutput ASDFOutput_Mono;
extern tASDFOutput* const ASDFOutputs[kNumStrings];
extern std::int32_t ASDFOutputBuf_Mono[kMonoLagCount];

extern float OutDectFreq[kNumStrings];
extern float MedfiltPolyFilterStates[kNumStrings][2];
extern const std::int32_t UpFirCoeff[8];

void TonmiraSignalProc();
void SignalProc();

void DownFirLowRate(const std::int32_t* in, std::int32_t* out, int n, int factor, std::int32_t* delayLine);

void _bpfilt16_32_NoScl(const std::int32_t* in, const std::int16_t* coeffRow, tBpSection* memories,
                        std::int32_t* out, int n);
void _bpfilt16_32(const std::int32_t* in, const std::int16_t* coeffRow, tBpSection* memories,
                  std::int32_t* out, int n);
// The band-passes of all six strings over one run of the decimated signal,
// with the memories in bpFilterValues and bpFilterValuesExtra: slots 0-2 get
// _bpfilt16_32_NoScl then _bpfilt16_32 with the same row, slots 3-5
// _bpfilt16_32 alone. Gives exactly their results; from SimdLevel::Avx2 on,
// with the strings' filters run side by side.
void bpfiltStrings(const std::int32_t* in, const std::int16_t* const* rows, std::int32_t* const* out, int n,
                   SimdLevel level = cpuSimdLevel());

// Squared differences of two runs walked backwards from a and b: groups of
// eight, then single pairs. The sums are exact (unsigned 64-bit).
void _DiffMacMod(const std::int32_t* a, const std::int32_t* b, std::uint64_t* acc, int groups);
void _DiffMacRemainder(const std::int32_t* a, const std::int32_t* b, std::uint64_t* acc, int count);
// The same sum over a run of count pairs walked forwards from a and b. With
// narrow set every value of both runs lies in -2^30 .. 2^30 - 1, so that
// a - b fits 32 bits signed.
std::uint64_t sumSquaredDifferences(const std::int32_t* a, const std::int32_t* b, int count, bool narrow,
                                    SimdLevel level = cpuSimdLevel());
// The sums of a against b0 and of a against b1 (sums[0], sums[1]) in one pass.
void sumSquaredDifferencesPair(const std::int32_t* a, const std::int32_t* b0, const std::int32_t* b1,
                               int count, bool narrow, std::uint64_t* sums, SimdLevel level = cpuSimdLevel());
// Whether every a[i], i < count, lies in -2^30 .. 2^30 - 1 (narrow above).
bool allNarrow(const std::int32_t* a, int count, SimdLevel level = cpuSimdLevel());
// Sum of a[i]^2 for i < count, modulo 2^64.
std::uint64_t sumSquares(const std::int32_t* a, int count, SimdLevel level = cpuSimdLevel());
int _clz(std::uint32_t* word);

// previous and current hold the window length each. Where current starts
// right after previous's window the two are read as one run, so such windows
// must lie in one array.
void Poly_ASDF(const std::int32_t* previous, const std::int32_t* current, tASDFOutput& out,
               const tASDFLagStrct& lagStructure);

void polyMinSearch(tASDFOutput& out, float* frequency, const tASDFLagAndSearchStrt& search,
                   float* medianState);
void InitPolyMinSearch();
float MedFilt_ThirdOrder(float* state, float x);

// Codes polyMinSearch leaves in OutDectFreq instead of a frequency.
constexpr float kCodeInvalid = -1.0f;
constexpr float kCodeUpperEdge = -2.0f;
constexpr float kCodeNeverFell = -4.0f;
constexpr float kCodeNotPeriodic = -8.0f;
constexpr float kCodeOverflow = -16.0f;

} // namespace SaltrunLib
