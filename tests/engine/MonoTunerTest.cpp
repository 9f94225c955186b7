// Single-note tuner: pre-emphasis, features of silence, the onset gate and
// the classifier's hysteresis and mode switching.
#include "EngineRun.h"
#include "SaltrunDisplay.h"
#include "SaltrunMono.h"
#include "SaltrunPoly.h"
#include "SaltrunTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using namespace SaltrunLib;
constexpr double kPi = 3.14159265358979323846;

void process(SaltrunAudioInterface& engine, const std::vector<std::int32_t>& block)
{
    // The block is copied because ProcessAudio zeroes the buffers it is given, and the length is
    // fixed at 1024.
    std::vector<std::int32_t> in(block), out(1024);
    engine.ProcessAudio(in.data(), out.data(), 1024);
}

TEST(PreEmphasis, HighPassBelowTwoKilohertzWithGainOneThirtySecond)
{
    const struct
    {
        double hz;
        double db;
        double tolerance;
    } cases[] = {{600.0, -3.4, 0.2}, {2000.0, -0.4, 0.1}, {6000.0, -0.05, 0.1}, {100.0, -16.5, 0.2}};
    for (const auto& c : cases)
    {
        // The state is reset for each frequency. Three passes with continuous phase let the filter
        // settle before only the last pass is measured.
        init(1);
        std::vector<std::int32_t> block(1024);
        double peak = 0.0;
        for (int pass = 0; pass < 3; ++pass)
        {
            for (int i = 0; i < 1024; ++i)
                block[i] =
                    static_cast<std::int32_t>(4e6 * std::sin(2 * kPi * c.hz * (pass * 1024 + i) / 24000.0));
            // The filtered signal is read back from block afterwards, so the test expects
            // MonoTuner to write its result there in place.
            MonoTuner(block.data(), nullptr);
        }
        for (std::int32_t v : block)
            peak += static_cast<double>(v) * v;
        // The RMS of a sine times sqrt(2) is its peak. Multiplying by 32 below removes the stage's
        // 1/32 gain, so the remaining dB is the high-pass shape alone, for example -16.5 dB at 100
        // Hz.
        peak = std::sqrt(2.0 * peak / 1024.0);
        EXPECT_NEAR(20.0 * std::log10(peak * 32.0 / 4e6), c.db, c.tolerance) << c.hz << " Hz";
    }
}

TEST(MonoFeatures, SilenceHasNoMinimum)
{
    SaltrunAudioInterface engine;
    engine.AudioInit();
    // A single all-zero block after AudioInit must leave voicing, the pair flag and the gate at
    // zero and depth1 at 1.
    process(engine, std::vector<std::int32_t>(1024, 0));
    EXPECT_EQ(MonoTunerData.features[kVoiced], 0.0f);
    EXPECT_EQ(MonoTunerData.features[kPairFlag], 0.0f);
    EXPECT_NEAR(MonoTunerData.features[kPitch1], 5.934, 1e-3);
    EXPECT_EQ(MonoTunerData.features[kDepth1], 1.0f);
    EXPECT_EQ(MonoTunerData.gate, 0.0f);
}

TEST(OnsetGate, AnOnsetClosesTheGateAndRestartsTheCount)
{
    SaltrunAudioInterface engine;
    engine.AudioInit();
    for (int i = 0; i < 10; ++i)
        process(engine, std::vector<std::int32_t>(1024, 0));
    // The count is preset to 5 and the network outputs to 1 after ten silent blocks. The 220 Hz
    // onset that follows must reset the count to 0 and close the gate. The decision must stay 0,
    // and the display must stay in single-note mode 1 despite the high outputs.
    monoDispSweetParam.blocksSinceOnset = 5;
    MonoTunerData.decision = 0.0f;
    MonoTunerData.netOutput = 1.0f;
    MonoTunerData.smoothedMemory = MonoTunerData.smoothedLatest = 1.0f;

    std::vector<std::int32_t> note(1024);
    for (int i = 0; i < 1024; ++i)
        note[i] = static_cast<std::int32_t>(4e6 * std::sin(2 * kPi * 220.0 * i / 24000.0));
    process(engine, note);
    EXPECT_EQ(MonoTunerData.noOnset, 0.0f);
    EXPECT_EQ(MonoTunerData.gate, 0.0f);
    EXPECT_EQ(monoDispSweetParam.blocksSinceOnset, 0);
    EXPECT_EQ(MonoTunerData.decision, 0.0f);
    EXPECT_EQ(curSettings.displayMode, 1);
}

struct DecisionCase
{
    const char* what;
    std::uint8_t mode;
    float decision;
    // The network output and smoothed memory are both set to this value, so the decision sees it
    // without any smoothing lag.
    float smoothed; // network output held at the smoothed value
    // This is blocksSinceOnset before the call, and countAfter is its value after the call.
    int count;
    float decisionAfter;
    std::uint8_t modeAfter;
    int countAfter;
};

TEST(Classifier, HysteresisModeSwitchAndOnsetWindow)
{
    // The cases show these rules. The decision rises at 0.55 or above (0.6 yes, 0.54 no) and falls
    // below 0.45 (0.44 yes, 0.46 no). Mode 1 switches to 2 only while the count before the call is
    // 7 or less. Mode 2 returns to 1 while the decision is 0. The count grows by one per call and
    // stops at 8.
    const DecisionCase cases[] = {
        {"switch up right after an onset", 1, 0.0f, 0.6f, 0, 1.0f, 2, 1},
        {"switch up at the end of the window", 1, 0.0f, 0.6f, 7, 1.0f, 2, 8},
        {"too long after the onset", 1, 0.0f, 0.6f, 8, 1.0f, 1, 8},
        {"chord display falls back at 0.5", 2, 0.0f, 0.5f, 8, 0.0f, 1, 8},
        {"a chord stays above 0.45", 2, 1.0f, 0.46f, 8, 1.0f, 2, 8},
        {"a single note stays below 0.55", 1, 0.0f, 0.54f, 3, 0.0f, 1, 4},
        {"chord decision drops below 0.45", 2, 1.0f, 0.44f, 2, 0.0f, 1, 3},
    };
    for (const DecisionCase& c : cases)
    {
        initSignalprocessing();
        curSettings.displayMode = c.mode;
        // The cache is made equal to the forced mode, so only UpdatePolyDecision can make the two
        // differ.
        curSettingsCache = curSettings;
        MonoTunerData.decision = c.decision;
        MonoTunerData.netOutput = c.smoothed;
        MonoTunerData.smoothedMemory = c.smoothed;
        monoDispSweetParam.blocksSinceOnset = c.count;
        monoDispSweetParam.meterEnvelope = 0.7f;
        polyDispSweetParam.brightness[2] = 0.7f;

        UpdatePolyDecision();
        EXPECT_EQ(MonoTunerData.decision, c.decisionAfter) << c.what;
        EXPECT_EQ(curSettings.displayMode, c.modeAfter) << c.what;
        EXPECT_EQ(monoDispSweetParam.blocksSinceOnset, c.countAfter) << c.what;
        const bool switched = c.mode != c.modeAfter;
        // A mode switch must zero the meter envelope and brightness[2]. It must also set
        // modeSwitchMark to 1 when entering chord mode and to 0 when leaving it.
        EXPECT_EQ(monoDispSweetParam.meterEnvelope, switched ? 0.0f : 0.7f) << c.what;
        EXPECT_EQ(polyDispSweetParam.brightness[2], switched ? 0.0f : 0.7f) << c.what;
        if (switched)
        {
            EXPECT_EQ(curSettings.modeSwitchMark, c.modeAfter == 2 ? 1 : 0) << c.what;
        }
    }
}

} // namespace
