// One host run in this process over a scripted effect: what the readout shows
// when someone else (the editor's settings page) changes the effect.
#include "HostRun.h"
#include "TonmiraHostContract.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

using namespace tonmira::host;

namespace
{

// Leaves a chord record with every string lit after each block. After
// `changeAtBlock` blocks its instrument and drop tuning change, as the
// editor's settings page changes them.
class ScriptedEffect final : public TunerEffect
{
public:
    explicit ScriptedEffect(int changeAtBlock) : changeAtBlock(changeAtBlock) {}

    RateRange analysedSampleRates() const override { return {8000, 768000}; }
    void setSampleRate(double) override {}
    void setBlockSize(long) override {}
    void setChannels(long, long) override {}
    void setParameter(long index, float normalised) override { parameters[index] = normalised; }
    float getParameter(long index) override { return parameters[index]; }
    void process(float**, float**, long) override
    {
        if (++blocks == changeAtBlock)
        {
            parameters[tonmira::contract::kInstrument] = 1.0f; // bass
            parameters[tonmira::contract::kDropTuning] = 0.4f; // D, the third of six
        }
        fresh = true;
    }
    bool readNewResult(SaltrunLib::tResults& result) override
    {
        if (!fresh)
            return false;
        fresh = false;
        result = {};
        result.polyDecision = 1.0f;
        for (float& level : result.stringLevel)
            level = 1.0f;
        return true;
    }

private:
    int changeAtBlock;
    int blocks = 0;
    bool fresh = false;
    std::map<long, float> parameters;
};

std::string readAll(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    return text;
}

TEST(HostRun, ReadoutNamesTheStringsTheEffectTunesNow)
{
    HostOptions options; // the demo, as a guitar in standard tuning
    options.blockFrames = 4800;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int exitCode = runHost(
        options, [] { return std::make_unique<ScriptedEffect>(40); }, out, err);
    const std::string printed = readAll(out);
    EXPECT_EQ(exitCode, 0) << readAll(err);
    std::fclose(out);
    std::fclose(err);

    // The change comes with block 40, which ends at 4.0 s.
    const std::size_t change = printed.find("   4.000s  chord");
    ASSERT_NE(change, std::string::npos) << printed;
    const std::string before = printed.substr(0, change);
    const std::string after = printed.substr(change);
    EXPECT_NE(before.find(" E2 "), std::string::npos) << before;
    EXPECT_EQ(before.find(" D1 "), std::string::npos) << before;
    // A bass dropped to D: every string a tone down (the low B keeps its name).
    EXPECT_NE(after.find("chord  B0    +0.0c 1.00 | D1    +0.0c 1.00 | G1 "), std::string::npos) << after;
    EXPECT_EQ(after.find(" E2 "), std::string::npos) << after;
}

} // namespace
