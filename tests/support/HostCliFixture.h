// The fixture that runs tonmira-host as a person would: a scratch folder with
// its own configuration folder, audio files written and read back.
#pragma once

#include "PluckedString.h"
#include "TempConfigFolder.h"
#include "TempFolder.h"
#include "TextPattern.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace tonmira::synth;

namespace host_test
{

struct RunResult
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class HostCli : public ::testing::Test
{
protected:
    // The host's command line (or that of another program that takes the
    // host's options). The effect keeps its default preset under the
    // configuration folder: point that at the test's own folder.
    std::string hostCommand(const std::vector<std::string>& args,
                            const char* program = TONMIRA_HOST_PATH) const
    {
        std::string command =
            "env XDG_CONFIG_HOME=" + quote((dir / "config").string()) + " " + quote(program);
        for (const std::string& a : args)
            command += " " + quote(a);
        return command;
    }

    // Where the effect keeps the user's default settings in the runs'
    // configuration folder.
    fs::path defaultSettingsFolder() const { return dir / "config" / "Preferences" / "Vestrel" / "Tonmira"; }

    // Default settings as the editor's SETTINGS -> OK saves them: each tuner
    // parameter's choice.
    void saveDefaultSettings(const std::string& instrument, const std::string& displayMode,
                             const std::string& dropTuning, const std::string& referenceFrequency,
                             const std::string& colorSet) const
    {
        fs::create_directories(defaultSettingsFolder());
        std::ofstream(defaultSettingsFolder() / "Default.xml") << preset_test::DefaultFileText(
            instrument, displayMode, dropTuning, referenceFrequency, colorSet);
    }

    // Where a run's output and errors go, for collect() to read.
    std::string outputRedirections() const
    {
        return " >" + quote((dir / "stdout").string()) + " 2>" + quote((dir / "stderr").string());
    }
    std::string redirections() const { return outputRedirections() + " </dev/null"; }

    RunResult collect(int status) const
    {
        RunResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readFile(dir / "stdout");
        r.err = readFile(dir / "stderr");
        return r;
    }

    // `prefix` runs in front of the host (e.g. to take away privileges).
    RunResult run(const std::vector<std::string>& args, const std::string& prefix = "",
                  const char* program = TONMIRA_HOST_PATH)
    {
        return collect(std::system((prefix + hostCommand(args, program) + redirections()).c_str()));
    }

    // A run in the background, to be signalled while it works. A run the
    // test leaves unfinished (a failed assertion) is killed and waited for.
    class Started
    {
    public:
        Started() = default;
        Started(const Started&) = delete;
        Started& operator=(const Started&) = delete;
        ~Started()
        {
            if (shell <= 0)
                return;
            if (host > 0)
                ::kill(host, SIGKILL);
            int status = 0;
            ::waitpid(shell, &status, 0);
        }

        // The host's process id, or -1 when it did not start.
        pid_t pid() const { return host; }

        // Waits for the run to end; its exit status.
        int wait()
        {
            int status = 0;
            ::waitpid(std::exchange(shell, -1), &status, 0);
            return status;
        }

    private:
        friend class HostCli;
        pid_t shell = -1;
        pid_t host = -1;
    };

    // `wrapper` runs in front of the host (e.g. a virtual X server).
    void start(Started& started, const std::vector<std::string>& args, const std::string& wrapper = "")
    {
        const fs::path pidFile = dir / "host.pid";
        fs::remove(pidFile);
        const std::string command =
            wrapper + " sh -c " +
            quote("echo $$ >" + quote(pidFile.string()) + "; exec " + hostCommand(args)) + redirections();
        started.shell = ::fork();
        if (started.shell == 0)
        {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::string pid;
        for (int i = 0; i < 2000 && pid.find('\n') == std::string::npos; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            pid = readFile(pidFile);
        }
        started.host = pid.find('\n') == std::string::npos ? -1 : std::stoi(pid);
    }

    RunResult finish(Started& started) const { return collect(started.wait()); }

    // Waits up to ten seconds until the run holds open a file that it writes
    // in the test's folder and has not given its name yet: an unnamed one
    // (which /proc shows as deleted) or one under a temporary name.
    bool waitForStagedFile(pid_t pid) const
    {
        const std::string inFolder = dir.string() + "/";
        const fs::path descriptors = "/proc/" + std::to_string(pid) + "/fd";
        for (int i = 0; i < 2000; ++i)
        {
            std::error_code error;
            for (fs::directory_iterator fd(descriptors, error), end; !error && fd != end; fd.increment(error))
            {
                std::error_code gone;
                const std::string file = fs::read_symlink(fd->path(), gone).string();
                if (file.rfind(inFolder, 0) == 0 && (file.find(" (deleted)") != std::string::npos ||
                                                     file.find(".partial-") != std::string::npos))
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // The names in the test's folder, but for the host's own run files.
    std::set<std::string> folderEntries() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
        {
            const std::string name = entry.path().filename().string();
            if (name != "stdout" && name != "stderr" && name != "config" && name != "host.pid")
                names.insert(name);
        }
        return names;
    }

    // Writes planar channels as a file of the given libsndfile format; a
    // float file with the PEAK chunk libsndfile adds unless told not to.
    fs::path writeAudio(const std::string& name, int rate, const std::vector<std::vector<float>>& channels,
                        int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT, bool peakChunk = true)
    {
        const fs::path path = dir / name;
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = static_cast<int>(channels.size());
        info.format = format;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
        if (!peakChunk)
            sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
        const std::size_t frames = channels.empty() ? 0 : channels[0].size();
        std::vector<float> interleaved(frames * channels.size());
        for (std::size_t f = 0; f < frames; ++f)
            for (std::size_t c = 0; c < channels.size(); ++c)
                interleaved[f * channels.size() + c] = channels[c][f];
        sf_writef_float(file, interleaved.data(), static_cast<sf_count_t>(frames));
        sf_close(file);
        return path;
    }

    static std::vector<std::vector<float>> readAudio(const fs::path& path, int& rate)
    {
        SF_INFO info{};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        if (!file)
            return {};
        std::vector<float> interleaved(static_cast<std::size_t>(info.frames * info.channels));
        sf_readf_float(file, interleaved.data(), info.frames);
        sf_close(file);
        rate = info.samplerate;
        std::vector<std::vector<float>> channels(info.channels, std::vector<float>(info.frames));
        for (sf_count_t f = 0; f < info.frames; ++f)
            for (int c = 0; c < info.channels; ++c)
                channels[c][f] = interleaved[static_cast<std::size_t>(f * info.channels + c)];
        return channels;
    }

    // The summary's measured cents per string name; of the text from its
    // "summary:", or of one of its sections.
    static std::map<std::string, double> summary(const std::string& out)
    {
        std::map<std::string, double> cents;
        const tonmira_test::TextPattern line(R"(^\s+(\S+)\s+([+-]\d+\.\d)c)");
        const std::size_t start = out.find("summary:");
        std::istringstream lines(start == std::string::npos ? out : out.substr(start));
        for (std::string l; std::getline(lines, l);)
        {
            if (const auto m = line.search(l))
                cents[(*m)[1]] = std::stod((*m)[2]);
        }
        return cents;
    }

    const tonmira_test::TempFolder folder{"tonmira-host-test"};
    const fs::path dir = folder.path;
};

} // namespace host_test
