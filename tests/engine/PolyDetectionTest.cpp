// String detection stages: decimator, ASDF, minimum search and median.
#include "EngineRun.h"
#include "SaltrunPoly.h"
#include "SaltrunTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace
{
using namespace SaltrunLib;
constexpr double kPi = 3.14159265358979323846;
constexpr double kQ31 = 2147483648.0;

void resetDecimator()
{
    // The decimator's delay line, write index and phase counter are globals shared by every call.
    // Clearing all three makes each decimation start from the same state.
    std::memset(m_dataLowRate, 0, sizeof(m_dataLowRate));
    dataIndexLow = 0;
    m_sampleCounterLo = 0;
}

std::vector<std::int32_t> decimate(const std::vector<std::int32_t>& in, int chunk)
{
    // Words are prefilled with INT32_MIN and only overwritten words are kept. This assumes
    // INT32_MIN is never a real output, which holds if outputs are clamped to +-2^30 as in the
    // reference in StageEquivalenceTest.
    std::vector<std::int32_t> out(in.size() / 4 + 2, INT32_MIN);
    std::size_t produced = 0;
    for (std::size_t pos = 0; pos < in.size(); pos += chunk)
    {
        const int n = static_cast<int>(std::min<std::size_t>(chunk, in.size() - pos));
        // A chunk whose length is not a multiple of 4 can yield one output more or fewer depending
        // on the carried phase; 1022 samples give 255 or 256. The n / 4 + 2 words leave room for
        // either.
        std::vector<std::int32_t> part(n / 4 + 2, INT32_MIN);
        DownFirLowRate(in.data() + pos, part.data(), n, 4, m_dataLowRate);
        for (std::int32_t v : part)
            if (v != INT32_MIN)
                out[produced++] = v;
    }
    out.resize(produced);
    return out;
}

TEST(Decimator, KeepsItsPhaseAcrossCallsOfAnyLength)
{
    std::mt19937 random(3);
    std::uniform_int_distribution<std::int32_t> sample(-8388608, 8388607);
    std::vector<std::int32_t> in(2048);
    for (auto& v : in)
        v = sample(random);

    resetDecimator();
    const auto whole = decimate(in, 2048);
    resetDecimator();
    // 1022 is not a multiple of 4, so the phase must carry over between calls for the 512 outputs
    // to match the single 2048-sample call.
    const auto pieces = decimate(in, 1022);
    resetDecimator();
    const auto blocks = decimate(in, 1024);
    EXPECT_EQ(whole.size(), 512u);
    EXPECT_EQ(pieces, whole);
    EXPECT_EQ(blocks, whole);
}

struct DecimatorCase
{
    double hz;
    double minDb;
    double maxDb;
};

TEST(Decimator, GainOfFourFlatToOneKilohertzAndStopsAliasesFromThree)
{
    // A gain of 4 is about +12.04 dB. The 2000 Hz band edge is expected near 4.5 dB, and 3100 Hz
    // and above at least 61 dB below the passband.
    const DecimatorCase cases[] = {
        {0.0, 11.98, 12.01},           {500.0, 11.7, 12.1},          {1000.0, 11.7, 12.1},
        {1500.0, 9.5, 11.0},           {2000.0, 3.5, 5.5},           {3100.0, -100.0, 12.0 - 61.0},
        {4500.0, -100.0, 12.0 - 61.0}, {9000.0, -100.0, 12.0 - 61.0}};
    for (const DecimatorCase& c : cases)
    {
        resetDecimator();
        const double amplitude = 1 << 23;
        std::vector<std::int32_t> in(8192);
        for (std::size_t i = 0; i < in.size(); ++i)
            in[i] = static_cast<std::int32_t>(amplitude *
                                              (c.hz == 0.0 ? 1.0 : std::sin(2 * kPi * c.hz * i / 24000.0)));
        const auto out = decimate(in, 1024);
        // Amplitude from the mean square: 6000 Hz samples may miss the peaks.
        double sum = 0.0;
        // The first 64 outputs are skipped so the filter's fill-up transient does not enter the
        // mean.
        for (std::size_t i = 64; i < out.size(); ++i)
            sum += static_cast<double>(out[i]) * out[i];
        const double meanSquare = sum / static_cast<double>(out.size() - 64);
        const double peak = c.hz == 0.0 ? std::sqrt(meanSquare) : std::sqrt(2.0 * meanSquare);
        // The floor of 1 keeps the log finite when the output is all zero, giving about -138 dB
        // against 2^23.
        const double db = 20.0 * std::log10(std::max(peak, 1.0) / amplitude);
        EXPECT_GE(db, c.minDb) << c.hz << " Hz";
        EXPECT_LE(db, c.maxDb) << c.hz << " Hz";
    }
}

// One string detector with its own value array.
struct Detector
{
    std::int32_t values[15] = {};
    // out, lagStructure and search point into this object's own arrays. A copied Detector would
    // therefore still point at the original's arrays.
    tASDFOutput out{0, 0.0f, values, 0};
    std::int16_t lags[15];
    // The window is 128 samples with 15 lags. The lags array is filled in the constructor after
    // this pointer is taken, which works because only its address is stored here.
    tASDFLagStrct lagStructure{128, 15, lags, nullptr, nullptr, nullptr};
    tASDFLagAndSearchStrt search{1, 15, 0, lags, 0.001f, 0.0f};
    float median[2] = {};
    float frequency = 0.0f;

    explicit Detector(int firstLag)
    {
        for (int i = 0; i < 15; ++i)
            lags[i] = static_cast<std::int16_t>(firstLag + i);
    }
    // median[0] receives 6000 / lag on success, 6000 Hz being 24 kHz decimated by 4, or a negative
    // code on failure.
    void search1() { polyMinSearch(out, &frequency, search, median); }
};

TEST(PolyASDF, SilenceIsInvalidAndTheSearchReportsItOnce)
{
    Detector d(30);
    const std::vector<std::int32_t> silence(128, 0);
    Poly_ASDF(silence.data(), silence.data(), d.out, d.lagStructure);
    EXPECT_EQ(d.out.flag, -1);
    EXPECT_EQ(d.out.level, 0.0f);
    d.search1();
    // The search consumes the -1 flag, resets it to 0 and writes -1 as the code in the median
    // slot.
    EXPECT_EQ(d.out.flag, 0);
    EXPECT_EQ(d.median[0], -1.0f);
}

TEST(PolyASDF, NoiseGivesAQuarterAndAPeriodGivesZero)
{
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 1e5);
    std::vector<std::int32_t> previous(128), current(128);
    for (auto* v : {&previous, &current})
        for (auto& s : *v)
            s = static_cast<std::int32_t>(noise(random));
    Detector d(30);
    // previousEnergy must hold the previous window's sum of squares for the values to be
    // normalised as the test expects.
    d.out.previousEnergy = 0;
    for (std::int32_t s : previous)
        d.out.previousEnergy += static_cast<std::int64_t>(s) * s;
    Poly_ASDF(previous.data(), current.data(), d.out, d.lagStructure);
    for (int k = 0; k < 15; ++k)
        EXPECT_NEAR(d.values[k] / kQ31, 0.25, 0.06) << "lag " << d.lags[k];
    EXPECT_NEAR(d.out.level, 1e10 / std::ldexp(1.0, 46), 0.2e10 / std::ldexp(1.0, 46));

    // A waveform that repeats every 36 samples across both halves.
    std::vector<std::int32_t> both(256);
    for (std::size_t i = 0; i < both.size(); ++i)
        both[i] = static_cast<std::int32_t>(4e6 * std::sin(2 * kPi * i / 36.0) +
                                            2e6 * std::sin(4 * kPi * i / 36.0));
    Detector p(30);
    // The first call only primes the previous energy, and the second compares the first half with
    // the second.
    Poly_ASDF(both.data(), both.data(), p.out, p.lagStructure); // primes the previous energy
    Poly_ASDF(both.data(), both.data() + 128, p.out, p.lagStructure);
    // Index 6 is lag 36, the waveform's period, so its value must be near zero, while lag 30 stays
    // large.
    EXPECT_LT(p.values[6], 1 << 10); // lag 36
    EXPECT_GT(p.values[0], 1 << 27); // lag 30
    EXPECT_EQ(p.out.flag, 0);
}

TEST(PolyASDF, ADifferenceFarAboveTheEnergySaturatesAndInvalidates)
{
    std::vector<std::int32_t> loud(128, 8000000), quiet(128, 0);
    quiet[0] = 1;
    Detector d(30);
    Poly_ASDF(loud.data(), quiet.data(), d.out, d.lagStructure);
    // A difference far above the energy must saturate to the largest int32 and set the invalid
    // flag -1.
    EXPECT_EQ(d.values[0], 0x7FFFFFFF);
    EXPECT_EQ(d.out.flag, -1);
}

TEST(PolyMinSearch, CodesForValuesThatNeverFallOrBottomOutAtTheEdge)
{
    // Values that only rise must give code -4 and values that only fall code -2. A clear minimum
    // that stays around 0.01 in Q31 fails the depth test and gives -8.
    Detector rising(30);
    for (int k = 0; k < 15; ++k)
        rising.values[k] = 1000 * k;
    rising.search1();
    EXPECT_EQ(rising.median[0], -4.0f);

    Detector falling(30);
    for (int k = 0; k < 15; ++k)
        falling.values[k] = 100000 - 1000 * k;
    falling.search1();
    EXPECT_EQ(falling.median[0], -2.0f);

    Detector shallow(30); // clear minimum, but not deep enough
    for (int k = 0; k < 15; ++k)
        shallow.values[k] = static_cast<std::int32_t>(0.01 * kQ31 + 1e6 * (k - 7) * (k - 7));
    shallow.search1();
    EXPECT_EQ(shallow.median[0], -8.0f);
}

TEST(PolyMinSearch, ParabolaFindsTheFractionalLag)
{
    for (const int interpolation : {0, 1})
        for (const double trueLag : {36.0, 36.3, 36.5, 36.8})
        {
            Detector d(29);
            // The lags are 29 to 43, so indices 4 to 12 search lags 33 to 41 around the true lag.
            // The result must be 6000 / trueLag within 0.2 %, with and without interpolation.
            d.search.searchStart = 4;
            d.search.searchEnd = 12;
            d.search.interpolation = static_cast<std::int16_t>(interpolation);
            for (int k = 0; k < 15; ++k)
                d.values[k] = static_cast<std::int32_t>(2e6 * std::pow(d.lags[k] - trueLag, 2));
            d.search1();
            EXPECT_NEAR(d.median[0], 6000.0 / trueLag, 6000.0 / trueLag * 2e-3)
                << "lag " << trueLag << " interpolation " << interpolation;
        }
}

// Above 2^24 a float step is more than one unit. Here the two half-sample
// points u- and u+ lie one unit apart, 6261 below the value at the minimum
// (index 6, lag 35), and the neighbours of the minimum equal it as floats:
// the lower half-sample point is the centre, and the flat parabola through it
// puts the lag exactly half a sample from 35. Compared as floats the two
// points tie, the value at the minimum becomes the centre and the lag 35, 25
// cents off.
TEST(PolyMinSearch, HalfSampleCandidatesOneUnitApartAboveTwoToTheTwentyFour)
{
    // 2^30 lies where floats step by 128, so the offsets of 0 to 3 vanish on conversion. Only
    // integer comparisons can tell the points apart.
    constexpr std::int32_t kV = 1 << 30;
    const struct
    {
        std::int32_t offsets[15]; // from kV
        float lag;
    } cases[] = {
        {{0, 0, 0, 0, 0, 1, 0, 3, 3, 3, 3, 3, 3, 3, 3}, 34.5f}, // u- = u+ - 1
        {{3, 3, 3, 3, 3, 3, 0, 1, 1, 1, 1, 1, 1, 1, 1}, 35.5f}, // u+ = u- - 1
    };
    for (const auto& c : cases)
    {
        Detector d(29);
        d.search.searchStart = 4;
        d.search.searchEnd = 12;
        d.search.interpolation = 1;
        d.search.minThreshold = 1.0f; // the vertex is near 0.5 in Q31
        for (int k = 0; k < 15; ++k)
            d.values[k] = kV + c.offsets[k];
        d.search1();
        EXPECT_EQ(d.median[0], 6000.0f / c.lag) << "lag " << c.lag;
    }
}

TEST(MedianOfThree, TwoRecentFailuresMakeTheSlotNegative)
{
    float state[2] = {0.0f, 0.0f};
    // The state holds the two previous inputs and starts at zero. At index 4, -4 with 165 and -8
    // before it has the median -4. At index 6, 164.7 after -4 and -2 still gives -2, so two recent
    // failures keep the slot negative.
    const float inputs[] = {164.8f, 164.9f, -8.0f, 165.0f, -4.0f, -2.0f, 164.7f};
    const float medians[] = {0.0f, 164.8f, 164.8f, 164.9f, -4.0f, -2.0f, -2.0f};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(MedFilt_ThirdOrder(state, inputs[i]), medians[i]) << i;
}

TEST(StringDetection, CleanLowESecondHarmonicReadsItsFrequency)
{
    SaltrunAudioInterface engine;
    engine.AudioInit();
    std::vector<std::int32_t> in(1024), out(1024);
    // Eight blocks with continuous phase, after which the first string's detected frequency must
    // lie within 0.05 Hz of the input.
    for (int block = 0; block < 8; ++block)
    {
        for (int i = 0; i < 1024; ++i)
            in[i] =
                static_cast<std::int32_t>(4e6 * std::sin(2 * kPi * 164.8138 * (block * 1024 + i) / 24000.0));
        engine.ProcessAudio(in.data(), out.data(), 1024);
    }
    EXPECT_NEAR(OutDectFreq[0], 164.8138, 0.05);
}

TEST(Clz, CountsAndNormalisesTheWord)
{
    std::uint32_t zero = 0, one = 1, top = 0x80000000u, mid = 0x00012345u;
    // _clz returns the leading-zero count and shifts the word left by it. 0x00012345 has 15
    // leading zeros and becomes 0x91A28000. Zero returns 32 and stays zero.
    EXPECT_EQ(_clz(&zero), 32);
    EXPECT_EQ(zero, 0u);
    EXPECT_EQ(_clz(&one), 31);
    EXPECT_EQ(one, 0x80000000u);
    EXPECT_EQ(_clz(&top), 0);
    EXPECT_EQ(_clz(&mid), 15);
    EXPECT_EQ(mid, 0x91A28000u);
}

} // namespace
