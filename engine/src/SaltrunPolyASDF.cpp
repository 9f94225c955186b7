// Normalised average squared difference function over a list of lags, in
// fixed point: the window energy is normalised to a 32-bit mantissa whose
// reciprocal scales every lag's difference sum into Q31.
#include "SaltrunPoly.h"

#include <algorithm>
#include <cmath>

namespace SaltrunLib
{

std::int32_t ASDFOutputBuf_E[15] = {};
std::int32_t ASDFOutputBuf_A[15] = {};
std::int32_t ASDFOutputBuf_D[13] = {};
std::int32_t ASDFOutputBuf_G[12] = {};
std::int32_t ASDFOutputBuf_B[12] = {};
std::int32_t ASDFOutputBuf_HE[12] = {};
std::int32_t ASDFOutputBuf_Mono[kMonoLagCount] = {};

tASDFOutput ASDFOutput_E = {0, 0.0f, ASDFOutputBuf_E, 0};
tASDFOutput ASDFOutput_A = {0, 0.0f, ASDFOutputBuf_A, 0};
tASDFOutput ASDFOutput_D = {0, 0.0f, ASDFOutputBuf_D, 0};
tASDFOutput ASDFOutput_G = {0, 0.0f, ASDFOutputBuf_G, 0};
tASDFOutput ASDFOutput_B = {0, 0.0f, ASDFOutputBuf_B, 0};
tASDFOutput ASDFOutput_HE = {0, 0.0f, ASDFOutputBuf_HE, 0};
tASDFOutput ASDFOutput_Mono = {0, 0.0f, ASDFOutputBuf_Mono, 0};
tASDFOutput* const ASDFOutputs[kNumStrings] = {&ASDFOutput_E, &ASDFOutput_A, &ASDFOutput_D,
                                               &ASDFOutput_G, &ASDFOutput_B, &ASDFOutput_HE};

namespace
{
constexpr std::int32_t kSaturated = 0x7FFFFFFF;

// Leading zero bits of v as 64 bits, 64 for 0: what _clz gives for the high
// word, plus its count for the low word where the high word is 0.
int clz64(std::uint64_t v)
{
    return v == 0 ? 64 : __builtin_clzll(v);
}

// The quotient of restoring division of 2^63 - 1 by m, quotient bits 31 down
// to 0: floor((2^63 - 1) / m) where that fits 32 bits, as it does for a
// normalised m (top bit set); all ones otherwise, m = 0 included, since every
// step's trial subtraction then succeeds.
std::uint32_t reciprocal(std::uint32_t m)
{
    constexpr std::uint64_t kDividend = 0x7FFFFFFFFFFFFFFFull;
    if (m == 0)
        return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(kDividend / m, 0xFFFFFFFFu));
}

// Sum of squared differences of a run of count pairs ending at a and b.
std::uint64_t diffRun(const std::int32_t* a, const std::int32_t* b, int count)
{
    std::uint64_t acc = 0;
    const int groups = count / 8;
    _DiffMacMod(a, b, &acc, groups);
    _DiffMacRemainder(a - 8 * groups, b - 8 * groups, &acc, count - 8 * groups);
    return acc;
}

// The previous window followed by the current one, so that x(j) for
// -w <= j < w is joined[w + j] and a lag's pairs form one run.
class JoinedWindows
{
public:
    JoinedWindows(const std::int32_t* previous, const std::int32_t* current, int w)
    {
        if (w <= 0 || w > kBlockLength)
            return;
        // Read in place only where the callers' windows share one array: two
        // consecutive blocks of the store, or the halves of a string's signal.
        if (previous + w == current)
            joined_ = previous;
        else
        {
            std::copy(previous, previous + w, copy_);
            std::copy(current, current + w, copy_ + w);
            joined_ = copy_;
        }
        narrow_ = allNarrow(joined_, 2 * w);
    }

    const std::int32_t* data() const { return joined_; }
    bool narrow() const { return narrow_; }

private:
    const std::int32_t* joined_ = nullptr;
    bool narrow_ = false;
    std::int32_t copy_[2 * kBlockLength];
};
} // namespace

void Poly_ASDF(const std::int32_t* previous, const std::int32_t* current, tASDFOutput& out,
               const tASDFLagStrct& lagStructure)
{
    const int w = lagStructure.windowLength;

    const std::uint64_t newEnergy = w >= 16 ? sumSquares(current, w) : 0;
    const std::uint64_t energy = static_cast<std::uint64_t>(out.previousEnergy) + newEnergy;
    out.previousEnergy = static_cast<std::int64_t>(newEnergy);
    if (energy == 0)
        out.flag = -1;

    const int n = clz64(energy);
    const std::uint32_t m = n < 64 ? static_cast<std::uint32_t>((energy << n) >> 32) : 0u;
    out.level = static_cast<float>(std::ldexp(static_cast<double>(m) * 0x1p-32, 18 - n) / (2.0 * w));

    const std::uint32_t q = reciprocal(m);
    const JoinedWindows joined(previous, current, w);

    const auto window = [&](int k)
    { return lagStructure.windows ? static_cast<int>(lagStructure.windows[k]) : w; };
    // Pairs inside the current window and those reaching into the previous
    // one, where x(j) for j < 0 is previous[w + j], form one run over the
    // joined windows where the lag and window allow.
    const auto joinedRun = [&](int k)
    {
        const int lag = lagStructure.lags[k];
        return joined.data() && 0 <= lag && lag <= window(k) && window(k) <= w;
    };
    const auto store = [&](int k, std::uint64_t d)
    {
        const int shift = lagStructure.windows ? lagStructure.shifts[k] : 0;
        const std::uint32_t multiplier = lagStructure.windows ? lagStructure.multipliers[k] : 0xFFFFFFFFu;
        const std::uint64_t mScaled = (static_cast<std::uint64_t>(multiplier) * q) >> 32;
        const std::uint64_t dScaled =
            ((static_cast<std::uint64_t>(static_cast<std::uint32_t>(2 * d)) * mScaled) >> 32) +
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(d >> 31)) * mScaled;
        const int e = shift + n - 2;

        std::int32_t value;
        if (dScaled == 0 && e <= 64)
            value = 0;
        else if (clz64(dScaled) < e)
        {
            value = kSaturated;
            out.flag = -1;
        }
        else if (e >= 0)
            value = static_cast<std::int32_t>((dScaled << e) >> 33);
        else
            value = static_cast<std::int32_t>((dScaled >> -e) >> 33);
        out.values[k] = value;
    };

    for (int k = 0; k < lagStructure.lagCount;)
    {
        const int lag = lagStructure.lags[k];
        const int wk = window(k);
        if (joinedRun(k) && k + 1 < lagStructure.lagCount && joinedRun(k + 1) && wk <= window(k + 1))
        {
            // Two lags in one pass over the current window; the second's
            // longer window, if any, is finished on its own.
            const int lag1 = lagStructure.lags[k + 1];
            const std::int32_t* const x1 = joined.data() + w - lag1;
            std::uint64_t sums[2];
            sumSquaredDifferencesPair(current, joined.data() + w - lag, x1, wk, joined.narrow(), sums);
            sums[1] += sumSquaredDifferences(current + wk, x1 + wk, window(k + 1) - wk, joined.narrow());
            store(k, sums[0]);
            store(k + 1, sums[1]);
            k += 2;
            continue;
        }
        std::uint64_t d;
        if (joinedRun(k))
            d = sumSquaredDifferences(current, joined.data() + w - lag, wk, joined.narrow());
        else
        {
            d = diffRun(current + wk - 1, current + wk - 1 - lag, wk - lag);
            d += diffRun(current + lag - 1, previous + w - 1, lag);
        }
        store(k, d);
        ++k;
    }
}

} // namespace SaltrunLib
