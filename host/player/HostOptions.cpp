/*
 * Builds the host's command line and its help from one option table on top of OptionParser and its
 * CLI::App. hostUsage and parseHostOptions each build a fresh table. parse runs the parser,
 * returns early on help or a parse error, and otherwise calls finish. finish turns the collected
 * --set and --snapshot-at texts into settings and times, then refuses options that do not go
 * together. Last, resolveSettings maps each --set to a host parameter identifier and refuses two
 * options that set one parameter before playing.
 */
#include "HostOptions.h"

#include "OptionParser.h"
#include "OutputPaths.h"
#include "TonmiraHostContract.h"

#include <map>

namespace tonmira::host
{
namespace
{

using namespace commandline;

// An option besides --set that sets a host parameter before playing: a
// tuner option or --bypass.
struct StartOption
{
    std::string parameter; // the host parameter's identifier
    std::string given;     // as the command line gave it, e.g. "--drop Eb"
};

// The program name, used for the usage line and for parse messages.
constexpr char kProgram[] = "tonmira-host";
// This is the largest --block the table accepts; the smallest is 1.
constexpr long kLargestBlock = 65536;

// Names come from the contract's label tables: instrument and view names are lowered, while drop
// names keep their case, as in "--drop Eb".
template <std::size_t N> std::vector<std::string> namesOf(const char* const (&labels)[N], bool lowerCase)
{
    std::vector<std::string> names;
    for (const char* label : labels)
        names.push_back(lowerCase ? lowered(label) : label);
    return names;
}

// ID=VALUE[@SECONDS]; the message says what is wrong.
std::optional<std::string> parseSetting(const std::string& text, ParameterSetting& setting)
{
    // The first '=' splits the identifier from the rest, so an identifier cannot contain '=', and
    // "=0.5" is refused for its empty identifier.
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return "takes ID=VALUE or ID=VALUE@SECONDS, not '" + text + "'";
    setting.parameter = text.substr(0, equals);
    setting.given = text;
    std::string value = text.substr(equals + 1);
    // Time 0 means the setting applies before playing; it stays 0 unless a time follows.
    setting.seconds = 0.0;
    const std::size_t at = value.rfind('@');
    if (at != std::string::npos)
    {
        const std::optional<double> seconds = readNumber(value.substr(at + 1));
        // A time of 0 is accepted and is the same as giving none; only a negative time is refused.
        if (!seconds || *seconds < 0)
            return "'" + text + "': the time is a number of seconds from 0";
        setting.seconds = *seconds;
        value.resize(at);
    }
    const std::optional<double> normalised = readNumber(value);
    // Both ends are included: 0 and 1 are valid values on the host's scale.
    if (!normalised || *normalised < 0.0 || *normalised > 1.0)
        return "'" + text + "': the value is a number from 0 to 1 (the host's scale)";
    setting.value = *normalised;
    return std::nullopt;
}

// The table of options: the parser and the --help text.
class OptionTable
{
public:
    // app binds to the parser's CLI::App, so parser must be declared before app among the fields.
    OptionTable()
        : parser("Tunes an audio file (WAV, FLAC, AIFF, Ogg, MP3; mono or stereo), or the built-in demo\n"
                 "when no file is given, through the Tonmira plug-in, and prints what the tuner shows.",
                 kProgram),
          app(parser.app())
    {
        app.add_flag("--version", showVersion, "show the version");
        // The audio file is an optional positional argument; the empty type name keeps a type
        // label out of its help line.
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
        // Arguments left over after the audio file are not accepted; secondFile words the message.
        const OptionParser::Outcome outcome = parser.parse(
            argc, argv, [this](const std::vector<std::string>& files) { return secondFile(files); });
        parsed.showHelp = outcome.helpAsked;
        parsed.error = outcome.error;
        // On help or a parse error, finish is skipped, so such a result carries default options.
        if (parsed.showHelp || !parsed.error.empty())
            return parsed;
        parsed.showVersion = showVersion;
        // Even when finish reports a problem, the options are still filled in; hostMain checks the
        // error first and stops.
        if (const std::optional<std::string> problem = finish())
            parsed.error = *problem;
        parsed.options = o;
        return parsed;
    }

    std::string help() const { return app.help(); }

private:
    void addTunerOptions()
    {
        const char* group = "Tuner (unless given, the instance's own settings: the saved defaults)";
        // Each choice takes a name from its list; in help the names, joined with "|", stand as the
        // value.
        const auto choice = [&](const std::string& name, std::optional<int>& target,
                                const std::vector<std::string>& names, const std::string& description)
        {
            parser.add(name, target, joined(names, "|"), description, alternatives(names), choiceOf(names))
                ->group(group);
        };
        choice("--instrument", o.tuner.instrument, namesOf(contract::kInstrumentLabels, true), "instrument");
        choice("--view", o.tuner.displayMode, namesOf(contract::kDisplayModeLabels, true),
               "single-note view");
        choice("--drop", o.tuner.dropTuning, namesOf(contract::kDropTuningLabels, false),
               "drop tuning: every string that many semitones\ndown");
        // The same range text serves both as the value's description and inside the message for a
        // bad --reference.
        const std::string hz = "a whole number of Hz from " +
                               std::to_string(contract::kLowestReferenceFrequencyHz) + " to " +
                               std::to_string(contract::kHighestReferenceFrequencyHz);
        parser
            .add("--reference", o.tuner.referenceHz, "HZ",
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
        // Only a time above 0 is accepted for --every.
        const std::string seconds = "a positive number of seconds";
        parser
            .add("--every", o.everySeconds, "SECONDS",
                 "print at most one line (or CSV row) per SECONDS\nof audio; with --meters also at least one",
                 seconds, numberFrom(seconds, [](double s) { return s > 0; }))
            ->group(group);
        app.add_flag("--csv", o.csv, "print every new result record as CSV")->group(group);
        app.add_flag("--meters", o.meters,
                     "add each channel's input and output peaks since\nthe previous line, in dBFS")
            ->group(group);
        // The block size accepts whole numbers from 1 to 65536.
        const std::string frames = "a whole number of frames from 1 to " + std::to_string(kLargestBlock);
        parser
            .add("--block", o.blockFrames, "FRAMES",
                 "host block size, 1.." + std::to_string(kLargestBlock) + " (default 256)", frames,
                 wholeNumberFrom(frames, 1, kLargestBlock))
            ->group(group);
        parser
            .add("--output", o.outputPath, "FILE",
                 "write the processed audio to FILE (.wav, .flac,\n.aif, .aiff or .ogg)", "a file name")
            ->group(group);
    }

    void addEditorOptions()
    {
        const char* group = "Editor";
        parser
            .add("--snapshot", o.snapshotPath, "FILE.png",
                 "show the tuner editor offscreen and write its\npicture at the end of the audio",
                 "a PNG file name (FILE.png)",
                 judgedBy(
                     [](std::string& text) -> std::string {
                         // An empty message means the name is accepted; any other text is the
                         // error.
                         return endsWithPng(text)
                                    ? ""
                                    : "writes a PNG picture: give a name ending in .png, not '" + text + "'";
                     }))
            ->group(group);
        const std::string time = "a time in seconds from 0";
        // keepingTheText keeps each time as the user typed it, and finish reads the number from it
        // later.
        parser
            .add("--snapshot-at", snapshotTexts, "SECONDS",
                 "also write the picture at that audio time, as\nFILE-SECONDSs.png (e.g. "
                 "FILE-1.500s.png);\nrepeat --snapshot-at for each time",
                 time, keepingTheText(numberFrom(time, [](double s) { return s >= 0; })))
            ->group(group);
        parser
            .add("--frames", o.framesDir, "DIR",
                 "write the editor's picture at each display\nrefresh (every 40 ms) as DIR/frame-00001.png, "
                 "...",
                 "a folder name")
            ->group(group);
        app.add_flag("--window", o.window,
                     "show the tuner editor in a window and play the\naudio in real time")
            ->group(group);
    }

    void addPlugInOptions()
    {
        const char* group = "Plug-in";
        // The chosen index is 0 for aax, the default, and 1 for au; finish turns it into
        // PluginFormat.
        const std::vector<std::string> formats = {"aax", "au"};
        parser
            .add("--format", format, "aax|au",
                 "run the tuner as the AAX plug-in's effect\n(default) or as an Audio Unit effect with its\n"
                 "Cocoa view",
                 alternatives(formats), choiceOf(formats))
            ->group(group);
        parser
            .add("--plugin", o.pluginPath, "PATH",
                 "the AAX plug-in bundle to load (default: the build's,\nor the one an installed prefix "
                 "holds)",
                 "the folder of an AAX plug-in bundle")
            ->group(group);
        app.add_flag("--bypass", o.bypass,
                     std::string("bypass the effect (host parameter ") + contract::kBypassParameterID + ")")
            ->group(group);
        parser
            .add("--set", settingTexts, "ID=VALUE[@SECONDS]",
                 "set a host parameter, by identifier or name, to\na value from 0 to 1 before playing or at "
                 "that\n"
                 "audio time; repeat --set for each change",
                 "ID=VALUE or ID=VALUE@SECONDS",
                 judgedBy(
                     [](std::string& text) -> std::string
                     {
                         // The parse here only judges the text; finish parses it again to build
                         // the setting.
                         ParameterSetting setting;
                         return parseSetting(text, setting).value_or("");
                     }))
            ->group(group);
        app.add_flag("--params", o.listParameters,
                     "list the host parameters (identifier, name,\nvalue, value text, what the tuner makes "
                     "of\nit) and play nothing")
            ->group(group);
        parser
            .add("--state-in", o.stateIn, "FILE", "load the effect's state (XML) before playing",
                 "a file name")
            ->group(group);
        parser
            .add("--state-out", o.stateOut, "FILE", "save the effect's state (XML) after playing",
                 "a file name")
            ->group(group);
        parser.add("--track-name", o.trackName, "NAME", "tell the effect the name of its track", "a name")
            ->group(group);
    }

    // What the table cannot say: the values it took, turned into options,
    // and the options that do not go together.
    std::optional<std::string> finish()
    {
        // Any index other than 1 maps to AAX.
        o.format = format == 1 ? PluginFormat::au : PluginFormat::aax;
        for (const std::string& text : settingTexts)
        {
            ParameterSetting setting;
            // The result can be ignored here: the parser already accepted this text with the same
            // function.
            parseSetting(text, setting);
            o.settings.push_back(setting);
        }
        // Each time as given: two that name one picture are refused in the
        // user's own words.
        for (const std::string& text : snapshotTexts)
            o.snapshotTimes.push_back({*readNumber(text), text});
        // These checks run in order, so when several combinations are wrong, the first one here is
        // the one reported.
        if (!o.snapshotTimes.empty() && !o.snapshotPath)
            return "--snapshot-at needs --snapshot FILE.png to name its pictures";
        if (o.window && (o.snapshotPath || o.framesDir))
            return "--window shows the editor on screen; it cannot be combined with --snapshot or --frames";
        const std::string listsOnly = "--params lists the host parameters and plays nothing; it cannot be "
                                      "combined with ";
        // A positive --every counts as an option that plays, just as --csv and --meters do.
        if (o.listParameters && (o.outputPath || o.snapshotPath || o.framesDir || o.window || o.stateOut ||
                                 o.csv || o.everySeconds > 0 || o.meters))
            return listsOnly + "options that play or write";
        if (o.listParameters && o.inputPath)
            return listsOnly + "an audio file ('" + *o.inputPath + "')";
        // The Audio Unit effect is reached through its parameters and its
        // view; what these options ask for are the AAX plug-in's host
        // parameters, meters, state chunk and notifications.
        if (o.format == PluginFormat::au &&
            (o.pluginPath || o.bypass || !o.settings.empty() || o.listParameters || o.meters || o.stateIn ||
             o.stateOut || o.trackName))
            return "--plugin, --bypass, --set, --params, --meters, --state-in, --state-out and --track-name "
                   "work on the AAX plug-in; they cannot be combined with --format au";
        // With --params, only a --set at a time above 0 is refused; one applied before playing is
        // allowed.
        if (o.listParameters)
            for (const ParameterSetting& setting : o.settings)
                if (setting.seconds > 0)
                    return listsOnly + "a --set at a later time ('" + setting.given + "')";
        return resolveSettings();
    }

    // Each --set's parameter, and two options that set one parameter before
    // playing, by the host contract.
    std::optional<std::string> resolveSettings()
    {
        // The option that sets each parameter before playing, as given.
        std::map<std::string, std::string> setAtStart;
        // Start options are entered first, so a clash between one of them and a --set names the
        // start option first.
        for (const StartOption& option : startOptions())
            setAtStart.emplace(option.parameter, option.given);
        for (ParameterSetting& setting : o.settings)
        {
            // The contract maps an identifier or a name to the identifier; an empty result means
            // no such parameter.
            setting.id = contract::hostParameterID(setting.parameter);
            if (setting.id.empty())
                return "--set '" + setting.given + "': the plug-in has no parameter '" + setting.parameter +
                       "' (--params lists them)";
            // Timed settings skip the duplicate check, so one parameter may change several times
            // during playback.
            if (setting.seconds > 0.0)
                continue;
            const std::string given = "--set '" + setting.given + "'";
            // emplace fails when an option already holds the key; earlier then holds that option's
            // text, as in "--drop Eb and --set 'X=1' both set X".
            const auto [earlier, first] = setAtStart.emplace(setting.id, given);
            if (!first)
                return earlier->second + " and " + given + " both set " + setting.id +
                       " before playing; give one of them";
        }
        return std::nullopt;
    }

    // The options besides --set that set a host parameter before playing.
    std::vector<StartOption> startOptions() const
    {
        std::vector<StartOption> options;
        // parser.given returns the option's value as it was typed, so the message repeats it word
        // for word.
        const auto choice = [&](const char* name, long index, bool given)
        {
            if (given)
                options.push_back(
                    {contract::parameterID(index), std::string(name) + " " + parser.given(name)});
        };
        choice("--instrument", contract::kInstrument, o.tuner.instrument.has_value());
        choice("--view", contract::kDisplayMode, o.tuner.displayMode.has_value());
        choice("--drop", contract::kDropTuning, o.tuner.dropTuning.has_value());
        choice("--reference", contract::kReferenceFrequency, o.tuner.referenceHz.has_value());
        // --bypass sets the bypass parameter before playing, so a --set on it without a time is
        // refused.
        if (o.bypass)
            options.push_back({contract::kBypassParameterID, "--bypass"});
        return options;
    }

    // The arguments no option took, the first of them a second audio file.
    std::string secondFile(const std::vector<std::string>& files) const
    {
        // If the positional AUDIO-FILE was filled, it is named first and the first leftover
        // argument second; if not, the first and last leftovers are named.
        const std::string first = o.inputPath.value_or(files.empty() ? "" : files.front());
        const std::string second = files.empty() ? "" : (o.inputPath ? files.front() : files.back());
        return "only one audio file can be given ('" + first + "' and '" + second + "')";
    }

    // parser is declared before app because app's reference is taken from it in the constructor.
    OptionParser parser;
    CLI::App& app;
    HostOptions o;
    bool showVersion = false;
    int format = 0;
    // These are the raw texts of --set and --snapshot-at; finish turns them into o.settings and
    // o.snapshotTimes.
    std::vector<std::string> settingTexts;
    std::vector<std::string> snapshotTexts;
};

} // namespace

std::string hostUsage()
{
    // A fresh table each time, so the help shows the same options parse accepts.
    return OptionTable().help();
}

ParsedOptions parseHostOptions(int argc, const char* const* argv)
{
    return OptionTable().parse(argc, argv);
}

} // namespace tonmira::host
