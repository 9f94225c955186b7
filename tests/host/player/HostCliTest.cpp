// Runs tonmira-host as a person would, on audio files made here, and checks
// what it prints and how it exits.
#include "HostCliFixture.h"

#include <fcntl.h>

#include <optional>

using namespace host_test;

namespace
{
// Runs tonmira-host on audio made in each test and checks the readings it prints, its messages and
// exit codes, and the files it writes or must leave alone. Audio is rendered from plucked notes or
// strums, written with writeAudio into the fixture's folder dir, and passed to run, whose result
// holds the exit code and both outputs. Several tests compare the output with a block of the
// README that readmeBlockAfter extracts. Each entry of this array is the detuning in cents given
// to one string of a strum, lowest string first; the readings must then match these values.
constexpr double kStrumDetune[6] = {-20.0, -7.0, 0.0, 3.0, 12.0, 25.0};
// The guitar's open strings in the order of kStrumDetune, used to look up each string's reading in
// the demo's summary.
constexpr const char* kGuitarStrings[6] = {"E2", "A2", "D3", "G3", "B3", "E4"};

// The indented block the README shows after `intro`, without its indent and
// the blank lines after it; none when the README lacks the intro.
std::optional<std::string> readmeBlockAfter(const std::string& intro)
{
    const std::string readme = readFile(TONMIRA_README);
    const std::size_t start = readme.find(intro);
    // Without the intro there is no block; the caller's ASSERT_TRUE then fails, instead of the
    // search reading on from npos.
    if (start == std::string::npos)
        return std::nullopt;
    std::istringstream lines(readme.substr(start + intro.size()));
    std::string shown;
    // Lines are taken while they are blank or start with four spaces, and the indent is removed;
    // blank lines inside the block stay, and the first other line ends it.
    for (std::string line; std::getline(lines, line) && (line.empty() || line.rfind("    ", 0) == 0);)
        shown += (line.empty() ? line : line.substr(4)) + "\n";
    // Trailing blank lines are trimmed down to one final newline: for the lines "    a", "", "
    // b", "", "Text" the loop builds "a\n\nb\n\n", and this step leaves "a\n\nb\n".
    while (shown.size() > 1 && shown.compare(shown.size() - 2, 2, "\n\n") == 0)
        shown.pop_back();
    return shown;
}

TEST_F(HostCli, ReportsEachStringOfAStrumForTheChosenInstrumentAndTuning)
{
    // Each case gives the rate, the channel count, the instrument, the drop as its place among E,
    // Eb, D, Db, C, B, the reference pitch and the options, and then the names the six strings
    // must be read under; an empty name marks a string the program does not analyse.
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
        // The Eb, Db and C tunings name their strings with flats.
        {48000,
         1,
         Instrument::Guitar,
         3,
         435,
         {"--drop", "Db", "--reference", "435"},
         {"Db2", "Gb2", "B2", "E3", "Ab3", "Db4"}},
        // A dropped bass's low B is not analysed: it keeps its name and no value.
        {44100,
         1,
         Instrument::Bass,
         2,
         445,
         {"--instrument", "bass", "--drop", "D", "--reference", "445"},
         {"", "D1", "G1", "C2", "F2", "A#2"}},
        {48000,
         1,
         Instrument::Bass,
         1,
         440,
         {"--instrument", "bass", "--drop", "Eb"},
         {"", "Eb1", "Ab1", "Db2", "Gb2", "B2"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels, " +
                     c.names[5]);
        // One strum with each string off by its kStrumDetune cents, 2.5 seconds long, then copied
        // to every channel.
        const std::vector<float> mono =
            render(strum(c.instrument, kStrumDetune, c.referenceHz, c.drop, 0.2), c.rate, 2.5);
        const fs::path file =
            writeAudio("strum.wav", c.rate, std::vector<std::vector<float>>(c.channels, mono));
        std::vector<std::string> args = c.options;
        args.push_back(file.string());
        const RunResult r = run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The chord line begins with the lowest string, and a dropped bass's unanalysed string is
        // shown there as B0.
        const std::string lineStart = std::string("chord  ") + (*c.names[0] ? c.names[0] : "B0");
        EXPECT_NE(r.out.find(lineStart + " "), std::string::npos) << r.out;
        // The summary's readings, keyed by string name.
        const auto measured = summary(r.out);
        for (int slot = 0; slot < 6; ++slot)
        {
            // An empty name means the low B: it must be listed as not analysed and carry no signed
            // value on the chord line, so it is not looked up.
            if (*c.names[slot] == '\0')
            {
                EXPECT_NE(r.out.find("  B0     not analysed\n"), std::string::npos) << r.out;
                EXPECT_FALSE(tonmira_test::TextPattern(R"(chord  B0 +[+-]\d)").search(r.out)) << r.out;
                continue;
            }
            ASSERT_TRUE(measured.count(c.names[slot])) << c.names[slot] << "\n" << r.out;
            // Each analysed string must read within 1.5 cents of the detuning it was given.
            EXPECT_NEAR(measured.at(c.names[slot]), kStrumDetune[slot], 1.5) << c.names[slot];
        }
    }
}

TEST_F(HostCli, NamesASingleNoteWithItsDeviation)
{
    // A note 10 cents sharp of each frequency must be named as the case says; the two drop tunings
    // name their note with a flat.
    const struct
    {
        double frequency;
        std::vector<std::string> options;
        const char* name;
    } cases[] = {
        {110.0, {}, "A"},
        // In a tuning whose strings are named with flats, the note is too.
        {openStringFrequency(Instrument::Guitar, 1, 440.0, 1), {"--drop", "Eb"}, "Ab"},
        {openStringFrequency(Instrument::Guitar, 2, 440.0, 4), {"--drop", "C"}, "Bb"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PluckedString note;
        note.frequency = c.frequency * centsToRatio(10.0);
        note.amplitude = 0.4;
        note.startSeconds = 0.1;
        const fs::path file = writeAudio("note.wav", 48000, {render({note}, 48000, 2.0)});
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--every", "0.5", file.string()});
        const RunResult r = run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // Every reading under the expected name; the last one, taken once the note has settled,
        // must read 10 cents within 3.
        const auto notes =
            tonmira_test::TextPattern(std::string(R"(note\s+)") + c.name + R"(\s+([+-]\d+\.\d)c)")
                .searchAll(r.out);
        ASSERT_FALSE(notes.empty()) << r.out;
        EXPECT_NEAR(std::stod(notes.back()[1]), 10.0, 3.0) << r.out;
    }
}

TEST_F(HostCli, SummaryGivesEachNoteHeldWithItsLastSecond)
{
    // A sharp A, then a flat D, each left to ring for three seconds.
    PluckedString a;
    // The A sounds from 0.1 s in the first three seconds; the D's render starts at 0 but is
    // appended after them, so the D sounds from 3.0 s.
    a.frequency = 110.0 * centsToRatio(10.0);
    a.amplitude = 0.4;
    a.startSeconds = 0.1;
    PluckedString d = a;
    d.frequency = openStringFrequency(Instrument::Guitar, 2) * centsToRatio(-12.0);
    d.startSeconds = 0.0;
    std::vector<float> audio = render({a}, 48000, 3.0);
    const std::vector<float> second = render({d}, 48000, 3.0);
    audio.insert(audio.end(), second.begin(), second.end());
    const fs::path file = writeAudio("notes.wav", 48000, {audio});

    const RunResult r = run({"--every", "100", file.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::size_t section =
        r.out.find("\nnotes: how long each was shown, and its median deviation over its last second\n"
                   "  note      from     held   measured\n");
    ASSERT_NE(section, std::string::npos) << r.out;
    // Each row gives the note's name, when it was first shown, how long it was held and the cents
    // it measured.
    const auto rows = tonmira_test::TextPattern(R"(\n  (\S+) +(\d+\.\d{3})s +(\d+\.\d{3})s +([+-]\d+\.\d)c)")
                          .searchAll(r.out.substr(section));
    // Only the two notes may be listed; a passing reading during the change from A to D would add
    // a row.
    ASSERT_EQ(rows.size(), 2u) << "the two notes, and no passing reading: " << r.out;
    const struct
    {
        const char* name;
        double earliest;
        double cents;
    } expected[] = {{"A", 0.1, 10.0}, {"D", 3.0, -12.0}};
    for (std::size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(rows[i][1], expected[i].name) << r.out;
        // The note must first be shown within 0.6 s of the moment it starts.
        EXPECT_GE(std::stod(rows[i][2]), expected[i].earliest) << r.out;
        EXPECT_LE(std::stod(rows[i][2]), expected[i].earliest + 0.6) << r.out;
        // Each note rings for 3 s and must be held for at least 2.5 of them.
        EXPECT_GE(std::stod(rows[i][3]), 2.5) << r.out;
        EXPECT_NEAR(std::stod(rows[i][4]), expected[i].cents, 3.0) << r.out;
    }
}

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
    for (std::string row; std::getline(lines, row); ++rows)
    {
        std::vector<std::string> fields;
        std::istringstream cells(row);
        for (std::string cell; std::getline(cells, cell, ',');)
            fields.push_back(cell);
        // Every row has all 20 columns, and the note index, the eighth field, is digits only.
        ASSERT_EQ(fields.size(), 20u) << row;
        EXPECT_TRUE(tonmira_test::TextPattern(R"(\d+)").matches(fields[7])) << row;
    }
    // One record per 1024 samples at 24 kHz: about 23 a second.
    EXPECT_GE(rows, 20);
    EXPECT_LE(rows, 24);
}

TEST_F(HostCli, CsvStartsWithItsHeaderAlsoWhenNoRecordComes)
{
    // The header must come even when no row follows: the 7000 Hz file is not analysed, and
    // --bypass gives no records. With --meters one input and one output peak column are added for
    // the mono file.
    const std::string columns =
        "time,monoNeedle,streamValue,polyDecision,meterLevel,noteLevel,inTuneLevel,noteIndex,"
        "stringDeviation0,stringDeviation1,stringDeviation2,stringDeviation3,stringDeviation4,"
        "stringDeviation5,stringLevel0,stringLevel1,stringLevel2,stringLevel3,stringLevel4,stringLevel5";
    const fs::path analysed =
        writeAudio("in.wav", 48000, {render(strum(Instrument::Guitar, kStrumDetune), 48000, 0.5)});
    // Below the rates the tuner analyses.
    const fs::path slow =
        writeAudio("slow.wav", 7000, {render(strum(Instrument::Guitar, kStrumDetune), 7000, 0.5)});
    const struct
    {
        std::vector<std::string> args;
        std::string printed;
    } cases[] = {
        {{"--csv", slow.string()}, columns + "\n"},
        {{"--csv", "--bypass", "--every", "0.1", analysed.string()}, columns + "\n"},
        // Half a second brings no meter row either.
        {{"--csv", "--meters", slow.string()}, columns + ",inputPeakDBFS0,outputPeakDBFS0\n"},
    };
    for (const auto& c : cases)
    {
        // args[1] is the file, or else the option that sets the case apart.
        SCOPED_TRACE(c.args[1]);
        const RunResult r = run(c.args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, c.printed);
    }
}

TEST_F(HostCli, OutputIsTheInputOrSilenceWhenMuted)
{
    const std::vector<float> left = render(strum(Instrument::Guitar, kStrumDetune), 44100, 0.5);
    // The right channel is the left reversed, so a swap or a mix of the two channels would show.
    std::vector<float> right(left.rbegin(), left.rend());
    const fs::path file = writeAudio("in.wav", 44100, {left, right});
    for (const bool mute : {false, true})
    {
        SCOPED_TRACE(mute ? "muted" : "not muted");
        const fs::path output = dir / "out.wav";
        // 0.5 s at 44100 Hz is 22050 frames, which blocks of 1000 do not divide evenly, so the
        // last block is short.
        std::vector<std::string> args = {"--block", "1000", "--output", output.string(), file.string()};
        if (mute)
            args.insert(args.begin(), "--mute");
        const RunResult r = run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        int rate = 0;
        const auto written = readAudio(output, rate);
        EXPECT_EQ(rate, 44100);
        ASSERT_EQ(written.size(), 2u);
        // The samples must match exactly, not within a tolerance; muted output must be all zeros
        // of the same length.
        EXPECT_EQ(written[0], mute ? std::vector<float>(left.size(), 0.0f) : left);
        EXPECT_EQ(written[1], mute ? std::vector<float>(right.size(), 0.0f) : right);
    }
}

TEST_F(HostCli, TheAudioUnitEffectReadsAndPassesAudioAsThePlugInsEffectDoes)
{
    // A dropped bass strum, a stereo guitar with its output muted, every
    // record as CSV: settings reach the Audio Unit effect through its
    // parameters and its editor-index property, the readings come from its
    // records.
    const std::vector<float> bass = render(strum(Instrument::Bass, kStrumDetune, 445, 2, 0.2), 44100, 2.0);
    const std::vector<float> guitar = render(strum(Instrument::Guitar, kStrumDetune), 48000, 1.5);
    const fs::path bassFile = writeAudio("bass.wav", 44100, {bass});
    const fs::path guitarFile = writeAudio("guitar.wav", 48000, {guitar, guitar});
    // Each run is made twice: once as given, and once with --format au in front. The word OUT
    // becomes plugin.wav in the first run and au.wav in the second.
    const std::vector<std::vector<std::string>> runs = {
        {"--instrument", "bass", "--drop", "D", "--reference", "445", "--every", "0.5", bassFile.string()},
        {"--mute", "--block", "100", "--output", "OUT", guitarFile.string()},
        {"--csv", "--view", "stream", guitarFile.string()},
    };
    for (const auto& args : runs)
    {
        SCOPED_TRACE(args[0]);
        std::vector<std::string> plugIn = args;
        std::vector<std::string> audioUnit = {"--format", "au"};
        for (std::string& a : plugIn)
            a = a == "OUT" ? (dir / "plugin.wav").string() : a;
        for (const std::string& a : args)
            audioUnit.push_back(a == "OUT" ? (dir / "au.wav").string() : a);
        // The default run gives the expected output; the Audio Unit run must print the same on
        // both streams.
        const RunResult expected = run(plugIn);
        ASSERT_EQ(expected.exitCode, 0) << expected.err;
        const RunResult r = run(audioUnit);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, expected.out);
        EXPECT_EQ(r.err, expected.err);
        // The samples, not the bytes: the file's peak chunk holds the time
        // it was written.
        if (fs::exists(dir / "plugin.wav"))
        {
            int auRate = 0;
            int plugInRate = 0;
            EXPECT_EQ(readAudio(dir / "au.wav", auRate), readAudio(dir / "plugin.wav", plugInRate));
            EXPECT_EQ(auRate, plugInRate);
        }
    }
    int rate = 0;
    // The last au.wav comes from the muted guitar run, so its first channel must be silent.
    EXPECT_EQ(readAudio(dir / "au.wav", rate)[0], std::vector<float>(guitar.size(), 0.0f)) << "muted";
}

TEST_F(HostCli, BadInputGivesOneClearLineAndLeavesNothingLostOrBehind)
{
    // Inputs that cannot be played: text, a file of no frames, and a strum with a single NaN
    // sample.
    std::ofstream(dir / "text.wav") << "this is not audio";
    writeAudio("empty.wav", 48000, {std::vector<float>{}});
    std::vector<float> withNan = render(strum(Instrument::Guitar, kStrumDetune), 48000, 0.5);
    // Index 12345 of the mono file, which the message calls channel 1.
    withNan[12345] = std::numeric_limits<float>::quiet_NaN();
    writeAudio("nan.wav", 48000, {withNan});
    const fs::path in =
        writeAudio("in.wav", 48000, {render(strum(Instrument::Guitar, kStrumDetune), 48000, 0.5)});
    const std::string recording = readFile(in);
    // Outputs are compared as files, not as names.
    fs::create_symlink(in, dir / "link.wav");
    fs::create_hard_link(in, dir / "hard.wav");
    fs::create_directories(dir / "folder.wav");
    fs::create_symlink(in, dir / "in-link.png");
    fs::create_directories(dir / "film");
    // An earlier frame makes film unusable for --frames, and it must survive every run.
    std::ofstream(dir / "film" / "frame-00001.png") << "an earlier run's frame";
    std::ofstream(dir / "state.xml") << "<PluginState/>";
    // The user's own file, protected from writing.
    std::ofstream(dir / "keep.wav") << "the user's take";
    // Read-only for everyone, for the write-protected refusal.
    fs::permissions(dir / "keep.wav", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // States the plug-in would take without taking anything of them.
    const std::string state =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PluginState><PluginInfo><Name>Tonmira</Name>"
        "</PluginInfo><Parameters><Par1><Name>Select Instrument</Name><Value>1</Value><Index>1</Index></Par1>"
        "<Par3><Name>Drop "
        "Tuning</Name><Value>0.4</Value><Index>3</Index></Par3></Parameters></PluginState>\n";
    // Replaces the first occurrence of from in the state text.
    const auto replaced = [&](const std::string& from, const std::string& to)
    { return state.substr(0, state.find(from)) + to + state.substr(state.find(from) + from.size()); };
    std::ofstream(dir / "other.xml") << replaced("<Name>Tonmira<", "<Name>Chromatic Tuner<");
    std::ofstream(dir / "word.xml") << replaced("<Value>0.4<", "<Value>D<");
    const std::string out = (dir / "out.wav").string();
    const std::string png = (dir / "out.png").string();
    const auto inDir = [&](const char* name) { return (dir / name).string(); };
    // Every case must leave the folder's entries as they are, so a refused run neither creates nor
    // removes a file.
    const std::set<std::string> before = folderEntries();

    // Each case gives the arguments, the exit code, a part of the one line printed, and whether
    // readings may come first. The exit code is 2 where the arguments themselves are refused and 1
    // where a file or the plug-in fails. The snapshots at 1.5 and 1.5004 both round to
    // out-1.500s.png, so they clash; so do 1 and 1.0, which the message quotes as given.
    const struct
    {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
        bool readsAudio = false; // whether readings come before the failure
    } cases[] = {
        {{inDir("missing.wav")}, 1, "cannot read"},
        {{inDir("text.wav")}, 1, "cannot read"},
        {{inDir("empty.wav")}, 1, "holds no audio"},
        {{inDir("film")}, 1, "is a folder, not an audio file"},
        {{"--output", out, inDir("nan.wav")}, 1, "sample 12345 of channel 1 is not a finite number", true},
        {{"--output", inDir("no-such-folder/out.wav"), in.string()}, 1, "cannot write"},
        {{"--output", inDir("out.mp9"), in.string()}, 1, "cannot write"},
        {{"--output", inDir("folder.wav"), in.string()},
         1,
         "cannot write '" + inDir("folder.wav") + "': it is a folder"},
        {{"--output", in.string(), in.string()}, 2, "--output '" + in.string() + "' is the input file"},
        {{"--output", inDir("link.wav"), in.string()}, 2, "is the input file"},
        {{"--output", inDir("hard.wav"), in.string()}, 2, "is the input file"},
        {{"--output", (dir / "." / "in.wav").string(), "--mute", inDir("link.wav")}, 2, "is the input file"},
        {{"--snapshot", inDir("in-link.png"), in.string()},
         2,
         "--snapshot '" + inDir("in-link.png") + "' is the input file"},
        {{"--output", png, "--snapshot", png, in.string()}, 2, "name the same file"},
        {{"--output", inDir("keep.wav"), in.string()},
         1,
         "cannot write '" + inDir("keep.wav") + "': the file is write-protected"},
        {{"--output", out, "--output", inDir("b.wav"), in.string()}, 2, "--output is given more than once"},
        {{"--snapshot", inDir("pic.jpg"), in.string()},
         2,
         "--snapshot writes a PNG picture: give a name ending in .png, not '" + inDir("pic.jpg") + "'"},
        {{"--snapshot", png, "--snapshot-at", "1.5", "--snapshot-at", "1.5004", in.string()},
         2,
         "--snapshot-at 1.5 and --snapshot-at 1.5004 name the same file '" + inDir("out-1.500s.png") +
             "'; give times at least a millisecond apart"},
        // The times as given, not as the program reads them.
        {{"--snapshot", png, "--snapshot-at", "1", "--snapshot-at", "1.0", in.string()},
         2,
         "--snapshot-at 1 and --snapshot-at 1.0 name the same file '" + inDir("out-1.000s.png") + "'"},
        {{"--frames", inDir("film"), in.string()},
         1,
         "the folder '" + inDir("film") + "' for --frames already holds frame pictures (frame-00001.png)"},
        {{"--frames", inDir("new-film"), "--snapshot", inDir("new-film/frame-00003.png"), in.string()},
         2,
         "name the same file"},
        {{"--frames", in.string(), in.string()}, 2, "is the input file"},
        // Every location is checked before any audio is read.
        {{"--output", out, "--snapshot", inDir("no-such-folder/a.png"), in.string()},
         1,
         "cannot write the picture"},
        {{"--drop", "F"}, 2, "--drop takes one of E, Eb, D, Db, C, B, not 'F'"},
        {{"--reference", "446"}, 2, "--reference"},
        {{"--reference", "44O"}, 2, "--reference"},
        {{"--instrument", "banjo"}, 2, "--instrument"},
        {{"--block", "0"}, 2, "--block"},
        {{"--every"}, 2, "--every"},
        {{"--frobnicate"}, 2, "unknown option '--frobnicate'"},
        {{"--mute=yes", in.string()}, 2, "--mute takes no value"},
        {{in.string(), inDir("link.wav")}, 2, "only one audio file can be given"},
        {{"--format", "vst3"}, 2, "--format takes aax or au, not 'vst3'"},
        {{"--format"}, 2, "--format takes aax or au"},
        // The plug-in and its host parameters and state.
        {{"--plugin", inDir("missing.aaxplugin"), in.string()}, 1, "does not load"},
        {{"--set", "par1"}, 2, "--set takes ID=VALUE or ID=VALUE@SECONDS"},
        {{"--set", "par1=2"}, 2, "the value is a number from 0 to 1"},
        {{"--set", "par1=on"}, 2, "the value is a number from 0 to 1"},
        {{"--set", "par1=1@-1"}, 2, "the time is a number of seconds from 0"},
        {{"--set", "par9=1", in.string()}, 2, "--set 'par9=1': the plug-in has no parameter 'par9'"},
        {{"--set", "Tuning=1", in.string()}, 2, "the plug-in has no parameter 'Tuning'"},
        {{"--params", "--output", out}, 2, "--params lists the host parameters and plays nothing"},
        {{"--state-in", inDir("missing.xml"), in.string()}, 1, "cannot read the state file"},
        {{"--state-in", inDir("text.wav"), in.string()},
         1,
         "--state-in '" + inDir("text.wav") + "': AAX error -20026 (malformed chunk): it is not XML"},
        {{"--state-in", inDir("film"), in.string()},
         1,
         "'" + inDir("film") + "' is a folder, not a state file"},
        {{"--state-in", inDir("other.xml"), in.string()},
         1,
         "--state-in '" + inDir("other.xml") +
             "': it is the state of 'Chromatic Tuner', not of Tonmira, so the plug-in took none of it; "
             "nothing was loaded"},
        {{"--state-in", inDir("word.xml"), in.string()},
         1,
         "--state-in '" + inDir("word.xml") +
             "': the plug-in did not take par3 (Drop Tuning): its value 'D' is not a number; nothing was "
             "loaded"},
        {{"--state-out", in.string(), in.string()}, 2, "--state-out '" + in.string() + "' is the input file"},
        {{"--state-out", out, "--output", out, in.string()}, 2, "name the same file"},
        {{"--output", inDir("state.xml"), "--state-in", inDir("state.xml"), in.string()},
         2,
         "is the state file read by --state-in"},
        {{"--format", "au", "--bypass", in.string()}, 2, "cannot be combined with --format au"},
    };
    // Each run must print exactly one line on standard error, starting with the program's name.
    // Standard output must stay empty unless readings came before the failure, and the input and
    // the folder must stay as they were.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        const RunResult r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.err.rfind("tonmira-host: ", 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty() || c.readsAudio) << r.out;
        EXPECT_EQ(readFile(in), recording);
        EXPECT_EQ(folderEntries(), before);
    }
    // After all cases, the earlier frame, the state file and the protected file still hold what
    // was written first.
    EXPECT_EQ(readFile(dir / "film" / "frame-00001.png"), "an earlier run's frame");
    EXPECT_EQ(readFile(dir / "state.xml"), "<PluginState/>");
    EXPECT_EQ(readFile(dir / "keep.wav"), "the user's take");
    // keep.wav's mode must still be read-only for everyone.
    EXPECT_EQ(fs::status(dir / "keep.wav").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(HostCli, AnEmptyValueIsRefusedAndNeverTakesTheNextArgument)
{
    // An empty value that took the next word as the option's would make
    // "--output= victim.wav" replace the recording with the demo's audio.
    const fs::path victim =
        writeAudio("victim.wav", 48000, {render(strum(Instrument::Guitar, kStrumDetune), 48000, 0.3)});
    // The victim is the file a mistaken empty value would turn into the output; its bytes and the
    // folder are checked after every run.
    const std::string recording = readFile(victim);
    const std::set<std::string> before = folderEntries();
    // Each option, paired with the words its refusal prints after "takes".
    const std::pair<const char*, const char*> options[] = {
        {"--instrument", "guitar or bass"},
        {"--view", "needle or stream"},
        {"--drop", "one of E, Eb, D, Db, C, B"},
        {"--reference", "a whole number of Hz from 435 to 445"},
        {"--every", "a positive number of seconds"},
        {"--block", "a whole number of frames from 1 to 65536"},
        {"--output", "a file name"},
        {"--snapshot", "a PNG file name (FILE.png)"},
        {"--snapshot-at", "a time in seconds from 0"},
        {"--frames", "a folder name"},
        {"--format", "aax or au"},
        {"--plugin", "the folder of an AAX plug-in bundle"},
        {"--set", "ID=VALUE or ID=VALUE@SECONDS"},
        {"--state-in", "a file name"},
        {"--state-out", "a file name"},
        {"--track-name", "a name"},
    };
    for (const auto& [option, takes] : options)
    {
        // The empty value is given both as --option= and as a separate empty word; either way the
        // run must be refused, and the next word must not be taken as the value.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{std::string(option) + "=", victim.string()},
              std::vector<std::string>{option, "", victim.string()}})
        {
            // Two words mean the = form; three mean the separate empty word.
            SCOPED_TRACE(std::string(option) + (args.size() == 2 ? "=" : " \"\""));
            const RunResult r = run(args);
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_EQ(r.err, std::string("tonmira-host: ") + option + " takes " + takes + "\n");
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(readFile(victim), recording);
            EXPECT_EQ(folderEntries(), before);
        }
    }
}

TEST_F(HostCli, CommandLineFollowsTheConventions)
{
    const fs::path dashed =
        writeAudio("-strum.wav", 48000, {render(strum(Instrument::Guitar, kStrumDetune), 48000, 2.0)});

    // --opt=value, numbers as numbers, choices in any case.
    const RunResult params = run({"--reference=4.41e2", "--instrument=Bass", "--drop", "eb", "--params"});
    ASSERT_EQ(params.exitCode, 0) << params.err;
    EXPECT_NE(params.out.find("par1            Select Instrument    1.0000"), std::string::npos)
        << params.out;
    EXPECT_NE(params.out.find("par3            Drop Tuning          0.2000"), std::string::npos)
        << params.out;
    EXPECT_NE(params.out.find("par4            Reference Frequency  0.6000"), std::string::npos)
        << params.out;

    // After "--" a name that starts with a dash is the audio file.
    const RunResult played = run({"--every", "100", "--", dashed.string()});
    // The file name starts with a dash; without the "--" before it, it would be read as an option.
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.out.find("chord"), std::string::npos) << played.out;

    // --every holds for CSV rows too: one row per half second of the 2 s.
    const RunResult csv = run({"--csv", "--every", "0.5", dashed.string()});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    // The 2 s file at one row per 0.5 s gives four rows after the header.
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 1 + 4) << csv.out;

    // --help is the table the parser reads: every option, the choices the
    // plug-in's parameters offer.
    const RunResult help = run({"--help"});
    ASSERT_EQ(help.exitCode, 0) << help.err;
    // Each option's usage as the help must show it, along with the reference range 435..445.
    for (const char* option : {"--instrument guitar|bass",
                               "--view needle|stream",
                               "--drop E|Eb|D|Db|C|B",
                               "--reference HZ",
                               "--mute",
                               "--block FRAMES",
                               "--every SECONDS",
                               "--csv",
                               "--output FILE",
                               "--snapshot FILE.png",
                               "--snapshot-at SECONDS",
                               "--frames DIR",
                               "--window",
                               "--format aax|au",
                               "--plugin PATH",
                               "--bypass",
                               "--set ID=VALUE[@SECONDS]",
                               "--params",
                               "--meters",
                               "--state-in FILE",
                               "--state-out FILE",
                               "--track-name NAME",
                               "--help",
                               "--version",
                               "435..445"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option << "\n" << help.out;
    // A repeatable option takes one value each time it is given: the help
    // says to repeat it, not "..." (which reads as several values after one).
    for (const std::string option : {"--set", "--snapshot-at"})
    {
        // The option's own help line, from its two-space indent to the newline, must not contain
        // "...".
        const std::size_t line = help.out.find("  " + option + " ");
        ASSERT_NE(line, std::string::npos) << option;
        EXPECT_EQ(help.out.substr(line, help.out.find('\n', line) - line).find("..."), std::string::npos)
            << help.out;
        EXPECT_NE(help.out.find("repeat " + option + " for each"), std::string::npos) << help.out;
    }
}

TEST_F(HostCli, TheReadmeShowsTheHelpTheProgramGives)
{
    // The README's help block must equal what --help prints, byte for byte.
    const std::optional<std::string> shown = readmeBlockAfter("`tonmira-host --help`:\n\n");
    ASSERT_TRUE(shown);
    const RunResult help = run({"--help"});
    ASSERT_EQ(help.exitCode, 0) << help.err;
    EXPECT_EQ(*shown, help.out);
}

TEST_F(HostCli, TheReadmeShowsTheParameterListTheProgramPrints)
{
    // A list item's block, indented two more.
    const std::optional<std::string> shown = readmeBlockAfter("  follow it:\n\n");
    ASSERT_TRUE(shown);
    std::string printed;
    std::istringstream lines(*shown);
    std::string command;
    std::getline(lines, command);
    EXPECT_EQ(command, "  $ tonmira-host --params --set par3=0.15");
    // Removes the remaining two spaces; the min keeps a short or empty line from making substr
    // throw.
    for (std::string line; std::getline(lines, line);)
        printed += line.substr(std::min<std::size_t>(2, line.size())) + "\n";
    const RunResult r = run({"--params", "--set", "par3=0.15"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(printed, r.out);
}

TEST_F(HostCli, AReplacedFileKeepsItsPermissions)
{
    const fs::path in =
        writeAudio("in.wav", 48000, {render(strum(Instrument::Guitar, kStrumDetune), 48000, 0.5)});
    // Pairs of option and file name; the odd indices are the files, made beforehand readable and
    // writable by the owner and readable by the group.
    const std::vector<std::string> outputs = {"--output",    (dir / "out.wav").string(),
                                              "--state-out", (dir / "state.xml").string(),
                                              "--snapshot",  (dir / "shot.png").string()};
    for (std::size_t i = 1; i < outputs.size(); i += 2)
    {
        std::ofstream(outputs[i]) << "earlier";
        fs::permissions(outputs[i], fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    std::vector<std::string> args = outputs;
    args.insert(args.end(), {"--every", "100", in.string()});
    const RunResult r = run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (std::size_t i = 1; i < outputs.size(); i += 2)
    {
        // Each file must be replaced, yet keep the mode it had before.
        EXPECT_NE(readFile(outputs[i]), "earlier") << outputs[i];
        EXPECT_EQ(fs::status(outputs[i]).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
            << outputs[i];
    }
}

TEST_F(HostCli, SavedDefaultSettingsHoldUnlessAnOptionIsGiven)
{
    saveDefaultSettings("1", "0", "0", "10", "0"); // a bass, reference 445 Hz

    // --params shows the saved bass as par1 1.0000 and the saved 445 Hz as par4 1.0000.
    const RunResult params = run({"--params"});
    ASSERT_EQ(params.exitCode, 0) << params.err;
    EXPECT_NE(params.out.find("par1            Select Instrument    1.0000"), std::string::npos)
        << params.out;
    EXPECT_NE(params.out.find("par4            Reference Frequency  1.0000"), std::string::npos)
        << params.out;

    // The demo is played, read and summed up as the bass it is set to.
    const RunResult saved = run({"--every", "1"});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    // The bass chord line starts with B0, and its top string C3 must read the last detuning.
    EXPECT_NE(saved.out.find("chord  B0 "), std::string::npos) << saved.out;
    const auto bass = summary(saved.out);
    ASSERT_EQ(bass.count("B0"), 1u) << saved.out;
    EXPECT_NEAR(bass.at("C3"), kStrumDetune[5], 1.5) << saved.out;

    // An --instrument given on the command line outweighs the saved one.
    const RunResult given = run({"--every", "1", "--instrument", "guitar"});
    ASSERT_EQ(given.exitCode, 0) << given.err;
    EXPECT_EQ(summary(given.out).count("E2"), 1u) << given.out;
}

TEST_F(HostCli, TruncatedFileIsTunedToItsEndWithANotice)
{
    const std::vector<float> strumAudio = render(strum(Instrument::Guitar, kStrumDetune), 48000, 2.0);
    const struct
    {
        const char* name;
        int format;
    } cases[] = {
        // libsndfile shortens a WAV to what the file holds; a FLAC stream ends early.
        {"cut.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {"cut.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path file = writeAudio(c.name, 48000, {strumAudio}, c.format);
        const std::string whole = readFile(file);
        // Keeps the first 60 percent of the file's bytes, so the header promises more audio than
        // the file holds.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() * 6 / 10);
        const RunResult r = run({"--every", "0.5", file.string()});
        // The run still succeeds, with a one-line notice on standard error, and the audio that is
        // there is read.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("tonmira-host: '" + file.string() + "' is truncated: its header promises "),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.out.find("chord"), std::string::npos) << "the audio that is there is tuned";
    }
}

TEST_F(HostCli, RatesTheTunerDoesNotAnalyseAreSaidOnceAndPassThrough)
{
    // 4000 Hz is below, and 800000 Hz above, the 8000 to 768000 Hz the tuner analyses.
    for (const int rate : {4000, 800000})
    {
        SCOPED_TRACE(rate);
        const std::vector<float> audio = render(strum(Instrument::Guitar, kStrumDetune), rate, 0.5);
        const fs::path file = writeAudio("odd-rate.wav", rate, {audio});
        const fs::path output = dir / "through.wav";
        const RunResult r = run({"--output", output.string(), file.string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "tonmira-host: '" + file.string() + "' is at " + std::to_string(rate) +
                             " Hz; the tuner analyses 8000 to 768000 Hz, so the audio passes through and no "
                             "reading is shown\n");
        EXPECT_EQ(r.out.find("chord"), std::string::npos) << r.out;
        int written = 0;
        // The audio must pass through unchanged at its own rate.
        EXPECT_EQ(readAudio(output, written), std::vector<std::vector<float>>{audio});
        EXPECT_EQ(written, rate);
    }
}

TEST_F(HostCli, ReadingsAreStampedWithTheEndOfTheBlockThatProducedThem)
{
    const fs::path file =
        writeAudio("strum.wav", 48000, {render(strum(Instrument::Guitar, kStrumDetune), 48000, 3.0)});
    // One block much shorter and one much longer than a record's 1024 samples at 24 kHz.
    for (const long block : {256L, 65536L})
    {
        SCOPED_TRACE(block);
        const RunResult r = run({"--csv", "--block", std::to_string(block), file.string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::istringstream rows(r.out);
        std::string row;
        std::getline(rows, row); // the header
        std::vector<double> times;
        while (std::getline(rows, row))
            times.push_back(std::stod(row.substr(0, row.find(','))));
        ASSERT_FALSE(times.empty());
        // A record holds 1024 samples at 24 kHz: the first comes with the
        // block that holds its audio, however long the block.
        const double blockSeconds = block / 48000.0;
        // With 256 frames a block lasts 0.0053 s, and the first record needs 1024 / 24000 = 0.0427
        // s of audio. With 65536 frames the 1.365 s block is the longer, so the first time is at
        // least that block's end and at most one block later.
        EXPECT_GE(times.front(), std::max(blockSeconds, 1024.0 / 24000.0) - 1e-4);
        EXPECT_LE(times.front(), std::max(blockSeconds, 1024.0 / 24000.0) + blockSeconds);
        // std::remainder gives the distance to the nearest multiple of the block length, which is
        // near zero at a block's end; 3.0 s is the end of the audio, which need not fall at a
        // block's end.
        for (const double t : times) // a block's end, or the end of the audio
            EXPECT_TRUE(std::fabs(std::remainder(t, blockSeconds)) < 1e-4 || std::fabs(t - 3.0) < 1e-4) << t;
    }
}

TEST_F(HostCli, DefaultSettingsThatCannotBeReadAreKept)
{
    const fs::path folder = defaultSettingsFolder();
    fs::create_directories(folder);
    // A stored default preset whose bytes must come through the run unchanged.
    const std::string stored =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<QelPreset><Type>Tonmira Default "
        "Preset</Type><PlugName>Tonmira</PlugName><Preset><PresetName>Mine</PresetName>"
        "<Parameters><Select_Instrument>1</Select_Instrument><Display_Mode>0</Display_Mode>"
        "<Drop_Tuning>2</Drop_Tuning><Reference_Frequency>5</Reference_Frequency>"
        "<Color_Set>1</Color_Set></Parameters></Preset></QelPreset>\n";
    std::ofstream(folder / "Default.xml") << stored;
    // Write-only, so the program cannot read it; it must neither replace nor remove it.
    fs::permissions(folder / "Default.xml", fs::perms::owner_write);
    const fs::path file =
        writeAudio("strum.wav", 48000, {render(strum(Instrument::Guitar, kStrumDetune), 48000, 1.0)});
    // Root reads any file whatever its mode; the run goes without that power.
    const std::string asUser =
        ::geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search " : "";
    const RunResult r = run({"--every", "100", file.string()}, asUser);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Made readable again, only for the test's own check.
    fs::permissions(folder / "Default.xml", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile(folder / "Default.xml"), stored);
    // No other file, such as a newly written default, has appeared beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(HostCli, TheReadmeShowsWhatTheDemoPrints)
{
    // The README block after this intro must match what the demo prints, byte for byte.
    const std::optional<std::string> shown = readmeBlockAfter("`scripts/run --every 1` prints:\n\n");
    ASSERT_TRUE(shown);
    const RunResult r = run({"--every", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, *shown);
}

TEST_F(HostCli, DemoPrintsTheTrueDetuningBesideTheMeasuredOne)
{
    // With no audio file given, the demo strum is played.
    const RunResult r = run({"--every", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto measured = summary(r.out);
    // Each guitar string's summary reading must lie within 1.5 cents of its kStrumDetune value.
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_NEAR(measured.at(kGuitarStrings[slot]), kStrumDetune[slot], 1.5) << r.out;
    EXPECT_NE(r.out.find("true"), std::string::npos);
}

} // namespace
