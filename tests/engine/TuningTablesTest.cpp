// The per-tuning rebuild: tone indices, filter rows, lag layout, detector
// invariants and the single-note lag table.
#include "EngineRun.h"
#include "SaltrunBpTables.h"
#include "SaltrunMono.h"
#include "SaltrunPoly.h"
#include "SaltrunTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace SaltrunLib;
using tonmira::synth::Instrument;

struct LayoutCase
{
    Instrument instrument;
    int drop;
    int toneIndex[6];
    int firstLag0;
    int lagCount0;
};

// Each case configures a fresh engine and then reads the engine's global tables, so every
// expectation checks what the last configure call wrote. Guitar drop 5 lowers each tone index by 5
// (17 to 12). Bass drop 2 lowers slots 1 to 5 by 2, while slot 0 stays at 0 and takes the zero
// filter row.
TEST(TuningRebuild, ToneIndicesLagsAndRowsFollowInstrumentAndDrop)
{
    const LayoutCase cases[] = {
        {Instrument::Guitar, 0, {17, 22, 27, 32, 36, 41}, 33, 8},
        {Instrument::Guitar, 5, {12, 17, 22, 27, 31, 36}, 44, 10},
        {Instrument::Bass, 0, {0, 5, 10, 15, 20, 25}, 90, 15},
        {Instrument::Bass, 2, {0, 3, 8, 13, 18, 23}, 90, 15},
    };
    for (const LayoutCase& c : cases)
    {
        SaltrunAudioInterface engine;
        enginetest::configure(engine, {c.instrument, c.drop, 440, false});
        const bool bass = c.instrument == Instrument::Bass;
        const std::int16_t* rows[6] = {pBpFiltCoeff_Elow, pBpFiltCoeff_A, pBpFiltCoeff_D,
                                       pBpFiltCoeff_G,    pBpFiltCoeff_B, pBpFiltCoeff_EHi};
        for (int slot = 0; slot < 6; ++slot)
        {
            EXPECT_EQ(nToneIndex[slot], c.toneIndex[slot]) << "slot " << slot;
            // Slots 0 and 1 take their rows from the 110-cent table and the other slots from the
            // 100-cent table. Group 1 is the one a 440 Hz reference selects, as the next test
            // shows.
            const auto& table = slot < 2 ? bpFilterCoeffs16_110Cent : bpFilterCoeffs16_100Cent;
            const std::int16_t* expectedRow =
                (bass && c.drop != 0 && slot == 0) ? bpFilterCoeffs16_zeroes : table[1][c.toneIndex[slot]];
            EXPECT_EQ(rows[slot], expectedRow) << "slot " << slot;
            // Only guitar slots 3 to 5 expect interpolation; all bass slots and guitar slots 0 to
            // 2 expect 0.
            EXPECT_EQ(ASDFLagAndSearchStrt[slot].interpolation, (!bass && slot >= 3) ? 1 : 0);
        }
        EXPECT_EQ(ASDFLagStrct[0].lags[0], c.firstLag0);
        EXPECT_EQ(ASDFLagStrct[0].lagCount, c.lagCount0);
        EXPECT_EQ(ASDFLagStrct[0].windowLength, 128);
        const float* harmonics = bass ? Scientific2ndHarmBass[c.drop] : Scientific2ndHarmGuitar[c.drop];
        // The log-frequency pointer is compared by address, so it must point at the row for this
        // instrument and drop itself.
        EXPECT_EQ(plog2RefFreqs, harmonics);
    }
}

// References of 438 Hz and below select group 0, 439 to 441 select group 1, and 442 and above
// select group 2. Rows 17 and 41 are the guitar drop-0 tone indices of the outer slots.
TEST(TuningRebuild, ReferenceOffsetSelectsTheFilterGroup)
{
    const struct
    {
        int hz;
        int group;
    } cases[] = {{435, 0}, {438, 0}, {439, 1}, {440, 1}, {441, 1}, {442, 2}, {445, 2}};
    for (const auto& c : cases)
    {
        SaltrunAudioInterface engine;
        enginetest::configure(engine, {Instrument::Guitar, 0, c.hz, false});
        EXPECT_EQ(pBpFiltCoeff_Elow, bpFilterCoeffs16_110Cent[c.group][17]) << c.hz;
        EXPECT_EQ(pBpFiltCoeff_EHi, bpFilterCoeffs16_100Cent[c.group][41]) << c.hz;
        // For example, 445 Hz gives log2(445/440), about 0.0163 octaves.
        EXPECT_NEAR(MonoTunerData.refOffsetOctaves, std::log2(c.hz / 440.0), 1e-5) << c.hz;
    }
}

TEST(TuningRebuild, EverySetterClearsTheDetectorOutputs)
{
    SaltrunAudioInterface engine;
    engine.AudioInit();
    void (SaltrunAudioInterface::*setters[])(int) = {
        &SaltrunAudioInterface::SelectInstrument, &SaltrunAudioInterface::SetDropTune,
        &SaltrunAudioInterface::SetReferenceFrequency, &SaltrunAudioInterface::SetMonoDisplayView};
    const int arguments[] = {1, -2, 443, 1};
    tASDFOutput* outputs[7] = {&ASDFOutput_E, &ASDFOutput_A,  &ASDFOutput_D,   &ASDFOutput_G,
                               &ASDFOutput_B, &ASDFOutput_HE, &ASDFOutput_Mono};
    for (int i = 0; i < 4; ++i)
    {
        // Every output is first filled with nonzero markers, so that each setter is seen to clear
        // all seven. The values pointer is kept, and only its first element is dirtied.
        for (tASDFOutput* out : outputs)
        {
            *out = {-1, 1.0f, out->values, 99};
            out->values[0] = 5;
        }
        (engine.*setters[i])(arguments[i]);
        for (tASDFOutput* out : outputs)
        {
            EXPECT_EQ(out->flag, 0);
            EXPECT_EQ(out->level, 0.0f);
            EXPECT_EQ(out->previousEnergy, 0);
            EXPECT_EQ(out->values[0], 0);
        }
    }
}

TEST(TuningTables, DetectorRecordsKeepTheirRefinementsInsideTheValues)
{
    for (int instrument = 0; instrument < 2; ++instrument)
        for (int drop = 0; drop < 6; ++drop)
            for (int slot = 0; slot < 6; ++slot)
            {
                const tASDFData& d = ASDFDataStruct[instrument][drop][slot];
                SCOPED_TRACE(testing::Message() << instrument << "/" << drop << "/" << slot);
                // searchStart and searchEnd are 1-based positions into lags, as the indexing below
                // shows.
                EXPECT_GE(d.searchStart, 1);
                EXPECT_LE(d.searchEnd, d.lagCount);
                EXPECT_LE(d.lagCount, maxNmbOfOutputs[slot]);
                if (instrument == 0 && slot >= 3)
                {
                    // Guitar slots 3 to 5 need at least three lags on each side of the searched
                    // range.
                    EXPECT_GE(d.searchStart, 4);
                    EXPECT_LE(d.searchEnd, d.lagCount - 3);
                }
                // The lags of each record are consecutive integers.
                for (int k = 1; k < d.lagCount; ++k)
                    EXPECT_EQ(d.lags[k], d.lags[k - 1] + 1);
                // The expected second-harmonic period lies inside the searched lags.
                const double harmonic =
                    16.351597831287414 *
                    std::pow(2.0, (instrument ? Scientific2ndHarmBass : Scientific2ndHarmGuitar)[drop][slot]);
                // The period in samples at 6000 samples per second; a 220 Hz harmonic gives about
                // 27.3, which must lie strictly between the first and last searched lag.
                const double lag = 6000.0 / harmonic;
                EXPECT_GT(lag, d.lags[d.searchStart - 1]);
                EXPECT_LT(lag, d.lags[d.searchEnd - 1]);
            }
}

TEST(TuningTables, SecondHarmonicsAreTheOpenStringsEveryoneElseNames)
{
    // MIDI note n is n / 12 - 1 octaves over C0; its second harmonic one more.
    for (int drop = 0; drop < 6; ++drop)
        for (int slot = 0; slot < 6; ++slot)
        {
            using tonmira::tuning::openStringNote;
            SCOPED_TRACE(testing::Message() << "drop " << drop << ", slot " << slot);
            // The comparison is exact, so each table entry must equal the float quotient of the
            // open-string note by 12.
            EXPECT_EQ(Scientific2ndHarmGuitar[drop][slot],
                      openStringNote({Instrument::Guitar, drop}, slot) / 12.f);
            EXPECT_EQ(Scientific2ndHarmBass[drop][slot],
                      openStringNote({Instrument::Bass, drop}, slot) / 12.f);
        }
}

TEST(TuningTables, SingleNoteLagsCarryTheirWindowNormalisation)
{
    const tMonoASDFCoeff& c = MonoASDFCoeff;
    EXPECT_EQ(c.lags[0], 6);
    EXPECT_EQ(c.lags[31], 37);
    EXPECT_EQ(c.lags[kMonoLagCount - 1], 898);
    for (int i = 0; i < kMonoLagCount; ++i)
    {
        SCOPED_TRACE(i);
        if (i > 0)
        {
            EXPECT_GT(c.lags[i], c.lags[i - 1]);
        }
        // The window is six lags, clamped to 120..900: lag 6 gives 120, lag 37 gives 222 and lag
        // 898 gives 900.
        const int window = std::min(std::max(6 * c.lags[i], 120), 900);
        EXPECT_EQ(c.windows[i], window);
        // Each multiplier has its top bit set, and multiplier times 2^(shift-32) gives
        // (1024/window)^2; for window 120 that is about 72.8.
        EXPECT_GE(c.multipliers[i], 0x80000000u);
        const double encoded = std::ldexp(static_cast<double>(c.multipliers[i]), c.shifts[i] - 32);
        const double wanted = std::pow(1024.0 / window, 2);
        EXPECT_NEAR(encoded / wanted, 1.0, 1e-9);
        // The frequency is 24000 over the lag, so lag 6 gives 4000.
        EXPECT_FLOAT_EQ(MonoASDFFeatsCoeff.frequency[i], 24000.0f / c.lags[i]);
    }
}

} // namespace
