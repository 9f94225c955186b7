#include "HostOptions.h"

#include "TonmiraHostContract.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace tonmira::host
{
namespace
{
using tonmira::contract::kDropTuningLabels;
using tonmira::contract::kHighestReferenceFrequencyHz;
using tonmira::contract::kLowestReferenceFrequencyHz;

std::string dropNames()
{
    std::string names;
    for (const char* label : kDropTuningLabels)
        names += (names.empty() ? "" : ", ") + std::string(label);
    return names;
}

bool parseLong(const std::string& text, long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

bool parseDouble(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0';
}

// ID=VALUE[@SECONDS]; the message says what is wrong.
std::optional<std::string> parseSetting(const std::string& text, ParameterSetting& setting)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return std::string("--set takes ID=VALUE or ID=VALUE@SECONDS, not '") + text + "'";
    setting.parameter = text.substr(0, equals);
    setting.given = text;
    std::string value = text.substr(equals + 1);
    setting.seconds = 0.0;
    const std::size_t at = value.rfind('@');
    if (at != std::string::npos)
    {
        if (!parseDouble(value.substr(at + 1), setting.seconds) ||
            !(setting.seconds >= 0 && setting.seconds < 1e6))
            return "--set '" + text + "': the time is a number of seconds from 0";
        value.resize(at);
    }
    if (!parseDouble(value, setting.value) || !(setting.value >= 0.0 && setting.value <= 1.0))
        return "--set '" + text + "': the value is a number from 0 to 1 (the host's scale)";
    return std::nullopt;
}
} // namespace

std::string hostUsage()
{
    return "usage: tonmira-host [options] [AUDIO-FILE]\n"
           "Tunes an audio file (WAV, FLAC, AIFF, Ogg; mono or stereo), or the built-in demo\n"
           "when no file is given, and prints what the tuner shows.\n"
           "\n"
           "  --instrument guitar|bass   instrument (default guitar)\n"
           "  --view needle|stream       single-note view (default needle)\n"
           "  --drop E|Eb|D|Db|C|B       drop tuning (default E)\n"
           "  --reference HZ             reference A4, 435..445 (default 440)\n"
           "  --mute                     mute the effect's output\n"
           "  --block FRAMES             host block size, 1..65536 (default 256)\n"
           "  --every SECONDS            print at most one line per SECONDS of audio\n"
           "  --csv                      print every new result record as CSV\n"
           "  --output FILE              write the processed audio to FILE\n"
           "  --snapshot FILE.png        show the tuner editor offscreen and write its picture\n"
           "                             at the end of the audio\n"
           "  --snapshot-at SECONDS      also write the picture at that audio time, as\n"
           "                             FILE-SECONDSs.png (e.g. FILE-1.500s.png); repeatable\n"
           "  --frames DIR               write the editor's picture at each display refresh\n"
           "                             (every 40 ms) as DIR/frame-00001.png, ...\n"
           "  --window                   show the tuner editor in a window and play the\n"
           "                             audio in real time\n"
           "  --format aax|au            run the tuner as the AAX plug-in's effect (default)\n"
           "                             or as an Audio Unit effect with its Cocoa view\n"
           "  --plugin PATH              the AAX plug-in bundle to load (default: the one\n"
           "                             the build lays out)\n"
           "  --bypass                   bypass the effect (host parameter " +
           std::string(contract::kBypassParameterID) +
           ")\n"
           "  --set ID=VALUE[@SECONDS]   set a host parameter, by identifier or name, to a\n"
           "                             value from 0 to 1 before playing or at that audio\n"
           "                             time; repeatable\n"
           "  --params                   list the host parameters (identifier, name, value,\n"
           "                             value text) and play nothing\n"
           "  --meters                   add the input and output peaks of each channel\n"
           "                             since the previous line, in dBFS\n"
           "  --state-in FILE            load the effect's state (XML) before playing\n"
           "  --state-out FILE           save the effect's state (XML) after playing\n"
           "  --track-name NAME          tell the effect the name of its track\n"
           "  --help                     show this text\n"
           "  --version                  show the version\n"
           "\n"
           "tonmira-validate checks the plug-in module.\n";
}

ParsedOptions parseHostOptions(int argc, const char* const* argv)
{
    ParsedOptions parsed;
    HostOptions& o = parsed.options;
    auto fail = [&parsed](std::string message)
    {
        parsed.error = std::move(message);
        return parsed;
    };

    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        auto value = [&](std::string& out)
        {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h")
            parsed.showHelp = true;
        else if (arg == "--version")
            parsed.showVersion = true;
        else if (arg == "--mute")
            o.mute = true;
        else if (arg == "--csv")
            o.csv = true;
        else if (arg == "--instrument")
        {
            if (!value(v) || (v != "guitar" && v != "bass"))
                return fail("--instrument takes guitar or bass" + (v.empty() ? "" : ", not '" + v + "'"));
            o.bass = v == "bass";
        }
        else if (arg == "--view")
        {
            if (!value(v) || (v != "needle" && v != "stream"))
                return fail("--view takes needle or stream" + (v.empty() ? "" : ", not '" + v + "'"));
            o.streamView = v == "stream";
        }
        else if (arg == "--drop")
        {
            if (!value(v))
                return fail("--drop takes one of " + dropNames());
            int found = -1;
            for (std::size_t d = 0; d < std::size(kDropTuningLabels); ++d)
                if (kDropTuningLabels[d] == v)
                    found = static_cast<int>(d);
            if (found < 0)
                return fail("--drop takes one of " + dropNames() + ", not '" + v + "'");
            o.drop = found;
        }
        else if (arg == "--reference")
        {
            long hz = 0;
            if (!value(v) || !parseLong(v, hz) || hz < kLowestReferenceFrequencyHz ||
                hz > kHighestReferenceFrequencyHz)
                return fail("--reference takes a whole number of Hz from " +
                            std::to_string(kLowestReferenceFrequencyHz) + " to " +
                            std::to_string(kHighestReferenceFrequencyHz) +
                            (v.empty() ? "" : ", not '" + v + "'"));
            o.referenceHz = static_cast<int>(hz);
        }
        else if (arg == "--block")
        {
            long frames = 0;
            if (!value(v) || !parseLong(v, frames) || frames < 1 || frames > 65536)
                return fail("--block takes a frame count from 1 to 65536" +
                            (v.empty() ? "" : ", not '" + v + "'"));
            o.blockFrames = frames;
        }
        else if (arg == "--every")
        {
            double seconds = 0;
            if (!value(v) || !parseDouble(v, seconds) || !(seconds > 0 && seconds < 1e6))
                return fail("--every takes a positive number of seconds" +
                            (v.empty() ? "" : ", not '" + v + "'"));
            o.everySeconds = seconds;
        }
        else if (arg == "--output")
        {
            if (!value(v) || v.empty())
                return fail("--output takes a file name");
            o.outputPath = v;
        }
        else if (arg == "--snapshot")
        {
            if (!value(v) || v.empty())
                return fail("--snapshot takes a PNG file name");
            o.snapshotPath = v;
        }
        else if (arg == "--snapshot-at")
        {
            double seconds = 0;
            if (!value(v) || !parseDouble(v, seconds) || !(seconds >= 0 && seconds < 1e6))
                return fail("--snapshot-at takes a time in seconds from 0" +
                            (v.empty() ? "" : ", not '" + v + "'"));
            o.snapshotTimes.push_back(seconds);
        }
        else if (arg == "--frames")
        {
            if (!value(v) || v.empty())
                return fail("--frames takes a folder name");
            o.framesDir = v;
        }
        else if (arg == "--window")
            o.window = true;
        else if (arg == "--format")
        {
            if (!value(v) || (v != "aax" && v != "au"))
                return fail("--format takes aax or au" + (v.empty() ? "" : ", not '" + v + "'"));
            o.format = v == "au" ? PluginFormat::au : PluginFormat::aax;
        }
        else if (arg == "--plugin")
        {
            if (!value(v) || v.empty())
                return fail("--plugin takes the folder of an AAX plug-in bundle");
            o.pluginPath = v;
        }
        else if (arg == "--bypass")
            o.bypass = true;
        else if (arg == "--set")
        {
            if (!value(v))
                return fail("--set takes ID=VALUE or ID=VALUE@SECONDS");
            ParameterSetting setting;
            if (const auto problem = parseSetting(v, setting))
                return fail(*problem);
            o.settings.push_back(setting);
        }
        else if (arg == "--params")
            o.listParameters = true;
        else if (arg == "--meters")
            o.meters = true;
        else if (arg == "--state-in")
        {
            if (!value(v) || v.empty())
                return fail("--state-in takes a file name");
            o.stateIn = v;
        }
        else if (arg == "--state-out")
        {
            if (!value(v) || v.empty())
                return fail("--state-out takes a file name");
            o.stateOut = v;
        }
        else if (arg == "--track-name")
        {
            if (!value(v))
                return fail("--track-name takes a name");
            o.trackName = v;
        }
        else if (arg.size() > 1 && arg[0] == '-')
            return fail("unknown option '" + arg + "'");
        else if (o.inputPath)
            return fail("only one audio file can be given ('" + *o.inputPath + "' and '" + arg + "')");
        else
            o.inputPath = arg;
    }
    if (!o.snapshotTimes.empty() && !o.snapshotPath)
        return fail("--snapshot-at needs --snapshot FILE.png to name its pictures");
    if (o.window && (o.snapshotPath || o.framesDir))
        return fail("--window shows the editor on screen; it cannot be combined with --snapshot or --frames");
    if (o.listParameters &&
        (o.outputPath || o.snapshotPath || o.framesDir || o.window || o.stateOut || o.csv))
        return fail(
            "--params lists the host parameters and plays nothing; it cannot be combined with options "
            "that play or write");
    // The Audio Unit effect is reached through its parameters and its view;
    // what these options ask for are the AAX plug-in's host parameters,
    // meters, state chunk and notifications.
    if (o.format == PluginFormat::au &&
        (o.pluginPath || o.bypass || !o.settings.empty() || o.listParameters || o.meters || o.stateIn ||
         o.stateOut || o.trackName))
        return fail("--plugin, --bypass, --set, --params, --meters, --state-in, --state-out and --track-name "
                    "work on the AAX plug-in; they cannot be combined with --format au");
    return parsed;
}

} // namespace tonmira::host
