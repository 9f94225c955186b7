// The wrapper's input stage and settings: mains notches, held peak level,
// the three-block store and the setters' codes.
#include "EngineRun.h"
#include "SaltrunBpTables.h"
#include "SaltrunPoly.h"
#include "SaltrunTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using SaltrunLib::SaltrunAudioInterface;
constexpr double kPi = 3.14159265358979323846;

// Builds blocks * kBlock samples at a 24 kHz sample rate, scaled so that amplitude 1.0 reaches
// 2^24. startSample continues the phase of an earlier call, so a signal split across two calls has
// no jump at the join.
std::vector<std::int32_t> sine(double hz, double amplitude, int blocks, int startSample = 0)
{
    std::vector<std::int32_t> v(static_cast<std::size_t>(blocks) * enginetest::kBlock);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<std::int32_t>(
            amplitude * 16777216.0 *
            std::sin(2.0 * kPi * hz * static_cast<double>(i + startSample) / 24000.0));
    return v;
}

// Only whole blocks are sent to ProcessAudio, and a trailing partial block is dropped. Each block
// is copied into in afresh because ProcessAudio zeroes both buffers, as ResultRecordTest expects.
// The return value is the held peak after the last block, in dB relative to 2^24.
float feed(SaltrunAudioInterface& engine, const std::vector<std::int32_t>& audio)
{
    std::vector<std::int32_t> in(enginetest::kBlock), out(enginetest::kBlock);
    for (std::size_t pos = 0; pos + enginetest::kBlock <= audio.size(); pos += enginetest::kBlock)
    {
        std::copy(audio.begin() + pos, audio.begin() + pos + enginetest::kBlock, in.begin());
        engine.ProcessAudio(in.data(), out.data(), enginetest::kBlock);
    }
    return engine.getPeakMeterValue();
}

// Gain in dB of the DC blocker w = 0.997 w' + u - u' that follows the notches.
double dcBlockerDb(double hz)
{
    // The blocker's transfer function is (1 - z^-1) / (1 - 0.997 z^-1) at a 24 kHz sample rate.
    // The numerator's magnitude is 2 sin(w/2), and the denominator's is the hypot of its real and
    // imaginary parts. At 50 Hz, w is about 0.01309, num about 0.01309 and den about 0.01341,
    // giving about -0.21 dB.
    const double w = 2.0 * kPi * hz / 24000.0;
    const double num = 2.0 * std::sin(w / 2.0);
    const double den = std::hypot(1.0 - 0.997 * std::cos(w), 0.997 * std::sin(w));
    return 20.0 * std::log10(num / den);
}

struct NotchCase
{
    double hz;
    // The expected held-peak change is this loss plus dcBlockerDb at the same frequency, and
    // tolerance bounds the sum in dB.
    double notchDb; // loss of the notch pair alone
    double tolerance;
};

// Named by the frequency ("82_4Hz"), so each case keeps its test name.
void PrintTo(const NotchCase& c, std::ostream* os)
{
    std::string hz = testing::PrintToString(c.hz);
    // gtest names may hold only letters, digits and underscores, so the decimal point becomes an
    // underscore.
    std::replace(hz.begin(), hz.end(), '.', '_');
    *os << hz << "Hz";
}

class MainsNotches : public testing::TestWithParam<NotchCase>
{
};

TEST_P(MainsNotches, HeldPeakShowsTheNotchLoss)
{
    const NotchCase c = GetParam();
    SaltrunAudioInterface engine;
    engine.AudioInit();
    // This is the level of an amplitude-0.5 sine in the held-peak scale, about -6.02 dB, as
    // HeldPeak below also expects.
    const double inputDb = 20.0 * std::log10(0.5);
    const float held = feed(engine, sine(c.hz, 0.5, 6 * 24));
    // At 49 Hz the held value must lie within 0.5 dB of -6.02 - 3.0 + dcBlockerDb(49).
    EXPECT_NEAR(held - inputDb, c.notchDb + dcBlockerDb(c.hz), c.tolerance) << c.hz << " Hz";
}

// The frequencies 49, 51, 59 and 61 Hz lie one hertz beside the 50 and 60 Hz notches and lose
// about 3 dB there. The frequencies 45, 55 and 82.4 Hz lie further out, with small losses and
// tighter tolerances.
INSTANTIATE_TEST_SUITE_P(Response, MainsNotches,
                         testing::Values(NotchCase{49.0, -3.0, 0.5}, NotchCase{51.0, -3.0, 0.5},
                                         NotchCase{59.0, -3.0, 0.5}, NotchCase{61.0, -3.0, 0.5},
                                         NotchCase{45.0, -0.16, 0.03}, NotchCase{55.0, -0.34, 0.04},
                                         NotchCase{82.4, -0.015, 0.02}));

TEST(MainsNotches, RemoveFiftyAndSixtyHertz)
{
    for (const double hz : {50.0, 60.0})
    {
        SaltrunAudioInterface engine;
        engine.AudioInit();
        // The held peak must end more than 120 dB below the -6.02 dB input, that is below about
        // -126 dB.
        EXPECT_LT(feed(engine, sine(hz, 0.5, 8 * 24)), 20.0 * std::log10(0.5) - 120.0) << hz << " Hz";
    }
}

TEST(HeldPeak, HoldsTwelveBlocksThenFallsTwoDecibelsPerBlock)
{
    SaltrunAudioInterface engine;
    engine.AudioInit();
    // Long enough for the onset's overshoot to have been let go.
    const float loud = feed(engine, sine(1000.0, 0.5, 30));
    // A 0.5 sine must read as 20 log10(0.5) within 0.05 dB once the 30 blocks have passed.
    EXPECT_NEAR(loud, 20.0 * std::log10(0.5), 0.05);

    // 0.05 is 20 dB below 0.5. Starting at sample 30 * kBlock continues the phase of the loud
    // signal exactly.
    auto quiet = sine(1000.0, 0.05, 1, 30 * enginetest::kBlock); // 20 dB lower, same phase
    for (int block = 1; block <= 12; ++block)
        EXPECT_EQ(feed(engine, quiet), loud) << "hold block " << block;
    // After the twelve equal blocks each block drops exactly 2 dB, for example -6.02, then -8.02,
    // then -10.02.
    EXPECT_NEAR(feed(engine, quiet), loud - 2.0f, 1e-4);
    EXPECT_NEAR(feed(engine, quiet), loud - 4.0f, 1e-4);
}

TEST(HeldPeak, SilentBlocksLeaveItAndStillWriteARecord)
{
    SaltrunAudioInterface engine;
    engine.AudioInit();
    // The test expects a record on every call even for all-zero input, while the held peak stays
    // at its -100 dB floor.
    std::vector<std::int32_t> in(enginetest::kBlock, 0), out(enginetest::kBlock, 0);
    for (int i = 0; i < 30; ++i)
    {
        engine.clearNewDataFlag();
        engine.ProcessAudio(in.data(), out.data(), enginetest::kBlock);
        EXPECT_TRUE(engine.newDataPresent());
    }
    EXPECT_EQ(engine.getPeakMeterValue(), -100.0f);
}

TEST(BlockStore, FirstBlockLandsInBlockOneAndTheIndexWraps)
{
    SaltrunAudioInterface engine;
    engine.AudioInit();
    std::vector<std::int32_t> in(enginetest::kBlock, 0), out(enginetest::kBlock, 0);
    // After AudioInit the index starts at 0. The first block then moves it to 1, and it cycles
    // through the three slots 1, 2, 0, 1.
    EXPECT_EQ(SaltrunLib::ProcessBufferNmb, 0);
    const int expected[] = {1, 2, 0, 1};
    for (const int index : expected)
    {
        engine.ProcessAudio(in.data(), out.data(), enginetest::kBlock);
        EXPECT_EQ(SaltrunLib::ProcessBufferNmb, index);
    }
}

TEST(Settings, AudioInitGivesGuitarNeedleStandard440SingleNote)
{
    // Every field is preset to a nonzero value, so a field that AudioInit failed to reset would
    // show.
    SaltrunLib::curSettings = {7, 2, 3, 4, 5};
    SaltrunAudioInterface engine;
    engine.AudioInit();
    EXPECT_EQ(SaltrunLib::curSettings.instrumentCode, 0);
    EXPECT_EQ(SaltrunLib::curSettings.drop, 0);
    EXPECT_EQ(SaltrunLib::curSettings.referenceOffset, 0);
    EXPECT_EQ(SaltrunLib::curSettings.displayMode, 1);
}

struct CodeCase
{
    std::uint8_t before;
    // A pointer to a member function, so one loop can drive both setters with the same
    // before/after check.
    void (SaltrunAudioInterface::*setter)(int);
    int argument;
    std::uint8_t after;
};

TEST(Settings, SettersFlipOnlyTheirBit)
{
    // SelectInstrument sets the value-2 bit for any nonzero argument and clears it for zero, so 1
    // becomes 3 and 0 becomes 2 with argument 5. SetMonoDisplayView does the same with the value-1
    // bit. In every case the other bit stays as it was.
    const CodeCase cases[] = {
        {1, &SaltrunAudioInterface::SelectInstrument, 1, 3},
        {0, &SaltrunAudioInterface::SelectInstrument, 5, 2},
        {3, &SaltrunAudioInterface::SelectInstrument, 1, 3},
        {3, &SaltrunAudioInterface::SelectInstrument, 0, 1},
        {2, &SaltrunAudioInterface::SelectInstrument, 0, 0},
        {3, &SaltrunAudioInterface::SetMonoDisplayView, 0, 2},
        {0, &SaltrunAudioInterface::SetMonoDisplayView, 1, 1},
        {1, &SaltrunAudioInterface::SetMonoDisplayView, 1, 1},
    };
    SaltrunAudioInterface engine;
    engine.AudioInit();
    for (const CodeCase& c : cases)
    {
        SaltrunLib::curSettings.instrumentCode = c.before;
        (engine.*c.setter)(c.argument);
        EXPECT_EQ(SaltrunLib::curSettings.instrumentCode, c.after) << int(c.before) << " with " << c.argument;
    }
}

TEST(Settings, DropAndReferenceAreStoredAndKeptInRange)
{
    SaltrunAudioInterface engine;
    engine.AudioInit();
    const struct
    {
        int argument;
        int drop;
    } drops[] = {{-3, 3}, {0, 0}, {-5, 5}, {-9, 5}, {2, 0}, {INT_MIN, 5}};
    for (const auto& d : drops)
    {
        engine.SetDropTune(d.argument);
        EXPECT_EQ(SaltrunLib::curSettings.drop, d.drop) << d.argument;
    }

    // The setter stores the offset from 440, so 442 gives 2. INT_MIN is stored unchanged and
    // INT_MAX as INT_MAX - 440. After INT_MIN, the filter pointer must select row nToneIndex[3] of
    // the first coefficient table.
    engine.SetReferenceFrequency(442);
    EXPECT_EQ(SaltrunLib::curSettings.referenceOffset, 2);
    engine.SetReferenceFrequency(INT_MIN);
    EXPECT_EQ(SaltrunLib::curSettings.referenceOffset, INT_MIN);
    EXPECT_EQ(SaltrunLib::pBpFiltCoeff_G, SaltrunLib::bpFilterCoeffs16_100Cent[0][SaltrunLib::nToneIndex[3]]);
    engine.SetReferenceFrequency(INT_MAX);
    EXPECT_EQ(SaltrunLib::curSettings.referenceOffset, INT_MAX - 440);
}

} // namespace
