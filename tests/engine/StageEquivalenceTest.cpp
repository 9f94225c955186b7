// The fast forms of the string stages against their plain reference forms,
// on input the engine run never produces: full-range samples, extreme
// coefficients, arbitrary memories. Every output word and every memory must
// match exactly.
#include "SaltrunBpTables.h"
#include "SaltrunPoly.h"

#include <gtest/gtest.h>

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
    Rows rows;
    Input input;
    bool randomMemories;
};

bool sameMemories(const tBpFilterState& a, const tBpFilterState& b)
{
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

    for (const BandPassCase& c : cases)
    {
        std::int16_t rowData[kNumStrings][kBpRowCoeffs];
        const std::int16_t* rows[kNumStrings];
        for (int slot = 0; slot < kNumStrings; ++slot)
        {
            const std::int16_t* table = bpFilterCoeffs16_100Cent[1][anyRow(random)];
            for (int k = 0; k < kBpRowCoeffs; ++k)
                rowData[slot][k] =
                    c.rows == Rows::Table ? table[k] : static_cast<std::int16_t>(coefficient(random));
            if (c.rows == Rows::Extreme && slot == 0)
                for (int k = 0; k < kBpRowCoeffs; ++k)
                    rowData[slot][k] = k % 2 ? INT16_MIN : INT16_MAX;
            rows[slot] = rowData[slot];
        }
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
                if (slot < 3)
                {
                    _bpfilt16_32_NoScl(in.data(), rows[slot], reference[slot], expected[slot].data(),
                                       kStringHalf);
                    _bpfilt16_32(expected[slot].data(), rows[slot], referenceExtra[slot],
                                 expected[slot].data(), kStringHalf);
                }
                else
                    _bpfilt16_32(in.data(), rows[slot], reference[slot], expected[slot].data(), kStringHalf);
            }

            std::vector<std::int32_t> actual[kNumStrings];
            std::int32_t* out[kNumStrings];
            for (int slot = 0; slot < kNumStrings; ++slot)
            {
                actual[slot].assign(kStringHalf, 0);
                out[slot] = actual[slot].data();
            }
            bpfiltStrings(in.data(), rows, out, kStringHalf);

            for (int slot = 0; slot < kNumStrings; ++slot)
            {
                EXPECT_EQ(actual[slot], expected[slot]) << c.name << ", call " << call << ", slot " << slot;
                EXPECT_TRUE(sameMemories(bpFilterValues[slot], reference[slot]))
                    << c.name << ", call " << call << ", slot " << slot;
                if (slot < 3)
                {
                    EXPECT_TRUE(sameMemories(bpFilterValuesExtra[slot], referenceExtra[slot]))
                        << c.name << ", call " << call << ", slot " << slot << " second pass";
                }
            }
        }
    }
}

} // namespace
