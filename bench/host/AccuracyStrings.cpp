// The project's own synthetic strings for the accuracy measurement
// (bench/host/accuracy.sh): writes them as a 48 kHz mono float WAV that starts
// with the pluck, one string as the demo plays a single note or a strum of the
// six strings 20 ms apart, each detuned by the given cents ("-" leaves a
// string out); or prints the frequency of a string so detuned, for other
// synthesisers to play. The strings are those of standard tuning, or of the
// drop tuning given first, at A4 = 440 Hz, as the tuner tunes them (a
// dropped bass's low B stays B0).
//
//     tonmira_accuracy_strings [--drop TUNING] OUTPUT.wav guitar|bass SECONDS note SLOT CENTS
//     tonmira_accuracy_strings [--drop TUNING] OUTPUT.wav guitar|bass SECONDS strum C0 C1 C2 C3 C4 C5
//     tonmira_accuracy_strings [--drop TUNING] frequency guitar|bass SLOT CENTS
//
// TUNING is one of E (standard), Eb, D, Db, C, B, as tonmira-host's --drop.
#include "AudioSink.h"
#include "AudioSource.h"
#include "OptionValues.h"
#include "PluckedString.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace tonmira;
using host::commandline::lowered;
using host::commandline::readNumber;
using host::commandline::readWholeNumber;

constexpr int kRate = 48000;
// A command's status when its arguments do not fit it: the usage is shown.
constexpr int kWrongArguments = -1;

// What to make: the strings of an instrument in a tuning, and the command's
// own arguments after the instrument.
struct Request
{
    synth::Instrument instrument = synth::Instrument::Guitar;
    int drop = 0;
    std::vector<std::string> rest;
};

std::optional<synth::Instrument> instrumentNamed(const std::string& name)
{
    if (name == "guitar")
        return synth::Instrument::Guitar;
    if (name == "bass")
        return synth::Instrument::Bass;
    return std::nullopt;
}

// A drop tuning by its label, in any case, as tonmira-host takes it.
std::optional<int> dropNamed(const std::string& name)
{
    for (int drop = 0; drop < tuning::kDropTuningChoices; ++drop)
        if (lowered(name) == lowered(tuning::kDropTuningLabels[drop]))
            return drop;
    return std::nullopt;
}

std::optional<int> slotNumber(const std::string& text)
{
    const std::optional<long> slot = readWholeNumber(text);
    if (!slot || *slot < 0 || *slot > 5)
        return std::nullopt;
    return static_cast<int>(*slot);
}

int usage(const char* program)
{
    std::fprintf(stderr,
                 "usage: %s [--drop E|Eb|D|Db|C|B] OUTPUT.wav guitar|bass SECONDS note SLOT CENTS\n"
                 "       %s [--drop E|Eb|D|Db|C|B] OUTPUT.wav guitar|bass SECONDS strum C0 C1 C2 C3 C4 C5\n"
                 "           (a C of - leaves the string out)\n"
                 "       %s [--drop E|Eb|D|Db|C|B] frequency guitar|bass SLOT CENTS\n",
                 program, program, program);
    return 2;
}

double openString(const Request& request, int slot)
{
    return synth::openStringFrequency(request.instrument, slot, 440.0, request.drop);
}

// One string as the demo plays a single note, with the instrument's decay and
// inharmonicity as in a strum.
synth::PluckedString singleNote(const Request& request, int slot, double cents)
{
    const double noDetune[6] = {};
    synth::PluckedString s =
        synth::strum(request.instrument, noDetune, 440.0, request.drop)[static_cast<std::size_t>(slot)];
    s.frequency = openString(request, slot) * synth::centsToRatio(cents);
    s.startSeconds = 0.0;
    s.amplitude = 0.4;
    return s;
}

// The strings of a note (SLOT CENTS) or a strum (C0..C5), from the arguments
// after the kind.
std::optional<std::vector<synth::PluckedString>> strings(const Request& request, const std::string& kind,
                                                         const std::vector<std::string>& values)
{
    if (kind == "note" && values.size() == 2)
    {
        const std::optional<int> slot = slotNumber(values[0]);
        const std::optional<double> cents = readNumber(values[1]);
        if (!slot || !cents)
            return std::nullopt;
        return std::vector<synth::PluckedString>{singleNote(request, *slot, *cents)};
    }
    if (kind == "strum" && values.size() == 6)
    {
        double detune[6] = {};
        bool played[6] = {};
        for (int slot = 0; slot < 6; ++slot)
        {
            const std::string& text = values[static_cast<std::size_t>(slot)];
            played[slot] = text != "-";
            if (!played[slot])
                continue;
            const std::optional<double> cents = readNumber(text);
            if (!cents)
                return std::nullopt;
            detune[slot] = *cents;
        }
        std::vector<synth::PluckedString> all = synth::strum(request.instrument, detune, 440.0, request.drop);
        std::vector<synth::PluckedString> kept;
        for (int slot = 0; slot < 6; ++slot)
            if (played[slot])
                kept.push_back(all[static_cast<std::size_t>(slot)]);
        return kept;
    }
    return std::nullopt;
}

// SLOT CENTS
int printFrequency(const Request& request)
{
    const std::optional<int> slot = request.rest.size() == 2 ? slotNumber(request.rest[0]) : std::nullopt;
    const std::optional<double> cents = request.rest.size() == 2 ? readNumber(request.rest[1]) : std::nullopt;
    if (!slot || !cents)
        return kWrongArguments;
    std::printf("%.4f\n", openString(request, *slot) * synth::centsToRatio(*cents));
    return 0;
}

// SECONDS note SLOT CENTS, or SECONDS strum C0..C5
int writeStrings(const Request& request, const std::string& path, const char* program)
{
    if (request.rest.size() < 2)
        return kWrongArguments;
    const std::optional<double> seconds = readNumber(request.rest[0]);
    const std::optional<std::vector<synth::PluckedString>> played =
        strings(request, request.rest[1], {request.rest.begin() + 2, request.rest.end()});
    if (!seconds || !(*seconds > 0) || !played)
        return kWrongArguments;

    const std::vector<float> audio = synth::render(*played, kRate, *seconds);
    try
    {
        host::AudioSink sink(path, kRate, 1);
        const float* const planar[1] = {audio.data()};
        sink.write(planar, static_cast<long>(audio.size()));
        sink.commit();
    }
    catch (const host::AudioError& e)
    {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
        return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    Request request;
    if (args.size() >= 2 && args[0] == "--drop")
    {
        const std::optional<int> drop = dropNamed(args[1]);
        if (!drop)
            return usage(argv[0]);
        request.drop = *drop;
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() < 2)
        return usage(argv[0]);
    const std::optional<synth::Instrument> instrument = instrumentNamed(args[1]);
    if (!instrument)
        return usage(argv[0]);
    request.instrument = *instrument;
    request.rest.assign(args.begin() + 2, args.end());

    const int status =
        args[0] == "frequency" ? printFrequency(request) : writeStrings(request, args[0], argv[0]);
    return status == kWrongArguments ? usage(argv[0]) : status;
}
