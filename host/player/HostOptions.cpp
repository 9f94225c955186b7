#include "HostOptions.h"

#include "OutputPaths.h"
#include "TonmiraHostContract.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <type_traits>

namespace tonmira::host
{
namespace
{

constexpr char kProgram[] = "tonmira-host";
constexpr long kLargestBlock = 65536;

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

template <std::size_t N> std::vector<std::string> namesOf(const char* const (&labels)[N], bool lowerCase)
{
    std::vector<std::string> names;
    for (const char* label : labels)
        names.push_back(lowerCase ? lowered(label) : label);
    return names;
}

std::string joined(const std::vector<std::string>& names, const std::string& separator)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : separator) + name;
    return text;
}

// "guitar or bass", "one of E, Eb, D, Db, C, B".
std::string alternatives(const std::vector<std::string>& names)
{
    if (names.size() == 2)
        return names[0] + " or " + names[1];
    return "one of " + joined(names, ", ");
}

// A number as a person writes one (1, 0.5, 1e6), the whole text, finite.
std::optional<double> readNumber(const std::string& text)
{
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())))
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long> readWholeNumber(const std::string& text)
{
    const std::optional<double> value = readNumber(text);
    if (!value || std::floor(*value) != *value || std::fabs(*value) > 1e15)
        return std::nullopt;
    return static_cast<long>(*value);
}

std::string exactText(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Every judgement's message completes "--OPTION ...", e.g. "--every takes a
// positive number of seconds, not '0'".
CLI::Validator judgedBy(std::function<std::string(std::string&)> judge)
{
    return CLI::Validator(std::move(judge), "");
}

CLI::Validator numberFrom(const std::string& takes, std::function<bool(double)> accepts)
{
    return judgedBy(
        [takes, accepts](std::string& text) -> std::string
        {
            const std::optional<double> value = readNumber(text);
            if (!value || !accepts(*value))
                return "takes " + takes + ", not '" + text + "'";
            text = exactText(*value); // what the option's number is read from
            return {};
        });
}

CLI::Validator wholeNumberFrom(const std::string& takes, long lowest, long highest)
{
    return judgedBy(
        [takes, lowest, highest](std::string& text) -> std::string
        {
            const std::optional<long> value = readWholeNumber(text);
            if (!value || *value < lowest || *value > highest)
                return "takes " + takes + ", not '" + text + "'";
            text = std::to_string(*value);
            return {};
        });
}

// One of the names, in any case; the value becomes the choice's index.
CLI::Validator choiceOf(const std::vector<std::string>& names)
{
    return judgedBy(
        [names](std::string& text) -> std::string
        {
            for (std::size_t i = 0; i < names.size(); ++i)
                if (lowered(text) == lowered(names[i]))
                {
                    text = std::to_string(i);
                    return {};
                }
            return "takes " + alternatives(names) + ", not '" + text + "'";
        });
}

CLI::Validator nonEmpty(const std::string& takes)
{
    return judgedBy([takes](std::string& text) -> std::string
                    { return text.empty() ? "takes " + takes : ""; });
}

// ID=VALUE[@SECONDS]; the message says what is wrong.
std::optional<std::string> parseSetting(const std::string& text, ParameterSetting& setting)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return "takes ID=VALUE or ID=VALUE@SECONDS, not '" + text + "'";
    setting.parameter = text.substr(0, equals);
    setting.given = text;
    std::string value = text.substr(equals + 1);
    setting.seconds = 0.0;
    const std::size_t at = value.rfind('@');
    if (at != std::string::npos)
    {
        const std::optional<double> seconds = readNumber(value.substr(at + 1));
        if (!seconds || *seconds < 0)
            return "'" + text + "': the time is a number of seconds from 0";
        setting.seconds = *seconds;
        value.resize(at);
    }
    const std::optional<double> normalised = readNumber(value);
    if (!normalised || *normalised < 0.0 || *normalised > 1.0)
        return "'" + text + "': the value is a number from 0 to 1 (the host's scale)";
    setting.value = *normalised;
    return std::nullopt;
}

template <typename T> struct IsRepeated : std::false_type
{
};
template <typename T> struct IsRepeated<std::vector<T>> : std::true_type
{
};

// The table of options: the parser and the --help text.
class OptionTable
{
public:
    OptionTable()
        : app("Tunes an audio file (WAV, FLAC, AIFF, Ogg, MP3; mono or stereo), or the built-in demo when "
              "no\n"
              "file is given, through the Tonmira plug-in, and prints what the tuner shows.",
              kProgram)
    {
        app.get_formatter()->column_width(30);
        app.set_help_flag("-h,--help", "show this text");
        app.add_flag("--version", showVersion, "show the version");
        app.add_option("AUDIO-FILE", o.inputPath,
                       "the audio to tune, - for standard input (default: the built-in demo)")
            ->type_name("");
        app.footer("Choices of the tuner and --set change host parameters; --params lists them.\n"
                   "tonmira-validate checks the plug-in module.");
        addTunerOptions();
        addReadoutOptions();
        addEditorOptions();
        addPlugInOptions();
    }

    // The options, or the one-line message of what is wrong.
    ParsedOptions parse(int argc, const char* const* argv)
    {
        ParsedOptions parsed;
        try
        {
            app.parse(argc, argv);
        }
        catch (const CLI::CallForHelp&)
        {
            parsed.showHelp = true;
            return parsed;
        }
        catch (const CLI::ParseError& e)
        {
            parsed.error = describe(e, argc, argv);
            return parsed;
        }
        parsed.showVersion = showVersion;
        if (const std::optional<std::string> problem = finish())
            parsed.error = *problem;
        parsed.options = o;
        return parsed;
    }

    std::string help() const { return app.help(); }

private:
    // An option with a value. Into a vector it is repeatable, one value
    // each time; otherwise giving it twice is an error.
    template <typename T>
    CLI::Option* add(const std::string& name, T& target, const std::string& typeName,
                     const std::string& description, const std::string& takes, CLI::Validator validator)
    {
        takesText[name] = takes;
        CLI::Option* option =
            app.add_option(name, target, description)->type_name(typeName)->transform(std::move(validator));
        if constexpr (IsRepeated<T>::value)
            option->allow_extra_args(false);
        return option;
    }

    void addTunerOptions()
    {
        const char* group = "Tuner (unless given, the instance's own settings: the saved defaults)";
        const auto choice = [&](const std::string& name, std::optional<int>& target,
                                const std::vector<std::string>& names, const std::string& description) {
            add(name, target, joined(names, "|"), description, alternatives(names), choiceOf(names))
                ->group(group);
        };
        choice("--instrument", o.tuner.instrument, namesOf(contract::kInstrumentLabels, true), "instrument");
        choice("--view", o.tuner.displayMode, namesOf(contract::kDisplayModeLabels, true),
               "single-note view");
        choice("--drop", o.tuner.dropTuning, namesOf(contract::kDropTuningLabels, false),
               "drop tuning: every string that many semitones\ndown");
        const std::string hz = "a whole number of Hz from " +
                               std::to_string(contract::kLowestReferenceFrequencyHz) + " to " +
                               std::to_string(contract::kHighestReferenceFrequencyHz);
        add("--reference", o.tuner.referenceHz, "HZ",
            "reference A4 in Hz, " + std::to_string(contract::kLowestReferenceFrequencyHz) + ".." +
                std::to_string(contract::kHighestReferenceFrequencyHz),
            hz,
            wholeNumberFrom(hz, contract::kLowestReferenceFrequencyHz,
                            contract::kHighestReferenceFrequencyHz))
            ->group(group);
        app.add_flag("--mute", o.mute, "mute the effect's output")->group(group);
    }

    void addReadoutOptions()
    {
        const char* group = "Readout and audio";
        const std::string seconds = "a positive number of seconds";
        add("--every", o.everySeconds, "SECONDS",
            "print at most one line (or CSV row) per SECONDS\nof audio; with --meters also at least one",
            seconds, numberFrom(seconds, [](double s) { return s > 0; }))
            ->group(group);
        app.add_flag("--csv", o.csv, "print every new result record as CSV")->group(group);
        app.add_flag("--meters", o.meters,
                     "add each channel's input and output peaks since\nthe previous line, in dBFS")
            ->group(group);
        const std::string frames = "a whole number of frames from 1 to " + std::to_string(kLargestBlock);
        add("--block", o.blockFrames, "FRAMES",
            "host block size, 1.." + std::to_string(kLargestBlock) + " (default 256)", frames,
            wholeNumberFrom(frames, 1, kLargestBlock))
            ->group(group);
        add("--output", o.outputPath, "FILE",
            "write the processed audio to FILE (.wav, .flac,\n.aif, .aiff or .ogg)", "a file name",
            nonEmpty("a file name"))
            ->group(group);
    }

    void addEditorOptions()
    {
        const char* group = "Editor";
        add("--snapshot", o.snapshotPath, "FILE.png",
            "show the tuner editor offscreen and write its\npicture at the end of the audio",
            "a PNG file name (FILE.png)",
            judgedBy(
                [](std::string& text) -> std::string {
                    return endsWithPng(text)
                               ? ""
                               : "writes a PNG picture: give a name ending in .png, not '" + text + "'";
                }))
            ->group(group);
        const std::string time = "a time in seconds from 0";
        add("--snapshot-at", o.snapshotTimes, "SECONDS",
            "also write the picture at that audio time, as\nFILE-SECONDSs.png (e.g. "
            "FILE-1.500s.png);\nrepeatable",
            time, numberFrom(time, [](double s) { return s >= 0; }))
            ->group(group);
        add("--frames", o.framesDir, "DIR",
            "write the editor's picture at each display\nrefresh (every 40 ms) as DIR/frame-00001.png, ...",
            "a folder name", nonEmpty("a folder name"))
            ->group(group);
        app.add_flag("--window", o.window,
                     "show the tuner editor in a window and play the\naudio in real time")
            ->group(group);
    }

    void addPlugInOptions()
    {
        const char* group = "Plug-in";
        const std::vector<std::string> formats = {"aax", "au"};
        add("--format", format, "aax|au",
            "run the tuner as the AAX plug-in's effect\n(default) or as an Audio Unit effect with its\nCocoa "
            "view",
            alternatives(formats), choiceOf(formats))
            ->group(group);
        add("--plugin", o.pluginPath, "PATH",
            "the AAX plug-in bundle to load (default: the build's,\nor the one an installed prefix holds)",
            "the folder of an AAX plug-in bundle", nonEmpty("the folder of an AAX plug-in bundle"))
            ->group(group);
        app.add_flag("--bypass", o.bypass,
                     std::string("bypass the effect (host parameter ") + contract::kBypassParameterID + ")")
            ->group(group);
        add("--set", settingTexts, "ID=VALUE[@SECONDS]",
            "set a host parameter, by identifier or name, to\na value from 0 to 1 before playing or at that\n"
            "audio time; repeatable",
            "ID=VALUE or ID=VALUE@SECONDS",
            judgedBy(
                [](std::string& text) -> std::string
                {
                    ParameterSetting setting;
                    return parseSetting(text, setting).value_or("");
                }))
            ->group(group);
        app.add_flag("--params", o.listParameters,
                     "list the host parameters (identifier, name,\nvalue, value text) and play nothing")
            ->group(group);
        add("--state-in", o.stateIn, "FILE", "load the effect's state (XML) before playing", "a file name",
            nonEmpty("a file name"))
            ->group(group);
        add("--state-out", o.stateOut, "FILE", "save the effect's state (XML) after playing", "a file name",
            nonEmpty("a file name"))
            ->group(group);
        takesText["--track-name"] = "a name";
        app.add_option("--track-name", o.trackName, "tell the effect the name of its track")
            ->type_name("NAME")
            ->group(group);
    }

    // What the table cannot say: the values it took, turned into options,
    // and the options that do not go together.
    std::optional<std::string> finish()
    {
        o.format = format == 1 ? PluginFormat::au : PluginFormat::aax;
        for (const std::string& text : settingTexts)
        {
            ParameterSetting setting;
            parseSetting(text, setting);
            o.settings.push_back(setting);
        }
        if (!o.snapshotTimes.empty() && !o.snapshotPath)
            return "--snapshot-at needs --snapshot FILE.png to name its pictures";
        if (o.window && (o.snapshotPath || o.framesDir))
            return "--window shows the editor on screen; it cannot be combined with --snapshot or --frames";
        if (o.listParameters &&
            (o.outputPath || o.snapshotPath || o.framesDir || o.window || o.stateOut || o.csv))
            return "--params lists the host parameters and plays nothing; it cannot be combined with options "
                   "that play or write";
        // The Audio Unit effect is reached through its parameters and its
        // view; what these options ask for are the AAX plug-in's host
        // parameters, meters, state chunk and notifications.
        if (o.format == PluginFormat::au &&
            (o.pluginPath || o.bypass || !o.settings.empty() || o.listParameters || o.meters || o.stateIn ||
             o.stateOut || o.trackName))
            return "--plugin, --bypass, --set, --params, --meters, --state-in, --state-out and --track-name "
                   "work on the AAX plug-in; they cannot be combined with --format au";
        return std::nullopt;
    }

    // One line for any parse error.
    std::string describe(const CLI::ParseError& e, int argc, const char* const* argv) const
    {
        const std::string what = e.what();
        const std::size_t colon = what.find(": ");
        const std::string name = colon == std::string::npos ? "" : what.substr(0, colon);
        if (dynamic_cast<const CLI::ValidationError*>(&e) && !name.empty())
            return name + " " + what.substr(colon + 2);
        if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) && !name.empty())
        {
            const CLI::Option* option = app.get_option_no_throw(name);
            if (option && option->count() > 1)
                return name + " is given more than once; give it once";
            const auto takes = takesText.find(name);
            return name + " takes " + (takes != takesText.end() ? takes->second : "a value");
        }
        if (dynamic_cast<const CLI::ExtrasError*>(&e))
            return extraArgument(argc, argv);
        std::string line = what;
        std::replace(line.begin(), line.end(), '\n', ' ');
        return line;
    }

    // The first argument nothing took: an unknown option, or a second file.
    std::string extraArgument(int argc, const char* const* argv) const
    {
        std::vector<std::string> files;
        for (const std::string& extra : app.remaining())
        {
            if (extra == "--")
                continue;
            bool optionsEnded = false;
            for (int i = 1; i < argc; ++i)
            {
                const std::string arg = argv[i];
                optionsEnded = optionsEnded || arg == "--";
                if (arg == extra)
                {
                    if (!optionsEnded && arg.size() > 1 && arg[0] == '-')
                        return "unknown option '" + extra + "'";
                    break;
                }
            }
            files.push_back(extra);
        }
        const std::string first = o.inputPath.value_or(files.empty() ? "" : files.front());
        const std::string second = files.empty() ? "" : (o.inputPath ? files.front() : files.back());
        return "only one audio file can be given ('" + first + "' and '" + second + "')";
    }

    CLI::App app;
    HostOptions o;
    bool showVersion = false;
    int format = 0;
    std::vector<std::string> settingTexts;
    std::map<std::string, std::string> takesText; // what each valued option takes
};

} // namespace

std::string hostUsage()
{
    return OptionTable().help();
}

ParsedOptions parseHostOptions(int argc, const char* const* argv)
{
    return OptionTable().parse(argc, argv);
}

} // namespace tonmira::host
