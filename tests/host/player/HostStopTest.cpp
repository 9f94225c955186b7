// Stopping tonmira-host: by signals, by closing the pipe its readout goes
// to, and while it waits on a stalled input pipe. However it stops, no
// staged file, picture or frame is left and no existing output is replaced.
#include "HostCliFixture.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <cstring>

extern char** environ;

using namespace host_test;

namespace
{

using Clock = std::chrono::steady_clock;

// tonmira-host with its readout in a pipe the test reads, its errors in a
// file and its standard input from a file (or a named pipe, opened as the
// run starts); the stop signals at their defaults, as a terminal gives them.
class PipedRun
{
public:
    PipedRun(const std::vector<std::string>& args, const fs::path& input, const fs::path& errors,
             const fs::path& configFolder, const fs::path& workingFolder = ".")
    {
        std::vector<std::string> argv{TONMIRA_HOST_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> environment{"XDG_CONFIG_HOME=" + configFolder.string()};
        for (char** variable = environ; *variable; ++variable)
            if (std::strncmp(*variable, "XDG_CONFIG_HOME=", 16) != 0)
                environment.emplace_back(*variable);
        std::vector<char*> argvPointers = pointersTo(argv);
        std::vector<char*> environmentPointers = pointersTo(environment);

        int readout[2];
        if (::pipe2(readout, O_CLOEXEC) != 0)
            return;
        child = ::fork();
        if (child == 0)
        {
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
                ::signal(signal, SIG_DFL);
            const int in = ::open(input.c_str(), O_RDONLY);
            const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (in < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(readout[1], 1) < 0 || ::dup2(err, 2) < 0 ||
                ::chdir(workingFolder.c_str()) != 0)
                ::_exit(127);
            ::execve(argvPointers[0], argvPointers.data(), environmentPointers.data());
            ::_exit(127);
        }
        ::close(readout[1]);
        output = readout[0];
    }
    ~PipedRun()
    {
        if (child > 0)
        {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        closeOutput();
    }
    PipedRun(const PipedRun&) = delete;
    PipedRun& operator=(const PipedRun&) = delete;

    pid_t pid() const { return child; }

    // Reads the readout up to a line stamped at `seconds` or later; false
    // when it ends first or nothing comes for 30 s.
    bool readPast(double seconds)
    {
        std::string text;
        char chunk[4096];
        while (wait(output, std::chrono::seconds(30)))
        {
            const ssize_t got = ::read(output, chunk, sizeof chunk);
            if (got <= 0)
                return false;
            text.append(chunk, static_cast<std::size_t>(got));
            for (std::size_t end; (end = text.find('\n')) != std::string::npos; text.erase(0, end + 1))
            {
                char* after = nullptr;
                const double stamp = std::strtod(text.c_str(), &after);
                if (after != text.c_str() && stamp >= seconds)
                    return true;
            }
        }
        return false;
    }

    // The reader goes away: the run's next write meets a closed pipe.
    void closeOutput()
    {
        if (output >= 0)
            ::close(std::exchange(output, -1));
    }

    // Sends the signal and waits until the run has taken it (it is pending
    // no longer), so that the next one is a delivery of its own.
    void signal(int signal) const
    {
        ::kill(child, signal);
        const unsigned long long bit = 1ull << (signal - 1);
        for (const auto until = Clock::now() + std::chrono::seconds(10); Clock::now() < until;)
        {
            std::ifstream status("/proc/" + std::to_string(child) + "/status");
            bool pending = false;
            for (std::string line; std::getline(status, line);)
                if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0)
                    pending = pending || (std::stoull(line.substr(7), nullptr, 16) & bit) != 0;
            if (!pending)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Reads the readout to its end and waits for the run to end, for at most
    // `patience`: its exit code; -1 when a signal ended it or it did not end.
    int finish(std::chrono::seconds patience = std::chrono::seconds(60))
    {
        const auto until = Clock::now() + patience;
        char chunk[4096];
        while (Clock::now() < until)
        {
            if (output >= 0 && wait(output, std::chrono::milliseconds(20)) &&
                ::read(output, chunk, sizeof chunk) <= 0)
                closeOutput();
            int status = 0;
            if (::waitpid(child, &status, output >= 0 ? WNOHANG : 0) == child)
            {
                child = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (output < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

private:
    static std::vector<char*> pointersTo(std::vector<std::string>& texts)
    {
        std::vector<char*> pointers;
        for (std::string& text : texts)
            pointers.push_back(text.data());
        pointers.push_back(nullptr);
        return pointers;
    }

    // Whether the descriptor has something to read within `time`.
    template <typename Duration> static bool wait(int descriptor, Duration time)
    {
        pollfd ready{descriptor, POLLIN, 0};
        const int milliseconds =
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(time).count());
        return ::poll(&ready, 1, milliseconds) > 0;
    }

    pid_t child = -1;
    int output = -1;
};

std::vector<float> tone(int rate, double seconds)
{
    std::vector<float> samples(static_cast<std::size_t>(rate * seconds));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.3f * static_cast<float>(std::sin(2.0 * M_PI * 110.0 * static_cast<double>(i) / rate));
    return samples;
}

// Every file, folder and link under a folder with what it holds (a large
// file by its size and hash, to be said shortly).
std::map<std::string, std::string> contentsOf(const fs::path& folder)
{
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink())
            found[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            found[name] = "a folder";
        else if (const std::string held = readFile(entry.path()); held.size() <= 100)
            found[name] = held;
        else
            found[name] = std::to_string(held.size()) + " bytes, hash " +
                          std::to_string(std::hash<std::string>{}(held));
    }
    return found;
}

using HostStop = HostCli;

TEST_F(HostStop, HoweverARunStopsItLeavesNoStagedFileAndReplacesNoOutput)
{
    // Long enough, and played in small blocks, that no run can end before
    // the test stops it.
    const fs::path input =
        writeAudio("long.wav", 48000, {tone(48000, 120.0)}, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const struct
    {
        const char* name;
        std::vector<std::string> options; // names in the folder the run works in
    } outputs[] = {
        {"--output", {"--block", "1", "--output", "take.wav"}},
        {"--snapshot-at", {"--block", "1", "--snapshot", "shot.png", "--snapshot-at", "0.05"}},
        {"--state-out", {"--block", "1", "--state-out", "state.xml"}},
        // The pictures slow the run enough in larger blocks.
        {"--frames, a new folder", {"--block", "64", "--frames", "film/frames"}},
        {"--frames, an empty folder", {"--block", "64", "--frames", "empty"}},
    };
    const struct
    {
        const char* name;
        std::vector<int> signals; // none: the reader of the readout goes away
        int exitCode;
        std::string said;
    } stops[] = {
        {"one SIGINT", {SIGINT}, 130, "SIGINT"},
        {"two SIGINTs", {SIGINT, SIGINT}, 130, "SIGINT"},
        {"SIGTERM twice", {SIGTERM, SIGTERM}, 143, "SIGTERM"},
        {"SIGHUP", {SIGHUP}, 129, "SIGHUP"},
        {"closed standard output", {}, 141, "SIGPIPE"},
    };
    int runs = 0;
    for (const auto& output : outputs)
        for (const auto& stop : stops)
        {
            SCOPED_TRACE(std::string(output.name) + ", " + stop.name);
            // Outputs from before, which a stopped run leaves as they were.
            const fs::path folder = dir / ("run-" + std::to_string(++runs));
            fs::create_directories(folder / "empty");
            std::ofstream(folder / "take.wav") << "the earlier take";
            std::ofstream(folder / "state.xml") << "<the earlier state/>";
            std::ofstream(folder / "shot.png") << "the earlier picture";
            std::ofstream(folder / "shot-0.050s.png") << "the earlier picture at 0.05 s";
            const std::map<std::string, std::string> before = contentsOf(folder);

            std::vector<std::string> args = output.options;
            args.push_back(input.string());
            PipedRun host(args, "/dev/null", dir / "stderr", dir / "config", folder);
            ASSERT_GT(host.pid(), 0);
            // Once a line past 0.1 s is out, every output is being written,
            // the picture at 0.05 s included.
            ASSERT_TRUE(host.readPast(0.1));
            if (stop.signals.empty())
                host.closeOutput();
            for (const int signal : stop.signals)
                host.signal(signal);
            EXPECT_EQ(host.finish(), stop.exitCode);
            const std::string err = readFile(dir / "stderr");
            EXPECT_NE(err.find("tonmira-host: stopped by " + stop.said + " after "), std::string::npos)
                << err;
            EXPECT_NE(err.find("; no output was written"), std::string::npos) << err;
            EXPECT_EQ(contentsOf(folder), before);
        }
}

TEST_F(HostStop, EvenSigkillLeavesNoStagedFileWhereTheFileSystemHoldsUnnamedOnes)
{
    const int probe = ::open(dir.c_str(), O_TMPFILE | O_RDWR, 0600);
    if (probe < 0)
        GTEST_SKIP() << "the test's folder holds no unnamed files: " << std::strerror(errno);
    ::close(probe);
    const fs::path input =
        writeAudio("long.wav", 48000, {tone(48000, 120.0)}, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const fs::path folder = dir / "run";
    fs::create_directory(folder);
    std::ofstream(folder / "take.wav") << "the earlier take";
    const std::map<std::string, std::string> before = contentsOf(folder);
    PipedRun host({"--block", "1", "--output", "take.wav", "--state-out", "state.xml", "--snapshot",
                   "shot.png", "--snapshot-at", "0.05", input.string()},
                  "/dev/null", dir / "stderr", dir / "config", folder);
    ASSERT_GT(host.pid(), 0);
    ASSERT_TRUE(host.readPast(0.1));
    ::kill(host.pid(), SIGKILL);
    EXPECT_EQ(host.finish(), -1);
    EXPECT_EQ(contentsOf(folder), before);
}

// Standard input, and a pipe given by name (as a shell's <(...) gives it).
TEST_F(HostStop, ASignalEndsARunWaitingOnAStalledPipe)
{
    const std::string audio =
        readFile(writeAudio("strum.wav", 48000, {tone(48000, 1.0)}, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    const fs::path pipe = dir / "in.fifo";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto ignoreBrokenPipe = std::signal(SIGPIPE, SIG_IGN);
    for (const bool byName : {false, true})
        for (const auto& [signal, exitCode, name] :
             {std::make_tuple(SIGINT, 130, "SIGINT"), std::make_tuple(SIGTERM, 143, "SIGTERM")})
        {
            SCOPED_TRACE(std::string(name) + (byName ? ", the pipe by name" : ", standard input"));
            PipedRun host({"--output", (dir / "take.wav").string(), byName ? pipe.string() : "-"},
                          byName ? fs::path("/dev/null") : pipe, dir / "stderr", dir / "config");
            ASSERT_GT(host.pid(), 0);
            int writer = -1;
            for (int i = 0; i < 2000 && writer < 0;
                 ++i, std::this_thread::sleep_for(std::chrono::milliseconds(5)))
                writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            ASSERT_GE(writer, 0) << "the run never opened its input";
            // A part of the audio, which the run takes in; then the writer
            // stalls with the pipe open.
            ASSERT_EQ(::write(writer, audio.data(), 16384), 16384);
            int unread = 1;
            for (int i = 0; i < 2000 && unread > 0;
                 ++i, std::this_thread::sleep_for(std::chrono::milliseconds(5)))
                ASSERT_EQ(::ioctl(writer, FIONREAD, &unread), 0);
            ASSERT_EQ(unread, 0) << "the run never read its input";
            host.signal(signal);
            const int exit = host.finish(std::chrono::seconds(10));
            ::close(writer);
            EXPECT_EQ(exit, exitCode) << "the run did not end while its input stalled";
            EXPECT_EQ(readFile(dir / "stderr"), std::string("tonmira-host: stopped by ") + name +
                                                    " after 0.000 s of audio; no output was written\n");
            EXPECT_EQ(folderEntries(), (std::set<std::string>{"in.fifo", "strum.wav"}));
        }
    std::signal(SIGPIPE, ignoreBrokenPipe);
}

} // namespace
