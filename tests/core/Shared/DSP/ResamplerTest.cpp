/*
 * Tests the rational resampler that converts a host rate to 24000 Hz, along with the gcd and
 * sample-count helpers and the least-squares FIR designer. The two rates are reduced by their gcd
 * to an up factor L and a down factor M, and the prototype's 5 * L taps are checked against a
 * double-precision windowed sinc. A reference that shifts each input into a five-sample history
 * fixes the exact output stream. resampleInBlocks feeds the same input in varied block sizes to
 * show that the stream does not depend on how it is split. Further cases cover tone gain, history
 * clearing, pass-through, invalid rates and copies of a design.
 */
#include "CQELOverSampling.h"
#include "FIRlinearphase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// The windowed prototype straight from its definition, in double precision.
double referenceTap(int i, int up, int down)
{
    // The prototype spans five input samples per phase, so its length is 5 * L; the cut-off 0.5 /
    // max(L, M) is the lower of the input and output Nyquist limits, measured at the upsampled
    // rate.
    const int length = 5 * up;
    const double fc = 0.5 / std::max(up, down);
    const double x = i - (length - 1) / 2.0;
    // At the centre tap the sinc's limit 2 * fc replaces 0 / 0. For L = 1 and M = 2: length 5 and
    // fc = 0.25, so tap 2 has x = 0 and gives 0.5, while tap 0 has x = -2 and sin(-pi) = 0, giving
    // 0. These match the first row of the five-tap table below.
    const double ideal = x == 0.0 ? 2.0 * fc : std::sin(2.0 * kPi * fc * x) / (kPi * x);
    // A Hamming window over the whole length; it equals 1 at the centre of a five-tap prototype.
    // Multiplying by L restores the passband gain lost to zero-stuffing.
    const double window = 0.54 - 0.46 * std::cos(2.0 * kPi * i / (length - 1));
    return ideal * up * window;
}

std::vector<float> noise(int n, unsigned seed)
{
    // A fixed seed makes the noise, and so every expected stream, the same on each run.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<float> v(static_cast<size_t>(n));
    for (float& x : v)
        x = dist(rng);
    return v;
}

std::vector<float> resampleInBlocks(CQELOverSampling<float>& rs, const std::vector<float>& in,
                                    const std::vector<int>& blocks)
{
    std::vector<float> out;
    std::vector<float> buffer;
    size_t pos = 0;
    for (size_t b = 0; pos < in.size(); ++b)
    {
        // Block sizes are used in turn and wrap around; the last block is cut down to whatever
        // input remains.
        const int n = std::min<int>(blocks[b % blocks.size()], static_cast<int>(in.size() - pos));
        // (n + 1) * L / M + 2 bounds one call's output and leaves room for a first call's extra
        // sample: at 48000 Hz (L = 1, M = 2) with n = 256 the buffer holds 130, against 129
        // produced.
        buffer.assign(static_cast<size_t>((n + 1) * rs.getUpFactor() / rs.getDownFactor() + 2), 0.0f);
        const int produced = rs.resamp(in.data() + pos, n, buffer.data());
        // Only the produced samples are kept, so the spare room in the buffer never reaches the
        // output.
        out.insert(out.end(), buffer.begin(), buffer.begin() + produced);
        pos += static_cast<size_t>(n);
    }
    return out;
}
} // namespace

TEST(Gcd, EuclidOverTableOfPairs)
{
    struct Case
    {
        int a, b, expected;
    };
    // The pairs {7, 0} and {0, 0} pin down the zero cases; 24000 and 44100 share 300, which later
    // gives L = 80 and M = 147 for a 44100 Hz host.
    const Case cases[] = {{48000, 24000, 24000}, {24000, 44100, 300}, {47999, 24000, 1},
                          {44056, 24000, 8},     {7, 0, 7},           {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(gcd(c.a, c.b), c.expected) << c.a << ", " << c.b;
}

TEST(GetSampleCountNeeded, StepsPhaseUntilInputRunsOut)
{
    struct Case
    {
        int n, a, b, expected;
    };
    // a is added per input, b taken per output; the last output whose inputs
    // exhaust the count is not counted.
    const Case cases[] = {{4, 24000, 48000, 1}, {10, 1, 1, 9}, {10, 2, 1, 18}, {0, 1, 2, 0}, {5, 0, 1, 0}};
    // The last two cases show that no inputs, or inputs that add nothing to the phase, yield no
    // outputs.
    for (const Case& c : cases)
        EXPECT_EQ(getsamplecountneeded(c.n, c.a, c.b), c.expected) << c.n << ", " << c.a << ", " << c.b;
}

TEST(FIRlinearphase, EvenLengthMatchesLeastSquaresValues)
{
    FIRlinearphase fir(4, 0.5);
    EXPECT_FALSE(fir.getOdd());
    double d[4];
    float f[4];
    fir.getCoeffs(d);
    fir.getCoeffs(f);
    // The expected taps are symmetric, as linear phase requires: tap 0 equals tap 3 and tap 1
    // equals tap 2.
    const double expected[4] = {0.150053, 0.450158, 0.450158, 0.150053};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(d[i], expected[i], 5e-7) << i;
        // The float overload must give exactly the double taps rounded to float, not the result of
        // a separate float design.
        EXPECT_EQ(f[i], static_cast<float>(d[i])) << i;
    }
}

TEST(FIRlinearphase, EmptyStopBandGivesUnitImpulseNotNaN)
{
    // Normalised frequency 1 puts the cut-off at Nyquist; the slope form of
    // the design would divide 0 by 0 there.
    FIRlinearphase fir(7, 1.0);
    double d[7];
    fir.getCoeffs(d);
    // With no stop band the design reduces to a pure delay by the centre tap, which is index 3 of
    // 7.
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(d[i], i == 3 ? 1.0 : 0.0, 1e-12) << i;
}

TEST(FIRlinearphase, SettersChangeTheDesign)
{
    FIRlinearphase fir(5, 0.5);
    fir.setFilterLength(4);
    fir.setNormalisedFrequency(0.5);
    // Here a normalised frequency of 0.5 reads back as a cut-off of 0.25.
    EXPECT_DOUBLE_EQ(fir.getCutoff(), 0.25);
    double d[4];
    fir.getCoeffs(d);
    // After both setters the design equals the 4-tap design of the even-length test.
    EXPECT_NEAR(d[0], 0.150053, 5e-7);
}

TEST(CQELOverSampling, FiveTapPrototypesForIntegerDecimation)
{
    struct Case
    {
        int rate, down;
        float taps[5];
    };
    // 48000 Hz reduces to L = 1, M = 2 and 96000 Hz to L = 1, M = 4. With L = 1 the prototype has
    // five taps, and its centre tap is 2 * fc * L = 1 / M.
    const Case cases[] = {{48000, 2, {0.0f, 0.171887f, 0.5f, 0.171887f, 0.0f}},
                          {96000, 4, {0.012732f, 0.121543f, 0.25f, 0.121543f, 0.012732f}}};
    for (const Case& c : cases)
    {
        CQELOverSampling<float> rs(c.rate, 24000);
        EXPECT_EQ(rs.getUpFactor(), 1);
        EXPECT_EQ(rs.getDownFactor(), c.down);
        ASSERT_EQ(rs.getCoeffs().size(), 5u);
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(rs.getCoeffs()[i], c.taps[i], 5e-7) << c.rate << " tap " << i;
    }
}

// The O(N) design must equal the windowed ideal response for every factor,
// including prototypes of 120000 taps where a running sine would drift.
TEST(CQELOverSampling, PrototypeMatchesWindowedIdealResponse)
{
    struct Case
    {
        int rate, up, down;
    };
    // 44100 gives L = 80, M = 147 (gcd 300). 47999 shares no factor with 24000, so L = 24000 and
    // the prototype has 120000 taps. 44056 gives 3000 / 5507 (gcd 8), and 8000 upsamples by 3.
    const Case cases[] = {{44100, 80, 147}, {47999, 24000, 47999}, {44056, 3000, 5507}, {8000, 3, 1}};
    for (const Case& c : cases)
    {
        CQELOverSampling<float> rs(c.rate, 24000);
        ASSERT_EQ(rs.getUpFactor(), c.up);
        ASSERT_EQ(rs.getDownFactor(), c.down);
        const std::vector<float>& taps = rs.getCoeffs();
        ASSERT_EQ(taps.size(), static_cast<size_t>(5 * c.up));
        double worst = 0.0;
        for (int i = 0; i < 5 * c.up; ++i)
            worst = std::max(worst, std::abs(taps[i] - referenceTap(i, c.up, c.down)));
        // The float taps may differ from the double reference only by float rounding, which stays
        // well under 1e-6.
        EXPECT_LT(worst, 1e-6) << c.rate;
    }
}

TEST(CQELOverSampling, FirstBlockYieldsOneExtraOutput)
{
    CQELOverSampling<float> rs(48000, 24000);
    std::vector<float> in(256, 0.25f), out(160);
    // With L = 1 and M = 2 the phase starts below L, so one output comes before any input is taken
    // and then one follows per two inputs: 1 + 256 / 2 = 129. Later calls give 128 each.
    EXPECT_EQ(rs.resamp(in.data(), 256, out.data()), 129);
    for (int call = 0; call < 3; ++call)
        EXPECT_EQ(rs.resamp(in.data(), 256, out.data()), 128);
}

TEST(CQELOverSampling, EmptyOrNegativeCountLeavesStateAlone)
{
    CQELOverSampling<float> rs(44100, 24000);
    std::vector<float> in(100, 0.5f), out(100);
    rs.resamp(in.data(), 37, out.data());
    const int phase = rs.getPhase();
    EXPECT_EQ(rs.resamp(in.data(), 0, out.data()), 0);
    EXPECT_EQ(rs.resamp(in.data(), -5, out.data()), 0);
    // Neither call may move the phase, so a later call carries on exactly where the 37-sample call
    // stopped.
    EXPECT_EQ(rs.getPhase(), phase);
}

// The resampler as its definition reads: shift each input into a five-sample
// history, newest first, and sum coefficient times history per output.
static std::vector<float> resampleByShiftingHistory(const std::vector<float>& coeffs, int L, int M,
                                                    const std::vector<float>& in)
{
    // The newest sample sits at index 0, so tap p + k * L weights the input taken k samples
    // earlier.
    float history[5] = {};
    std::vector<float> out;
    // p counts upsampled steps: consuming an input subtracts L and producing an output adds M.
    // Starting at 0 means an output is produced before any input is taken.
    int p = 0;
    std::size_t consumed = 0;
    do
    {
        // An input is taken only while p >= L and input remains; once the input runs out this loop
        // stops and the do-while ends after the pending outputs.
        while (p >= L && consumed < in.size())
        {
            for (int k = 4; k > 0; --k)
                history[k] = history[k - 1];
            history[0] = in[consumed++];
            p -= L;
        }
        // Every phase below L selects a valid row of taps, since p + 4 * L stays under 5 * L.
        while (p < L)
        {
            float sum = 0;
            for (int k = 0; k < 5; ++k)
                sum += coeffs[p + k * L] * history[k];
            out.push_back(sum);
            p += M;
        }
    } while (consumed < in.size());
    return out;
}

TEST(CQELOverSampling, GivesExactlyTheOutputOfAShiftingHistory)
{
    const std::vector<float> in = noise(6000, 11);
    for (const int rate : {44100, 48000, 96000, 8000, 47999, 32000, 384000})
    {
        CQELOverSampling<float> rs(rate, 24000);
        const std::vector<float> expected =
            resampleByShiftingHistory(rs.getCoeffs(), rs.getUpFactor(), rs.getDownFactor(), in);
        // One whole block, single samples and an irregular wrapping pattern must each equal the
        // reference bit for bit.
        for (const std::vector<int>& blocks : std::vector<std::vector<int>>{{6000}, {1}, {3, 4, 2, 700, 5}})
        {
            CQELOverSampling<float> split(rate, 24000);
            // Each split gets a fresh resampler, because every resampler carries its own phase and
            // history.
            EXPECT_EQ(resampleInBlocks(split, in, blocks), expected) << rate << " in blocks of " << blocks[0];
        }
    }
}

TEST(CQELOverSampling, ASharedDesignResamplesLikeAFreshConstruction)
{
    const std::vector<float> in = noise(5000, 3);
    for (const int rate : {44100, 48000, 24000, 47999})
    {
        CQELOverSampling<float> designed(rate, 24000);
        std::vector<float> warmUp(300, 0.25f), scratch(400);
        // Warming up moves the phase and fills the history, so the copy below must start from
        // neither.
        designed.resamp(warmUp.data(), 300, scratch.data());
        // withSameDesign hands back a resampler with the same taps whose phase starts at 0.
        const auto copy = designed.withSameDesign();
        CQELOverSampling<float> fresh(rate, 24000);
        EXPECT_EQ(copy->getPhase(), 0) << rate;
        EXPECT_EQ(copy->getCoeffs(), fresh.getCoeffs()) << rate;
        EXPECT_EQ(resampleInBlocks(*copy, in, {256}), resampleInBlocks(fresh, in, {256})) << rate;
    }
}

TEST(CQELOverSampling, BlockSizesDoNotChangeTheStream)
{
    const std::vector<float> in = noise(20000, 7);
    const std::vector<std::vector<int>> splits = {{1}, {64}, {256}, {1000}, {3, 511, 1, 97, 2048, 17}};
    for (const int rate : {44100, 48000, 96000, 8000, 47999, 384000})
    {
        CQELOverSampling<float> whole(rate, 24000);
        // A single call over the whole input serves as the reference stream.
        const std::vector<float> reference = resampleInBlocks(whole, in, {static_cast<int>(in.size())});
        // About n * L / M outputs in all; the first call adds up to L / M + 1.
        const double ratio = 24000.0 / rate;
        // At 44100 Hz the ratio is about 0.544, so 20000 inputs give about 10884 outputs, allowed
        // to differ by ratio + 1.
        EXPECT_NEAR(static_cast<double>(reference.size()), in.size() * ratio, ratio + 1.0) << rate;
        for (const std::vector<int>& blocks : splits)
        {
            CQELOverSampling<float> split(rate, 24000);
            EXPECT_EQ(resampleInBlocks(split, in, blocks), reference)
                << rate << " in blocks of " << blocks[0];
        }
    }
}

// A tone leaves at its (possibly aliased) frequency with the gain that the
// prototype has there: a wrong phase index, history order or gain shows up
// as a level or frequency error. Tones above 12 kHz must come out attenuated.
TEST(CQELOverSampling, TonesComeOutWithThePrototypeGain)
{
    struct Case
    {
        int rate;
        double toneHz;
        double outHz;
    };
    const Case cases[] = {{44100, 440.0, 440.0},   {48000, 1000.0, 1000.0}, {96000, 82.4, 82.4},
                          {8000, 1000.0, 1000.0},  {47999, 3000.0, 3000.0}, {44100, 19000.0, 5000.0},
                          {96000, 30000.0, 6000.0}};
    for (const Case& c : cases)
    {
        CQELOverSampling<float> rs(c.rate, 24000);
        const std::vector<float>& taps = rs.getCoeffs();
        // w is the tone's angular frequency per sample at the upsampled rate rate * L, the rate at
        // which the prototype runs.
        const double w = 2.0 * kPi * c.toneHz / (static_cast<double>(c.rate) * rs.getUpFactor());
        double hr = 0.0, hi = 0.0;
        for (size_t i = 0; i < taps.size(); ++i)
        {
            hr += taps[i] * std::cos(w * i);
            // hr and hi build up the real and imaginary parts of the prototype's frequency
            // response at w.
            hi -= taps[i] * std::sin(w * i);
        }
        const double expectedGain = std::hypot(hr, hi) / rs.getUpFactor(); // zero-stuffing divides by L
        // The split at 12 kHz, half the output rate, checks that the prototype passes tones below
        // it and suppresses those above, before any level is measured.
        if (c.toneHz < 12000.0)
            EXPECT_GT(expectedGain, 0.5) << c.rate;
        else
            EXPECT_LT(expectedGain, 0.25) << c.rate;

        // The input is half a second long at each rate.
        const int n = c.rate / 2;
        std::vector<float> in(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            in[i] = static_cast<float>(std::sin(2.0 * kPi * c.toneHz * i / c.rate));
        const std::vector<float> out = resampleInBlocks(rs, in, {512});
        // Amplitude at the output frequency over the settled second half.
        double re = 0.0, im = 0.0;
        // The first half is skipped so the filter's start-up transient stays out of the
        // measurement.
        const size_t start = out.size() / 2;
        for (size_t i = start; i < out.size(); ++i)
        {
            // outHz is where the tone lands at 24000 Hz: 19000 Hz aliases to 24000 - 19000 = 5000
            // Hz, and 30000 Hz to 30000 - 24000 = 6000 Hz.
            re += out[i] * std::cos(2.0 * kPi * c.outHz * i / 24000.0);
            im += out[i] * std::sin(2.0 * kPi * c.outHz * i / 24000.0);
        }
        // For a sinusoid of amplitude A the correlation sums to about A * N / 2, so 2 * |sum| / N
        // recovers A.
        const double amplitude = 2.0 * std::hypot(re, im) / static_cast<double>(out.size() - start);
        // The tolerance is 1% of the expected gain plus a floor of 0.002, which covers the small
        // gains of the attenuated tones.
        EXPECT_NEAR(amplitude, expectedGain, 0.01 * expectedGain + 0.002)
            << c.rate << " Hz host, " << c.toneHz << " Hz tone";
    }
}

TEST(CQELOverSampling, ClearHistoryForgetsInputButKeepsPhase)
{
    CQELOverSampling<float> rs(44100, 24000);
    std::vector<float> loud(300, 1.0f), silent(300, 0.0f), out(300);
    rs.resamp(loud.data(), 300, out.data());
    const int phase = rs.getPhase();
    // clearHistory drops the stored inputs but leaves the phase where it was.
    rs.clearHistory();
    EXPECT_EQ(rs.getPhase(), phase);
    const int produced = rs.resamp(silent.data(), 300, out.data());
    ASSERT_GT(produced, 0);
    // Exact zeros show that nothing of the loud input survives in the history.
    for (int i = 0; i < produced; ++i)
        ASSERT_EQ(out[i], 0.0f) << i;
}

TEST(CQELOverSampling, EqualRatesCopyTheInput)
{
    CQELOverSampling<float> rs(24000, 24000);
    EXPECT_TRUE(rs.isPassThrough());
    const std::vector<float> in = noise(300, 3);
    std::vector<float> out(300);
    ASSERT_EQ(rs.resamp(in.data(), 300, out.data()), 300);
    // Pass-through copies the input bit for bit, with no filtering.
    EXPECT_EQ(out, in);
}

TEST(CQELOverSampling, InvalidRatesYieldNothing)
{
    for (const int rate : {0, -44100, INT_MAX}) // INT_MAX: the phase would overflow
    {
        CQELOverSampling<float> rs(rate, 24000);
        std::vector<float> in(64, 1.0f), out(64, 7.0f);
        EXPECT_EQ(rs.resamp(in.data(), 64, out.data()), 0) << rate;
        // out[0] keeping its 7.0 shows that nothing was written, not merely that the call returned
        // zero.
        EXPECT_EQ(out[0], 7.0f);
    }
}
