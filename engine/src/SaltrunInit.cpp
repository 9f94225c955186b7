// Engine initialisation, the constant tuning tables and the rebuild of the
// per-tuning detector layout (Set_MonoPoly_Parameters).
#include "SaltrunBpTables.h"
#include "SaltrunDisplay.h"
#include "SaltrunMono.h"
#include "SaltrunPoly.h"
#include "SaltrunTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace SaltrunLib
{

// Only the drop and referenceOffset fields are read in this file, by currentDrop and
// Set_MonoPoly_Parameters; until they are set, both are zero.
tSettings curSettings{};
tSettings curSettingsCache{};

// Second harmonic of each open string in octaves over C0, per drop.
const float Scientific2ndHarmGuitar[6][kNumStrings] = {
    {40 / 12.f, 45 / 12.f, 50 / 12.f, 55 / 12.f, 59 / 12.f, 64 / 12.f},
    {39 / 12.f, 44 / 12.f, 49 / 12.f, 54 / 12.f, 58 / 12.f, 63 / 12.f},
    {38 / 12.f, 43 / 12.f, 48 / 12.f, 53 / 12.f, 57 / 12.f, 62 / 12.f},
    {37 / 12.f, 42 / 12.f, 47 / 12.f, 52 / 12.f, 56 / 12.f, 61 / 12.f},
    {36 / 12.f, 41 / 12.f, 46 / 12.f, 51 / 12.f, 55 / 12.f, 60 / 12.f},
    {35 / 12.f, 40 / 12.f, 45 / 12.f, 50 / 12.f, 54 / 12.f, 59 / 12.f},
};
// The bass's low B is never dropped.
const float Scientific2ndHarmBass[6][kNumStrings] = {
    {23 / 12.f, 28 / 12.f, 33 / 12.f, 38 / 12.f, 43 / 12.f, 48 / 12.f},
    {23 / 12.f, 27 / 12.f, 32 / 12.f, 37 / 12.f, 42 / 12.f, 47 / 12.f},
    {23 / 12.f, 26 / 12.f, 31 / 12.f, 36 / 12.f, 41 / 12.f, 46 / 12.f},
    {23 / 12.f, 25 / 12.f, 30 / 12.f, 35 / 12.f, 40 / 12.f, 45 / 12.f},
    {23 / 12.f, 24 / 12.f, 29 / 12.f, 34 / 12.f, 39 / 12.f, 44 / 12.f},
    {23 / 12.f, 23 / 12.f, 28 / 12.f, 33 / 12.f, 38 / 12.f, 43 / 12.f},
};

// Thirty equal-tempered semitones from 123.471 Hz up to 659.255 Hz, with 440 Hz as the
// twenty-third value; the fourteen entries after those are zero-initialised.
const float fRefFrequencies[44] = {
    123.471f, 130.813f, 138.592f, 146.833f, 155.564f, 164.814f, 174.614f, 184.997f, 195.998f, 207.652f,
    220.000f, 233.082f, 246.942f, 261.626f, 277.183f, 293.665f, 311.127f, 329.628f, 349.228f, 369.994f,
    391.995f, 415.305f, 440.000f, 466.164f, 493.883f, 523.251f, 554.365f, 587.330f, 622.254f, 659.255f};

namespace
{
// Consecutive lags starting at First.
template <int First, int Count> struct LagRun
{
    // Holds First, First + 1, ... First + Count - 1. For example, LagRun<33, 8> holds 33..40.
    std::int16_t lags[Count];
    // constexpr, so every lag run is built during constant initialisation and exists before any
    // code reads it.
    constexpr LagRun() : lags{}
    {
        for (int i = 0; i < Count; ++i)
            lags[i] = static_cast<std::int16_t>(First + i);
    }
};
} // namespace

// Each use defines one const lag run. For example, the first guitar entry gives lags 33..40; at
// 6000 Hz, 164.8 Hz repeats every 36.4 samples, which lies inside that run.
#define SALTRUN_LAGS(name, first, count) const LagRun<first, count> name{};
// Lags at 6000 Hz around each string's second-harmonic period, per drop.
SALTRUN_LAGS(FlatE_LagVectorGuitar_LowE, 33, 8)
SALTRUN_LAGS(FlatE_LagVectorGuitar_A, 24, 7)
SALTRUN_LAGS(FlatE_LagVectorGuitar_D, 18, 6)
SALTRUN_LAGS(FlatE_LagVectorGuitar_G, 10, 12)
SALTRUN_LAGS(FlatE_LagVectorGuitar_B, 7, 11)
SALTRUN_LAGS(FlatE_LagVectorGuitar_HighE, 4, 11)
SALTRUN_LAGS(FlatDis_LagVectorGuitar_LowE, 35, 8)
SALTRUN_LAGS(FlatDis_LagVectorGuitar_A, 26, 7)
SALTRUN_LAGS(FlatDis_LagVectorGuitar_D, 19, 6)
SALTRUN_LAGS(FlatDis_LagVectorGuitar_G, 11, 12)
SALTRUN_LAGS(FlatDis_LagVectorGuitar_B, 8, 11)
SALTRUN_LAGS(FlatDis_LagVectorGuitar_HighE, 5, 11)
SALTRUN_LAGS(FlatD_LagVectorGuitar_LowE, 37, 9)
SALTRUN_LAGS(FlatD_LagVectorGuitar_A, 27, 8)
SALTRUN_LAGS(FlatD_LagVectorGuitar_D, 20, 7)
SALTRUN_LAGS(FlatD_LagVectorGuitar_G, 12, 12)
SALTRUN_LAGS(FlatD_LagVectorGuitar_B, 8, 12)
SALTRUN_LAGS(FlatD_LagVectorGuitar_HighE, 5, 11)
SALTRUN_LAGS(FlatCis_LagVectorGuitar_LowE, 39, 9)
SALTRUN_LAGS(FlatCis_LagVectorGuitar_A, 29, 8)
SALTRUN_LAGS(FlatCis_LagVectorGuitar_D, 21, 7)
SALTRUN_LAGS(FlatCis_LagVectorGuitar_G, 13, 12)
SALTRUN_LAGS(FlatCis_LagVectorGuitar_B, 9, 12)
SALTRUN_LAGS(FlatCis_LagVectorGuitar_HighE, 6, 11)
SALTRUN_LAGS(FlatC_LagVectorGuitar_LowE, 42, 9)
SALTRUN_LAGS(FlatC_LagVectorGuitar_A, 31, 8)
SALTRUN_LAGS(FlatC_LagVectorGuitar_D, 23, 7)
SALTRUN_LAGS(FlatC_LagVectorGuitar_G, 14, 12)
SALTRUN_LAGS(FlatC_LagVectorGuitar_B, 10, 12)
SALTRUN_LAGS(FlatC_LagVectorGuitar_HighE, 6, 12)
SALTRUN_LAGS(FlatB_LagVectorGuitar_LowE, 44, 10)
SALTRUN_LAGS(FlatB_LagVectorGuitar_A, 33, 8)
SALTRUN_LAGS(FlatB_LagVectorGuitar_D, 24, 7)
SALTRUN_LAGS(FlatB_LagVectorGuitar_G, 15, 12)
SALTRUN_LAGS(FlatB_LagVectorGuitar_B, 11, 12)
SALTRUN_LAGS(FlatB_LagVectorGuitar_HighE, 7, 11)
SALTRUN_LAGS(FlatE_LagVectorBass_LowE, 90, 15)
SALTRUN_LAGS(FlatE_LagVectorBass_A, 67, 13)
SALTRUN_LAGS(FlatE_LagVectorBass_D, 50, 10)
SALTRUN_LAGS(FlatE_LagVectorBass_G, 37, 9)
SALTRUN_LAGS(FlatE_LagVectorBass_B, 27, 8)
SALTRUN_LAGS(FlatE_LagVectorBass_HighE, 20, 7)
SALTRUN_LAGS(FlatDis_LagVectorBass_LowE, 90, 15)
SALTRUN_LAGS(FlatDis_LagVectorBass_A, 71, 13)
SALTRUN_LAGS(FlatDis_LagVectorBass_D, 53, 11)
SALTRUN_LAGS(FlatDis_LagVectorBass_G, 39, 9)
SALTRUN_LAGS(FlatDis_LagVectorBass_B, 29, 8)
SALTRUN_LAGS(FlatDis_LagVectorBass_HighE, 21, 7)
SALTRUN_LAGS(FlatD_LagVectorBass_LowE, 90, 15)
SALTRUN_LAGS(FlatD_LagVectorBass_A, 76, 13)
SALTRUN_LAGS(FlatD_LagVectorBass_D, 56, 11)
SALTRUN_LAGS(FlatD_LagVectorBass_G, 42, 9)
SALTRUN_LAGS(FlatD_LagVectorBass_B, 31, 8)
SALTRUN_LAGS(FlatD_LagVectorBass_HighE, 23, 7)
SALTRUN_LAGS(FlatCis_LagVectorBass_LowE, 90, 15)
SALTRUN_LAGS(FlatCis_LagVectorBass_A, 80, 14)
SALTRUN_LAGS(FlatCis_LagVectorBass_D, 60, 11)
SALTRUN_LAGS(FlatCis_LagVectorBass_G, 44, 10)
SALTRUN_LAGS(FlatCis_LagVectorBass_B, 33, 8)
SALTRUN_LAGS(FlatCis_LagVectorBass_HighE, 24, 7)
SALTRUN_LAGS(FlatC_LagVectorBass_LowE, 90, 15)
SALTRUN_LAGS(FlatC_LagVectorBass_A, 85, 15)
SALTRUN_LAGS(FlatC_LagVectorBass_D, 63, 12)
SALTRUN_LAGS(FlatC_LagVectorBass_G, 47, 10)
SALTRUN_LAGS(FlatC_LagVectorBass_B, 35, 8)
SALTRUN_LAGS(FlatC_LagVectorBass_HighE, 26, 7)
SALTRUN_LAGS(FlatB_LagVectorBass_LowE, 90, 15)
SALTRUN_LAGS(FlatB_LagVectorBass_A, 90, 15)
SALTRUN_LAGS(FlatB_LagVectorBass_D, 67, 13)
SALTRUN_LAGS(FlatB_LagVectorBass_G, 50, 10)
SALTRUN_LAGS(FlatB_LagVectorBass_B, 37, 9)
SALTRUN_LAGS(FlatB_LagVectorBass_HighE, 27, 8)
#undef SALTRUN_LAGS

namespace
{
// Search range, thresholds and level limits depend on instrument and slot
// only; the guitar's upper three strings stop the search three lags before the
// end so that the half-sample refinement's eight taps stay inside.
template <int First, int Count> constexpr std::int16_t count(const LagRun<First, Count>&)
{
    // Returns the template's Count, so the record macros take each run's length from its type and
    // it cannot drift from the run's definition.
    return Count;
}
} // namespace

// Each record is the lag run, search start, search end, lag count and two level constants. The low
// and middle guitar strings search the whole run, from 1 to the count.
#define G0(v)                                                                                                \
    {                                                                                                        \
        v.lags, 1, count(v), count(v), 0.001f, 0.0001f                                                       \
    }
#define G1(v)                                                                                                \
    {                                                                                                        \
        v.lags, 1, count(v), count(v), 0.0016f, 0.0f                                                         \
    }
#define G2(v)                                                                                                \
    {                                                                                                        \
        v.lags, 1, count(v), count(v), 0.001f, 0.0001f                                                       \
    }
// For the G string the search is fixed to positions 4..9 whatever the drop. Every guitar G run has
// 12 lags, so the last three are never searched.
#define G3(v)                                                                                                \
    {                                                                                                        \
        v.lags, 4, 9, count(v), 0.0032f, 0.001f                                                              \
    }
// For the B string under the first guitar drop there are 11 lags (7..17), so the search covers
// positions 4 to 8.
#define G4(v)                                                                                                \
    {                                                                                                        \
        v.lags, 4, count(v) - 3, count(v), 0.001f, 0.0005f                                                   \
    }
#define G5(v)                                                                                                \
    {                                                                                                        \
        v.lags, 4, count(v) - 3, count(v), 0.001f, 0.0003f                                                   \
    }
// Every bass slot searches its whole run. The slots differ only in the two level constants; B0's
// last value, 0.1, is far above the others.
#define B0(v)                                                                                                \
    {                                                                                                        \
        v.lags, 1, count(v), count(v), 0.0002f, 0.1f                                                         \
    }
#define B1(v)                                                                                                \
    {                                                                                                        \
        v.lags, 1, count(v), count(v), 0.0002f, 0.0001f                                                      \
    }
#define B2(v)                                                                                                \
    {                                                                                                        \
        v.lags, 1, count(v), count(v), 0.0004f, 0.0001f                                                      \
    }
#define B3(v)                                                                                                \
    {                                                                                                        \
        v.lags, 1, count(v), count(v), 0.002f, 0.0001f                                                       \
    }
#define B4(v)                                                                                                \
    {                                                                                                        \
        v.lags, 1, count(v), count(v), 0.001f, 0.0003f                                                       \
    }
#define B5(v)                                                                                                \
    {                                                                                                        \
        v.lags, 1, count(v), count(v), 0.0005f, 0.0316f                                                      \
    }
// Token pasting selects the six guitar runs of one drop, from low E to high E. For example,
// GUITAR(Dis) uses the FlatDis_ runs.
#define GUITAR(d)                                                                                            \
    {                                                                                                        \
        G0(Flat##d##_LagVectorGuitar_LowE), G1(Flat##d##_LagVectorGuitar_A),                                 \
            G2(Flat##d##_LagVectorGuitar_D), G3(Flat##d##_LagVectorGuitar_G),                                \
            G4(Flat##d##_LagVectorGuitar_B), G5(Flat##d##_LagVectorGuitar_HighE)                             \
    }
#define BASS(d)                                                                                              \
    {                                                                                                        \
        B0(Flat##d##_LagVectorBass_LowE), B1(Flat##d##_LagVectorBass_A), B2(Flat##d##_LagVectorBass_D),      \
            B3(Flat##d##_LagVectorBass_G), B4(Flat##d##_LagVectorBass_B), B5(Flat##d##_LagVectorBass_HighE)  \
    }

// Indexed [0 guitar, 1 bass][drop][slot]. The drops follow the order E, Dis, D, Cis, C, B, the
// same as the rows of the two second-harmonic tables, so one drop index serves both.
const tASDFData ASDFDataStruct[2][6][kNumStrings] = {
    {GUITAR(E), GUITAR(Dis), GUITAR(D), GUITAR(Cis), GUITAR(C), GUITAR(B)},
    {BASS(E), BASS(Dis), BASS(D), BASS(Cis), BASS(C), BASS(B)},
};

#undef GUITAR
#undef BASS
#undef G0
#undef G1
#undef G2
#undef G3
#undef G4
#undef G5
#undef B0
#undef B1
#undef B2
#undef B3
#undef B4
#undef B5

// Each entry equals the largest lag count its slot gets under any instrument and drop. For
// example, slot 0 has at most 10 guitar lags but 15 bass lags, so clearOutput zeroes every value a
// slot can ever hold.
const std::int16_t maxNmbOfOutputs[kNumStrings] = {15, 15, 13, 12, 12, 12};

namespace
{
// Single-note lags at 24000 Hz: every lag up to 37, then about a quarter
// tone apart, 4000 Hz down to 26.7 Hz.
constexpr std::int16_t kMonoLags[kMonoLagCount] = {
    6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,
    27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  39,  40,  41,  42,  43,  45,  46,  47,  49,  50,
    51,  53,  55,  56,  58,  59,  61,  63,  65,  67,  69,  71,  73,  75,  77,  79,  82,  84,  87,  89,  92,
    94,  97,  100, 103, 106, 109, 112, 116, 119, 122, 126, 130, 134, 137, 141, 146, 150, 154, 159, 163, 168,
    173, 178, 183, 189, 194, 200, 206, 212, 218, 225, 231, 238, 245, 252, 259, 267, 275, 283, 291, 300, 309,
    318, 327, 336, 346, 356, 367, 378, 389, 400, 412, 424, 436, 449, 462, 476, 490, 504, 519, 534, 550, 566,
    582, 600, 617, 635, 654, 673, 693, 713, 734, 755, 778, 800, 824, 848, 873, 898};

// Window 6 x lag within 120..900; the per-lag normalisation (1024 / window)^2
// as multiplier x 2^shift / 2^32 with the multiplier in [2^31, 2^32).
constexpr tMonoASDFCoeff makeMonoASDFCoeff()
{
    // Returns the normalisation tables for the single-note lags, one entry per lag.
    tMonoASDFCoeff c{};
    for (int i = 0; i < kMonoLagCount; ++i)
    {
        const int lag = kMonoLags[i];
        // Example: lag 6 gives 6 x 6 = 36, which is raised to 120; every lag from 150 up gives
        // 900.
        const std::uint64_t window = static_cast<std::uint64_t>(std::clamp(6 * lag, 120, 900));
        const std::uint64_t num = std::uint64_t{1} << 20;
        const std::uint64_t den = window * window;
        std::uint32_t shift = 0;
        // The loop stops at the smallest shift with den << shift above 2^20. Every window from 120
        // to 900 has den at most 2^20, so the shift is at least 1, and 2^20 / divisor lies in
        // [1/2, 1).
        while ((den << shift) <= num)
            ++shift;
        const std::uint64_t divisor = den << shift;
        // Rounded division. For lag 6: den = 14400 and shift = 7, so m = round(2^52 / 1843200) =
        // 2443359173. Then 2443359173 x 2^7 / 2^32 is about 72.82, which equals (1024 / 120)^2.
        std::uint64_t m = ((num << 32) + divisor / 2) / divisor;
        // Rounding a quotient just below 1 can reach 2^32, which would not fit the 32-bit
        // multiplier, so it is capped.
        if (m > 0xFFFFFFFFu)
            m = 0xFFFFFFFFu;
        c.lags[i] = static_cast<std::int16_t>(lag);
        c.windows[i] = static_cast<std::uint16_t>(window);
        c.shifts[i] = static_cast<std::uint16_t>(shift);
        c.multipliers[i] = static_cast<std::uint32_t>(m);
    }
    return c;
}

constexpr tMonoASDFFeatsCoeff makeMonoASDFFeatsCoeff()
{
    tMonoASDFFeatsCoeff c{};
    // For example, lag 6 gives 4000 Hz and lag 898 gives about 26.7 Hz.
    for (int i = 0; i < kMonoLagCount; ++i)
        c.frequency[i] = 24000.0f / static_cast<float>(kMonoLags[i]);
    return c;
}
} // namespace

const tMonoASDFCoeff MonoASDFCoeff = makeMonoASDFCoeff();
const tMonoASDFFeatsCoeff MonoASDFFeatsCoeff = makeMonoASDFFeatsCoeff();

// Points at the first guitar drop until Set_MonoPoly_Parameters picks the row for the current
// instrument and drop.
const float* plog2RefFreqs = Scientific2ndHarmGuitar[0];
std::int32_t nToneIndex[kNumStrings] = {};
// An all-zero row makes every section's sum zero, so a slot produces silence until
// Set_MonoPoly_Parameters points it at a real row.
const std::int16_t* pBpFiltCoeff_Elow = bpFilterCoeffs16_zeroes;
const std::int16_t* pBpFiltCoeff_A = bpFilterCoeffs16_zeroes;
const std::int16_t* pBpFiltCoeff_D = bpFilterCoeffs16_zeroes;
const std::int16_t* pBpFiltCoeff_G = bpFilterCoeffs16_zeroes;
const std::int16_t* pBpFiltCoeff_B = bpFilterCoeffs16_zeroes;
const std::int16_t* pBpFiltCoeff_EHi = bpFilterCoeffs16_zeroes;
// Starts with window kStringHalf and no lags. Set_MonoPoly_Parameters fills only lags and lagCount
// for these slots; in this file the per-lag window tables stay null.
tASDFLagStrct ASDFLagStrct[kNumStrings] = {{kStringHalf, 0, nullptr, nullptr, nullptr, nullptr},
                                           {kStringHalf, 0, nullptr, nullptr, nullptr, nullptr},
                                           {kStringHalf, 0, nullptr, nullptr, nullptr, nullptr},
                                           {kStringHalf, 0, nullptr, nullptr, nullptr, nullptr},
                                           {kStringHalf, 0, nullptr, nullptr, nullptr, nullptr},
                                           {kStringHalf, 0, nullptr, nullptr, nullptr, nullptr}};
tASDFLagAndSearchStrt ASDFLagAndSearchStrt[kNumStrings] = {};
tASDFLagStrct ASDFLagStrctMono = {};

// Zeroed by InitNotchFilter.
double notchFilterMemories[2][4] = {};

namespace
{
// Band-pass rows counted in semitones from B1, the first row. The guitar's open low E second
// harmonic (E3) is 17 semitones up, and high E's (E5) is 41, the last row.
constexpr int kGuitarToneIndex[kNumStrings] = {17, 22, 27, 32, 36, 41};
// The bass starts at row 0, B1, which is the low B string's second harmonic. The other strings
// follow in fourths.
constexpr int kBassToneIndex[kNumStrings] = {0, 5, 10, 15, 20, 25};

int currentDrop()
{
    // Capped at 5 so that it always indexes the six-row drop tables.
    return std::min<int>(curSettings.drop, 5);
}

int toneIndexFor(bool bass, int slot)
{
    // Each drop step lowers a string by one row. For example, the guitar low E under drop 5 uses
    // row 17 - 5 = 12, and bass slot 1 under drop 5 uses row 0. Bass slot 0 never moves.
    if (bass)
        return slot == 0 ? kBassToneIndex[0] : kBassToneIndex[slot] - currentDrop();
    return kGuitarToneIndex[slot] - currentDrop();
}

// Only the first count values are zeroed; callers pass the slot's largest possible lag count.
void clearOutput(tASDFOutput& out, int count)
{
    std::fill(out.values, out.values + count, 0);
    out.flag = 0;
    out.level = 0.0f;
    out.previousEnergy = 0;
}
} // namespace

// Out-of-range slots are ignored. Only slots 0-2 run a second band-pass pass, so only they own
// state in bpFilterValuesExtra.
void ClearFilterStates(int slot)
{
    if (slot < 0 || slot >= kNumStrings)
        return;
    std::memset(bpFilterValues[slot], 0, sizeof(tBpFilterState));
    if (slot < 3)
        std::memset(bpFilterValuesExtra[slot], 0, sizeof(tBpFilterState));
}

// The row is clamped to 0..41. The memories are cleared so the new filter does not start from the
// old filter's state. The coefficient pointers are re-read from nToneIndex only in
// Set_MonoPoly_Parameters.
void SetBpFrq(int row, int slot)
{
    if (slot < 0 || slot >= kNumStrings)
        return;
    nToneIndex[slot] = std::clamp(row, 0, kBpRows - 1);
    ClearFilterStates(slot);
}

// Any nonzero value selects the bass rows. Every slot's memories are cleared whether or not its
// row changes.
void UpdateFilters(float bass)
{
    for (int slot = 0; slot < kNumStrings; ++slot)
    {
        ClearFilterStates(slot);
        nToneIndex[slot] = std::clamp(toneIndexFor(bass != 0.0f, slot), 0, kBpRows - 1);
    }
}

// Rebuilds everything that depends on instrument, drop and reference pitch. UpdateFilters must run
// before the pointers are taken, because they are indexed by the nToneIndex values it writes.
void Set_MonoPoly_Parameters()
{
    const bool bass = isBass(curSettings);
    const int drop = currentDrop();
    plog2RefFreqs = bass ? Scientific2ndHarmBass[drop] : Scientific2ndHarmGuitar[drop];

    UpdateFilters(bass ? 1.0f : 0.0f);

    // The floor of 1e-6 keeps log2 finite when the offset reaches -440 or below.
    const float reference = std::max(440.0f + static_cast<float>(curSettings.referenceOffset), 1e-6f);
    MonoTunerData.refOffsetOctaves = std::log2(reference) - kLog2A440;

    const std::int32_t offset = curSettings.referenceOffset;
    // Integer offset in Hz from 440. Offsets of -2 or below use group 0, offsets of 2 or above use
    // group 2, and -1..1 use group 1. For example, -3 gives group 0 and +1 gives group 1.
    const int group = offset <= -2 ? 0 : (offset >= 2 ? 2 : 1);
    // Slots 0 and 1 take the 110-cent table; slots 2-5 take the 100-cent table.
    pBpFiltCoeff_Elow = bpFilterCoeffs16_110Cent[group][nToneIndex[0]];
    pBpFiltCoeff_A = bpFilterCoeffs16_110Cent[group][nToneIndex[1]];
    pBpFiltCoeff_D = bpFilterCoeffs16_100Cent[group][nToneIndex[2]];
    pBpFiltCoeff_G = bpFilterCoeffs16_100Cent[group][nToneIndex[3]];
    pBpFiltCoeff_B = bpFilterCoeffs16_100Cent[group][nToneIndex[4]];
    pBpFiltCoeff_EHi = bpFilterCoeffs16_100Cent[group][nToneIndex[5]];
    if (bass && drop != 0)
        pBpFiltCoeff_Elow = bpFilterCoeffs16_zeroes; // the low B is not detected on a dropped bass

    for (int slot = 0; slot < kNumStrings; ++slot)
    {
        const tASDFData& record = ASDFDataStruct[bass ? 1 : 0][drop][slot];
        ASDFLagStrct[slot].lags = record.lags;
        ASDFLagStrct[slot].lagCount = record.lagCount;
        tASDFLagAndSearchStrt& search = ASDFLagAndSearchStrt[slot];
        search.lags = record.lags;
        search.searchStart = record.searchStart;
        search.searchEnd = record.searchEnd;
        search.minThreshold = record.minThreshold;
        search.relLevelLimit = record.relLevelLimit;
        // Only guitar slots 3-5 turn on interpolation. These are the records whose search starts
        // at 4 and, for B and high E, ends three lags early.
        search.interpolation = (slot >= 3 && !bass) ? 1 : 0;
    }

    // Zeroed up to each slot's largest lag count, so no values left from the previous layout
    // remain.
    for (int slot = 0; slot < kNumStrings; ++slot)
        clearOutput(*ASDFOutputs[slot], maxNmbOfOutputs[slot]);
    clearOutput(ASDFOutput_Mono, kMonoLagCount);

    // The single-note detector uses its fixed lag list and the precomputed windows, shifts and
    // multipliers, independent of instrument and drop.
    ASDFLagStrctMono.windowLength = kBlockLength;
    ASDFLagStrctMono.lagCount = kMonoLagCount;
    ASDFLagStrctMono.lags = MonoASDFCoeff.lags;
    ASDFLagStrctMono.windows = MonoASDFCoeff.windows;
    ASDFLagStrctMono.shifts = MonoASDFCoeff.shifts;
    ASDFLagStrctMono.multipliers = MonoASDFCoeff.multipliers;
}

// Clears the sample buffers between the processing stages so no earlier audio feeds the rebuilt
// detectors.
void ClearSignalBuffers()
{
    std::memset(AGCbufOut, 0, sizeof(AGCbufOut));
    std::memset(outputBufferLowRateDownFir, 0, sizeof(outputBufferLowRateDownFir));
    std::memset(soundbufferOutBpFilt, 0, sizeof(soundbufferOutBpFilt));
}

void InitNotchFilter()
{
    std::memset(notchFilterMemories, 0, sizeof(notchFilterMemories));
}

// Set_MonoPoly_Parameters derives its layout from curSettings as it stands at this call; unless
// settings were loaded earlier, that is drop 0 and reference offset 0.
void initSignalprocessing()
{
    initMonoTunerStates();
    InitPolyMinSearch();
    Set_MonoPoly_Parameters();
    ClearSignalBuffers();
    initMonoDisplaySweetening();
    initPolyDispSweetening();
    InitNotchFilter();
}

// The argument is ignored.
void init(int)
{
    initSignalprocessing();
}

} // namespace SaltrunLib
