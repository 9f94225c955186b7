// The project's own synthetic strings for the accuracy measurement
// (bench/host/accuracy.sh): writes them as a 48 kHz mono float WAV that starts
// with the pluck, one string as the demo plays a single note or a strum of the
// six strings 20 ms apart, each detuned by the given cents ("-" leaves a
// string out); or prints the frequency of a string so detuned, in standard
// tuning at A4 = 440 Hz, for other synthesisers to play.
//
//     tonmira_accuracy_strings OUTPUT.wav guitar|bass SECONDS note SLOT CENTS
//     tonmira_accuracy_strings OUTPUT.wav guitar|bass SECONDS strum C0 C1 C2 C3 C4 C5
//     tonmira_accuracy_strings frequency guitar|bass SLOT CENTS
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
using host::commandline::readNumber;
using host::commandline::readWholeNumber;

constexpr int kRate = 48000;

std::optional<synth::Instrument> instrumentNamed(const std::string& name)
{
    if (name == "guitar")
        return synth::Instrument::Guitar;
    if (name == "bass")
        return synth::Instrument::Bass;
    return std::nullopt;
}

std::optional<int> slotNumber(const char* text)
{
    const std::optional<long> slot = readWholeNumber(text);
    if (!slot || *slot < 0 || *slot > 5)
        return std::nullopt;
    return static_cast<int>(*slot);
}

int usage(const char* program)
{
    std::fprintf(stderr,
                 "usage: %s OUTPUT.wav guitar|bass SECONDS note SLOT CENTS\n"
                 "       %s OUTPUT.wav guitar|bass SECONDS strum C0 C1 C2 C3 C4 C5 (a C of - leaves the "
                 "string out)\n"
                 "       %s frequency guitar|bass SLOT CENTS\n",
                 program, program, program);
    return 2;
}

// One string as the demo plays a single note, with the instrument's decay and
// inharmonicity as in a strum.
synth::PluckedString singleNote(synth::Instrument instrument, int slot, double cents)
{
    const double noDetune[6] = {};
    synth::PluckedString s = synth::strum(instrument, noDetune)[static_cast<std::size_t>(slot)];
    s.frequency = synth::openStringFrequency(instrument, slot) * synth::centsToRatio(cents);
    s.startSeconds = 0.0;
    s.amplitude = 0.4;
    return s;
}

std::optional<std::vector<synth::PluckedString>> strings(synth::Instrument instrument, int argc, char** argv)
{
    const std::string kind = argv[4];
    if (kind == "note" && argc == 7)
    {
        const std::optional<int> slot = slotNumber(argv[5]);
        const std::optional<double> cents = readNumber(argv[6]);
        if (!slot || !cents)
            return std::nullopt;
        return std::vector<synth::PluckedString>{singleNote(instrument, *slot, *cents)};
    }
    if (kind == "strum" && argc == 11)
    {
        double detune[6] = {};
        bool played[6] = {};
        for (int slot = 0; slot < 6; ++slot)
        {
            const std::string text = argv[5 + slot];
            played[slot] = text != "-";
            if (!played[slot])
                continue;
            const std::optional<double> cents = readNumber(text);
            if (!cents)
                return std::nullopt;
            detune[slot] = *cents;
        }
        std::vector<synth::PluckedString> all = synth::strum(instrument, detune);
        std::vector<synth::PluckedString> kept;
        for (int slot = 0; slot < 6; ++slot)
            if (played[slot])
                kept.push_back(all[static_cast<std::size_t>(slot)]);
        return kept;
    }
    return std::nullopt;
}

int printFrequency(int argc, char** argv)
{
    const std::optional<synth::Instrument> instrument = instrumentNamed(argv[2]);
    const std::optional<int> slot = slotNumber(argv[3]);
    const std::optional<double> cents = argc == 5 ? readNumber(argv[4]) : std::nullopt;
    if (!instrument || !slot || !cents)
        return usage(argv[0]);
    std::printf("%.4f\n", synth::openStringFrequency(*instrument, *slot) * synth::centsToRatio(*cents));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
        return usage(argv[0]);
    if (std::string(argv[1]) == "frequency")
        return printFrequency(argc, argv);
    const std::optional<synth::Instrument> instrument = instrumentNamed(argv[2]);
    const std::optional<double> seconds = readNumber(argv[3]);
    if (!instrument || !seconds || !(*seconds > 0))
        return usage(argv[0]);
    const std::optional<std::vector<synth::PluckedString>> played = strings(*instrument, argc, argv);
    if (!played)
        return usage(argv[0]);

    const std::vector<float> audio = synth::render(*played, kRate, *seconds);
    try
    {
        host::AudioSink sink(argv[1], kRate, 1);
        const float* const planar[1] = {audio.data()};
        sink.write(planar, static_cast<long>(audio.size()));
        sink.commit();
    }
    catch (const host::AudioError& e)
    {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
