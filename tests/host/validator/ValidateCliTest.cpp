// tonmira-validate as a person runs it: the built module passes, also over
// the user's saved defaults; a broken or crashing module fails with the
// check named, one that does not load or lacks its bitmaps with the cause
// named; and command lines it cannot take.
#include "HostCliFixture.h"

namespace
{

using host_test::HostCli;
using host_test::RunResult;

const char* const kValidate = TONMIRA_VALIDATE_PATH;

// Counts occurrences of part, overlapping ones too, since each search resumes one past the last
// hit: "aaa" holds "aa" twice.
size_t countOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Counts newline characters, so a last line with no newline is not counted.
size_t lineCount(const std::string& text)
{
    return countOf(text, "\n");
}

// Sends each run to tonmira-validate; the fixture's run without a program runs tonmira-host
// instead, as the version test below relies on.
class ValidateCli : public HostCli
{
protected:
    RunResult validate(const std::vector<std::string>& args, const std::string& prefix = "")
    {
        return run(args, prefix, kValidate);
    }
};

TEST_F(ValidateCli, ChecksTheBuiltModuleEachCheckInItsOwnProcess)
{
    const RunResult r = validate({"--seed", "42"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("(seed 42)"), std::string::npos) << r.out;
    // The summary's count must agree with the PASS lines actually printed.
    EXPECT_EQ(countOf(r.out, " PASS "), 15u) << r.out;
    EXPECT_NE(r.out.find("15 checks: 15 passed, 0 failed (seed 42,"), std::string::npos) << r.out;
}

TEST_F(ValidateCli, TheUsersSavedDefaultsChangeNoVerdict)
{
    // Each check in its own process, or all in this one: both with
    // preferences of their own, the user's left as they were.
    for (const auto& saved :
         {std::vector<std::string>{"0", "0", "0", "8", "0"},  // 443 Hz
          std::vector<std::string>{"1", "1", "2", "7", "1"}}) // bass, stream, drop D, 442 Hz
    {
        // The five values go to the user's saved defaults; Default.xml is read before and compared
        // after each run to show validation left them as they were.
        saveDefaultSettings(saved[0], saved[1], saved[2], saved[3], saved[4]);
        const std::string before = host_test::readFile(defaultSettingsFolder() / "Default.xml");
        for (const char* mode : {"", "--in-process"})
        {
            std::vector<std::string> args = {"--seed", "7"};
            // An empty mode means the default run, each check in its own process.
            if (*mode)
                args.push_back(mode);
            const RunResult r = validate(args);
            EXPECT_EQ(r.exitCode, 0) << mode << "\n" << r.out << r.err;
            EXPECT_NE(r.out.find("15 checks: 15 passed, 0 failed"), std::string::npos) << mode << "\n"
                                                                                       << r.out;
            EXPECT_EQ(host_test::readFile(defaultSettingsFolder() / "Default.xml"), before) << mode;
        }
    }
}

TEST_F(ValidateCli, RunsTheNamedChecksOnly)
{
    // The lists spell --check as a separate value, as --check=value, and as one --check followed
    // by a bare name, once per mode.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--check", "bypass", "--check=chunk round trip"},
          std::vector<std::string>{"--in-process", "--check", "chunk round trip", "bypass"}})
    {
        const RunResult r = validate(args);
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_EQ(countOf(r.out, " PASS "), 2u) << r.out;
        // In the order the checks run, whatever the command line's.
        EXPECT_LT(r.out.find("bypass "), r.out.find("chunk round trip ")) << r.out;
        EXPECT_NE(r.out.find("2 checks: 2 passed, 0 failed"), std::string::npos) << r.out;
    }
}

TEST_F(ValidateCli, FailsABrokenModuleNamingTheCheck)
{
    for (const char* mode : {"", "--in-process"})
    {
        std::vector<std::string> args = {"--seed", "1", "--plugin", BROKEN_BUNDLE};
        if (*mode)
            args.push_back(mode);
        // The prefix sets the broken bundle's fault variable, so only its malformed-chunk handling
        // is broken; exit code 1 marks a failed verdict, unlike the 2 of a refused command line.
        const RunResult r = validate(args, "env TONMIRA_BROKEN_RULE=accept-malformed ");
        EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
        EXPECT_NE(r.out.find("malformed chunks     FAIL  an empty state gave AAX error 0"), std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("15 checks: 14 passed, 1 failed"), std::string::npos) << r.out;
    }
}

TEST_F(ValidateCli, AChecksCrashIsItsFailure)
{
    // The crashing bundle aborts when loaded, so each check's process dies; the program still
    // reports both checks and its summary.
    const RunResult r =
        validate({"--check", "description", "--check", "bypass", "--plugin", CRASHING_BUNDLE});
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("description          FAIL  the check's process crashed (signal "),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("bypass               FAIL  the check's process crashed (signal "),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("2 checks: 0 passed, 2 failed"), std::string::npos) << r.out;
}

TEST_F(ValidateCli, AModuleThatDoesNotLoadFailsTheFirstCheckAndSaysWhyOnce)
{
    // A plain file where a bundle folder should be, and below an empty folder with no Info.plist:
    // two different causes for the same load failure.
    const fs::path garbage = dir / "garbage.aaxplugin";
    std::ofstream(garbage) << "neither a folder nor a module";
    const fs::path folder = dir / "folder.aaxplugin";
    fs::create_directory(folder);
    const struct
    {
        fs::path bundle;
        std::string cause;
    } modules[] = {
        {garbage, "no plug-in bundle folder there"},
        {folder, "no module; Contents/Info.plist must name one in Contents/MacOS (CFBundleExecutable)"},
    };
    // Each with the check that runs first.
    const struct
    {
        std::vector<std::string> args;
        std::string firstCheck;
    } modes[] = {
        {{}, "description"},
        {{"--in-process"}, "description"},
        {{"--check", "chunk round trip", "bypass"}, "bypass"},
    };
    // Timings vary from run to run, so each "0.01 s)" style figure becomes "T s)" before the whole
    // output is compared exactly.
    const tonmira_test::TextPattern seconds(R"(\d+\.\d+ s\))");
    for (const auto& module : modules)
        for (const auto& mode : modes)
        {
            std::vector<std::string> args = {"--seed", "3", "--plugin", module.bundle.string()};
            args.insert(args.end(), mode.args.begin(), mode.args.end());
            SCOPED_TRACE(module.bundle.string() + " " + mode.firstCheck);
            // Both streams into one file, as on a terminal: the cause must
            // not land inside a check's line.
            const fs::path both = dir / "both";
            // std::system with both streams sent to one file and stdin from /dev/null keeps the
            // order in which stdout and stderr lines were written.
            const int status = std::system(
                (hostCommand(args, kValidate) + " >" + host_test::quote(both.string()) + " 2>&1 </dev/null")
                    .c_str());
            // std::system returns a wait status, so WEXITSTATUS is needed to get the exit code.
            EXPECT_EQ(WEXITSTATUS(status), 1);
            std::string firstCheck = mode.firstCheck;
            // Report lines pad the check name to 21 columns: "bypass" becomes "bypass" plus 15
            // spaces, then "FAIL  ".
            firstCheck.resize(21, ' ');
            // The cause follows the failed check's line on a line of its own, and the summary says
            // "1 check" in the singular.
            EXPECT_EQ(seconds.replace(host_test::readFile(both), "T s)"),
                      "validating " + module.bundle.string() + " (seed 3)\n" + firstCheck +
                          "FAIL  the module does not load (T s)\n"
                          "tonmira-validate: the plug-in '" +
                          module.bundle.string() + "' does not load: " + module.cause +
                          "\n"
                          "1 check: 0 passed, 1 failed (seed 3, T s)\n");
        }
}

TEST_F(ValidateCli, TheEditorsChecksNameABundleWithoutBitmaps)
{
    // Laid out as the build tree lays out its bundles, with a link to the
    // build tree's stand-in libraries beside, where the module's run path
    // looks for them.
    const fs::path built = fs::path(TONMIRA_AAX_BUNDLE_DIR).parent_path();
    // The link puts the build tree's libraries where the copied module's run path looks for them,
    // so the bare bundle still loads.
    fs::create_directory_symlink(built.parent_path() / "platform", dir / "platform");
    const fs::path bundle = dir / built.filename() / "Bare.aaxplugin";
    // Contents/Resources exists but is left empty: the bundle has a module and an Info.plist but
    // no bitmaps.
    fs::create_directories(bundle / "Contents" / "Resources");
    fs::copy(fs::path(TONMIRA_AAX_BUNDLE_DIR) / "Contents" / "MacOS", bundle / "Contents" / "MacOS");
    fs::copy_file(fs::path(TONMIRA_AAX_BUNDLE_DIR) / "Contents" / "Info.plist",
                  bundle / "Contents" / "Info.plist");

    const std::vector<std::string> editorChecks = {"editor cycles", "editor beside audio",
                                                   "editor parameters", "two editors"};
    // bypass is asked for too, to show that checks without an editor still pass on this bundle.
    std::vector<std::string> args = {"--plugin", bundle.string(), "--check", "bypass"};
    args.insert(args.end(), editorChecks.begin(), editorChecks.end());
    const RunResult r = validate(args);
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    // The missing bitmaps are reported only inside the editor checks' lines, not on stderr.
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("bypass               PASS  "), std::string::npos) << r.out;
    for (std::string name : editorChecks)
    {
        name.resize(21, ' ');
        EXPECT_NE(r.out.find(name + "FAIL  the plug-in bundle '" + bundle.string() +
                             "' holds no bitmaps in Contents/Resources, so its editor cannot be shown ("),
                  std::string::npos)
            << r.out;
    }
    EXPECT_NE(r.out.find("5 checks: 1 passed, 4 failed"), std::string::npos) << r.out;
}

TEST_F(ValidateCli, RefusesWhatItCannotTakeInOneLine)
{
    // In tonmira-host's words: the option, what it takes, what was given.
    const std::string seeds = "--seed takes a whole number from 0 to 4294967295";
    const std::string checks = "--check takes the name of a check (--help lists them)";
    const std::string bundles = "--plugin takes the folder of an AAX plug-in bundle";
    const struct
    {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    } cases[] = {
        {{"--seed", "1", "song.wav"},
         2,
         "'song.wav' is not an option: tonmira-validate takes options only (--help lists them)"},
        {{"--mute"}, 2, "unknown option '--mute'"},
        {{"--in-process=yes"}, 2, "--in-process takes no value"},
        {{"--seed", "-1"}, 2, seeds + ", not '-1'"},
        {{"--seed=4294967296"}, 2, seeds + ", not '4294967296'"},
        {{"--seed", "abc"}, 2, seeds + ", not 'abc'"},
        {{"--seed", "1", "--seed", "2"}, 2, "--seed is given more than once; give it once"},
        {{"--plugin", "a", "--plugin", "b"}, 2, "--plugin is given more than once; give it once"},
        {{"--check", "everything"}, 2, checks + ", not 'everything'"},
        {{"--check", "bypass", "everything"}, 2, checks + ", not 'everything'"},
        // An empty value, in either spelling, never takes the next argument.
        {{"--seed=", "5"}, 2, seeds},
        {{"--seed", ""}, 2, seeds},
        {{"--check=", "bypass"}, 2, checks},
        {{"--check", ""}, 2, checks},
        {{"--plugin=", BROKEN_BUNDLE}, 2, bundles},
        {{"--plugin", ""}, 2, bundles},
        {{"--plugin"}, 2, bundles},
        {{"--plugin", "/nonexistent/X.aaxplugin"}, 1, "does not load"},
    };
    // Every refusal is one line on stderr, beginning with the program's name.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        const RunResult r = validate(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(r.err.rfind("tonmira-validate: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(lineCount(r.err), 1u) << r.err;
        // Only command-line refusals, exit code 2, have exactly this stderr and no stdout; the
        // load failure, exit code 1, still prints its report, so only its cause is checked.
        if (c.exitCode == 2)
        {
            EXPECT_EQ(r.err, "tonmira-validate: " + c.message + "\n");
            EXPECT_EQ(r.out, "") << "nothing was validated";
        }
    }
}

TEST_F(ValidateCli, TellsItsUseAndVersion)
{
    const RunResult help = validate({"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err;
    for (const char* option :
         {"--plugin", "--seed", "--check", "--in-process", "--version", "rates and blocks"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option << "\n" << help.out;
    // The help text must not offer --verdict-only.
    EXPECT_EQ(help.out.find("--verdict-only"), std::string::npos) << help.out;

    const RunResult version = validate({"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, "tonmira-validate " TONMIRA_VERSION "\n");

    // The player tells the same version, and leaves validation to this
    // program.
    const RunResult hostVersion = run({"--version"});
    EXPECT_EQ(hostVersion.exitCode, 0) << hostVersion.err;
    EXPECT_EQ(hostVersion.out, "tonmira-host " TONMIRA_VERSION "\n");
    // The player refuses --validate as a bad command line, with the same exit code 2 used for
    // refusals.
    const RunResult hostValidate = run({"--validate"});
    EXPECT_EQ(hostValidate.exitCode, 2) << hostValidate.err;
}

} // namespace
