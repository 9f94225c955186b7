#include "DisplayShaping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using namespace tonmira::reading;

// The words a CSV reader meets for these deviations, to four places, as the
// README's table of the --csv columns gives them: reading them back must
// give the cents again.
struct ShapedDeviation
{
    double cents;
    double needleWord; // monoNeedle, streamValue
    double stringWord; // stringDeviation
};
constexpr ShapedDeviation kReadmeTable[] = {
    {1, 0.0020, 0.0005},  {2, 0.0079, 0.0038},  {5, 0.0462, 0.0537},  {10, 0.1523, 0.1967},
    {20, 0.3856, 0.4000}, {25, 0.4933, 0.5000}, {50, 0.9999, 1.0000},
};

TEST(DisplayShaping, WordsReadBackAsTheCentsTheyShow)
{
    for (const ShapedDeviation& d : kReadmeTable)
    {
        SCOPED_TRACE(d.cents);
        // Four places of a word are worth a few hundredths of a cent at 1 c
        // (the dead zone), less elsewhere.
        EXPECT_NEAR(unshapeNeedle(d.needleWord) * kCentsPerUnit, d.cents, 0.05);
        EXPECT_NEAR(unshapeStringDeviation(d.stringWord) * kCentsPerUnit, d.cents, 0.05);
        EXPECT_EQ(unshapeNeedle(-d.needleWord), -unshapeNeedle(d.needleWord));
        EXPECT_EQ(unshapeStringDeviation(-d.stringWord), -unshapeStringDeviation(d.stringWord));
    }
}

TEST(DisplayShaping, WordsOutsideTheScaleReadAsItsEndsAndNonNumbersAsCentre)
{
    EXPECT_EQ(unshapeNeedle(1.5), 1.0);
    EXPECT_EQ(unshapeStringDeviation(-2.0), -1.0);
    EXPECT_NEAR(unshapeNeedle(0.0), 0.0, 1e-12);
    EXPECT_EQ(unshapeNeedle(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_EQ(unshapeStringDeviation(std::numeric_limits<double>::infinity()), 0.0);
}

} // namespace
