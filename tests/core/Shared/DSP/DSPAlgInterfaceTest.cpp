/*
 * Tests the preset and parameter bookkeeping of CQELDSPAlgInterface through a small subclass with
 * three linear parameters. Each test fills a fresh algorithm's presets or parameters and then
 * checks the public state the base class keeps: the parameter and preset maps, the current-preset
 * pointer, and the paramsChanged and needsReinit flags. The preset tests rely on parameters being
 * iterated in key order, so a preset's values land on keys 1, 2 and 3 in turn. The tap-tempo tests
 * create a manual tick clock before the algorithm, so every tick the algorithm reads comes from
 * that clock.
 */
#include "CQELDSPAlgInterface.h"
#include "QELTickCountTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// An algorithm with three linear parameters (0..10) under the keys 1 to 3.
class TestAlgorithm : public CQELDSPAlgInterface
{
public:
    TestAlgorithm() : CQELDSPAlgInterface(44100.0, 512)
    {
        // Keys start at 1, so the first value of a preset goes to key 1. The tap-tempo tests add
        // keys 4 and 5 after these three.
        for (long key = 1; key <= 3; ++key)
            AddParameter(key, "p" + std::to_string(key), 0, 10);
    }
    // Assigning to the map slot replaces any parameter already under key, and the unique_ptr
    // destroys the old one.
    void AddParameter(long key, const std::string& name, double minValue, double maxValue)
    {
        parameters[key] =
            std::make_unique<CQELAudioParameter>(this, name, std::vector<std::string>{""}, minValue, maxValue,
                                                 1.0, minValue, kTaperLinear, false, 0, false);
    }
    // Empty overrides make the class concrete; these tests never process audio.
    void Init(bool) override {}
    void Suspend() override {}
    std::string ParRelations(long, float) override { return {}; }
};

class AlgorithmPresets : public testing::Test
{
protected:
    // Presets added here take the next free key, so the first one is key 0, the second key 1, and
    // so on.
    void AddPreset(const std::string& name, std::vector<float> values, bool builtIn = false)
    {
        algorithm.AddAudioPreset(std::make_unique<CQELAudioPreset>(name, std::move(values), builtIn));
    }
    // The map iterates in ascending key order, so index 0 holds key 1, index 1 holds key 2, and so
    // on.
    std::vector<double> PhysicalValues() const
    {
        std::vector<double> values;
        for (const auto& entry : algorithm.parameters)
            values.push_back(entry.second->physValue);
        return values;
    }

    TestAlgorithm algorithm;
};

TEST_F(AlgorithmPresets, LoadingSetsValuesInKeyOrderAndClampsThem)
{
    // For the range 0..10, 1 is kept, 12 is clamped to 10 and -3 is clamped to 0.
    AddPreset("Warm", {1, 12, -3});
    // The flag is cleared first, so the final expectation proves that loading sets it.
    algorithm.paramsChanged = false;
    algorithm.LoadAudioPreset(0L);
    EXPECT_EQ(PhysicalValues(), (std::vector<double>{1, 10, 0}));
    EXPECT_EQ(algorithm.currentPreset, algorithm.GetAudioPreset(0L));
    EXPECT_TRUE(algorithm.paramsChanged);
}

TEST_F(AlgorithmPresets, PresetOfTheWrongSizeChangesNothing)
{
    AddPreset("Good", {1, 2, 3});
    // Two values and four values both fail to match the three parameters.
    AddPreset("Short", {4, 5});
    AddPreset("Long", {4, 5, 6, 7});
    algorithm.LoadAudioPreset("Good");
    CQELAudioPreset* const good = algorithm.currentPreset;
    algorithm.LoadAudioPreset("Short");
    // Key 2 is "Long", the third preset added. Neither a load by name nor a load by key applies
    // the wrong size or moves currentPreset off "Good".
    algorithm.LoadAudioPreset(2L);
    EXPECT_EQ(PhysicalValues(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(algorithm.currentPreset, good);
}

TEST_F(AlgorithmPresets, UnknownPresetsChangeNothing)
{
    AddPreset("Good", {1, 2, 3});
    algorithm.LoadAudioPreset("good"); // names compare byte for byte
    // No preset has key 7.
    algorithm.LoadAudioPreset(7L);
    EXPECT_EQ(PhysicalValues(), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(algorithm.currentPreset, nullptr);
    EXPECT_EQ(algorithm.GetAudioPreset("Missing"), nullptr);
}

TEST_F(AlgorithmPresets, AddingUsesTheKeyAfterTheLargest)
{
    AddPreset("First", {0, 0, 0});
    EXPECT_EQ(algorithm.presets.begin()->first, 0);
    // A preset is placed by hand at key 4, leaving a gap after key 0. Its empty value list is
    // never loaded.
    algorithm.presets[4] = std::make_unique<CQELAudioPreset>("Far", std::vector<float>{}, false);
    AddPreset("Next", {0, 0, 0});
    // The new key is the largest key plus one, 4 + 1 = 5, not the first free key, 1.
    EXPECT_EQ(algorithm.GetAudioPreset(5L)->name, "Next");
}

// Each case adds A, B and C under keys 0, 1 and 2, loads one of them, deletes one, and checks that
// the remaining keys run 0, 1, 2... without gaps.
TEST(AlgorithmPresetDeletion, RenumbersAndMovesTheCurrentPreset)
{
    struct Case
    {
        const char* current;
        const char* deleted;
        std::vector<std::string> remaining;
        const char* currentAfter; // null: no current preset
    };
    const Case cases[] = {
        {"A", "B", {"A", "C"}, "A"},      // the middle one of three
        {"C", "C", {"A", "B"}, "A"},      // the current one: key 0 becomes current
        {"A", "A", {"B", "C"}, nullptr},  // the current one under key 0: none is current
        {"B", "X", {"A", "B", "C"}, "B"}, // an unknown name
    };
    for (const Case& c : cases)
    {
        TestAlgorithm algorithm;
        for (const char* name : {"A", "B", "C"})
            algorithm.AddAudioPreset(
                std::make_unique<CQELAudioPreset>(name, std::vector<float>{1, 2, 3}, false));
        // The std::string selects the by-name load, while other tests pass a long to load by key.
        algorithm.LoadAudioPreset(std::string(c.current));

        algorithm.DeleteAudioPreset(c.deleted);

        std::vector<std::string> remaining;
        // Keys must run on from 0 with no gap after the deletion.
        long expectedKey = 0;
        for (const auto& entry : algorithm.presets)
        {
            EXPECT_EQ(entry.first, expectedKey++);
            remaining.push_back(entry.second->name);
        }
        EXPECT_EQ(remaining, c.remaining) << "deleting " << c.deleted;
        // Renumbering can move presets, so the expected pointer is looked up by name after the
        // delete and compared by identity.
        const CQELAudioPreset* expectedCurrent =
            c.currentAfter ? algorithm.GetAudioPreset(std::string(c.currentAfter)) : nullptr;
        EXPECT_EQ(algorithm.currentPreset, expectedCurrent) << "deleting " << c.deleted;
    }
}

TEST_F(AlgorithmPresets, BuiltInPresetsAreCountedWhereverTheyLie)
{
    AddPreset("User", {0, 0, 0});
    AddPreset("Factory 1", {0, 0, 0}, true);
    AddPreset("User 2", {0, 0, 0});
    AddPreset("Factory 2", {0, 0, 0}, true);
    // Two built-in presets lie at keys 1 and 3, not at the front, and both are counted.
    EXPECT_EQ(algorithm.GetNumBuiltInPresets(), 2);
}

TEST(AlgorithmParameters, ControlValueChangesMarkTheAlgorithmEvenWithoutAParameter)
{
    TestAlgorithm algorithm;
    // On the linear range 0..10, control value 0.3 gives 0.3 × 10 = 3.0.
    algorithm.SetParameterControlValue(2, 0.3);
    EXPECT_DOUBLE_EQ(algorithm.GetAudioParameter(2)->physValue, 3.0);
    algorithm.paramsChanged = false;
    // No parameter has key 99, yet the expectations show paramsChanged is still set and nothing is
    // created.
    algorithm.SetParameterControlValue(99, 0.3);
    EXPECT_TRUE(algorithm.paramsChanged);
    EXPECT_EQ(algorithm.GetAudioParameter(99), nullptr);
}

TEST(AlgorithmParameters, LookupByNameAndCursorWalk)
{
    TestAlgorithm algorithm;
    long key = -1;
    // A successful lookup writes the found key into the out argument.
    EXPECT_EQ(algorithm.FindParameterByName("p2", key), algorithm.GetAudioParameter(2));
    EXPECT_EQ(key, 2);
    key = -1;
    // The match is case-sensitive. A miss returns null and leaves key at -1.
    EXPECT_EQ(algorithm.FindParameterByName("P2", key), nullptr);
    EXPECT_EQ(key, -1);

    // The cursor must be placed at begin before walking. Each GetNextParameter call writes the key
    // and advances.
    algorithm.paramCursor = algorithm.parameters.begin();
    std::vector<long> walked;
    while (algorithm.GetNextParameter(key))
        walked.push_back(key);
    EXPECT_EQ(walked, (std::vector<long>{1, 2, 3}));
    // Once the walk is exhausted, further calls keep returning null.
    EXPECT_EQ(algorithm.GetNextParameter(key), nullptr);
}

TEST(AlgorithmFormat, RateAndBlockSizeChangesAskForReinitialisation)
{
    TestAlgorithm algorithm;
    // A freshly built algorithm does not ask for reinitialisation.
    EXPECT_FALSE(algorithm.needsReinit);
    algorithm.SetSampleRate(96000.0);
    EXPECT_TRUE(algorithm.needsReinit);
    EXPECT_EQ(algorithm.sampleRate, 96000.0);
    // The flag is reset here, so the block-size change must set it by itself.
    algorithm.needsReinit = false;
    algorithm.SetBufferSize(64);
    EXPECT_TRUE(algorithm.needsReinit);
    EXPECT_EQ(algorithm.blockSize, 64u);
    // The expectations show setIOSetup returns 0 and stores the input and output counts.
    EXPECT_EQ(algorithm.setIOSetup(1, 2), 0);
    EXPECT_EQ(algorithm.numInputs, 1);
    EXPECT_EQ(algorithm.getNumOutputs(), 2);
}

TEST(TapTempo, TwoTapsMeasureTheInterval)
{
    // Built before the algorithm so every tick read comes from this clock. It starts at 10000
    // ticks.
    tonmira::testing::ManualTickClock clock(10000);
    TestAlgorithm algorithm;
    // ComputeTapTempo writes these two: the expectations read Tempo from key 4 and Rate from key
    // 5.
    algorithm.AddParameter(4, "Tempo", 20, 300);
    algorithm.AddParameter(5, "Rate", 0.1, 20);

    // The first call measures from tick 0: 10 s is below the tempo range.
    algorithm.ComputeTapTempo();
    // An interval of 10 s gives 60 / 10 = 6 per minute, which is clamped up to the minimum of 20.
    EXPECT_DOUBLE_EQ(algorithm.GetAudioParameter(4)->physValue, 20.0);
    // Timing reads 0.5 after this call. It drops to 0 once the next call opens a measurement.
    EXPECT_EQ(algorithm.GetTiming(), 0.5f);

    algorithm.ComputeTapTempo(); // starts a measurement
    EXPECT_EQ(algorithm.GetTiming(), 0.0f);
    // An open measurement stores the tick of its tap.
    EXPECT_EQ(algorithm.lastTapTicks, 10000);

    clock.advanceMilliseconds(500);
    algorithm.paramsChanged = false;
    // 500 ms gives 60000 / 500 = 120 for Tempo and 120 / 60 = 2.0 for Rate, both within their
    // ranges.
    algorithm.ComputeTapTempo();
    EXPECT_DOUBLE_EQ(algorithm.GetAudioParameter(4)->physValue, 120.0);
    EXPECT_DOUBLE_EQ(algorithm.GetAudioParameter(5)->physValue, 2.0);
    EXPECT_TRUE(algorithm.paramsChanged);
    // The measurement is closed by resetting the stored tick to 0.
    EXPECT_EQ(algorithm.lastTapTicks, 0);
}

TEST(TapTempo, TapsWithinOneTickClampToTheRange)
{
    tonmira::testing::ManualTickClock clock(5000);
    TestAlgorithm algorithm;
    algorithm.AddParameter(4, "Tempo", 20, 300);
    // Timing 0.5 makes the next call open a measurement at tick 5000, as happens after a completed
    // tap.
    algorithm.SetTiming(0.5f);
    algorithm.ComputeTapTempo();
    algorithm.ComputeTapTempo(); // interval 0: an infinite tempo
    // A zero interval gives an unbounded tempo, which is clamped to the maximum of 300.
    EXPECT_DOUBLE_EQ(algorithm.GetAudioParameter(4)->physValue, 300.0);
}

} // namespace
