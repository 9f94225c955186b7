// One host run in this process over a scripted effect: the names the readout
// gives the strings of each tuning, what it shows when someone else (the
// editor's settings page) changes the effect, and how its lines share a
// terminal with the progress bar.
#include "HostRun.h"
#include "TextPattern.h"
#include "TonmiraHostContract.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <pty.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

using namespace tonmira::host;

namespace
{

// Leaves a chord record after each block: every string lit and in tune, or
// with `unlitStrings` every other string dim, its deviation word left at
// what it last showed. When block `changeAtBlock` is done its instrument and
// drop tuning change, as the editor's settings page changes them between
// blocks.
class ScriptedEffect : public TunerEffect
{
public:
    explicit ScriptedEffect(int changeAtBlock, bool unlitStrings = false)
        : changeAtBlock(changeAtBlock), unlitStrings(unlitStrings)
    {
    }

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
        for (int slot = 0; slot < 6; ++slot)
        {
            const bool dim = unlitStrings && slot % 2 == 1;
            result.stringLevel[slot] = dim ? 0.2f : 1.0f;
            result.stringDeviation[slot] = dim ? 0.5f : 0.0f;
        }
        return true;
    }

private:
    int changeAtBlock;
    bool unlitStrings;
    int blocks = 0;
    bool fresh = false;
    std::map<long, float> parameters;
};

// A plug-in of another bundle, given with --plugin: host parameters of its
// own, without the contract's "par5".
class EffectWithoutColorSet final : public ScriptedEffect
{
public:
    EffectWithoutColorSet() : ScriptedEffect(1000) {}
    std::optional<std::string> findHostParameter(const std::string& idOrName) override
    {
        if (idOrName == "par5")
            return std::nullopt;
        return idOrName;
    }
    void setHostParameter(const std::string&, double) override {}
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
    HostOptions options; // the demo, as the effect starts: a guitar in standard tuning
    options.blockFrames = 4800;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int exitCode = runHost(
        options, [] { return std::make_unique<ScriptedEffect>(40); }, out, err);
    const std::string printed = readAll(out);
    EXPECT_EQ(exitCode, 0) << readAll(err);
    std::fclose(out);
    std::fclose(err);

    // The change comes after block 40, which ends at 4.0 s.
    const std::size_t change = printed.find("   4.100s  chord");
    const std::size_t summed = printed.find("summary:");
    ASSERT_NE(change, std::string::npos) << printed;
    const std::string before = printed.substr(0, change);
    const std::string after = printed.substr(change, summed - change);
    EXPECT_NE(before.find(" E2 "), std::string::npos) << before;
    EXPECT_EQ(before.find(" D1 "), std::string::npos) << before;
    // A bass dropped to D: every string a tone down; the low B keeps its
    // name and is not analysed, so it shows nothing.
    EXPECT_NE(after.find("chord  B0        -    - | D1    +0.0c 1.00 | G1 "), std::string::npos) << after;
    EXPECT_EQ(after.find(" E2 "), std::string::npos) << after;
    // The summary names each string after the tuning it was read in; the
    // demo's true detuning stands beside the strings it was played on.
    EXPECT_EQ(printed.substr(summed), "summary: median deviation over the last second each string was lit\n"
                                      "  as guitar, standard tuning:\n"
                                      "  string   measured       true\n"
                                      "  E2          +0.0c     -20.0c\n"
                                      "  A2          +0.0c      -7.0c\n"
                                      "  D3          +0.0c      +0.0c\n"
                                      "  G3          +0.0c      +3.0c\n"
                                      "  B3          +0.0c     +12.0c\n"
                                      "  E4          +0.0c     +25.0c\n"
                                      "  as bass, drop D:\n"
                                      "  string   measured\n"
                                      "  B0     not analysed\n"
                                      "  D1          +0.0c\n"
                                      "  G1          +0.0c\n"
                                      "  C2          +0.0c\n"
                                      "  F2          +0.0c\n"
                                      "  A#2         +0.0c\n");
}

TEST(HostRun, NamesTheStringsOfEveryTuningAsPlayersWriteThem)
{
    // With flats in the Eb, Db and C tunings; a dropped bass keeps its low B.
    using Names = std::array<const char*, 6>;
    const struct
    {
        int instrument;
        int drop;
        Names names;
    } cases[] = {
        {0, 0, {"E2", "A2", "D3", "G3", "B3", "E4"}},    {0, 1, {"Eb2", "Ab2", "Db3", "Gb3", "Bb3", "Eb4"}},
        {0, 2, {"D2", "G2", "C3", "F3", "A3", "D4"}},    {0, 3, {"Db2", "Gb2", "B2", "E3", "Ab3", "Db4"}},
        {0, 4, {"C2", "F2", "Bb2", "Eb3", "G3", "C4"}},  {0, 5, {"B1", "E2", "A2", "D3", "F#3", "B3"}},
        {1, 0, {"B0", "E1", "A1", "D2", "G2", "C3"}},    {1, 1, {"B0", "Eb1", "Ab1", "Db2", "Gb2", "B2"}},
        {1, 2, {"B0", "D1", "G1", "C2", "F2", "A#2"}},   {1, 3, {"B0", "Db1", "Gb1", "B1", "E2", "A2"}},
        {1, 4, {"B0", "C1", "F1", "Bb1", "Eb2", "Ab2"}}, {1, 5, {"B0", "B0", "E1", "A1", "D2", "G2"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.instrument) + ", drop " + std::to_string(c.drop));
        HostOptions options;
        options.tuner.instrument = c.instrument;
        options.tuner.dropTuning = c.drop;
        options.blockFrames = 4800;
        options.everySeconds = 100;
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const int exitCode = runHost(
            options, [] { return std::make_unique<ScriptedEffect>(-1); }, out, err);
        const std::string printed = readAll(out);
        EXPECT_EQ(exitCode, 0) << readAll(err);
        std::fclose(out);
        std::fclose(err);

        // The summary's rows, one per string: the name first.
        const std::size_t summary = printed.find("  string   measured");
        ASSERT_NE(summary, std::string::npos) << printed;
        std::istringstream rows(printed.substr(summary));
        std::string row;
        std::getline(rows, row);
        for (const char* name : c.names)
        {
            std::getline(rows, row);
            std::istringstream words(row);
            std::string first;
            words >> first;
            EXPECT_EQ(first, name) << printed;
        }
    }
}

TEST(HostRun, AParameterTheLoadedPlugInLacksIsAPlugInError)
{
    // The command line found "Color Set" by the host contract.
    HostOptions options;
    options.settings = {{"par1", "par1", 1.0, 2.0, "par1=1@2"},
                        {"Color Set", "par5", 1.0, 0.0, "Color Set=1"}};
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int exitCode = runHost(
        options, [] { return std::make_unique<EffectWithoutColorSet>(); }, out, err);
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(readAll(err), "tonmira-host: --set 'Color Set=1': the loaded plug-in has no parameter par5\n");
    EXPECT_EQ(readAll(out), "");
    std::fclose(out);
    std::fclose(err);
}

// What a terminal shows of the text written to it: each line as the
// carriage returns leave it.
std::vector<std::string> terminalLines(const std::string& written)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t column = 0;
    for (const char c : written)
    {
        if (c == '\r')
            column = 0;
        else if (c == '\n')
        {
            lines.push_back(line);
            line.clear();
            column = 0;
        }
        else
        {
            if (column < line.size())
                line[column] = c;
            else
                line += c;
            ++column;
        }
    }
    return lines;
}

TEST(HostRun, ReadingsOnATerminalStartTheirLinesAndShowNoStaleCents)
{
    // The readings and the progress bar (the demo is long enough for one)
    // on one terminal.
    int terminal = -1;
    int user = -1;
    ASSERT_EQ(::openpty(&terminal, &user, nullptr, nullptr, nullptr), 0);
    std::string written;
    std::thread reader(
        [&]
        {
            char buffer[4096];
            for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;)
                written.append(buffer, static_cast<std::size_t>(n));
        });
    std::FILE* screen = ::fdopen(user, "w");
    ASSERT_NE(screen, nullptr);
    std::setvbuf(screen, nullptr, _IOLBF, 0);
    HostOptions options;
    options.blockFrames = 4800;
    const int exitCode = runHost(
        options, [] { return std::make_unique<ScriptedEffect>(1000, true); }, screen, screen);
    std::fclose(screen); // the reader sees the end
    reader.join();
    ::close(terminal);
    EXPECT_EQ(exitCode, 0);

    EXPECT_NE(written.find("%\r"), std::string::npos) << "a progress bar was drawn";
    const tonmira_test::TextPattern reading(
        R"(^ +\d+\.\d{3}s  chord  E2    \+0\.0c 1\.00 \| A2        - 0\.20 \| D3    \+0\.0c 1\.00 )"
        R"(\| G3        - 0\.20 \| B3    \+0\.0c 1\.00 \| E4        - 0\.20$)");
    int readings = 0;
    for (const std::string& line : terminalLines(written))
    {
        if (line.find("chord") == std::string::npos)
            continue;
        ++readings;
        EXPECT_TRUE(reading.matches(line)) << line;
    }
    EXPECT_GT(readings, 70);
}

} // namespace
