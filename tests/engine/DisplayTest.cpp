// Display smoothing: presence machines and their holds, in-tune indication,
// needle and string shaping, and the LED image.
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

class Display : public testing::Test
{
protected:
    void SetUp() override
    {
        engine.AudioInit();
        // Copies the settings into their cache once AudioInit has run, so both start out equal;
        // the tests that change displayMode repeat this copy.
        curSettingsCache = curSettings;
    }
    SaltrunAudioInterface engine;
};

TEST_F(Display, NoNoteEverLeavesNoteOneAndSettlesTheNeedleLow)
{
    std::vector<std::int32_t> in(1024, 0), out(1024);
    // Eighty blocks of 1024 zero samples give the smoothers time to reach their resting values
    // with no note present.
    for (int i = 0; i < 80; ++i)
        engine.ProcessAudio(in.data(), out.data(), 1024);
    const tResults r = engine.getAlgoResults();
    EXPECT_EQ(r.noteIndex, 1);
    // The resting needle is tanh(5 × 0.8888889) × −0.8888889, about 0.99972 × −0.8889 ≈ −0.8886.
    EXPECT_NEAR(r.monoNeedle, std::tanh(5.0 * 0.8888889) * -0.8888889, 1e-4);
    EXPECT_NEAR(r.meterLevel, 1e-6f, 1e-9);
}

TEST_F(Display, ANoteThatStopsKeepsItsTargetsForTheHold)
{
    MonoTunerData.features[kVoiced] = 1.0f;
    // Three voiced blocks in a row bring the mono presence machine to its present state before
    // voicing drops.
    for (int i = 0; i < 3; ++i)
        updateDisplay();
    MonoTunerData.features[kVoiced] = 0.0f;
    std::vector<float> targets;
    for (int i = 0; i < 9; ++i)
    {
        updateDisplay();
        // Each target is 1 while its element is on, so the sum is 2 while the meter and the symbol
        // are both shown.
        targets.push_back(meter_onoff_input + symbol_onoff_input);
    }
    // The falling block, five counted hold blocks, the block that ends the hold.
    EXPECT_EQ(targets, (std::vector<float>{2, 2, 2, 2, 2, 2, 2, 0, 0}));
}

TEST_F(Display, AStringDetectedInOneBlockIsHeldForSeven)
{
    // Display mode 2 is the chord display, where each string slot has its own presence machine.
    curSettings.displayMode = 2;
    curSettingsCache = curSettings;
    ASDFOutput_Mono.level = 1e-3f;
    ASDFOutput_E.level = 1e-3f;
    polyDispSweetParam.brightness[0] = 0.5f;
    std::vector<int> rising;
    for (int block = 0; block < 10; ++block)
    {
        // Only block 0 carries a detected E string. Any negative code leaves the slot alone, so
        // every later block tests the hold only.
        OutDectFreq[0] = block == 0 ? 164.8f : -8.0f;
        const float before = polyDispSweetParam.brightness[0];
        updateDisplay();
        // Brightness rises in blocks 1 to 7 and stops at block 8, so the rise trails detection by
        // one block and lasts seven.
        rising.push_back(polyDispSweetParam.brightness[0] > before ? 1 : 0);
    }
    EXPECT_EQ(rising, (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
}

TEST_F(Display, AQuietStringOrQuietInputIsNotDetected)
{
    curSettings.displayMode = 2;
    curSettingsCache = curSettings;
    OutDectFreq[0] = 164.8f;
    const struct
    {
        float mono;
        float string;
        bool detected;
    } cases[] = {{1e-3f, 1e-3f, true}, {1e-9f, 1e-3f, false}, {1e-3f, 1e-8f, false}};
    for (const auto& c : cases)
    {
        ASDFOutput_Mono.level = c.mono;
        ASDFOutput_E.level = c.string;
        updateDisplay();
        EXPECT_EQ(polyDispSweetParam.detected[0], c.detected ? 1 : 0) << c.mono << " " << c.string;
    }
}

TEST_F(Display, InTuneTargetAndArrowsFollowTheRawDeviation)
{
    const struct
    {
        float deviation;
        float target;
        bool flatArrow;
        bool sharpArrow;
    } cases[] = {{0.1f, 1, true, true},
                 {-0.1f, 1, true, true},
                 {-0.15f, 1, true, false},
                 {0.15f, 1, false, true},
                 {0.25f, 0, false, false}};
    for (const auto& c : cases)
    {
        // The remaining hold count keeps the machine from replacing rawDeviation with a new
        // reading, so the deviation in each case is the one the indicators see.
        monoDispSweetParam.presenceState = 2; // hold keeps the deviation as set
        monoDispSweetParam.holdCount = 5;
        monoDispSweetParam.rawDeviation = c.deviation;
        monoDispSweetParam.meterEnvelope = 1.0f;
        monoDispSweetParam.noteEnvelope = 1.0f;
        monoDispSweetParam.inTuneEnvelope = 1.0f;
        lastPos = -1;
        MonoTunerData.features[kVoiced] = 0.0f;
        updateDisplay();
        EXPECT_EQ(arrow_onoff_input, c.target) << c.deviation;
        // LEDs are numbered row × 17 + column. The flat and sharp arrows are columns 6 and 10 of
        // row 2.
        EXPECT_EQ(ledStep(2 * 17 + 6) > 0, c.flatArrow) << c.deviation;
        EXPECT_EQ(ledStep(2 * 17 + 10) > 0, c.sharpArrow) << c.deviation;
    }
}

TEST_F(Display, NeedlePositionSpansTheArc)
{
    const struct
    {
        float smoothed;
        int position;
    } cases[] = {{0.0f, 729}, {-1.0f, 0}, {1.0f, 1458}};
    for (const auto& c : cases)
    {
        monoDispSweetParam.presenceState = 0;
        monoDispSweetParam.rawDeviation = monoDispSweetParam.smoother1 = monoDispSweetParam.smoother2 =
            c.smoothed;
        MonoDisplaySweetening();
        EXPECT_EQ(monoDispSweetParam.needlePosition, c.position) << c.smoothed;
    }
}

TEST_F(Display, StringDeviationIsSmoothedThenShaped)
{
    const double cents = 15.0;
    const float f = static_cast<float>(164.8138 * std::pow(2.0, cents / 1200.0));
    const float frequencies[6] = {f, -1.0f, -2.0f, -4.0f, -8.0f, -16.0f};
    // A value stored in slot 1 beforehand shows whether the code −1 leaves that slot untouched.
    polyDispSweetParam.stage1[1] = 0.3f;
    for (int i = 0; i < 200; ++i)
        PolyDisplaySweetening(frequencies);
    // At 50 cents per unit, 15 cents gives s = 0.3. Shaping gives tanh(60 × 0.09) × 0.3 ≈ 0.29999,
    // and the LED position is int(0.65 × 324 + 0.5) + 81 = 292.
    const double s = cents / 50.0;
    EXPECT_NEAR(polyDispSweetParam.stage2[0], s, 1e-3);
    EXPECT_NEAR(polyDispSweetParam.shaped[0], std::tanh(60.0 * s * s) * s, 1e-3);
    EXPECT_EQ(polyDispSweetParam.ledPosition[0],
              static_cast<int>((polyDispSweetParam.shaped[0] * 0.5f + 0.5f) * 324 + 0.5f) + 81);
    EXPECT_EQ(polyDispSweetParam.stage1[1], 0.3f); // negative codes leave a slot alone
}

TEST_F(Display, StreamViewMovesThePatternAndFreezesTheNeedle)
{
    engine.SetMonoDisplayView(1);
    monoDispSweetParam.needle = 0.25f;
    monoDispSweetParam.presenceState = 2;
    monoDispSweetParam.holdCount = 5;
    monoDispSweetParam.rawDeviation = 0.3f;
    const float phase = monoDispSweetParam.streamPhase;
    updateDisplay();
    // In stream view the deviation is shaped as tanh(5 × 0.3) × 0.3. The phase steps back by value
    // × 50 / 23 and is wrapped into [0, 20) by adding 20 before fmod.
    EXPECT_FLOAT_EQ(monoDispSweetParam.streamValue, std::tanh(1.5f) * 0.3f);
    EXPECT_FLOAT_EQ(monoDispSweetParam.streamPhase,
                    std::fmod(phase - monoDispSweetParam.streamValue * 50.0f / 23.0f + 20.0f, 20.0f));
    // While the stream view runs, the needle keeps the value it had.
    EXPECT_EQ(monoDispSweetParam.needle, 0.25f);
}

TEST_F(Display, LedImageShowsNeedleColumnAndSharpNote)
{
    clearTunerDisplay();
    // Position 729 is the centre of the arc, which lights column 8 in every row and leaves column
    // 9 dark.
    setMonoTunerNeedle(729, 1.0f);
    for (int row = 0; row < 5; ++row)
    {
        EXPECT_EQ(ledStep(row * 17 + 8), ledIsGreen(row * 17 + 8) ? 80 : 80) << row;
        EXPECT_EQ(ledStep(row * 17 + 9), 0) << row;
    }
    monoDispSweetParam.note = 61; // C sharp
    // A sharp note lights LEDs 105 to 108; a natural note such as 60 leaves LED 105 dark.
    showNote(1.0f);
    for (int led = 105; led <= 108; ++led)
        EXPECT_GT(ledStep(led), 0);
    monoDispSweetParam.note = 60; // C
    showNote(1.0f);
    EXPECT_EQ(ledStep(105), 0);
}

} // namespace
