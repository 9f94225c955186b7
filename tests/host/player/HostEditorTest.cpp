// tonmira-host showing the tuner editor (the plug-in module's, and the Audio
// Unit effect's view): pictures of the demo at chosen times with the LEDs lit
// where the demo's tuning puts them, host parameters set while it is open, a
// picture per display refresh, and the options' errors. The window:
// HostWindowTest.
#include "HostCliFixture.h"

#include "vstgui-standin/framepicture.h"
#include <unistd.h>

using namespace host_test;

namespace
{

// The picture of a PNG file, read for its pixels.
class Picture
{
public:
    explicit Picture(const fs::path& path) : picture(VSTGUI::readPNG(path.string())) {}

    bool ok() const { return picture.has_value(); }
    int width() const { return picture->width; }
    int height() const { return picture->height; }

    uint32_t pixelAt(double x, double y) const
    {
        return picture->pixel(static_cast<int>(x), static_cast<int>(y));
    }

    // The colour a person would name at (x, y); "dark" for the unlit screen.
    std::string colourAt(double x, double y) const
    {
        const uint32_t argb = pixelAt(x, y);
        const int r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
        if (std::max({r, g, b}) < 80)
            return "dark";
        if (r > g + 60 && r > b + 60)
            return "red";
        if (g > r + 60 && g > b + 30)
            return "green";
        return "other";
    }

    // A lamp of the arc (row 1 outer .. 5, column 1 .. 17), just off its
    // whitish centre; the editor's display sits at (2, 16) with its arc's
    // centre 13 + 142 right and 6 + 350 down from there.
    std::string led(int row, int column) const
    {
        const auto [x, y] = ledSpot(row, column);
        return colourAt(x, y);
    }
    static std::pair<double, double> ledSpot(int row, int column)
    {
        const double radius = 338.0 - 14.5 * (row - 1);
        const double angle = (-24.0 + 3.0 * (column - 1)) * M_PI / 180.0;
        return {2 + 13 + 142 + radius * std::sin(angle) + 3, 16 + 6 + 350 - radius * std::cos(angle)};
    }
    // A dot of the note symbol on its 4 x 5 grid (top row 0).
    std::string dot(int column, int row) const
    {
        const auto [x, y] = dotSpot(column, row);
        return colourAt(x, y);
    }
    static std::pair<double, double> dotSpot(int column, int row)
    {
        return {2 + 13 + 105 + 13 * column + 10, 16 + 6 + 90 + 13 * row + 7};
    }

    // The pixels just off the centre of every lamp of the arc and every dot
    // of the note symbol, row by row; and whether any of them is lit.
    std::vector<uint32_t> lampPixels() const
    {
        std::vector<uint32_t> all;
        for (int row = 1; row <= 5; ++row)
            for (int column = 1; column <= 17; ++column)
            {
                const auto [x, y] = ledSpot(row, column);
                all.push_back(pixelAt(x, y));
            }
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 4; ++column)
            {
                const auto [x, y] = dotSpot(column, row);
                all.push_back(pixelAt(x, y));
            }
        return all;
    }
    bool anyLampLit() const
    {
        for (int row = 1; row <= 5; ++row)
            for (int column = 1; column <= 17; ++column)
                if (led(row, column) != "dark")
                    return true;
        return false;
    }

private:
    std::optional<VSTGUI::PixelPicture> picture;
};

// The columns of the arc whose outer LED is lit.
std::vector<int> litColumnsOfOuterRow(const Picture& p)
{
    std::vector<int> columns;
    for (int column = 1; column <= 17; ++column)
        if (p.led(1, column) != "dark")
            columns.push_back(column);
    return columns;
}

class HostEditor : public HostCli
{
};

} // namespace

TEST_F(HostEditor, SnapshotsShowTheDemosChordAndNotesWhereItsTuningPutsThem)
{
    const fs::path file = dir / "demo.png";
    const RunResult r = run({"--every", "100", "--snapshot", file.string(), "--snapshot-at", "2",
                             "--snapshot-at", "4.5", "--snapshot-at", "6.6"});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const Picture end(file);
    ASSERT_TRUE(end.ok());
    EXPECT_EQ(end.width(), 470);
    EXPECT_EQ(end.height(), 260);

    // The strum: E2 20 cents flat, D3 in tune, E4 25 cents sharp.
    const Picture chord(dir / "demo-2.000s.png");
    ASSERT_TRUE(chord.ok());
    EXPECT_EQ(chord.led(4, 1) + chord.led(4, 2), "redred") << "low E flat: the row below the middle";
    EXPECT_EQ(chord.led(2, 1) + chord.led(1, 1), "darkdark");
    EXPECT_EQ(chord.led(3, 7) + chord.led(3, 8), "greengreen") << "D in tune: the middle row";
    EXPECT_EQ(chord.led(2, 7) + chord.led(4, 7), "darkdark");
    EXPECT_EQ(chord.led(2, 16) + chord.led(2, 17), "redred") << "high E sharp: the row above the middle";
    EXPECT_EQ(chord.led(3, 17) + chord.led(4, 17), "darkdark");
    for (int row = 1; row <= 5; ++row)
        for (int column : {3, 6, 9, 12, 15})
            EXPECT_EQ(chord.led(row, column), "dark") << row << ", " << column;
    // The picture the README shows, taken when the host opened its own copy
    // of the editor over the instance: the module's editor lights the same.
    const Picture documented(TONMIRA_DOCS_SNAPSHOT);
    ASSERT_TRUE(documented.ok());
    EXPECT_EQ(chord.lampPixels(), documented.lampPixels());

    // A, 8 cents sharp: the bar right of the centre and the letter A.
    const Picture a(dir / "demo-4.500s.png");
    ASSERT_TRUE(a.ok());
    const std::vector<int> sharp = litColumnsOfOuterRow(a);
    ASSERT_FALSE(sharp.empty());
    EXPECT_GE(sharp.front(), 10) << "sharp lights right of the centre";
    EXPECT_EQ(a.dot(1, 0) + a.dot(2, 0) + a.dot(0, 1) + a.dot(3, 4), "redredredred");
    EXPECT_EQ(a.dot(0, 0) + a.dot(3, 0), "darkdark") << "the A's rounded top";

    // G, 15 cents flat: the bar left of the centre and the letter G.
    const Picture g(dir / "demo-6.600s.png");
    ASSERT_TRUE(g.ok());
    const std::vector<int> flat = litColumnsOfOuterRow(g);
    ASSERT_FALSE(flat.empty());
    EXPECT_LE(flat.back(), 8) << "flat lights left of the centre";
    EXPECT_EQ(g.dot(3, 0) + g.dot(2, 2) + g.dot(3, 3), "redredred");
    EXPECT_EQ(g.dot(3, 1) + g.dot(0, 0), "darkdark");
}

TEST_F(HostEditor, TheAudioUnitViewShowsWhatThePlugInsEditorShows)
{
    // The demo on guitar (chord, then needles) and on bass in the stream
    // view, through the plug-in's editor and through the Audio Unit effect's
    // view from the view bundle: the same lamps at the same times, and a
    // picture for each display refresh alike.
    const std::vector<std::vector<std::string>> settings = {{}, {"--instrument", "bass", "--view", "stream"}};
    const std::vector<std::string> pictures = {"-2.000s.png", "-4.500s.png", "-6.600s.png", ".png"};
    for (const auto& setting : settings)
    {
        SCOPED_TRACE(setting.empty() ? "guitar" : "bass, stream");
        std::map<std::string, std::size_t> frames;
        for (const std::string format : {"aax", "au"})
        {
            std::vector<std::string> args = {"--format",      format,
                                             "--every",       "100",
                                             "--snapshot",    (dir / (format + ".png")).string(),
                                             "--frames",      (dir / (format + "-frames")).string(),
                                             "--snapshot-at", "2",
                                             "--snapshot-at", "4.5",
                                             "--snapshot-at", "6.6"};
            args.insert(args.end(), setting.begin(), setting.end());
            const RunResult r = run(args);
            ASSERT_EQ(r.exitCode, 0) << format << ": " << r.err;
            const fs::directory_iterator folder(dir / (format + "-frames"));
            frames[format] = static_cast<std::size_t>(std::distance(folder, fs::directory_iterator()));
            fs::remove_all(dir / (format + "-frames"));
        }
        for (const std::string& name : pictures)
        {
            const Picture plugIn(dir / ("aax" + name));
            const Picture audioUnit(dir / ("au" + name));
            ASSERT_TRUE(plugIn.ok() && audioUnit.ok()) << name;
            EXPECT_EQ(audioUnit.width(), 470);
            EXPECT_EQ(audioUnit.lampPixels(), plugIn.lampPixels()) << name;
            EXPECT_TRUE(plugIn.anyLampLit()) << name;
        }
        EXPECT_EQ(frames["au"], frames["aax"]);
        EXPECT_GT(frames["aax"], 150u);
    }
}

TEST_F(HostEditor, HostParametersSetWhileTheEditorIsOpenReachIt)
{
    // The editor reads every parameter once as it opens; a change after
    // that reaches it only through the host's notice.
    const fs::path audio = writeAudio("silence.wav", 48000, {std::vector<float>(48000 * 2, 0.f)});
    const auto picture = [&](const std::string& name, std::vector<std::string> args)
    {
        args.insert(args.end(), {"--every", "100", "--snapshot", (dir / name).string(), audio.string()});
        const RunResult r = run(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return std::make_unique<Picture>(dir / name);
    };
    const auto late = picture("late.png", {"--set", "par1=1@1", "--set", "Drop Tuning=0.4@1"});
    const auto early = picture("early.png", {"--instrument", "bass", "--drop", "D"});
    const auto unset = picture("unset.png", {});
    ASSERT_TRUE(late->ok() && early->ok() && unset->ok());
    // The instrument picture at (27, 161) and the drop tuning's at (275, 215).
    const auto region = [](const Picture& p, int left, int top, int width, int height)
    {
        std::vector<uint32_t> pixels;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                pixels.push_back(p.pixelAt(x, y));
        return pixels;
    };
    EXPECT_EQ(region(*late, 27, 161, 64, 16), region(*early, 27, 161, 64, 16)) << "BASS";
    EXPECT_NE(region(*late, 27, 161, 64, 16), region(*unset, 27, 161, 64, 16));
    EXPECT_EQ(region(*late, 275, 215, 36, 16), region(*early, 275, 215, 36, 16)) << "drop D";
    EXPECT_NE(region(*late, 275, 215, 36, 16), region(*unset, 275, 215, 36, 16));
}

TEST_F(HostEditor, FramesHoldOnePicturePerDisplayRefresh)
{
    // Two seconds of a single note: a refresh every 40 ms.
    PluckedString s;
    s.frequency = 110.0;
    s.amplitude = 0.4;
    const fs::path audio = writeAudio("note.wav", 48000, {render({s}, 48000, 2.0)});
    const RunResult r = run({"--every", "100", "--frames", (dir / "frames").string(), audio.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    std::vector<fs::path> frames;
    for (const auto& entry : fs::directory_iterator(dir / "frames"))
        frames.push_back(entry.path());
    std::sort(frames.begin(), frames.end());
    EXPECT_GE(frames.size(), 45u);
    EXPECT_LE(frames.size(), 56u);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front().filename(), "frame-00001.png");
    const Picture last(frames.back());
    ASSERT_TRUE(last.ok());
    EXPECT_FALSE(litColumnsOfOuterRow(last).empty()) << "the note's bar";
}

TEST_F(HostEditor, EditorOptionsRefuseWhatTheyCannotDo)
{
    const struct
    {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"--snapshot-at", "1"}, 2, "--snapshot-at needs --snapshot FILE.png"},
        {{"--snapshot", "a.png", "--snapshot-at", "-1"}, 2, "--snapshot-at takes a time in seconds from 0"},
        {{"--snapshot", "a.png", "--snapshot-at", "soon"}, 2, "not 'soon'"},
        {{"--window", "--frames", "f"}, 2, "cannot be combined"},
        {{"--snapshot"}, 2, "--snapshot takes a PNG file name"},
        {{"--snapshot", (fs::path("no") / "such" / "folder" / "a.png").string()},
         1,
         "cannot write the picture"},
    };
    for (const auto& c : cases)
    {
        const RunResult r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }

    const std::string command = "env -u DISPLAY XDG_CONFIG_HOME=" + quote((dir / "config").string()) + " " +
                                quote(TONMIRA_HOST_PATH) + " --window 2>" + quote((dir / "stderr").string()) +
                                " >/dev/null </dev/null";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(readFile(dir / "stderr").find("no X display"), std::string::npos) << readFile(dir / "stderr");
}

TEST_F(HostEditor, APlugInBundleWithoutItsBitmapsIsNamedBeforeAnyAudio)
{
    // Laid out as the build tree lays out its bundles, with a link to the
    // build tree's stand-in libraries beside, so that the module finds them
    // where its run path names them relative to itself.
    const tonmira_test::TempFolder scratch{"tonmira-bare-bundle"};
    const fs::path built = fs::path(TONMIRA_AAX_BUNDLE_DIR).parent_path();
    fs::create_directory_symlink(built.parent_path() / "platform", scratch.path / "platform");
    const fs::path bundle = scratch.path / built.filename() / "Bare.aaxplugin";
    fs::create_directories(bundle / "Contents" / "Resources");
    fs::copy(fs::path(TONMIRA_AAX_BUNDLE_DIR) / "Contents" / "MacOS", bundle / "Contents" / "MacOS");
    fs::copy_file(fs::path(TONMIRA_AAX_BUNDLE_DIR) / "Contents" / "Info.plist",
                  bundle / "Contents" / "Info.plist");
    for (const std::vector<std::string>& editor :
         {std::vector<std::string>{"--snapshot", (dir / "shot.png").string()},
          std::vector<std::string>{"--frames", (dir / "film").string()}})
    {
        std::vector<std::string> args = {"--plugin", bundle.string()};
        args.insert(args.end(), editor.begin(), editor.end());
        const RunResult r = run(args);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(r.err, "tonmira-host: the plug-in bundle '" + bundle.string() +
                             "' holds no bitmaps in Contents/Resources, so its editor cannot be shown\n");
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(folderEntries().empty());
    }
}

TEST_F(HostEditor, SnapshotPastTheEndShowsTheEndAndSaysSo)
{
    PluckedString s;
    s.frequency = 110.0;
    const fs::path audio = writeAudio("note.wav", 48000, {render({s}, 48000, 0.5)});
    const fs::path file = dir / "late.png";
    const RunResult r =
        run({"--every", "100", "--snapshot", file.string(), "--snapshot-at", "9", audio.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Picture(dir / "late-9.000s.png").ok());
    // The time as it was given.
    EXPECT_NE(r.err.find("--snapshot-at 9 is past the end of the audio (0.500 s)"), std::string::npos)
        << r.err;
}

TEST_F(HostEditor, AFailedRunLeavesNoPictureAndReplacesNone)
{
    PluckedString s;
    s.frequency = 110.0;
    std::vector<float> audio = render({s}, 48000, 1.0);
    audio[36000] = std::numeric_limits<float>::infinity(); // at 0.75 s
    const fs::path input = writeAudio("bad.wav", 48000, {audio});
    std::ofstream(dir / "shot.png") << "the user's earlier picture";
    const RunResult r = run({"--every", "100", "--snapshot", (dir / "shot.png").string(), "--snapshot-at",
                             "0.1", "--frames", (dir / "film" / "frames").string(), input.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("is not a finite number"), std::string::npos) << r.err;
    // The picture at 0.1 s, the frames and the folders made for them are gone.
    EXPECT_EQ(folderEntries(), (std::set<std::string>{"bad.wav", "shot.png"}));
    EXPECT_EQ(readFile(dir / "shot.png"), "the user's earlier picture");
}

TEST_F(HostEditor, StopSignalEndsAWindowRunAndRemovesItsOutput)
{
    PluckedString s;
    s.frequency = 110.0;
    const fs::path audio = writeAudio("long.wav", 44100, {render({s}, 44100, 20.0)});
    const auto started = std::chrono::steady_clock::now();
    // Large blocks: the window waits over a second of real time per block.
    Started host;
    start(host, {"--window", "--block", "65536", "--output", (dir / "out.wav").string(), audio.string()},
          "LSAN_OPTIONS=print_suppressions=0:suppressions=" + quote(TONMIRA_LSAN_SUPPRESSIONS) + " " +
              quote(TONMIRA_WITH_XVFB));
    ASSERT_GT(host.pid(), 0);
    ASSERT_TRUE(waitForStagedFile(host.pid()));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(host.pid(), SIGINT);
    const RunResult r = finish(host);
    EXPECT_EQ(r.exitCode, 130) << r.err;
    EXPECT_NE(r.err.find("tonmira-host: stopped by SIGINT after "), std::string::npos) << r.err;
    EXPECT_EQ(folderEntries(), std::set<std::string>{"long.wav"});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15))
        << "not played to its end";
}

// Each --snapshot-at picture keeps its unnamed file open until the run ends.
TEST_F(HostEditor, ManyPicturesTakeWhatTheOpenFileLimitAllowsOrAreRefusedBeforeAnyAudio)
{
    const fs::path folder = dir / "pictures";
    fs::create_directory(folder);
    std::vector<std::string> args{"--every", "100", "--snapshot", (folder / "s.png").string()};
    const int pictures = 100;
    for (int i = 1; i <= pictures; ++i)
        args.insert(args.end(), {"--snapshot-at", std::to_string(0.05 * i)});

    // The customary soft limit is raised to what the hard limit allows.
    const RunResult raised = run(args, "ulimit -S -n 80 && ");
    ASSERT_EQ(raised.exitCode, 0) << raised.err;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), pictures + 1);

    // A hard limit too low for them: one line, nothing written.
    fs::remove_all(folder);
    fs::create_directory(folder);
    const RunResult refused = run(args, "ulimit -n 120 && ");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "tonmira-host: the run writes 101 files, each kept open until it ends, and the "
                           "system lets it open 120 files at once (ulimit -n); give at most 56 outputs\n");
    EXPECT_EQ(refused.out, "");
    EXPECT_TRUE(fs::is_empty(folder));
}
