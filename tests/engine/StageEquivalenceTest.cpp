// The fast forms of the string stages against their plain reference forms,
// on input the engine run never produces: full-range samples, extreme
// coefficients, arbitrary memories. Every output word and every memory must
// match exactly.
#include "SaltrunBpTables.h"
#include "SaltrunPoly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace
{
using namespace SaltrunLib;

enum class Rows
{
    Table,   // rows of the designed tables
    Extreme, // any int16 values, the limits included
};
enum class Input
{
    Decimated, // what the decimator can deliver: +-2^30
    FullRange, // any int32
    Rails,     // alternating int32 limits
};

struct BandPassCase
{
    const char* name;
    // Table takes real coefficient rows, while Extreme draws any int16 values and makes slot 0
    // alternate between the two limits.
    Rows rows;
    Input input;
    bool randomMemories;
};

// Every form this processor can run, the plain one included.
std::vector<SimdLevel> runnableLevels()
{
    // Plain always runs. Avx2 is added only when the processor reports more than Plain.
    std::vector<SimdLevel> levels = {SimdLevel::Plain};
    if (cpuSimdLevel() != SimdLevel::Plain)
        levels.push_back(SimdLevel::Avx2);
    return levels;
}

const char* levelName(SimdLevel level)
{
    return level == SimdLevel::Plain ? "plain" : "AVX2";
}

bool sameMemories(const tBpFilterState& a, const tBpFilterState& b)
{
    // tBpFilterState is an array of sections, so memcmp over its full size compares every
    // section's memory.
    return std::memcmp(a, b, sizeof(tBpFilterState)) == 0;
}

TEST(BandPassStrings, MatchTheFilterByFilterReference)
{
    const BandPassCase cases[] = {
        {"table rows, decimated noise", Rows::Table, Input::Decimated, false},
        {"table rows, full-range noise, arbitrary memories", Rows::Table, Input::FullRange, true},
        {"extreme rows, full-range noise", Rows::Extreme, Input::FullRange, true},
        {"extreme rows, rails", Rows::Extreme, Input::Rails, false},
        {"table rows, rails", Rows::Table, Input::Rails, true},
    };
    std::mt19937 random(5);
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<std::int32_t> decimated(-(1 << 30), (1 << 30) - 1);
    std::uniform_int_distribution<int> anyRow(0, kBpRows - 1);
    std::uniform_int_distribution<int> coefficient(INT16_MIN, INT16_MAX);

    for (const SimdLevel level : runnableLevels())
        for (const BandPassCase& c : cases)
        {
            std::int16_t rowData[kNumStrings][kBpRowCoeffs];
            const std::int16_t* rows[kNumStrings];
            for (int slot = 0; slot < kNumStrings; ++slot)
            {
                // A table row is drawn for every slot, even for Extreme rows, where it is then
                // overwritten.
                const std::int16_t* table = bpFilterCoeffs16_100Cent[1][anyRow(random)];
                for (int k = 0; k < kBpRowCoeffs; ++k)
                    rowData[slot][k] =
                        c.rows == Rows::Table ? table[k] : static_cast<std::int16_t>(coefficient(random));
                if (c.rows == Rows::Extreme && slot == 0)
                    for (int k = 0; k < kBpRowCoeffs; ++k)
                        rowData[slot][k] = k % 2 ? INT16_MIN : INT16_MAX;
                rows[slot] = rowData[slot];
            }
            // The reference memories are copied into the engine's globals before the first call.
            // Both sides then start equal and evolve apart only if their arithmetic differs.
            tBpFilterState reference[kNumStrings] = {};
            tBpFilterState referenceExtra[3] = {};
            if (c.randomMemories)
            {
                for (auto& state : reference)
                    for (tBpSection& s : state)
                        s = {any(random), any(random), any(random), any(random)};
                for (auto& state : referenceExtra)
                    for (tBpSection& s : state)
                        s = {any(random), any(random), any(random), any(random)};
            }
            std::memcpy(bpFilterValues, reference, sizeof(reference));
            std::memcpy(bpFilterValuesExtra, referenceExtra, sizeof(referenceExtra));

            // Four calls in sequence check that the memories carried from one call feed the next
            // identically.
            for (int call = 0; call < 4; ++call)
            {
                std::vector<std::int32_t> in(kStringHalf);
                for (std::size_t i = 0; i < in.size(); ++i)
                    in[i] = c.input == Input::Decimated   ? decimated(random)
                            : c.input == Input::FullRange ? any(random)
                                                          : ((i / 3) % 2 ? INT32_MAX : INT32_MIN);

                std::vector<std::int32_t> expected[kNumStrings];
                for (int slot = 0; slot < kNumStrings; ++slot)
                {
                    expected[slot].assign(kStringHalf, 0);
                    // Slots 0 to 2 run two passes: the unscaled filter with the main memories,
                    // then the scaled filter in place with the extra memories. Slots 3 to 5 run
                    // one scaled pass. bpfiltStrings must reproduce both layouts.
                    if (slot < 3)
                    {
                        _bpfilt16_32_NoScl(in.data(), rows[slot], reference[slot], expected[slot].data(),
                                           kStringHalf);
                        _bpfilt16_32(expected[slot].data(), rows[slot], referenceExtra[slot],
                                     expected[slot].data(), kStringHalf);
                    }
                    else
                        _bpfilt16_32(in.data(), rows[slot], reference[slot], expected[slot].data(),
                                     kStringHalf);
                }

                std::vector<std::int32_t> actual[kNumStrings];
                std::int32_t* out[kNumStrings];
                for (int slot = 0; slot < kNumStrings; ++slot)
                {
                    actual[slot].assign(kStringHalf, 0);
                    out[slot] = actual[slot].data();
                }
                bpfiltStrings(in.data(), rows, out, kStringHalf, level);

                for (int slot = 0; slot < kNumStrings; ++slot)
                {
                    EXPECT_EQ(actual[slot], expected[slot])
                        << levelName(level) << ", " << c.name << ", call " << call << ", slot " << slot;
                    // After each call the globals must equal the reference memories exactly, the
                    // extra ones included for the two-pass slots.
                    EXPECT_TRUE(sameMemories(bpFilterValues[slot], reference[slot]))
                        << levelName(level) << ", " << c.name << ", call " << call << ", slot " << slot;
                    if (slot < 3)
                    {
                        EXPECT_TRUE(sameMemories(bpFilterValuesExtra[slot], referenceExtra[slot]))
                            << levelName(level) << ", " << c.name << ", call " << call << ", slot " << slot
                            << " second pass";
                    }
                }
            }
        }
}

// _DiffMacMod and _DiffMacRemainder walk a run backwards in groups of eight
// and then singly; the forward kernels must give the same sum modulo 2^64.
std::uint64_t backwardReference(const std::int32_t* a, const std::int32_t* b, int count)
{
    std::uint64_t acc = 0;
    // count / 8 groups run backwards from the last element, and the remaining count % 8 run singly
    // below them. For count 17, the groups cover indices 16 down to 1 and the single step covers
    // index 0.
    const int groups = count / 8;
    _DiffMacMod(a + count - 1, b + count - 1, &acc, groups);
    _DiffMacRemainder(a + count - 1 - 8 * groups, b + count - 1 - 8 * groups, &acc, count - 8 * groups);
    return acc;
}

struct DiffCase
{
    const char* name;
    std::int32_t lo, hi; // value range
    // Passed to the fast kernels; true only where every value lies within -2^30 to 2^30 - 1, the
    // limits NarrowCheck tests.
    bool narrow;
};

TEST(SquaredDifferences, ForwardKernelsMatchTheBackwardReference)
{
    const DiffCase cases[] = {
        {"full range, wrapping sums", INT32_MIN, INT32_MAX, false},
        {"narrow limits", -(1 << 30), (1 << 30) - 1, true},
        {"24-bit samples", -8388608, 8388607, true},
    };
    std::mt19937 random(9);
    for (const DiffCase& c : cases)
    {
        std::uniform_int_distribution<std::int32_t> value(c.lo, c.hi);
        std::vector<std::int32_t> a(1000), b(1000);
        // Indices whose value of i / 5 is a multiple of 3 (0 to 4, 15 to 19, and so on) put
        // opposite extremes in a and b. This makes hi - lo, the largest difference, appear often.
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            // Runs of the extremes between random stretches.
            const bool rail = (i / 5) % 3 == 0;
            a[i] = rail ? (i % 2 ? c.hi : c.lo) : value(random);
            b[i] = rail ? (i % 2 ? c.lo : c.hi) : value(random);
        }
        for (const SimdLevel level : runnableLevels())
            for (const int count : {0, 1, 7, 8, 9, 15, 16, 17, 31, 120, 127, 128, 900, 999})
            {
                EXPECT_EQ(sumSquaredDifferences(a.data(), b.data(), count, c.narrow, level),
                          backwardReference(a.data(), b.data(), count))
                    << levelName(level) << ", " << c.name << ", count " << count;
                std::uint64_t pair[2];
                // The pair call shares the first run a. The second run is a shifted by one sample,
                // so both sums must match separate backward references.
                sumSquaredDifferencesPair(a.data(), b.data(), a.data() + 1, count, c.narrow, pair, level);
                EXPECT_EQ(pair[0], backwardReference(a.data(), b.data(), count))
                    << levelName(level) << ", " << c.name << ", count " << count << ", first of a pair";
                EXPECT_EQ(pair[1], backwardReference(a.data(), a.data() + 1, count))
                    << levelName(level) << ", " << c.name << ", count " << count << ", second of a pair";
                std::uint64_t squares = 0;
                for (int i = 0; i < count; ++i)
                    squares += static_cast<std::uint64_t>(static_cast<std::int64_t>(a[i]) * a[i]);
                EXPECT_EQ(sumSquares(a.data(), count, level), squares)
                    << levelName(level) << ", " << c.name << ", count " << count;
            }
    }
}

TEST(NarrowCheck, FindsAnyValueBeyondThirtyBitsAnywhere)
{
    struct Case
    {
        std::int32_t value;
        bool narrow;
    };
    // The narrow range is -2^30 to 2^30 - 1 inclusive. One value just outside it, placed anywhere
    // among 20 narrow fillers, must make the answer false.
    const Case cases[] = {{-(1 << 30), true},      {(1 << 30) - 1, true}, {1 << 30, false},
                          {-(1 << 30) - 1, false}, {INT32_MIN, false},    {INT32_MAX, false}};
    for (const SimdLevel level : runnableLevels())
        for (const Case& c : cases)
            for (const int position : {0, 7, 8, 16, 19}) // in a vector step or in the tail of 20
            {
                std::vector<std::int32_t> values(20, 12345);
                values[static_cast<std::size_t>(position)] = c.value;
                EXPECT_EQ(allNarrow(values.data(), 20, level), c.narrow)
                    << levelName(level) << ", " << c.value << " at " << position;
            }
}

// Poly_ASDF joins the two windows into one run per lag, in place where the
// previous window directly precedes the current one, else in a copy; the
// results must not depend on which, nor on whether the samples are narrow.
TEST(PolyASDFRuns, SameValuesWhetherTheWindowsAdjoinOrNot)
{
    std::mt19937 random(13);
    for (const bool fullRange : {false, true})
    {
        std::uniform_int_distribution<std::int32_t> value(fullRange ? INT32_MIN : -8388608,
                                                          fullRange ? INT32_MAX : 8388607);
        // The previous window comes first and is adjoined by the current one at store + 128. apart
        // holds the same 128 samples at another address.
        std::vector<std::int32_t> store(3 * 128);
        for (auto& v : store)
            v = value(random);
        std::vector<std::int32_t> apart(store.begin(), store.begin() + 128);

        std::int16_t lags[15];
        for (int k = 0; k < 15; ++k)
            lags[k] = static_cast<std::int16_t>(3 + 8 * k); // up to 115 of 128
        const tASDFLagStrct lagStructure{128, 15, lags, nullptr, nullptr, nullptr};
        std::int32_t adjoined[15] = {}, separate[15] = {};
        tASDFOutput a{0, 0.0f, adjoined, 12345};
        // Both outputs start from the same previousEnergy, so any difference in the values, flag,
        // level or stored energy comes from the run layout alone.
        tASDFOutput b{0, 0.0f, separate, 12345};
        Poly_ASDF(store.data(), store.data() + 128, a, lagStructure);
        Poly_ASDF(apart.data(), store.data() + 128, b, lagStructure);
        for (int k = 0; k < 15; ++k)
            EXPECT_EQ(adjoined[k], separate[k]) << "lag " << lags[k] << (fullRange ? ", full range" : "");
        EXPECT_EQ(a.flag, b.flag);
        EXPECT_EQ(a.level, b.level);
        EXPECT_EQ(a.previousEnergy, b.previousEnergy);
    }
}

// A lag whose window equals the lag takes the joined run; with a window one
// shorter it takes the two backward runs (the pairs reaching into the
// previous window are then all of them). Both cover the same pairs, so the
// values must agree, whether the samples are narrow or not.
TEST(PolyASDFRuns, JoinedRunsMatchTheBackwardRuns)
{
    std::mt19937 random(21);
    for (const bool fullRange : {false, true})
    {
        std::uniform_int_distribution<std::int32_t> value(fullRange ? INT32_MIN : -8388608,
                                                          fullRange ? INT32_MAX : 8388607);
        std::vector<std::int32_t> previous(128), current(128);
        for (auto* v : {&previous, &current})
            for (auto& x : *v)
                x = value(random);

        constexpr int kLags = 6;
        const std::int16_t lags[kLags] = {1, 5, 8, 13, 64, 127};
        // Zero shifts and all-ones multipliers are shared by both structures, so only the window
        // lengths differ. The backward window for lag 1 is 0.
        std::uint16_t joinedWindows[kLags], backwardWindows[kLags], shifts[kLags] = {};
        std::uint32_t multipliers[kLags];
        for (int k = 0; k < kLags; ++k)
        {
            joinedWindows[k] = static_cast<std::uint16_t>(lags[k]);
            backwardWindows[k] = static_cast<std::uint16_t>(lags[k] - 1);
            multipliers[k] = 0xFFFFFFFFu;
        }
        const tASDFLagStrct joinedLags{128, kLags, lags, joinedWindows, shifts, multipliers};
        const tASDFLagStrct backwardLags{128, kLags, lags, backwardWindows, shifts, multipliers};
        std::int32_t joinedValues[kLags] = {}, backwardValues[kLags] = {};
        tASDFOutput joined{0, 0.0f, joinedValues, 1 << 20};
        tASDFOutput backward{0, 0.0f, backwardValues, 1 << 20};
        Poly_ASDF(previous.data(), current.data(), joined, joinedLags);
        Poly_ASDF(previous.data(), current.data(), backward, backwardLags);
        for (int k = 0; k < kLags; ++k)
            EXPECT_EQ(joinedValues[k], backwardValues[k])
                << "lag " << lags[k] << (fullRange ? ", full range" : "");
        EXPECT_EQ(joined.flag, backward.flag);
    }
}

// The decimator as it is defined, one input sample at a time.
struct SampleBySampleDecimator
{
    // Each sample is written twice, taps apart, so line[index] through line[index + taps - 1]
    // always holds the newest taps samples in order, newest first, without wrapping.
    std::int32_t line[2 * kLowRateTaps] = {};
    int index = 0;
    int counter = 0;

    void run(const std::int32_t* in, int n, int factor, std::vector<std::int32_t>& out)
    {
        for (int i = 0; i < n; ++i)
        {
            // The input is shifted right by 3 before it is stored, and the 64-bit sum is shifted
            // right by 26 and clamped to -2^30 .. 2^30 - 1. This keeps every output inside the
            // narrow range.
            const std::int32_t d = in[i] >> 3;
            line[index] = line[index + kLowRateTaps] = d;
            // An output is produced on the first sample of each group of factor samples, at
            // samples 0, factor, 2 * factor, and so on, counted across calls.
            if (counter == 0)
            {
                std::int64_t sum = 0;
                for (int k = 0; k < kLowRateTaps; ++k)
                    sum += static_cast<std::int64_t>(m_coefLowRate[k]) * line[index + k];
                out.push_back(static_cast<std::int32_t>(std::clamp<std::int64_t>(
                    sum >> 26, -(std::int64_t{1} << 30), (std::int64_t{1} << 30) - 1)));
            }
            counter = (counter + 1) % factor;
            // The write index moves downwards and wraps from 0 to taps - 1, so the newest sample
            // sits at the lowest index of the window.
            index = index == 0 ? kLowRateTaps - 1 : index - 1;
        }
    }
};

TEST(DecimatorRuns, MatchTheSampleBySampleDefinition)
{
    std::mt19937 random(17);
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
    std::vector<std::int32_t> in(5000);
    for (std::size_t i = 0; i < in.size(); ++i)
        in[i] = (i / 40) % 4 == 3 ? (i % 2 ? INT32_MAX : INT32_MIN) : any(random);

    for (const int factor : {1, 3, 4, 5})
        for (const int chunk : {1, 35, 36, 37, 1000, 1024, 2500})
        {
            SampleBySampleDecimator reference;
            std::vector<std::int32_t> expected;
            std::memset(m_dataLowRate, 0, sizeof(m_dataLowRate));
            dataIndexLow = 0;
            m_sampleCounterLo = 0;
            std::vector<std::int32_t> actual;
            for (std::size_t pos = 0; pos < in.size(); pos += chunk)
            {
                const int n = static_cast<int>(std::min<std::size_t>(chunk, in.size() - pos));
                reference.run(in.data() + pos, n, factor, expected);
                // A chunk of n samples yields at most ceil(n / factor) outputs, which n / factor +
                // 1 words always hold. The number actually produced is taken from the reference.
                std::vector<std::int32_t> part(n / factor + 1);
                DownFirLowRate(in.data() + pos, part.data(), n, factor, m_dataLowRate);
                const std::size_t produced = expected.size() - actual.size();
                actual.insert(actual.end(), part.begin(),
                              part.begin() + static_cast<std::ptrdiff_t>(produced));
                // The index, the counter and the whole delay line must match after every chunk,
                // not just the outputs. ASSERT ends the whole test at the first mismatch, so later
                // factors and chunks do not run.
                ASSERT_EQ(dataIndexLow, reference.index) << "factor " << factor << ", chunk " << chunk;
                ASSERT_EQ(m_sampleCounterLo, reference.counter) << "factor " << factor << ", chunk " << chunk;
                ASSERT_EQ(0, std::memcmp(m_dataLowRate, reference.line, sizeof(reference.line)))
                    << "factor " << factor << ", chunk " << chunk;
            }
            EXPECT_EQ(actual, expected) << "factor " << factor << ", chunk " << chunk;
        }
}

} // namespace
