// Runs tonmira-host as a person would, on audio files made here, and checks
// what it prints and how it exits.
#include "HostCliFixture.h"

using namespace host_test;

namespace
{
constexpr double kStrumDetune[6] = {-20.0, -7.0, 0.0, 3.0, 12.0, 25.0};
// Guitar string names in standard tuning, in the same slot order as kStrumDetune. Only the demo
// test looks strings up by these names; each strum case carries its own names.
constexpr const char* kGuitarStrings[6] = {"E2", "A2", "D3", "G3", "B3", "E4"};

// Each case renders one strum at the case's rate and channel count. It runs the host with the
// case's options and then the file path, and finds each expected string name in the parsed
// summary.
TEST_F(HostCli, ReportsEachStringOfAStrumForTheChosenInstrumentAndTuning)
{
    // drop and referenceHz feed strum() and match the --drop and --reference options of the same
    // case. An empty entry in names marks a slot that has no printed string and so is not checked.
    const struct
    {
        int rate;
        int channels;
        Instrument instrument;
        int drop;
        int referenceHz;
        std::vector<std::string> options;
        std::array<const char*, 6> names;
    } cases[] = {
        {44100, 2, Instrument::Guitar, 0, 440, {}, {"E2", "A2", "D3", "G3", "B3", "E4"}},
        {48000, 1, Instrument::Guitar, 0, 440, {"--block", "64"}, {"E2", "A2", "D3", "G3", "B3", "E4"}},
        {48000,
         1,
         Instrument::Guitar,
         3,
         435,
         {"--drop", "Db", "--reference", "435"},
         {"C#2", "F#2", "B2", "E3", "G#3", "C#4"}},
        // A dropped bass's low B is not analysed, so only five strings light.
        {44100,
         1,
         Instrument::Bass,
         2,
         445,
         {"--instrument", "bass", "--drop", "D", "--reference", "445"},
         {"", "D1", "G1", "C2", "F2", "A#2"}},
    };
    for (const auto& c : cases)
    {
        // The rate, the channel count and the highest string's name together tell the cases apart
        // in a failure report.
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels, " +
                     c.names[5]);
        // Renders 2.5 s of mono strum. The same samples are copied into every channel of the file.
        const std::vector<float> mono =
            render(strum(c.instrument, kStrumDetune, c.referenceHz, c.drop, 0.2), c.rate, 2.5);
        const fs::path file =
            writeAudio("strum.wav", c.rate, std::vector<std::vector<float>>(c.channels, mono));
        // The options are copied and the file path goes last, after all of them.
        std::vector<std::string> args = c.options;
        args.push_back(file.string());
        const RunResult r = run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("chord"), std::string::npos);
        // summary() maps each printed string name to its measured deviation in cents. The loop
        // below looks names up in that map.
        const auto measured = summary(r.out);
        for (int slot = 0; slot < 6; ++slot)
        {
            // Skips a slot whose name is empty, such as slot 0 in the bass case. The other slots
            // keep their positions: the bass case's "D1" at slot 1 is still checked against
            // kStrumDetune[1], which is -7 cents.
            if (*c.names[slot] == '\0')
                continue;
            // The ASSERT stops this case before at() can throw on a missing name. It also prints
            // the whole output so the names that were found can be seen.
            ASSERT_TRUE(measured.count(c.names[slot])) << c.names[slot] << "\n" << r.out;
            EXPECT_NEAR(measured.at(c.names[slot]), kStrumDetune[slot], 1.5) << c.names[slot];
        }
    }
}

TEST_F(HostCli, NamesASingleNoteWithItsDeviation)
{
    PluckedString a;
    a.frequency = 110.0 * centsToRatio(10.0);
    a.amplitude = 0.4;
    a.startSeconds = 0.1;
    const fs::path file = writeAudio("note.wav", 48000, {render({a}, 48000, 2.0)});
    const RunResult r = run({"--every", "0.5", file.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Captures a signed deviation with one decimal. For example, "note  A  +9.8c" captures "+9.8",
    // which std::stod reads as 9.8.
    const std::regex noteLine(R"(note\s+A\s+([+-]\d+\.\d)c)");
    std::smatch last;
    bool found = false;
    // Walks every match and keeps only the last one in last.
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), noteLine); it != std::sregex_iterator();
         ++it)
    {
        last = *it;
        found = true;
    }
    ASSERT_TRUE(found) << r.out;
    // Passes for any reading from 7.0 to 13.0 cents.
    EXPECT_NEAR(std::stod(last[1]), 10.0, 3.0) << r.out;
}

// The header must list exactly 20 column names. Each data row is split on commas and must give 20
// fields, and the eighth field, noteIndex, must be digits only.
TEST_F(HostCli, CsvHasOneNamedColumnPerRecordWordAndAnIntegerNoteIndex)
{
    const fs::path file =
        writeAudio("strum.wav", 48000, {render(strum(Instrument::Guitar, kStrumDetune), 48000, 1.0)});
    const RunResult r = run({"--csv", file.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream lines(r.out);
    std::string header;
    std::getline(lines, header);
    EXPECT_EQ(
        header,
        "time,monoNeedle,streamValue,polyDecision,meterLevel,noteLevel,inTuneLevel,noteIndex,"
        "stringDeviation0,stringDeviation1,stringDeviation2,stringDeviation3,stringDeviation4,"
        "stringDeviation5,stringLevel0,stringLevel1,stringLevel2,stringLevel3,stringLevel4,stringLevel5");
    int rows = 0;
    // ++rows runs after each row is handled, so rows counts data rows only. The header was already
    // read above.
    for (std::string row; std::getline(lines, row); ++rows)
    {
        std::vector<std::string> fields;
        std::istringstream cells(row);
        for (std::string cell; std::getline(cells, cell, ',');)
            fields.push_back(cell);
        ASSERT_EQ(fields.size(), 20u) << row;
        // fields[7] is noteIndex, the eighth name in the header. The pattern \d+ rejects a sign, a
        // decimal point or an empty field.
        EXPECT_TRUE(std::regex_match(fields[7], std::regex(R"(\d+)"))) << row;
    }
    // One record per 1024 samples at 24 kHz: about 23 a second.
    EXPECT_GE(rows, 20);
    // For 1.0 s of audio, 24000 / 1024 ≈ 23.4, so at most 23 whole records. The bounds 20 to 24
    // leave room for records lost at start-up.
    EXPECT_LE(rows, 24);
}

// Runs once unmuted and once muted on the same stereo file. The unmuted output must equal the
// input sample for sample; the muted output must be all zeros.
TEST_F(HostCli, OutputIsTheInputOrSilenceWhenMuted)
{
    const std::vector<float> left = render(strum(Instrument::Guitar, kStrumDetune), 44100, 0.5);
    // The right channel is the left one reversed. Because the two channels differ, a swapped or
    // duplicated channel fails the exact comparison below.
    std::vector<float> right(left.rbegin(), left.rend());
    const fs::path file = writeAudio("in.wav", 44100, {left, right});
    for (const bool mute : {false, true})
    {
        SCOPED_TRACE(mute ? "muted" : "not muted");
        const fs::path output = dir / "out.wav";
        // A block of 1000 frames does not divide the file evenly. --mute is put in front of the
        // other options only on the muted pass.
        std::vector<std::string> args = {"--block", "1000", "--output", output.string(), file.string()};
        if (mute)
            args.insert(args.begin(), "--mute");
        const RunResult r = run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        int rate = 0;
        const auto written = readAudio(output, rate);
        EXPECT_EQ(rate, 44100);
        ASSERT_EQ(written.size(), 2u);
        // Exact vector equality: the host must write back the very samples it read, with the same
        // length.
        EXPECT_EQ(written[0], mute ? std::vector<float>(left.size(), 0.0f) : left);
        EXPECT_EQ(written[1], mute ? std::vector<float>(right.size(), 0.0f) : right);
    }
}

// Unreadable input, empty input, non-finite samples and unwritable outputs must exit 1; bad
// command lines must exit 2. Every failure must print one error beginning "tonmira-host: ", and no
// file whose name contains "out." may remain in dir afterwards.
TEST_F(HostCli, BadInputGivesOneClearLineAndLeavesNothingBehind)
{
    // A file with a .wav name that holds only text.
    std::ofstream(dir / "text.wav") << "this is not audio";
    writeAudio("empty.wav", 48000, {std::vector<float>{}});
    std::vector<float> withNan = render(strum(Instrument::Guitar, kStrumDetune), 48000, 0.5);
    // The NaN goes at index 12345 because the expected message names "sample 12345 of channel 1".
    // Channels are counted from 1 in that message.
    withNan[12345] = std::numeric_limits<float>::quiet_NaN();
    writeAudio("nan.wav", 48000, {withNan});
    // Only the NaN case writes to this path. The directory check at the end shows the failed run
    // left no out.wav behind.
    const std::string out = (dir / "out.wav").string();

    const struct
    {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{(dir / "missing.wav").string()}, 1, "cannot read"},
        {{(dir / "text.wav").string()}, 1, "cannot read"},
        {{(dir / "empty.wav").string()}, 1, "holds no audio"},
        {{"--output", out, (dir / "nan.wav").string()},
         1,
         "sample 12345 of channel 1 is not a finite number"},
        {{"--output", (dir / "no-such-folder" / "out.wav").string()}, 1, "cannot write"},
        {{"--output", (dir / "out.mp9").string()}, 1, "cannot write"},
        {{"--drop", "F"}, 2, "--drop"},
        {{"--reference", "446"}, 2, "--reference"},
        {{"--reference", "44O"}, 2, "--reference"},
        {{"--instrument", "banjo"}, 2, "--instrument"},
        {{"--block", "0"}, 2, "--block"},
        {{"--every"}, 2, "--every"},
        {{"--frobnicate"}, 2, "unknown option"},
    };
    for (const auto& c : cases)
    {
        // The last argument is the file, or the option value under test, so the trace tells the
        // cases apart.
        SCOPED_TRACE(c.args.back());
        const RunResult r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // rfind with position 0 only matches at the start, so this returns 0 only when err begins
        // with "tonmira-host: ".
        EXPECT_EQ(r.err.rfind("tonmira-host: ", 0), 0u) << r.err;
        // Command-line errors (exit 2) must print nothing on standard output. Other failures may
        // print something there.
        EXPECT_TRUE(r.out.empty() || c.exitCode != 2) << r.out;
    }
    // Runs after every case, so it also covers the NaN case that was given --output.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("out."), std::string::npos) << entry.path();
}

// With no file argument the host runs its demo, with a note line asked for every second. The
// output must contain the word "true" and a measured value for every guitar string.
TEST_F(HostCli, DemoPrintsTheTrueDetuningBesideTheMeasuredOne)
{
    const RunResult r = run({"--every", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto measured = summary(r.out);
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_NEAR(measured.at(kGuitarStrings[slot]), kStrumDetune[slot], 1.5) << r.out;
    EXPECT_NE(r.out.find("true"), std::string::npos);
}

} // namespace
