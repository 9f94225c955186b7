// Command-line options of tonmira-host.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tonmira::host
{

// The plug-in format the host runs the tuner in: the AAX plug-in module with
// its editor, or the host's Audio Unit effect with its Cocoa view.
enum class PluginFormat
{
    aax,
    au
};

// --set ID=VALUE[@SECONDS]: a host parameter, by identifier or name, set
// before playing (no time, or 0) or when the audio reaches that time.
struct ParameterSetting
{
    std::string parameter; // as given: an identifier or a name
    std::string id;        // the identifier, by the host contract
    double value = 0.0;    // normalised, 0..1
    double seconds = 0.0;
    std::string given; // as the command line gave it
};

// The tuner settings the command line gives, each a choice of its host
// parameter (TonmiraHostContract.h). One not given is left as the instance
// starts: with the user's saved default settings.
struct TunerChoices
{
    std::optional<int> instrument;
    std::optional<int> displayMode;
    std::optional<int> dropTuning;
    std::optional<int> referenceHz; // A4 in Hz
};

// --snapshot-at SECONDS: a picture of the editor at that audio time.
struct SnapshotTime
{
    double seconds = 0.0;
    std::string given; // as the command line gave it, e.g. "1.0"
};

struct HostOptions
{
    std::optional<std::string> inputPath; // none: the built-in demo
    PluginFormat format = PluginFormat::aax;
    long blockFrames = 256;
    TunerChoices tuner;
    bool mute = false;
    bool csv = false;
    double everySeconds = 0; // 0: a line per new result record
    std::optional<std::string> outputPath;
    // The editor: a picture at the end, pictures at chosen audio times, one
    // picture per display refresh into a folder, or a window in real time.
    std::optional<std::string> snapshotPath;
    std::vector<SnapshotTime> snapshotTimes;
    std::optional<std::string> framesDir;
    bool window = false;
    // The plug-in: the bundle the build lays out unless one is given.
    std::optional<std::string> pluginPath;
    bool bypass = false;
    std::vector<ParameterSetting> settings;
    bool listParameters = false; // list the host parameters and play nothing
    bool meters = false;
    std::optional<std::string> stateIn;  // the state chunk's XML, loaded before playing
    std::optional<std::string> stateOut; // saved after playing
    std::optional<std::string> trackName;
};

struct ParsedOptions
{
    HostOptions options;
    bool showHelp = false;
    bool showVersion = false;
    std::string error; // one line; empty when the command line is valid
};

// Decides every refusal of a command line but for its outputs' files
// (OutputPaths.h), before the plug-in is made: making it stores the user's
// default settings. Each --set's parameter is found by the host contract.
ParsedOptions parseHostOptions(int argc, const char* const* argv);

// The --help text, made from the same table of options as the parser.
std::string hostUsage();

} // namespace tonmira::host
