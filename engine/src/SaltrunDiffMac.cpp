// The hot loop of every ASDF: sums of squared sample differences. The
// difference of two int32 samples always fits 32 bits unsigned, so its square
// is an exact 64-bit product and the sums (modulo 2^64) are the same in any
// order, which lets the loops run in vectors.
#include "SaltrunPoly.h"
#include "SaltrunSimd.h"
#include "SaltrunVectorClones.h"

#ifdef SALTRUN_HAVE_AVX2
#include <immintrin.h>
#endif

namespace SaltrunLib
{

namespace
{
inline std::uint64_t squaredDifference(std::int32_t a, std::int32_t b)
{
    const std::uint32_t ua = static_cast<std::uint32_t>(a);
    const std::uint32_t ub = static_cast<std::uint32_t>(b);
    const std::uint32_t d = a > b ? ua - ub : ub - ua;
    return static_cast<std::uint64_t>(d) * d;
}

#ifdef SALTRUN_HAVE_AVX2
SALTRUN_AVX2 inline std::uint64_t horizontalSum(__m256i v)
{
    const __m128i s = _mm_add_epi64(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(s)) +
           static_cast<std::uint64_t>(_mm_extract_epi64(s, 1));
}

// The first `left` (< 8) values from p and zeros; the masked lanes are not
// read.
SALTRUN_AVX2 inline __m256i loadFirst(const std::int32_t* p, int left)
{
    const __m256i mask =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(left), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    return _mm256_maskload_epi32(p, mask);
}

// Adds the squares of eight differences x - y to the even and odd lanes'
// sums. Wide: |x - y| as unsigned 32 bits from max - min, squared by the
// unsigned 32 x 32 -> 64-bit products. Narrow (x - y cannot overflow): the
// signed difference and signed products, one operation fewer.
template <bool Narrow>
SALTRUN_AVX2 inline __attribute__((always_inline)) void addSquaredDifferences(__m256i x, __m256i y,
                                                                              __m256i& even, __m256i& odd)
{
    if constexpr (Narrow)
    {
        const __m256i d = _mm256_sub_epi32(x, y);
        even = _mm256_add_epi64(even, _mm256_mul_epi32(d, d));
        const __m256i high = _mm256_srli_epi64(d, 32);
        odd = _mm256_add_epi64(odd, _mm256_mul_epi32(high, high));
    }
    else
    {
        const __m256i d = _mm256_sub_epi32(_mm256_max_epi32(x, y), _mm256_min_epi32(x, y));
        even = _mm256_add_epi64(even, _mm256_mul_epu32(d, d));
        const __m256i high = _mm256_srli_epi64(d, 32);
        odd = _mm256_add_epi64(odd, _mm256_mul_epu32(high, high));
    }
}

// Eight pairs a step, then the pairs left in one masked step (its missing
// pairs are 0 - 0).
template <bool Narrow>
SALTRUN_AVX2 std::uint64_t sumSquaredDifferencesAvx2(const std::int32_t* a, const std::int32_t* b, int count)
{
    __m256i even = _mm256_setzero_si256();
    __m256i odd = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= count; i += 8)
        addSquaredDifferences<Narrow>(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i)),
                                      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i)), even, odd);
    if (i < count)
        addSquaredDifferences<Narrow>(loadFirst(a + i, count - i), loadFirst(b + i, count - i), even, odd);
    return horizontalSum(_mm256_add_epi64(even, odd));
}

// Two runs against one: a with b0 and a with b1, sharing the loads of a.
template <bool Narrow>
SALTRUN_AVX2 void sumSquaredDifferencesPairAvx2(const std::int32_t* a, const std::int32_t* b0,
                                                const std::int32_t* b1, int count, std::uint64_t* sums)
{
    __m256i even0 = _mm256_setzero_si256(), odd0 = _mm256_setzero_si256();
    __m256i even1 = _mm256_setzero_si256(), odd1 = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        addSquaredDifferences<Narrow>(x, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b0 + i)), even0,
                                      odd0);
        addSquaredDifferences<Narrow>(x, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b1 + i)), even1,
                                      odd1);
    }
    if (i < count)
    {
        const __m256i x = loadFirst(a + i, count - i);
        addSquaredDifferences<Narrow>(x, loadFirst(b0 + i, count - i), even0, odd0);
        addSquaredDifferences<Narrow>(x, loadFirst(b1 + i, count - i), even1, odd1);
    }
    sums[0] = horizontalSum(_mm256_add_epi64(even0, odd0));
    sums[1] = horizontalSum(_mm256_add_epi64(even1, odd1));
}

// v + 2^30 keeps its top bit clear exactly for v in -2^30 .. 2^30 - 1.
SALTRUN_AVX2 bool allNarrowAvx2(const std::int32_t* a, int count)
{
    const __m256i offset = _mm256_set1_epi32(1 << 30);
    __m256i outside = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= count; i += 8)
        outside = _mm256_or_si256(
            outside, _mm256_add_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i)), offset));
    std::uint32_t rest = static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(outside)));
    for (; i < count; ++i)
        rest |= (static_cast<std::uint32_t>(a[i]) + (1u << 30)) >> 31;
    return rest == 0;
}

SALTRUN_AVX2 std::uint64_t sumSquaresAvx2(const std::int32_t* a, int count)
{
    __m256i even = _mm256_setzero_si256();
    __m256i odd = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        even = _mm256_add_epi64(even, _mm256_mul_epi32(x, x));
        const __m256i high = _mm256_srli_epi64(x, 32);
        odd = _mm256_add_epi64(odd, _mm256_mul_epi32(high, high));
    }
    std::uint64_t sum = horizontalSum(_mm256_add_epi64(even, odd));
    for (; i < count; ++i)
        sum += static_cast<std::uint64_t>(static_cast<std::int64_t>(a[i]) * a[i]);
    return sum;
}
#endif

SALTRUN_VECTOR_CLONES
std::uint64_t sumSquaredDifferencesPlain(const std::int32_t* a, const std::int32_t* b, int count)
{
    std::uint64_t sum = 0;
    for (int i = 0; i < count; ++i)
        sum += squaredDifference(a[i], b[i]);
    return sum;
}
} // namespace

void _DiffMacMod(const std::int32_t* a, const std::int32_t* b, std::uint64_t* acc, int groups)
{
    if (groups <= 0)
        return;
    // The runs end at a and b; summing them forwards gives the same total.
    const int count = groups * 8;
    *acc += sumSquaredDifferencesPlain(a - (count - 1), b - (count - 1), count);
}

void _DiffMacRemainder(const std::int32_t* a, const std::int32_t* b, std::uint64_t* acc, int count)
{
    std::uint64_t sum = 0;
    for (int i = 0; i < count; ++i)
        sum += squaredDifference(a[-i], b[-i]);
    *acc += sum;
}

std::uint64_t sumSquaredDifferences(const std::int32_t* a, const std::int32_t* b, int count, bool narrow,
                                    SimdLevel level)
{
#ifdef SALTRUN_HAVE_AVX2
    if (level == SimdLevel::Avx2)
        return narrow ? sumSquaredDifferencesAvx2<true>(a, b, count)
                      : sumSquaredDifferencesAvx2<false>(a, b, count);
#endif
    (void)narrow;
    (void)level;
    return sumSquaredDifferencesPlain(a, b, count);
}

std::uint64_t sumSquares(const std::int32_t* a, int count, SimdLevel level)
{
#ifdef SALTRUN_HAVE_AVX2
    if (level != SimdLevel::Plain)
        return sumSquaresAvx2(a, count);
#endif
    (void)level;
    std::uint64_t sum = 0;
    for (int i = 0; i < count; ++i)
        sum += static_cast<std::uint64_t>(static_cast<std::int64_t>(a[i]) * a[i]);
    return sum;
}

void sumSquaredDifferencesPair(const std::int32_t* a, const std::int32_t* b0, const std::int32_t* b1,
                               int count, bool narrow, std::uint64_t* sums, SimdLevel level)
{
#ifdef SALTRUN_HAVE_AVX2
    if (level == SimdLevel::Avx2)
    {
        if (narrow)
            sumSquaredDifferencesPairAvx2<true>(a, b0, b1, count, sums);
        else
            sumSquaredDifferencesPairAvx2<false>(a, b0, b1, count, sums);
        return;
    }
#endif
    (void)narrow;
    (void)level;
    sums[0] = sumSquaredDifferencesPlain(a, b0, count);
    sums[1] = sumSquaredDifferencesPlain(a, b1, count);
}

bool allNarrow(const std::int32_t* a, int count, SimdLevel level)
{
#ifdef SALTRUN_HAVE_AVX2
    if (level != SimdLevel::Plain)
        return allNarrowAvx2(a, count);
#endif
    (void)level;
    std::uint32_t outside = 0;
    for (int i = 0; i < count; ++i)
        outside |= static_cast<std::uint32_t>(a[i]) + (1u << 30);
    return (outside >> 31) == 0;
}

int _clz(std::uint32_t* word)
{
    if (*word == 0)
        return 32;
    const int n = __builtin_clz(*word);
    *word <<= n;
    return n;
}

} // namespace SaltrunLib
