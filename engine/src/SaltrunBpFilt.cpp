// Sixth-order band-passes (three second-order sections, Q15 coefficients)
// that isolate each string's second harmonic at 6000 Hz.
#include "SaltrunPoly.h"
#include "SaltrunSimd.h"

#include <algorithm>
#include <cmath>
#include <limits>

#ifdef SALTRUN_HAVE_AVX2
#include <immintrin.h>
#endif

namespace SaltrunLib
{

tBpFilterState bpFilterValues[kNumStrings] = {};
tBpFilterState bpFilterValuesExtra[3] = {};

namespace
{
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kWideMax = (std::int64_t{1} << 30) - 1; // unscaled output
constexpr std::int64_t kWideMin = -(std::int64_t{1} << 30);
constexpr std::int64_t k24Max = 8388607; // scaled output
constexpr std::int64_t k24Min = -8388608;

// Sixth-order band-pass over a run of samples: three sections in series
// (b1 = 0, a1 stored halved). The memories live in locals for the run, which
// keeps the recursion out of memory. Section outputs are held in 32 bits;
// clamping them keeps every product inside 64 bits whatever the input.
template <typename Finish>
void runSections(const std::int32_t* in, const std::int16_t* row, tBpSection* sections, std::int32_t* out,
                 int n, Finish finish)
{
    std::int64_t x1[3], x2[3], y1[3], y2[3];
    for (int s = 0; s < 3; ++s)
    {
        x1[s] = sections[s].x1;
        x2[s] = sections[s].x2;
        y1[s] = sections[s].y1;
        y2[s] = sections[s].y2;
    }
    std::int64_t b0[3], b2[3], a1[3], a2[3];
    for (int s = 0; s < 3; ++s)
    {
        b0[s] = row[4 * s];
        b2[s] = row[4 * s + 1];
        a1[s] = 2 * static_cast<std::int64_t>(row[4 * s + 2]);
        a2[s] = row[4 * s + 3];
    }
    for (int i = 0; i < n; ++i)
    {
        std::int64_t x = in[i];
        for (int s = 0; s < 3; ++s)
        {
            const std::int64_t acc = b0[s] * x + b2[s] * x2[s] - a1[s] * y1[s] - a2[s] * y2[s];
            const std::int64_t y = std::clamp(acc >> 15, kInt32Min, kInt32Max);
            x2[s] = x1[s];
            x1[s] = x;
            y2[s] = y1[s];
            y1[s] = y;
            x = y;
        }
        out[i] = finish(x);
    }
    for (int s = 0; s < 3; ++s)
        sections[s] = {static_cast<std::int32_t>(x1[s]), static_cast<std::int32_t>(x2[s]),
                       static_cast<std::int32_t>(y1[s]), static_cast<std::int32_t>(y2[s])};
}

// The strings' filters side by side: twelve lanes of doubles, four to a
// vector. Lanes 0-3 and 4-7 run the first (or only) band-pass of slots 0-5
// (lanes 6 and 7 idle), lanes 8-11 the second band-pass of slots 0-2 (lane 11
// idle), fed with the first pass's output. Where the processor has no AVX2
// and FMA, the filters run one after another.
//
// Doubles are exact here: with |x|, |y| <= 2^31 and coefficients of at most
// 2^16 (the doubled a1), every product scaled by 2^-15 and every partial sum
// of four is a multiple of 2^-15 below 2^34, which needs at most 49 of the 53
// mantissa bits, and floor() of the scaled sum is the arithmetic shift by 15.
// So the lanes reproduce the integer sections bit for bit, in any order of
// summation, while the independent recursions overlap instead of queueing.
#ifdef SALTRUN_HAVE_AVX2

constexpr int kVectors = 3;
constexpr int kLanes = 4 * kVectors;
constexpr int kSlotLane[kNumStrings] = {8, 9, 10, 3, 4, 5}; // lane that delivers each slot's output

// Constant per-lane tables of one call, and the lanes' memories.
struct alignas(32) LaneTables
{
    double b0[3][kLanes], b2[3][kLanes], a1[3][kLanes], a2[3][kLanes];
    double scale[kLanes], lo[kLanes], hi[kLanes];
    double x1[3][kLanes], x2[3][kLanes], y1[3][kLanes], y2[3][kLanes];
};

void setLane(LaneTables& t, int lane, const std::int16_t* row, bool scaled, const tBpSection* memories)
{
    constexpr double kQ15 = 1.0 / 32768.0;
    for (int s = 0; s < 3; ++s)
    {
        t.b0[s][lane] = row ? row[4 * s] * kQ15 : 0.0;
        t.b2[s][lane] = row ? row[4 * s + 1] * kQ15 : 0.0;
        t.a1[s][lane] = row ? 2.0 * row[4 * s + 2] * kQ15 : 0.0;
        t.a2[s][lane] = row ? row[4 * s + 3] * kQ15 : 0.0;
        t.x1[s][lane] = memories ? memories[s].x1 : 0;
        t.x2[s][lane] = memories ? memories[s].x2 : 0;
        t.y1[s][lane] = memories ? memories[s].y1 : 0;
        t.y2[s][lane] = memories ? memories[s].y2 : 0;
    }
    t.scale[lane] = scaled ? 1.0 / 128.0 : 1.0;
    t.lo[lane] = static_cast<double>(scaled ? k24Min : kWideMin);
    t.hi[lane] = static_cast<double>(scaled ? k24Max : kWideMax);
}

void storeLane(const LaneTables& t, int lane, tBpSection* memories)
{
    for (int s = 0; s < 3; ++s)
        memories[s] = {static_cast<std::int32_t>(t.x1[s][lane]), static_cast<std::int32_t>(t.x2[s][lane]),
                       static_cast<std::int32_t>(t.y1[s][lane]), static_cast<std::int32_t>(t.y2[s][lane])};
}

// Memories of one vector's four lanes.
struct VectorMemories
{
    __m256d x1[3], x2[3], y1[3], y2[3];

    SALTRUN_AVX2 void load(const LaneTables& t, int v)
    {
        for (int s = 0; s < 3; ++s)
        {
            x1[s] = _mm256_load_pd(&t.x1[s][4 * v]);
            x2[s] = _mm256_load_pd(&t.x2[s][4 * v]);
            y1[s] = _mm256_load_pd(&t.y1[s][4 * v]);
            y2[s] = _mm256_load_pd(&t.y2[s][4 * v]);
        }
    }
    SALTRUN_AVX2 void store(LaneTables& t, int v) const
    {
        for (int s = 0; s < 3; ++s)
        {
            _mm256_store_pd(&t.x1[s][4 * v], x1[s]);
            _mm256_store_pd(&t.x2[s][4 * v], x2[s]);
            _mm256_store_pd(&t.y1[s][4 * v], y1[s]);
            _mm256_store_pd(&t.y2[s][4 * v], y2[s]);
        }
    }
};

#define SALTRUN_AVX2_INLINE SALTRUN_AVX2 inline __attribute__((always_inline))

// Section s of vector v on input x. The memory terms are summed first and
// the input's term last, so that a sample passes a section in one fused
// multiply-add and the rounding.
SALTRUN_AVX2_INLINE __m256d sectionAvx2(const LaneTables& t, VectorMemories& m, int v, int s, __m256d x)
{
    const __m256d kMin = _mm256_set1_pd(static_cast<double>(kInt32Min));
    const __m256d kMax = _mm256_set1_pd(static_cast<double>(kInt32Max));
    __m256d memory = _mm256_mul_pd(_mm256_load_pd(&t.b2[s][4 * v]), m.x2[s]);
    memory = _mm256_fnmadd_pd(_mm256_load_pd(&t.a2[s][4 * v]), m.y2[s], memory);
    memory = _mm256_fnmadd_pd(_mm256_load_pd(&t.a1[s][4 * v]), m.y1[s], memory);
    const __m256d acc = _mm256_fmadd_pd(_mm256_load_pd(&t.b0[s][4 * v]), x, memory);
    const __m256d y = _mm256_min_pd(_mm256_max_pd(_mm256_floor_pd(acc), kMin), kMax);
    m.x2[s] = m.x1[s];
    m.x1[s] = x;
    m.y2[s] = m.y1[s];
    m.y1[s] = y;
    return y;
}

// The output stage of vector v.
SALTRUN_AVX2_INLINE __m256d finishAvx2(const LaneTables& t, int v, __m256d y)
{
    const __m256d scaled = _mm256_floor_pd(_mm256_mul_pd(y, _mm256_load_pd(&t.scale[4 * v])));
    return _mm256_min_pd(_mm256_max_pd(scaled, _mm256_load_pd(&t.lo[4 * v])), _mm256_load_pd(&t.hi[4 * v]));
}

// Both runs go skewed: in step i, section s works on sample i - s, so that
// the sections of a step are independent and several samples' chains
// overlap. The six first passes run first; the second passes then take the
// first passes' output.
SALTRUN_AVX2 void runLanesAvx2(LaneTables& t, const std::int32_t* in, std::int32_t (*lanesOut)[kLanes], int n)
{
    alignas(32) double lowerStrings[kStringHalf][4];
    {
        VectorMemories m0, m1;
        m0.load(t, 0);
        m1.load(t, 1);
        __m256d firstOut[2] = {}, secondOut[2] = {}; // sections 0 and 1 out, for the next step
        for (int i = 0; i < n + 2; ++i)
        {
            if (i >= 2)
            {
                const __m256d a = finishAvx2(t, 0, sectionAvx2(t, m0, 0, 2, secondOut[0]));
                const __m256d b = finishAvx2(t, 1, sectionAvx2(t, m1, 1, 2, secondOut[1]));
                _mm256_store_pd(lowerStrings[i - 2], a);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(lanesOut[i - 2]), _mm256_cvttpd_epi32(a));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(lanesOut[i - 2] + 4), _mm256_cvttpd_epi32(b));
            }
            if (i >= 1 && i <= n)
            {
                secondOut[0] = sectionAvx2(t, m0, 0, 1, firstOut[0]);
                secondOut[1] = sectionAvx2(t, m1, 1, 1, firstOut[1]);
            }
            if (i < n)
            {
                const __m256d x = _mm256_set1_pd(in[i]);
                firstOut[0] = sectionAvx2(t, m0, 0, 0, x);
                firstOut[1] = sectionAvx2(t, m1, 1, 0, x);
            }
        }
        m0.store(t, 0);
        m1.store(t, 1);
    }
    VectorMemories m2;
    m2.load(t, 2);
    __m256d firstOut = _mm256_setzero_pd(), secondOut = _mm256_setzero_pd();
    for (int i = 0; i < n + 2; ++i)
    {
        if (i >= 2)
        {
            const __m256d c = finishAvx2(t, 2, sectionAvx2(t, m2, 2, 2, secondOut));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(lanesOut[i - 2] + 8), _mm256_cvttpd_epi32(c));
        }
        if (i >= 1 && i <= n)
            secondOut = sectionAvx2(t, m2, 2, 1, firstOut);
        // Lanes 0-2 are slots 0-2 unscaled; lane 3 (slot 3) meets the idle
        // lane's zero coefficients.
        if (i < n)
            firstOut = sectionAvx2(t, m2, 2, 0, _mm256_load_pd(lowerStrings[i]));
    }
    m2.store(t, 2);
}

#endif
} // namespace

void _bpfilt16_32_NoScl(const std::int32_t* in, const std::int16_t* coeffRow, tBpSection* memories,
                        std::int32_t* out, int n)
{
    runSections(in, coeffRow, memories, out, n,
                [](std::int64_t y) { return static_cast<std::int32_t>(std::clamp(y, kWideMin, kWideMax)); });
}

void _bpfilt16_32(const std::int32_t* in, const std::int16_t* coeffRow, tBpSection* memories,
                  std::int32_t* out, int n)
{
    runSections(in, coeffRow, memories, out, n,
                [](std::int64_t y) { return static_cast<std::int32_t>(std::clamp(y >> 7, k24Min, k24Max)); });
}

void bpfiltStrings(const std::int32_t* in, const std::int16_t* const* rows, std::int32_t* const* out, int n,
                   SimdLevel level)
{
#ifdef SALTRUN_HAVE_AVX2
    if (level != SimdLevel::Plain)
    {
        LaneTables t;
        for (int slot = 0; slot < kNumStrings; ++slot)
            setLane(t, slot, rows[slot], slot >= 3, bpFilterValues[slot]);
        setLane(t, 6, nullptr, true, nullptr);
        setLane(t, 7, nullptr, true, nullptr);
        for (int slot = 0; slot < 3; ++slot)
            setLane(t, 8 + slot, rows[slot], true, bpFilterValuesExtra[slot]);
        setLane(t, 11, nullptr, true, nullptr);

        for (int start = 0; start < n; start += kStringHalf)
        {
            const int count = std::min(n - start, kStringHalf);
            std::int32_t lanesOut[kStringHalf][kLanes];
            runLanesAvx2(t, in + start, lanesOut, count);
            for (int slot = 0; slot < kNumStrings; ++slot)
            {
                const int lane = kSlotLane[slot];
                for (int i = 0; i < count; ++i)
                    out[slot][start + i] = lanesOut[i][lane];
            }
        }

        for (int slot = 0; slot < kNumStrings; ++slot)
            storeLane(t, slot, bpFilterValues[slot]);
        for (int slot = 0; slot < 3; ++slot)
            storeLane(t, 8 + slot, bpFilterValuesExtra[slot]);
        return;
    }
#endif
    (void)level;
    for (int slot = 0; slot < 3; ++slot)
    {
        _bpfilt16_32_NoScl(in, rows[slot], bpFilterValues[slot], out[slot], n);
        _bpfilt16_32(out[slot], rows[slot], bpFilterValuesExtra[slot], out[slot], n);
    }
    for (int slot = 3; slot < kNumStrings; ++slot)
        _bpfilt16_32(in, rows[slot], bpFilterValues[slot], out[slot], n);
}

} // namespace SaltrunLib
