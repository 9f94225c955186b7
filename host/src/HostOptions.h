// Command-line options of tonmira-host.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tonmira::host
{

// The plug-in format the host runs the tuner in: the plug-in object with the
// editor the host opens itself, or the Audio Unit effect with its Cocoa view.
enum class PluginFormat
{
    aax,
    au
};

struct HostOptions
{
    std::optional<std::string> inputPath; // none: the built-in demo
    PluginFormat format = PluginFormat::aax;
    long blockFrames = 256;
    bool bass = false;
    bool streamView = false;
    int drop = 0;          // semitones down, 0..5
    int referenceHz = 440; // 435..445
    bool mute = false;
    bool csv = false;
    double everySeconds = 0; // 0: a line per new result record
    std::optional<std::string> outputPath;
    // The editor: a picture at the end, pictures at chosen audio times, one
    // picture per display refresh into a folder, or a window in real time.
    std::optional<std::string> snapshotPath;
    std::vector<double> snapshotTimes;
    std::optional<std::string> framesDir;
    bool window = false;
};

struct ParsedOptions
{
    HostOptions options;
    bool showHelp = false;
    std::string error; // empty when the command line is valid
};

ParsedOptions parseHostOptions(int argc, const char* const* argv);

const char* hostUsage();

} // namespace tonmira::host
