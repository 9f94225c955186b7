// tonmira-host writing its outputs through symbolic links, as a shell's `>`
// and cp write through them: the link stays and the file it ends at takes
// what is written, keeping its permissions; what that file may not take is
// refused as for the file named directly.
#include "HostCliFixture.h"

using namespace host_test;

namespace
{

using HostOutputLink = HostCli;

constexpr double kStrumDetune[6] = {-20.0, -7.0, 0.0, 3.0, 12.0, 25.0};

TEST_F(HostOutputLink, AnOutputThroughALinkWritesItsTargetAndKeepsTheLink)
{
    const std::vector<float> audio = render(strum(Instrument::Guitar, kStrumDetune), 48000, 0.5);
    const fs::path input = writeAudio("strum.wav", 48000, {audio});
    const fs::path kept = dir / "kept";
    const struct
    {
        const char* name;
        std::vector<std::string> options; // names in the test's folder, where the run works
        std::string link;
        std::string target;  // what the link holds: a name relative to its folder
        std::string written; // the file the chain of links ends at
        bool writtenThere;
        std::string starts; // what the written file starts with
    } cases[] = {
        {"--output", {"--output", "take.wav"}, "take.wav", "kept/take.wav", "kept/take.wav", true, "RIFF"},
        {"--state-out",
         {"--state-out", "state.xml"},
         "state.xml",
         "kept/state.xml",
         "kept/state.xml",
         true,
         "<?xml"},
        {"--snapshot",
         {"--snapshot", "shot.png"},
         "shot.png",
         "kept/shot.png",
         "kept/shot.png",
         true,
         "\x89PNG"},
        {"--snapshot-at",
         {"--snapshot", "at.png", "--snapshot-at", "0.25"},
         "at-0.250s.png",
         "kept/at.png",
         "kept/at.png",
         true,
         "\x89PNG"},
        // A link to no file yet makes its target, as a shell's > does.
        {"a link to a new file",
         {"--output", "new.wav"},
         "new.wav",
         "kept/new.wav",
         "kept/new.wav",
         false,
         "RIFF"},
        // A link to a link, in a folder that is a link itself.
        {"a chain of links",
         {"--output", "chain.wav"},
         "chain.wav",
         "alias/hop.wav",
         "kept/far.wav",
         true,
         "RIFF"},
    };
    fs::create_directory(kept);
    fs::create_directory_symlink("kept", dir / "alias");
    fs::create_symlink("far.wav", kept / "hop.wav");
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path written = dir / c.written;
        if (c.writtenThere)
        {
            std::ofstream(written) << "the earlier file";
            fs::permissions(written, mode);
        }
        fs::create_symlink(c.target, dir / c.link);
        std::vector<std::string> args = {"--every", "100"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(input.string());
        const RunResult r = run(args, "cd " + quote(dir.string()) + " && ");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(fs::is_symlink(dir / c.link));
        EXPECT_EQ(fs::read_symlink(dir / c.link), c.target);
        EXPECT_EQ(readFile(written).rfind(c.starts, 0), 0u) << readFile(written).substr(0, 40);
        if (c.writtenThere)
        {
            EXPECT_EQ(fs::status(written).permissions() & fs::perms::all, mode);
        }
    }
    int rate = 0;
    EXPECT_EQ(readAudio(kept / "take.wav", rate), std::vector<std::vector<float>>{audio});
    EXPECT_TRUE(fs::is_symlink(kept / "hop.wav"));
    // Nothing staged is left beside the files written.
    for (const auto& entry : fs::directory_iterator(kept))
        EXPECT_EQ(entry.path().filename().string().find(".partial-"), std::string::npos) << entry.path();
}

TEST_F(HostOutputLink, ALinkToWhatTheRunMayNotWriteIsRefusedAsThatFileIs)
{
    const fs::path input =
        writeAudio("strum.wav", 48000, {render(strum(Instrument::Guitar, kStrumDetune), 48000, 0.5)});
    std::ofstream(dir / "protected.wav") << "the user's protected take";
    fs::permissions(dir / "protected.wav", fs::perms::owner_read | fs::perms::group_read);
    fs::create_symlink("strum.wav", dir / "to-input.wav");
    fs::create_symlink("protected.wav", dir / "to-protected.wav");
    fs::create_symlink("shot.png", dir / "to-shot.xml"); // the picture is not there yet
    fs::create_symlink("loop-b.wav", dir / "loop-a.wav");
    fs::create_symlink("loop-a.wav", dir / "loop-b.wav");
    const auto path = [&](const char* name) { return (dir / name).string(); };
    const struct
    {
        const char* name;
        std::vector<std::string> options;
        int exitCode;
        std::string said;
    } cases[] = {
        {"a link to the input",
         {"--output", path("to-input.wav")},
         2,
         "--output '" + path("to-input.wav") + "' is the input file; give another name"},
        {"a link to where another output goes",
         {"--snapshot", path("shot.png"), "--state-out", path("to-shot.xml")},
         2,
         "--snapshot '" + path("shot.png") + "' and --state-out '" + path("to-shot.xml") +
             "' name the same file; give each output its own name"},
        {"a link to a write-protected file",
         {"--output", path("to-protected.wav")},
         1,
         "cannot write '" + path("to-protected.wav") + "': the file is write-protected"},
        {"links in a loop",
         {"--output", path("loop-a.wav")},
         1,
         "cannot write '" + path("loop-a.wav") + "': its symbolic links go round in a loop"},
    };
    const std::set<std::string> before = folderEntries();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.options;
        args.push_back(input.string());
        const RunResult r = run(args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err, "tonmira-host: " + c.said + "\n");
        EXPECT_EQ(folderEntries(), before);
        EXPECT_EQ(readFile(dir / "protected.wav"), "the user's protected take");
    }
}

} // namespace
