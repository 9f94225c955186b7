// Checks the generated band-pass tables from their Q15 values alone: the
// response of every designed row, the fixed-point arithmetic the engine runs
// every row with, and the rows given with their values.
#include "SaltrunBpTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>

namespace
{

using SaltrunLib::kBpGroups;
using SaltrunLib::kBpRowCoeffs;
using SaltrunLib::kBpRows;

constexpr double kPi = 3.14159265358979323846;
constexpr double kSampleRateHz = 6000.0;
constexpr double kQ15 = 32768.0;
constexpr int kSections = 3;

using Table = const std::int16_t (*)[kBpRows][kBpRowCoeffs];

double nominalCentreHz(int row, double referenceHz)
{
    return 61.735 * std::exp2(row / 12.0) * referenceHz / 440.0;
}

// Magnitude of the first `sections` sections of a row in series.
double rowGain(const std::int16_t* row, double hz, int sections = kSections)
{
    const std::complex<double> zInv = std::polar(1.0, -2.0 * kPi * hz / kSampleRateHz);
    std::complex<double> response = 1.0;
    for (int s = 0; s < sections; ++s)
    {
        const std::int16_t* c = row + 4 * s;
        const double b0 = c[0] / kQ15;
        const double b2 = c[1] / kQ15;
        const double a1 = 2.0 * c[2] / kQ15;
        const double a2 = c[3] / kQ15;
        response *= (b0 + b2 * zInv * zInv) / (1.0 + a1 * zInv + a2 * zInv * zInv);
    }
    return std::abs(response);
}

double toDb(double gain)
{
    return 20.0 * std::log10(gain);
}

struct BandFigures
{
    double peakDb = 0.0;
    double centreCents = 0.0; // midpoint of the -3 dB edges, from the nominal centre
    double widthCents = 0.0;  // between the -3 dB edges
    double worstPartialPeakDb = -std::numeric_limits<double>::infinity(); // after section 1, after 2
};

// Dense scan over +-400 cents in 0.02-cent steps; edges interpolated in dB.
BandFigures measureBand(const std::int16_t* row, double nominalHz)
{
    constexpr double kStep = 0.02;
    constexpr int kHalfSteps = 20000;
    const auto centsAt = [&](int i) { return (i - kHalfSteps) * kStep; };
    const auto dbAt = [&](int i, int sections)
    { return toDb(rowGain(row, nominalHz * std::exp2(centsAt(i) / 1200.0), sections)); };

    BandFigures figures;
    figures.peakDb = -std::numeric_limits<double>::infinity();
    int peakIndex = 0;
    for (int i = 0; i <= 2 * kHalfSteps; ++i)
    {
        const double db = dbAt(i, kSections);
        if (db > figures.peakDb)
        {
            figures.peakDb = db;
            peakIndex = i;
        }
        for (int sections = 1; sections < kSections; ++sections)
        {
            figures.worstPartialPeakDb = std::max(figures.worstPartialPeakDb, dbAt(i, sections));
        }
    }
    const double edgeDb = figures.peakDb - 10.0 * std::log10(2.0);
    const auto edge = [&](int direction)
    {
        int inside = peakIndex;
        while (dbAt(inside + direction, kSections) >= edgeDb)
        {
            inside += direction;
        }
        const double dbIn = dbAt(inside, kSections);
        const double dbOut = dbAt(inside + direction, kSections);
        return centsAt(inside) + direction * kStep * (dbIn - edgeDb) / (dbIn - dbOut);
    };
    const double low = edge(-1);
    const double high = edge(+1);
    figures.centreCents = (low + high) / 2.0;
    figures.widthCents = high - low;
    return figures;
}

struct TableCase
{
    const char* name;
    Table table;
    double widthCents;
    int group;
    double referenceHz; // A4 the group is centred for
};

std::ostream& operator<<(std::ostream& os, const TableCase& c)
{
    return os << c.name << " group " << c.group;
}

const TableCase kTableCases[] = {
    {"110Cent", SaltrunLib::bpFilterCoeffs16_110Cent, 110.0, 0, 436.5},
    {"110Cent", SaltrunLib::bpFilterCoeffs16_110Cent, 110.0, 1, 440.0},
    {"110Cent", SaltrunLib::bpFilterCoeffs16_110Cent, 110.0, 2, 443.5},
    {"100Cent", SaltrunLib::bpFilterCoeffs16_100Cent, 100.0, 0, 436.5},
    {"100Cent", SaltrunLib::bpFilterCoeffs16_100Cent, 100.0, 1, 440.0},
    {"100Cent", SaltrunLib::bpFilterCoeffs16_100Cent, 100.0, 2, 443.5},
};

struct GivenRow
{
    const char* name;
    Table table; // group 1
    int row;
    std::int16_t coeffs[kBpRowCoeffs];
};

const GivenRow kGivenRows[] = {
    {"110Cent",
     SaltrunLib::bpFilterCoeffs16_110Cent,
     0,
     {67, -67, -32633, 32634, 44, -44, -32661, 32699, 102, -102, -32671, 32703}},
    {"110Cent",
     SaltrunLib::bpFilterCoeffs16_110Cent,
     17,
     {178, -178, -32106, 32412, 118, -118, -32164, 32585, 271, -271, -32222, 32594}},
    {"100Cent",
     SaltrunLib::bpFilterCoeffs16_100Cent,
     41,
     {592, -592, -24808, 31584, 390, -390, -24694, 32159, 913, -913, -25362, 32182}},
};

bool isGivenRow(Table table, int group, int row)
{
    return group == 1 &&
           std::any_of(std::begin(kGivenRows), std::end(kGivenRows),
                       [&](const GivenRow& given) { return given.table == table && given.row == row; });
}

class BpTableGroup : public testing::TestWithParam<TableCase>
{
protected:
    const std::int16_t* row(int r) const { return GetParam().table[GetParam().group][r]; }
};

TEST_P(BpTableGroup, EveryRowHasItsCentreWidthAndUnityPeakGain)
{
    const TableCase& c = GetParam();
    for (int r = 0; r < kBpRows; ++r)
    {
        if (isGivenRow(c.table, c.group, r))
        {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "row " << r);
        for (int s = 0; s < kSections; ++s)
        {
            EXPECT_GT(row(r)[4 * s], 0);
            EXPECT_EQ(row(r)[4 * s + 1], -row(r)[4 * s]);
        }
        const BandFigures f = measureBand(row(r), nominalCentreHz(r, c.referenceHz));
        EXPECT_NEAR(f.centreCents, 0.0, 2.0);
        EXPECT_NEAR(f.widthCents / c.widthCents, 1.0, 0.05);
        EXPECT_NEAR(f.peakDb, 0.0, 0.1);
        // The first sections run unclamped in 32 bits: the gain split keeps
        // them near unity (b0 steps near the bottom are 0.2 dB) so that a
        // full-scale input cannot overflow them.
        EXPECT_LE(f.worstPartialPeakDb, 0.5);
    }
}

// The engine's section arithmetic: 64-bit products shifted right by 15, 32-bit
// memories, the last output clamped to +-2^30.
class FixedPointCascade
{
public:
    explicit FixedPointCascade(const std::int16_t* row) : row_(row) {}

    std::int32_t step(std::int32_t input)
    {
        std::int64_t x = input;
        for (int s = 0; s < kSections; ++s)
        {
            const std::int16_t* c = row_ + 4 * s;
            Memory& m = memory_[s];
            const std::int64_t y = (c[0] * x + c[1] * std::int64_t{m.x2} - 2 * c[2] * std::int64_t{m.y1} -
                                    c[3] * std::int64_t{m.y2}) >>
                                   15;
            if (y < std::numeric_limits<std::int32_t>::min() || y > std::numeric_limits<std::int32_t>::max())
            {
                overflowed_ = true;
            }
            m.x2 = m.x1;
            m.x1 = static_cast<std::int32_t>(x);
            m.y2 = m.y1;
            m.y1 = static_cast<std::int32_t>(y);
            x = y;
        }
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(x, -(1 << 30), (1 << 30) - 1));
    }

    bool overflowed() const { return overflowed_; }

private:
    struct Memory
    {
        std::int32_t x1 = 0;
        std::int32_t x2 = 0;
        std::int32_t y1 = 0;
        std::int32_t y2 = 0;
    };
    const std::int16_t* row_;
    Memory memory_[kSections];
    bool overflowed_ = false;
};

TEST_P(BpTableGroup, FixedPointRowsPassAFullScaleSineAtTheCentreAndFallSilentAfter)
{
    // Long enough for the narrowest band (about 4 Hz wide) to settle.
    constexpr int kSettle = 24000;
    constexpr int kMeasure = 12000;
    constexpr int kRingOut = 48000;
    constexpr double kAmplitude = (1 << 30) - 1;
    for (int r = 0; r < kBpRows; ++r)
    {
        SCOPED_TRACE(testing::Message() << "row " << r);
        const double centreHz = nominalCentreHz(r, GetParam().referenceHz);
        const double w = 2.0 * kPi * centreHz / kSampleRateHz;
        FixedPointCascade cascade(row(r));
        std::complex<double> in = 0.0;
        std::complex<double> out = 0.0;
        for (int n = 0; n < kSettle + kMeasure; ++n)
        {
            const auto x = static_cast<std::int32_t>(std::lround(kAmplitude * std::sin(w * n)));
            const std::int32_t y = cascade.step(x);
            if (n >= kSettle)
            {
                const std::complex<double> probe = std::polar(1.0, -w * n);
                in += static_cast<double>(x) * probe;
                out += static_cast<double>(y) * probe;
            }
        }
        // A designed row has unity gain where the string sounds; a given row
        // the gain its values give there (0.9 dB down for 110Cent row 0).
        const double expectedDb =
            isGivenRow(GetParam().table, GetParam().group, r) ? toDb(rowGain(row(r), centreHz)) : 0.0;
        EXPECT_NEAR(toDb(std::abs(out) / std::abs(in)), expectedDb, 0.25);

        // Truncation may leave a small limit cycle; anything near full scale
        // would be an unstable section.
        for (int n = 0; n < kRingOut; ++n)
        {
            cascade.step(0);
        }
        int residue = 0;
        for (int n = 0; n < kMeasure; ++n)
        {
            residue = std::max(residue, std::abs(cascade.step(0)));
        }
        EXPECT_LE(residue, 1024);
        EXPECT_FALSE(cascade.overflowed());
    }
}

INSTANTIATE_TEST_SUITE_P(AllGroups, BpTableGroup, testing::ValuesIn(kTableCases));

// The rows given with their values: kept exactly, so measured rather than
// held to the design figures.
TEST(BpTableGivenRows, HoldTheGivenValuesAndStayBandPassesAtTheirRows)
{
    for (const GivenRow& given : kGivenRows)
    {
        SCOPED_TRACE(testing::Message() << given.name << " row " << given.row);
        const std::int16_t* row = given.table[1][given.row];
        EXPECT_TRUE(std::equal(row, row + kBpRowCoeffs, given.coeffs));

        const BandFigures f = measureBand(given.coeffs, nominalCentreHz(given.row, 440.0));
        std::printf("%s row %d: centre %+.2f cents, width %.1f cents, peak %+.2f dB\n", given.name, given.row,
                    f.centreCents, f.widthCents, f.peakDb);
        RecordProperty(std::string(given.name) + "_row" + std::to_string(given.row) + "_width_cents",
                       std::to_string(f.widthCents));
        EXPECT_NEAR(f.centreCents, 0.0, 2.0);
        EXPECT_NEAR(f.peakDb, 0.0, 1.0);
        EXPECT_LE(f.worstPartialPeakDb, 0.5);
    }
}

} // namespace
