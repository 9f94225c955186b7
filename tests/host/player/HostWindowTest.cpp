// Runs under a virtual X server (scripts/with-xvfb): tonmira-host --window
// as a person sees it, with the plug-in module's editor and with the Audio
// Unit effect's view. The window's pixels are read back and compared with the
// picture the host takes without a window, a screenshot is left in the
// test's folder (host-window-aax.png, host-window-au.png), a click on the
// settings page is a host parameter change that the readout follows and OK
// stores for the next run, closing the window ends the run with what was
// played, and no process started by the run outlives it.
#include "HostCliFixture.h"

#include "vstgui-standin/framepicture.h"

#include <cairo.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

// After gtest: Xlib defines macros that clash with its names.
#include "ScreenReader.h"

#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

extern char** environ;

using namespace host_test;

namespace
{

using Clock = std::chrono::steady_clock;

// tonmira-host started in the background, its output going to files.
class HostProcess
{
public:
    HostProcess(const std::vector<std::string>& args, const fs::path& dir)
    {
        std::vector<std::string> argv = {TONMIRA_HOST_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> pointers;
        for (std::string& a : argv)
            pointers.push_back(a.data());
        pointers.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, (dir / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&files, 2, (dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        if (posix_spawn(&pid, pointers[0], &files, nullptr, pointers.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~HostProcess()
    {
        if (pid > 0 && !exitCode)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    bool started() const { return pid > 0; }

    // The exit code once it ended within the time given; -1 after a signal.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout)
    {
        const auto deadline = Clock::now() + timeout;
        while (!exitCode && Clock::now() < deadline)
        {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return exitCode;
    }

private:
    pid_t pid = -1;
    std::optional<int> exitCode;
};

// The host's window on the virtual screen, found by its title.
class ScreenWindow
{
public:
    bool waitFor(const char* title, std::chrono::milliseconds timeout)
    {
        const auto deadline = Clock::now() + timeout;
        while (display && Clock::now() < deadline)
        {
            if ((window = find(DefaultRootWindow(display), title)))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // Sends the window the window manager's request to close it.
    bool askToClose() const
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
        XFlush(display);
        return sent;
    }

    // The window's place on the screen and its size, title bar included.
    XWindowAttributes geometry() const
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &attributes.x, &attributes.y,
                              &child);
        return attributes;
    }

    // Where the top-left corner of a width x height picture whose rows
    // first .. last show in the window (the window's coordinates).
    std::optional<std::pair<int, int>> find(const std::vector<uint32_t>& picture, int width, int first,
                                            int last) const
    {
        int windowWidth = 0, windowHeight = 0;
        const std::vector<uint32_t> shown = pixels(windowWidth, windowHeight);
        for (int top = 0; top + last < windowHeight; ++top)
            for (int left = 0; left + width <= windowWidth; ++left)
            {
                bool same = true;
                for (int y = first; y <= last && same; ++y)
                    same = std::equal(picture.begin() + static_cast<size_t>(y) * width,
                                      picture.begin() + static_cast<size_t>(y + 1) * width,
                                      shown.begin() + static_cast<size_t>(top + y) * windowWidth + left);
                if (same)
                    return std::make_pair(left, top);
            }
        return std::nullopt;
    }

    // Every pixel of the window as 0xRRGGBB, row by row.
    std::vector<uint32_t> pixels(int& width, int& height) const
    {
        const XWindowAttributes g = geometry();
        width = g.width;
        height = g.height;
        return reader.pixels(window, 0, 0, g.width, g.height);
    }

private:
    Window find(Window parent, const char* title) const
    {
        Window root = 0;
        Window up = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, parent, &root, &up, &children, &count))
            return 0;
        Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i)
        {
            // GNUstep names its windows in UTF-8, which XFetchName does not read.
            XTextProperty name{};
            XWindowAttributes attributes{};
            if (XGetWMName(display, children[i], &name) && name.value)
            {
                if (std::strcmp(reinterpret_cast<const char*>(name.value), title) == 0 &&
                    XGetWindowAttributes(display, children[i], &attributes) &&
                    attributes.map_state == IsViewable)
                    found = children[i];
                XFree(name.value);
            }
            if (!found)
                found = find(children[i], title);
        }
        XFree(children);
        return found;
    }

    const x11_test::ScreenReader reader;

public:
    Display* const display = reader.display;
    Window window = 0;
};

// Every pixel of a PNG file as 0xRRGGBB (the pictures are opaque).
std::vector<uint32_t> pngPixels(const fs::path& path, int& width, int& height)
{
    const auto picture = VSTGUI::readPNG(path.string());
    width = picture ? picture->width : 0;
    height = picture ? picture->height : 0;
    std::vector<uint32_t> out;
    for (const uint32_t pixel : picture ? picture->pixels : std::vector<uint32_t>())
        out.push_back(pixel & 0xffffff);
    return out;
}

void writePng(const std::vector<uint32_t>& pixels, int width, int height, const fs::path& path)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    const int stride = cairo_image_surface_get_stride(surface);
    cairo_surface_flush(surface);
    for (int y = 0; y < height; ++y)
        std::memcpy(cairo_image_surface_get_data(surface) + y * stride,
                    &pixels[static_cast<size_t>(y) * width], static_cast<size_t>(width) * 4);
    cairo_surface_mark_dirty(surface);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

// The processes, other than this test, that carry this run's environment
// (scripts/with-xvfb marks it): what the host left behind.
std::vector<std::string> processesOfThisRun()
{
    std::vector<std::string> found;
    const char* sandbox = std::getenv("TONMIRA_GUI_SANDBOX");
    if (!sandbox)
        return found;
    const std::string marker = std::string("TONMIRA_GUI_SANDBOX=") + sandbox;
    for (const auto& entry : fs::directory_iterator("/proc"))
    {
        const std::string pid = entry.path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos || pid == std::to_string(getpid()))
            continue;
        std::ifstream in(entry.path() / "environ", std::ios::binary);
        for (std::string variable; std::getline(in, variable, '\0');)
            if (variable == marker)
                found.push_back(pid + " " + readFile(entry.path() / "comm"));
    }
    return found;
}

class HostWindow : public HostCli
{
protected:
    void SetUp() override
    {
        HostCli::SetUp();
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    }
};

} // namespace

TEST_F(HostWindow, ShowsTheEditorAsItsPictureWithoutAWindowShowsIt)
{
    ASSERT_NE(std::getenv("TONMIRA_GUI_SANDBOX"), nullptr) << "run through scripts/with-xvfb";
    // Silence: the display stays as it opens, so the window must show
    // exactly the picture taken without a window: the plug-in's editor, or
    // the Audio Unit effect's view holding the same editor.
    const fs::path audio = writeAudio("silence.wav", 48000, {std::vector<float>(48000 * 3, 0.f)});
    for (const std::string format : {"aax", "au"})
    {
        SCOPED_TRACE(format);
        const RunResult reference = run({"--format", format, "--every", "100", "--snapshot",
                                         (dir / "reference.png").string(), audio.string()});
        ASSERT_EQ(reference.exitCode, 0) << reference.err;
        int width = 0, height = 0;
        const std::vector<uint32_t> expected = pngPixels(dir / "reference.png", width, height);
        ASSERT_EQ(width, 470);
        ASSERT_EQ(height, 260);

        HostProcess host({"--format", format, "--every", "100", "--window", audio.string()}, dir);
        ASSERT_TRUE(host.started());
        ScreenWindow screen;
        ASSERT_TRUE(screen.display);
        ASSERT_TRUE(screen.waitFor("Tonmira", std::chrono::seconds(10))) << readFile(dir / "stderr");

        // The content (the editor) fills the window inside GNUstep's title bar
        // and border.
        std::optional<std::pair<int, int>> corner;
        const auto deadline = Clock::now() + std::chrono::seconds(2);
        while (!(corner = screen.find(expected, width, 0, height - 1)) && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        int windowWidth = 0, windowHeight = 0;
        writePng(screen.pixels(windowWidth, windowHeight), windowWidth, windowHeight,
                 "host-window-" + format + ".png");
        EXPECT_TRUE(corner) << "the window (" << windowWidth << " x " << windowHeight << ", see host-window-"
                            << format << ".png) shows the editor's picture";
        EXPECT_GT(corner ? corner->second : 0, 10) << "a title bar drawn by GNUstep";

        const std::optional<int> exitCode = host.waitForExit(std::chrono::seconds(15));
        ASSERT_TRUE(exitCode) << "the window closes when the audio ends";
        EXPECT_EQ(*exitCode, 0) << readFile(dir / "stderr");
        EXPECT_NE(readFile(dir / "stdout").find("summary"), std::string::npos);
        EXPECT_EQ(readFile(dir / "stderr").find("autorelease called without pool"), std::string::npos)
            << readFile(dir / "stderr");
        EXPECT_EQ(processesOfThisRun(), std::vector<std::string>{}) << "no GNUstep daemon outlives the host";
    }
}

TEST_F(HostWindow, ClosingTheWindowEndsTheRunWithWhatWasPlayed)
{
    const fs::path audio = writeAudio("long.wav", 44100, {std::vector<float>(44100 * 30, 0.f)});
    const fs::path output = dir / "played.wav";
    HostProcess host({"--every", "100", "--output", output.string(), "--window", audio.string()}, dir);
    ASSERT_TRUE(host.started());
    ScreenWindow screen;
    ASSERT_TRUE(screen.display);
    ASSERT_TRUE(screen.waitFor("Tonmira", std::chrono::seconds(10))) << readFile(dir / "stderr");

    // What a window manager sends when its close button is clicked (the
    // click itself depends on which window GNUstep considers key).
    ASSERT_TRUE(screen.askToClose());

    const std::optional<int> exitCode = host.waitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(exitCode) << "still running 5 s after being asked to close, of 30 s of audio";
    EXPECT_EQ(*exitCode, 0) << readFile(dir / "stderr");
    EXPECT_NE(readFile(dir / "stdout").find("summary"), std::string::npos);
    // Said as what it is, and the output holds the audio played up to then.
    const std::string said = readFile(dir / "stderr");
    const auto played =
        tonmira_test::TextPattern(R"(^tonmira-host: the window was closed after (\d+\.\d{3}) s of the )"
                                  R"(30\.000 s of audio; the outputs, the readout and the summary hold )"
                                  R"(what was played\n$)")
            .search(said);
    ASSERT_TRUE(played) << said;
    int rate = 0;
    const auto written = readAudio(output, rate);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NEAR(static_cast<double>(written[0].size()) / rate, std::stod((*played)[1]), 0.001);
    EXPECT_EQ(processesOfThisRun(), std::vector<std::string>{}) << "no GNUstep daemon outlives the host";
}

TEST_F(HostWindow, ASettingsClickIsAHostParameterChangeTheReadoutFollowsAndOkStores)
{
    // Ten seconds of strums, one every two seconds, so that readings come
    // long after the clicks.
    const double detune[6] = {-20.0, -7.0, 0.0, 3.0, 12.0, 25.0};
    std::vector<float> audio;
    for (int i = 0; i < 5; ++i)
    {
        const std::vector<float> strummed = render(strum(Instrument::Guitar, detune), 48000, 2.0);
        audio.insert(audio.end(), strummed.begin(), strummed.end());
    }
    const fs::path file = writeAudio("strums.wav", 48000, {audio});
    const RunResult reference =
        run({"--every", "100", "--snapshot", (dir / "reference.png").string(), file.string()});
    ASSERT_EQ(reference.exitCode, 0) << reference.err;
    int width = 0, height = 0;
    const std::vector<uint32_t> picture = pngPixels(dir / "reference.png", width, height);
    ASSERT_EQ(width, 470);

    HostProcess host({"--every", "1", "--state-out", (dir / "state.xml").string(), "--window", file.string()},
                     dir);
    ASSERT_TRUE(host.started());
    ScreenWindow screen;
    ASSERT_TRUE(screen.display);
    ASSERT_TRUE(screen.waitFor("Tonmira", std::chrono::seconds(10))) << readFile(dir / "stderr");
    // The editor's header (name and settings button) does not move with the
    // readings: it places the editor in the window.
    std::optional<std::pair<int, int>> corner;
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (!(corner = screen.find(picture, width, 2, 28)) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(corner) << "the editor's header is in the window";
    const XWindowAttributes window = screen.geometry();
    const auto click = [&](int x, int y)
    {
        const std::string command = "xdotool mousemove " + std::to_string(window.x + corner->first + x) +
                                    " " + std::to_string(window.y + corner->second + y) + " click 1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };
    click(382, 44);  // SETTINGS
    click(257, 86);  // Bass
    click(440, 247); // OK

    const std::optional<int> exitCode = host.waitForExit(std::chrono::seconds(30));
    ASSERT_TRUE(exitCode);
    EXPECT_EQ(*exitCode, 0) << readFile(dir / "stderr");
    // The host parameter: the state the host saved.
    EXPECT_NE(readFile(dir / "state.xml").find("<Value>1</Value><Index>1</Index>"), std::string::npos)
        << readFile(dir / "state.xml");
    // The readout names a bass's strings after the click.
    const std::string out = readFile(dir / "stdout");
    const std::size_t lastChord = out.rfind("chord");
    ASSERT_NE(lastChord, std::string::npos) << out;
    EXPECT_NE(out.find("B0", lastChord), std::string::npos) << out;
    EXPECT_NE(out.find("E1", lastChord), std::string::npos) << out;
    // OK stored the settings as the default for new instances.
    const std::string stored = readFile(defaultSettingsFolder() / "Default.xml");
    EXPECT_NE(stored.find("<Select_Instrument>1</Select_Instrument>"), std::string::npos) << stored;
    EXPECT_EQ(processesOfThisRun(), std::vector<std::string>{}) << "no GNUstep daemon outlives the host";
    // A new instance starts as a bass: the next run's parameters.
    const RunResult next = run({"--params"});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_NE(next.out.find("par1            Select Instrument    1.0000"), std::string::npos) << next.out;
}
