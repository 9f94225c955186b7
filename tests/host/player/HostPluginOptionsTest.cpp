// tonmira-host as a host of the plug-in module: the same readings as the
// plug-in object driven in-process, and what a host's user does with an
// inserted plug-in: bypass, host parameters before and while playing, peak
// meters, the saved state.
#include "HostCliFixture.h"

#include <iomanip>

using namespace host_test;

namespace
{

// The cents of every reading, line by line (the time stamps left out).
std::vector<std::vector<double>> readingCents(const std::string& out)
{
    // One entry per output line above the summary, and a line with no cents still gets an empty
    // entry, so two runs' outputs can be compared line by line at the same index.
    std::vector<std::vector<double>> lines;
    // A sign, digits, a point and one digit before a "c": "+12.3c" gives 12.3 and "-7.0c" gives
    // -7.0; a value printed without a sign is not taken.
    const tonmira_test::TextPattern cents(R"(([+-]\d+\.\d)c)");
    // With no "summary:" in the output, find gives npos and substr keeps the whole text.
    std::istringstream text(out.substr(0, out.find("summary:")));
    for (std::string line; std::getline(text, line);)
    {
        std::vector<double> values;
        // Group 1 is the number alone, without the trailing "c".
        for (const auto& match : cents.searchAll(line))
            values.push_back(std::stod(match[1]));
        lines.push_back(values);
    }
    return lines;
}

// --params: value per identifier.
std::map<std::string, double> parameterValues(const std::string& out)
{
    std::map<std::string, double> values;
    // The identifier is the line's first word; the greedy .* makes the value the last number with
    // exactly four decimals that has space on both sides. In "par3  Drop Tuning  0.6000  0.60"
    // that is 0.6000, since "0.60" has only two decimals; the header row has no such number.
    const tonmira_test::TextPattern row(R"(^(\S+)\s+.*\s(\d\.\d{4})\s)");
    std::istringstream text(out);
    for (std::string line; std::getline(text, line);)
    {
        // Lines that do not match, such as the header, are skipped, and an identifier listed twice
        // keeps its last value.
        if (const auto m = row.search(line))
            values[(*m)[1]] = std::stod((*m)[2]);
    }
    return values;
}

TEST_F(HostCli, TheModuleReadsTheDemoAsThePlugInObjectInProcessDoes)
{
    // No audio file is given, so both runs read the demo with the same block size.
    const RunResult module = run({"--block", "100"});
    // The same options run through the in-process build at TONMIRA_HOST_INPROCESS_PATH instead of
    // the module.
    const RunResult inProcess = run({"--block", "100"}, "", TONMIRA_HOST_INPROCESS_PATH);
    ASSERT_EQ(module.exitCode, 0) << module.err;
    ASSERT_EQ(inProcess.exitCode, 0) << inProcess.err;

    const auto moduleLines = readingCents(module.out);
    const auto inProcessLines = readingCents(inProcess.out);
    // The line counts must agree before the readings are paired by index. More than 100 lines
    // makes sure readings were made, so two empty outputs cannot pass.
    ASSERT_EQ(moduleLines.size(), inProcessLines.size());
    ASSERT_GT(moduleLines.size(), 100u);
    for (std::size_t i = 0; i < moduleLines.size(); ++i)
    {
        // Each line must carry as many cents values as its partner; the 0.1 tolerance below is one
        // printed decimal.
        ASSERT_EQ(moduleLines[i].size(), inProcessLines[i].size()) << "line " << i;
        for (std::size_t s = 0; s < moduleLines[i].size(); ++s)
            EXPECT_NEAR(moduleLines[i][s], inProcessLines[i][s], 0.1) << "line " << i;
    }
    const auto moduleSummary = summary(module.out);
    const auto inProcessSummary = summary(inProcess.out);
    // The loop looks up each in-process string in the module's summary with at(), so a string
    // missing from the module's summary throws and fails the test.
    ASSERT_EQ(moduleSummary.size(), 6u);
    for (const auto& [string, cents] : inProcessSummary)
        EXPECT_NEAR(moduleSummary.at(string), cents, 0.1) << string;
}

TEST_F(HostCli, SavedStateRestoresEveryParameter)
{
    const fs::path state = dir / "state.xml";
    // par2 is set by its name, "Display Mode", while the others are set by identifier; the
    // expected map shows both forms reach the parameter.
    const RunResult saved = run({"--set", "par1=1", "--set", "Display Mode=1", "--set", "par3=0.6", "--set",
                                 "par4=0.3", "--set", "par5=1", "--state-out", state.string()});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    const std::string xml = readFile(state);
    EXPECT_EQ(xml.rfind("<?xml", 0), 0u) << xml;
    EXPECT_NE(xml.find("<Name>Tonmira</Name>"), std::string::npos) << xml;

    // Only the state is loaded and the parameters listed; nothing is played.
    const RunResult restored = run({"--state-in", state.string(), "--params"});
    ASSERT_EQ(restored.exitCode, 0) << restored.err;
    // MasterBypassID was never set, so the restored state keeps it at 0.
    const std::map<std::string, double> expected = {{"MasterBypassID", 0.0}, {"par1", 1.0}, {"par2", 1.0},
                                                    {"par3", 0.6},           {"par4", 0.3}, {"par5", 1.0}};
    EXPECT_EQ(parameterValues(restored.out), expected) << restored.out;
    // The exact column spacing of one --params row is checked alongside the parsed values.
    EXPECT_NE(restored.out.find("par3            Drop Tuning          0.6000  0.60"), std::string::npos)
        << restored.out;
}

TEST_F(HostCli, OnlyAStateOfThePlugInIsLoadedAndAnyOtherFileIsRefusedBeforeTheAudio)
{
    // A tenth of a second of silence: 4800 samples at 48000 Hz.
    const fs::path take = writeAudio("take.wav", 48000, {std::vector<float>(4800, 0.0f)});
    const fs::path saved = dir / "saved.xml";
    // The state comes from a real run, so every section in it is one the plug-in writes itself.
    const RunResult made =
        run({"--set", "par1=1", "--set", "par3=0.6", "--state-out", saved.string(), take.string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::string state = readFile(saved);
    // Cuts one section from the saved state, from its opening tag through its closing tag, and
    // expects both tags to be there.
    const auto without = [&](const std::string& section)
    {
        const std::size_t start = state.find("<" + section + ">");
        const std::string end = "</" + section + ">";
        const std::size_t stop = state.find(end, start);
        EXPECT_NE(stop, std::string::npos) << section << " in " << state;
        return state.substr(0, start) + state.substr(stop + end.size());
    };
    std::ofstream(dir / "no-info.xml") << without("PluginInfo");
    std::ofstream(dir / "no-parameters.xml") << without("Parameters");
    // Cuts the empty "<DSPChunk/>" element, which is 11 characters long; the saved state must hold
    // it in that empty form.
    std::ofstream(dir / "no-chunk.xml")
        << state.substr(0, state.find("<DSPChunk/>")) + state.substr(state.find("<DSPChunk/>") + 11);
    std::ofstream(dir / "picture.svg")
        << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
           "<rect width=\"4\" height=\"4\"/></svg>\n";
    std::ofstream(dir / "page.html") << "<!DOCTYPE html>\n<html><head><title>Tunings</title></head>"
                                        "<body><p>E A D G B E</p></body></html>\n";
    std::ofstream(dir / "notes.txt") << "low E a little flat\n";
    std::ofstream(dir / "empty.xml") << "";
    std::ofstream(dir / "bare.xml") << "<PluginState><DSPChunk/></PluginState>";
    // Stores user defaults so that the defaults file can be offered as a state and must be
    // refused. The loaded cases below fall back on these defaults when parameters are missing.
    saveDefaultSettings("1", "0", "0", "5", "0");
    const fs::path defaults = defaultSettingsFolder() / "Default.xml";
    // Kept so that no refused run can be shown to have rewritten the defaults.
    const std::string defaultsText = readFile(defaults);
    // Audio that cannot be read: a state refused before any audio is read
    // is the only thing said.
    std::ofstream(dir / "text.wav") << "this is not audio";

    // Each file and the reason it is refused: a foreign root element, a PluginState with neither
    // section, text that is not XML, or an empty file.
    const std::pair<fs::path, std::string> refused[] = {
        {dir / "picture.svg", "it holds no PluginState (its root element is <svg>)"},
        {dir / "page.html", "it holds no PluginState (its root element is <html>)"},
        {defaults, "it holds no PluginState (its root element is <QelPreset>)"},
        {dir / "bare.xml", "its PluginState holds neither PluginInfo nor Parameters"},
        {dir / "notes.txt", "it is not XML"},
        {dir / "empty.xml", "it is empty"},
    };
    for (const auto& [file, lack] : refused)
    {
        SCOPED_TRACE(file);
        // The audio is unreadable text. If the state were checked after the audio, the error would
        // be about the audio instead, so the single expected message shows that the state is
        // refused first.
        const RunResult r = run({"--state-in", file.string(), "--output", (dir / "out.wav").string(),
                                 (dir / "text.wav").string()});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "tonmira-host: --state-in '" + file.string() +
                             "': AAX error -20026 (malformed chunk): " + lack + "\n");
        EXPECT_EQ(r.out, "");
        // Nothing is printed and the output file is never created.
        EXPECT_FALSE(fs::exists(dir / "out.wav"));
    }
    // Offering the defaults file as a state must not change it.
    EXPECT_EQ(readFile(defaults), defaultsText);

    // The plug-in does without any of its state's sections but one of
    // PluginInfo and Parameters: without the parameters it keeps its own
    // (the saved defaults: a bass, drop E).
    const struct
    {
        const char* file;
        double instrument;
        double drop;
    } loaded[] = {{"saved.xml", 1.0, 0.6},
                  {"no-info.xml", 1.0, 0.6},
                  {"no-chunk.xml", 1.0, 0.6},
                  {"no-parameters.xml", 1.0, 0.0}};
    // A state without Parameters keeps the plug-in's own values: the defaults' bass (par1 = 1)
    // stays, but drop 0.6 from saved.xml does not come back, giving 0.0.
    for (const auto& c : loaded)
    {
        SCOPED_TRACE(c.file);
        const RunResult r = run({"--state-in", (dir / c.file).string(), "--params"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::map<std::string, double> values = parameterValues(r.out);
        EXPECT_EQ(values.at("par1"), c.instrument) << r.out;
        EXPECT_EQ(values.at("par3"), c.drop) << r.out;
    }
}

TEST_F(HostCli, AParameterSetWhilePlayingSwitchesTheReadoutAtItsTime)
{
    // par1 switches to 1 (the bass) three seconds into the demo.
    const RunResult r = run({"--every", "0.5", "--set", "par1=1@3"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The first time stamp from 3 s on; readings before it are made as a guitar, readings from it
    // on as a bass.
    const std::size_t switched = r.out.find("   3.");
    const std::size_t summed = r.out.find("summary:");
    ASSERT_NE(switched, std::string::npos) << r.out;
    const std::string before = r.out.substr(0, switched);
    // Takes the readings from the switch up to the summary.
    const std::string after = r.out.substr(switched, summed - switched);
    EXPECT_NE(before.find("chord  E2 "), std::string::npos) << before;
    // Before the switch no bass-only name shows.
    EXPECT_EQ(before.find(" B0 "), std::string::npos) << before;
    // A bass: the strings of the strum read as B0 E1 A1 D2 G2 C3.
    EXPECT_NE(after.find("chord  B0 "), std::string::npos) << after;
    EXPECT_EQ(after.find(" E2 "), std::string::npos) << after;

    // The summary gives each string under the tuning it was read in: the
    // guitar's strum as the guitar's strings, with its true detuning.
    const std::string sums = r.out.substr(summed);
    // The summary has one section per tuning that readings were made in; the guitar's section is
    // the text between the two headings.
    const std::size_t guitar = sums.find("  as guitar, standard tuning:\n");
    const std::size_t bass = sums.find("  as bass, standard tuning:\n");
    ASSERT_NE(guitar, std::string::npos) << sums;
    ASSERT_NE(bass, std::string::npos) << sums;
    const auto guitarStrings = summary(sums.substr(guitar, bass - guitar));
    // The strum's lowest and highest strings keep their detuning of -20 and +25 cents from
    // kStrumDetune.
    EXPECT_NEAR(guitarStrings.at("E2"), -20.0, 1.5) << sums;
    EXPECT_NEAR(guitarStrings.at("E4"), 25.0, 1.5) << sums;
    EXPECT_EQ(guitarStrings.count("B0"), 0u) << sums;
    // Searching from the bass heading looks only at the bass section.
    EXPECT_NE(sums.find("B0", bass), std::string::npos) << sums;
    EXPECT_EQ(sums.find("E2", bass), std::string::npos) << sums;
}

TEST_F(HostCli, TwoOptionsThatSetOneParameterBeforePlayingAreRefusedNamingBoth)
{
    const fs::path out = dir / "out.wav";
    const struct
    {
        std::vector<std::string> args;
        // An empty message means the options are accepted and the run must succeed.
        std::string message; // empty: taken
    } cases[] = {
        {{"--set", "par1=1", "--instrument", "guitar"},
         "--instrument guitar and --set 'par1=1' both set par1 before playing; give one of them"},
        {{"--set", "Drop Tuning=0.4@0", "--drop=Eb"},
         "--drop Eb and --set 'Drop Tuning=0.4@0' both set par3 before playing; give one of them"},
        {{"--view", "Stream", "--set", "par2=0"},
         "--view Stream and --set 'par2=0' both set par2 before playing; give one of them"},
        {{"--reference", "441", "--set", "Reference Frequency=0.5"},
         "--reference 441 and --set 'Reference Frequency=0.5' both set par4 before playing; give one of "
         "them"},
        {{"--bypass", "--set", "Master Bypass=0"},
         "--bypass and --set 'Master Bypass=0' both set MasterBypassID before playing; give one of them"},
        {{"--set", "par5=1", "--set", "Color Set=0"},
         "--set 'par5=1' and --set 'Color Set=0' both set par5 before playing; give one of them"},
        // A change while playing follows what was set at the start.
        {{"--instrument", "guitar", "--set", "par1=1@0.2", "--set", "par1=0@0.4"}, ""},
    };
    for (const auto& c : cases)
    {
        // The first two arguments name the case in a failure.
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::vector<std::string> args = c.args;
        // Appended after the case's own options, so each clash is caught whatever options follow
        // it.
        args.insert(args.end(), {"--every", "100", "--output", out.string()});
        const RunResult r = run(args);
        if (c.message.empty())
        {
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_TRUE(fs::exists(out));
            // Removed so that the next case's check that nothing was written starts from no file.
            fs::remove(out);
            continue;
        }
        // A refused command line exits with 2, says exactly one message, prints nothing and
        // creates no output. The "--drop=Eb" form is echoed as "--drop Eb", and "@0" counts as
        // before playing.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, "tonmira-host: " + c.message + "\n");
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST_F(HostCli, ARefusedCommandLineWritesNothingNotEvenTheDefaultSettings)
{
    // Making the plug-in stores the user's default settings: every refusal
    // comes before it.
    const fs::path in = writeAudio("in.wav", 48000, {std::vector<float>(4800, 0.0f)});
    // A minimal state, present only so the --format au case has a file to name.
    std::ofstream(dir / "state.xml") << "<PluginState/>";
    const fs::path defaults = defaultSettingsFolder() / "Default.xml";
    const struct
    {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--drop", "Eb", "--set", "par3=0.2"},
         "--drop Eb and --set 'par3=0.2' both set par3 before playing"},
        {{"--set", "Select Instrument=1", "--set", "par1=0@0", in.string()},
         "--set 'Select Instrument=1' and --set 'par1=0@0' both set par1 before playing"},
        {{"--set", "Tuning=1", in.string()}, "--set 'Tuning=1': the plug-in has no parameter 'Tuning'"},
        {{"--set", "par1=2"}, "--set 'par1=2': the value is a number from 0 to 1"},
        {{"--params", "--every", "1"},
         "--params lists the host parameters and plays nothing; it cannot be "
         "combined with options that play or write"},
        {{"--params", "--meters"}, "it cannot be combined with options that play or write"},
        {{"--params", "--set", "par1=1@3"},
         "it cannot be combined with a --set at a later time ('par1=1@3')"},
        {{"--params", in.string()}, "it cannot be combined with an audio file ('" + in.string() + "')"},
        {{"--format", "au", "--state-in", (dir / "state.xml").string(), in.string()},
         "cannot be combined with --format au"},
        {{"--output", in.string(), in.string()}, "is the input file"},
    };
    // Taken once; every refused run must leave the test folder exactly as it was.
    const std::set<std::string> before = folderEntries();
    // No saved defaults, or unusable ones that the effect would write anew.
    for (const std::string& stored : {std::string(), std::string("<QelPreset><Preset>")})
    {
        // Each case runs twice: once with no saved defaults and once beside an unreadable defaults
        // file.
        for (const auto& c : cases)
        {
            // The message names which of the two default-settings setups failed.
            SCOPED_TRACE(c.message + (stored.empty() ? "" : ", beside unusable defaults"));
            // Each case starts without saved defaults. The check below treats the config folder in
            // dir as where the default settings would be written.
            fs::remove_all(dir / "config");
            if (!stored.empty())
            {
                fs::create_directories(defaultSettingsFolder());
                std::ofstream(defaults) << stored;
            }
            const RunResult r = run(c.args);
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
            // One newline: the refusal is a single line, so nothing else was reported first.
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(folderEntries(), before);
            if (stored.empty())
                EXPECT_FALSE(fs::exists(dir / "config")) << "the default settings were written";
            else
                EXPECT_EQ(readFile(defaults), stored);
        }
    }
}

TEST_F(HostCli, AReadingCountsUnderTheTuningItWasMadeIn)
{
    // A guitar strum, switched to the bass while it rings: for half a second
    // the tuner still shows the guitar's strings lit, under the bass's names.
    // The bass hears the guitar's strings one slot up (the bass's second
    // harmonics); its low B and high C are not in the strum, and its low B
    // is not analysed at all in a drop tuning.
    constexpr double kDetune[6] = {-20.0, -7.0, 0.0, 3.0, 12.0, 25.0};
    const struct
    {
        // The drop passed to strum, so the guitar is played in the tuning the --set selects: 2
        // goes with Drop Tuning 0.4 and the "drop D" heading.
        int drop;
        std::vector<std::string> options;
        const char* heading;
        // One row per bass slot, lowest first. A row with a space is matched as a whole line of
        // the summary; a bare name is looked up for its cents; nullptr is not checked.
        std::array<const char*, 6> rows;
    } cases[] = {
        {0,
         {"--set", "par1=1@1.5"},
         "  as bass, standard tuning:\n",
         {"B0        not lit", "E1", "A1", "D2", "G2", "C3        not lit"}},
        {2,
         {"--set", "Drop Tuning=0.4", "--set", "par1=1@1.5"},
         "  as bass, drop D:\n",
         {"B0     not analysed", "D1", "G1", "C2", "F2", nullptr}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.heading);
        // Four seconds, so the strum still rings when the bass is selected at 1.5 s.
        const fs::path file = writeAudio(
            "strum.wav", 48000, {render(strum(Instrument::Guitar, kDetune, 440.0, c.drop, 0.2), 48000, 4.0)});
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--every", "100", file.string()});
        const RunResult r = run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The summary from the bass heading to the end of the output.
        const std::size_t bass = r.out.find(c.heading);
        ASSERT_NE(bass, std::string::npos) << r.out;
        const std::string section = r.out.substr(bass);
        const auto measured = summary(section);
        for (int slot = 0; slot < 6; ++slot)
        {
            const char* row = c.rows[slot];
            if (!row)
                continue; // a neighbour of the strum's high string may light it
            // Rows such as "B0        not lit" are found as whole lines with two leading spaces.
            if (std::string(row).find(' ') != std::string::npos)
                EXPECT_NE(section.find(std::string("  ") + row + "\n"), std::string::npos) << row << "\n"
                                                                                           << r.out;
            else
                EXPECT_NEAR(measured.at(row), kDetune[slot - 1], 1.5) << row; // the guitar's string below
        }
    }
}

// A value as --set takes it: every digit a float needs.
std::string valueText(float value)
{
    // Nine significant digits bring any float back unchanged: nextafter(0.5f, 0) prints as
    // 0.49999997 rather than rounding up to 0.5.
    std::ostringstream text;
    text << std::setprecision(9) << value;
    return text.str();
}

TEST_F(HostCli, TheHostNamesTheStringsTheTunerRunsOnEitherSideOfEveryEdge)
{
    // The demo is played in the tuning and at the reference the host takes
    // the values for; the tuner reads it right only when it runs them too.
    constexpr double kDemoDetune[6] = {-20.0, -7.0, 0.0, 3.0, 12.0, 25.0};
    using Names = std::array<const char*, 6>;
    // The guitar's strings under six tunings, each a semitone below the one before, indexed as the
    // drop tuning's steps.
    const Names guitar[6] = {
        {"E2", "A2", "D3", "G3", "B3", "E4"},   {"Eb2", "Ab2", "Db3", "Gb3", "Bb3", "Eb4"},
        {"D2", "G2", "C3", "F3", "A3", "D4"},   {"Db2", "Gb2", "B2", "E3", "Ab3", "Db4"},
        {"C2", "F2", "Bb2", "Eb3", "G3", "C4"}, {"B1", "E2", "A2", "D3", "F#3", "B3"}};
    // A drop-D bass; the empty slot 0 is skipped below.
    const Names dropDBass = {"", "D1", "G1", "C2", "F2", "A#2"};
    struct Case
    {
        std::vector<std::string> options;
        Names names;
    };
    std::vector<Case> cases;
    // The five edges between the six drop tunings as floats, at multiples of 1/6.
    const float dropEdges[] = {0.16666667f, 0.33333334f, 0.5f, 0.6666667f, 0.8333334f};
    for (int k = 0; k < 5; ++k)
    {
        const float edge = dropEdges[k];
        // Just below edge k the tuning is still k, and from the edge on it is k + 1; that gives
        // ten cases across the five edges.
        cases.push_back({{"--set", "par3=" + valueText(std::nextafter(edge, 0.0f))}, guitar[k]});
        cases.push_back({{"--set", "par3=" + valueText(edge)}, guitar[k + 1]});
    }
    // par1 just below 0.5 is still a guitar; par3 = 0.4 lies between 0.33333334 and 0.5, so the
    // guitar is in tuning 2, drop D.
    cases.push_back(
        {{"--set", "par1=" + valueText(std::nextafter(0.5f, 0.0f)), "--set", "par3=0.4"}, guitar[2]});
    // par1 = 0.5 already selects the bass.
    cases.push_back({{"--set", "par1=0.5", "--set", "par3=0.4"}, dropDBass});
    // The reference: 435 Hz below 1/11, 436 Hz from it on.
    const float referenceEdge = 1.0f / 11;
    // Either side of the reference edge the string names stay the guitar's standard ones; the demo
    // is read right only if the tuner uses the reference the host reports.
    cases.push_back({{"--set", "par4=" + valueText(std::nextafter(referenceEdge, 0.0f))}, guitar[0]});
    cases.push_back({{"--set", "par4=" + valueText(referenceEdge)}, guitar[0]});

    for (const Case& c : cases)
    {
        std::string given;
        for (const std::string& option : c.options)
            given += option + " ";
        SCOPED_TRACE(given);
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--every", "100"});
        const RunResult r = run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The summary's column header must be printed for the names below to be looked up.
        EXPECT_NE(r.out.find("  string   measured       true\n"), std::string::npos) << r.out;
        const auto measured = summary(r.out);
        for (int slot = 0; slot < 6; ++slot)
        {
            // An empty name marks a slot that is not checked.
            if (*c.names[slot] == '\0')
                continue;
            // Asserted first, so a missing string fails with the output shown instead of at()
            // throwing.
            ASSERT_TRUE(measured.count(c.names[slot])) << c.names[slot] << "\n" << r.out;
            EXPECT_NEAR(measured.at(c.names[slot]), kDemoDetune[slot], 1.5) << c.names[slot] << "\n" << r.out;
        }
    }
}

TEST_F(HostCli, BypassPassesTheAudioUntouchedWithoutReadings)
{
    // Every string in tune.
    constexpr double kInTune[6] = {};
    std::vector<float> left = render(strum(Instrument::Guitar, kInTune), 48000, 1.5);
    std::vector<float> right(left.size());
    // The right channel is -0.5 times the left, so a swap or mix of the channels changes the
    // output.
    for (std::size_t i = 0; i < right.size(); ++i)
        right[i] = -0.5f * left[i];
    const fs::path in = writeAudio("in.wav", 48000, {left, right});
    const fs::path out = dir / "out.wav";
    // Bypassed, the audio passes unchanged even with --mute.
    const RunResult r = run({"--bypass", "--mute", "--output", out.string(), in.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int rate = 0;
    const auto channels = readAudio(out, rate);
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0], left);
    EXPECT_EQ(channels[1], right);
    // With the effect bypassed, no chord reading is printed.
    EXPECT_EQ(r.out.find("chord"), std::string::npos) << "a bypassed effect is not called";
}

TEST_F(HostCli, MetersGiveEachChannelsPeaksInDecibels)
{
    // A 110 Hz sine at 0.5 on the left and 0.25 on the right: 20*log10(0.5) = -6.02 prints as
    // -6.0, and 20*log10(0.25) = -12.04 as -12.0.
    const auto sine = [](int rate, double seconds)
    {
        std::vector<float> left(static_cast<std::size_t>(rate * seconds)), right(left.size());
        for (std::size_t i = 0; i < left.size(); ++i)
        {
            const float wave =
                static_cast<float>(std::sin(2.0 * M_PI * 110.0 * static_cast<double>(i) / rate));
            left[i] = 0.5f * wave;
            right[i] = -0.25f * wave;
        }
        return std::vector<std::vector<float>>{left, right};
    };
    const fs::path in = writeAudio("in.wav", 48000, sine(48000, 2.0));
    // With --every 1, each line carries the peaks since the line before.
    const RunResult plain = run({"--meters", "--every", "1", in.string()});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_NE(plain.out.find("  peaks in -6.0 -12.0 out -6.0 -12.0 dBFS\n"), std::string::npos) << plain.out;
    // Muted, the output peaks read -inf while the input peaks stay.
    const RunResult muted = run({"--meters", "--mute", "--csv", in.string()});
    ASSERT_EQ(muted.exitCode, 0) << muted.err;
    EXPECT_NE(muted.out.find(",inputPeakDBFS0,inputPeakDBFS1,outputPeakDBFS0,outputPeakDBFS1\n"),
              std::string::npos)
        << muted.out;
    // In the CSV the four peaks are the last four fields.
    EXPECT_NE(muted.out.find(",-6.0,-12.0,-inf,-inf\n"), std::string::npos) << muted.out;

    // With nothing for the tuner to show (bypassed, or a rate it does not
    // analyse), a line still comes every --every seconds, 1 s by default.
    const fs::path slow = writeAudio("slow.wav", 4000, sine(4000, 2.0));
    // Blocks of 4800 at 48000 Hz are 0.1 s, and blocks of 1000 at 4000 Hz are 0.25 s, so every
    // line's time falls on a block end: two lines at the default 1 s, and four at 0.5 s over 2 s.
    // In the CSV the reading columns stay empty.
    const struct
    {
        std::vector<std::string> args;
        std::string expected;
    } quiet[] = {
        {{"--bypass", "--meters", "--block", "4800", in.string()},
         "   1.000s  no reading  peaks in -6.0 -12.0 out -6.0 -12.0 dBFS\n"
         "   2.000s  no reading  peaks in -6.0 -12.0 out -6.0 -12.0 dBFS\n"},
        {{"--meters", "--every", "0.5", "--block", "1000", slow.string()},
         "   0.500s  no reading  peaks in -6.0 -12.0 out -6.0 -12.0 dBFS\n"
         "   1.000s  no reading  peaks in -6.0 -12.0 out -6.0 -12.0 dBFS\n"
         "   1.500s  no reading  peaks in -6.0 -12.0 out -6.0 -12.0 dBFS\n"
         "   2.000s  no reading  peaks in -6.0 -12.0 out -6.0 -12.0 dBFS\n"},
        {{"--bypass", "--meters", "--csv", "--every", "1", "--block", "4800", in.string()},
         "1.0000,,,,,,,,,,,,,,,,,,,,-6.0,-12.0,-6.0,-12.0\n2.0000,,,,,,,,,,,,,,,,,,,,-6.0,-12.0,-6.0,-12."
         "0\n"},
    };
    for (const auto& c : quiet)
    {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const RunResult r = run(c.args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The lines up to the summary.
        std::string lines = r.out.substr(0, r.out.find("\nsummary:"));
        // The CSV's header is dropped so that only its rows are compared.
        if (lines.rfind("time,", 0) == 0) // the CSV's header
            lines.erase(0, lines.find('\n') + 1);
        EXPECT_EQ(lines, c.expected) << r.out;
    }
}

TEST_F(HostCli, MeterLinesShowTheNewestReadingUntilTheTunerShowsNothing)
{
    // A low E sounding for three seconds; the effect bypassed from 2 s on.
    PluckedString e;
    // The guitar's open low E string.
    e.frequency = openStringFrequency(Instrument::Guitar, 0);
    e.amplitude = 0.4;
    e.decaySeconds = 4.0;
    const fs::path file = writeAudio("e.wav", 48000, {render({e}, 48000, 3.0)});

    // The effect is bypassed from 2 s on by a host parameter change while playing.
    const RunResult lines = run({"--every", "0.5", "--meters", "--set", "MasterBypassID=1@2", file.string()});
    ASSERT_EQ(lines.exitCode, 0) << lines.err;
    // Group 1 is the time, and group 2 is either the E note or "no reading".
    const tonmira_test::TextPattern line(
        R"(^ *(\d+\.\d{3})s  (note   E  |no reading).*  peaks in \S+ out \S+ dBFS$)");
    std::istringstream text(lines.out.substr(0, lines.out.find("\nsummary:")));
    int count = 0;
    for (std::string l; std::getline(text, l); ++count)
    {
        // The first record is skipped; it comes before the note is named.
        if (count == 0)
            continue; // the first record, before the note is named
        const auto m = line.search(l);
        ASSERT_TRUE(m) << l << "\n" << lines.out;
        // The reading stays while the tuner runs; bypassed, it shows nothing.
        EXPECT_EQ((*m)[2] == "no reading", std::stod((*m)[1]) > 2.2) << l;
    }
    // Six records, at 0.5 s through 3.0 s, the skipped first one included.
    EXPECT_EQ(count, 6) << lines.out;

    // The CSV rows the meters bring carry the newest record too.
    const RunResult csv = run({"--csv", "--every", "0.5", "--meters", file.string()});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    // The CSV header plus one row per 0.5 s over three seconds.
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 1 + 6) << csv.out;
    // No empty field anywhere: each meter row repeats the newest reading instead of leaving its
    // columns blank.
    EXPECT_EQ(csv.out.find(",,"), std::string::npos) << csv.out;
}

TEST_F(HostCli, ParamsListsTheHostParametersAsAHostShowsThem)
{
    // Beside the plug-in's own text, what the value selects in the tuner:
    // 0.15 lies below the drop tuning's first edge, so the tuner runs E.
    const RunResult r = run({"--params", "--bypass", "--set", "Reference Frequency=0.7", "--set", "par3=0.15",
                             "--set", "par2=0.5", "--track-name", "Gtr"});
    // --bypass is accepted with --params, since it only sets a parameter; --meters, which plays,
    // is refused with it elsewhere.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The whole table is compared: MasterBypassID reads 1 and "on" from --bypass, and the unset
    // par1 and par5 stay at 0.
    EXPECT_EQ(r.out, "id              name                  value  text  tuner\n"
                     "MasterBypassID  Master Bypass        1.0000  on    bypassed\n"
                     "par1            Select Instrument    0.0000  0.00  guitar\n"
                     "par2            Display Mode         0.5000  0.50  stream\n"
                     "par3            Drop Tuning          0.1500  0.15  E\n"
                     "par4            Reference Frequency  0.7000  0.70  442 Hz\n"
                     "par5            Color Set            0.0000  0.00  red & green\n");
}

} // namespace
