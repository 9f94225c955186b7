#include "TunerReadout.h"

#include "DisplayShaping.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tonmira::host
{
namespace
{
constexpr const char* kPitchClasses[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
// MIDI numbers of the open strings in standard tuning.
constexpr int kGuitarMidi[6] = {40, 45, 50, 55, 59, 64};
constexpr int kBassMidi[6] = {23, 28, 33, 38, 43, 48};
constexpr float kNoteVisibleLevel = 0.1f;

// A peak magnitude in dBFS; silence is -inf.
std::string decibels(float peak)
{
    if (!(peak > 0.0f))
        return "-inf";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 20.0 * std::log10(static_cast<double>(peak)));
    return text;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}
} // namespace

bool showsSingleNote(const SaltrunLib::tResults& r)
{
    // The same choice the editor's display makes.
    return r.polyDecision < 0.5f || static_cast<double>(r.meterLevel) > 0.1;
}

double stringCents(const SaltrunLib::tResults& r, int slot)
{
    return reading::unshapeStringDeviation(r.stringDeviation[slot]) * reading::kCentsPerUnit;
}

double singleNoteCents(const SaltrunLib::tResults& r, bool streamView)
{
    // The needle word is frozen in the stream view; the stream word carries the same shaping.
    return reading::unshapeNeedle(streamView ? r.streamValue : r.monoNeedle) * reading::kCentsPerUnit;
}

const char* pitchClassName(int pitchClass)
{
    return pitchClass >= 0 && pitchClass < 12 ? kPitchClasses[pitchClass] : "?";
}

std::string openStringName(bool bass, int slot, int drop)
{
    const int midi = bass ? kBassMidi[slot] - (slot == 0 ? 0 : drop) : kGuitarMidi[slot] - drop;
    return std::string(kPitchClasses[midi % 12]) + std::to_string(midi / 12 - 1);
}

TunerReadout::TunerReadout(std::FILE* out, const ReadoutSettings& settings) : out(out), settings(settings) {}

void TunerReadout::setTuning(bool bass, int drop, bool streamView)
{
    settings.streamView = streamView;
    if (bass == settings.bass && drop == settings.drop)
        return;
    settings.bass = bass;
    settings.drop = drop;
    for (auto& samples : history)
        samples.clear();
}

void TunerReadout::onNewRecord(double seconds, const SaltrunLib::tResults& record)
{
    if (settings.csv)
    {
        // No summary follows CSV rows, so no history is kept: unshaping the
        // deviations cost a tenth of a CSV run.
        printCsvRow(seconds, record);
        return;
    }
    for (int slot = 0; slot < 6; ++slot)
        history[slot].push_back({seconds, stringCents(record, slot), record.stringLevel[slot] >= kLitLevel});
    if (settings.everySeconds > 0 && lastPrinted && seconds - *lastPrinted < settings.everySeconds)
        return;
    lastPrinted = seconds;
    printLine(seconds, record);
}

void TunerReadout::printLine(double seconds, const SaltrunLib::tResults& r)
{
    if (showsSingleNote(r))
    {
        if (r.noteLevel < kNoteVisibleLevel)
            std::fprintf(out, "%8.3fs  note   -", seconds);
        else
        {
            const double cents = singleNoteCents(r, settings.streamView);
            const bool inTune = r.inTuneLevel >= kLitLevel && std::fabs(cents) <= 5.0;
            std::fprintf(out, "%8.3fs  note   %-2s %+6.1fc%s", seconds, pitchClassName(r.noteIndex), cents,
                         inTune ? "  in tune" : "");
        }
    }
    else
    {
        std::fprintf(out, "%8.3fs  chord ", seconds);
        for (int slot = 0; slot < 6; ++slot)
            std::fprintf(out, " %-3s %+6.1fc %4.2f%s",
                         openStringName(settings.bass, slot, settings.drop).c_str(), stringCents(r, slot),
                         r.stringLevel[slot], slot < 5 ? " |" : "");
    }
    printPeaks();
    std::fprintf(out, "\n");
}

void TunerReadout::printPeaks()
{
    if (!settings.takePeaks)
        return;
    const std::vector<ChannelPeaks> peaks = settings.takePeaks();
    if (settings.csv)
    {
        for (const ChannelPeaks& p : peaks)
            std::fprintf(out, ",%s", decibels(p.input).c_str());
        for (const ChannelPeaks& p : peaks)
            std::fprintf(out, ",%s", decibels(p.output).c_str());
        return;
    }
    std::fprintf(out, "  peaks in");
    for (const ChannelPeaks& p : peaks)
        std::fprintf(out, " %s", decibels(p.input).c_str());
    std::fprintf(out, " out");
    for (const ChannelPeaks& p : peaks)
        std::fprintf(out, " %s", decibels(p.output).c_str());
    std::fprintf(out, " dBFS");
}

void TunerReadout::printCsvRow(double seconds, const SaltrunLib::tResults& r)
{
    if (!headerPrinted)
    {
        std::fprintf(out,
                     "time,monoNeedle,streamValue,polyDecision,meterLevel,noteLevel,inTuneLevel,noteIndex");
        for (const char* name : {"stringDeviation", "stringLevel"})
            for (int slot = 0; slot < 6; ++slot)
                std::fprintf(out, ",%s%d", name, slot);
        if (settings.takePeaks)
            for (const char* name : {"inputPeakDBFS", "outputPeakDBFS"})
                for (int channel = 0; channel < settings.channels; ++channel)
                    std::fprintf(out, ",%s%d", name, channel);
        std::fprintf(out, "\n");
        headerPrinted = true;
    }
    std::fprintf(out, "%.4f,%.7g,%.7g,%.7g,%.7g,%.7g,%.7g,%d", seconds, r.monoNeedle, r.streamValue,
                 r.polyDecision, r.meterLevel, r.noteLevel, r.inTuneLevel, static_cast<int>(r.noteIndex));
    for (float v : r.stringDeviation)
        std::fprintf(out, ",%.7g", v);
    for (float v : r.stringLevel)
        std::fprintf(out, ",%.7g", v);
    printPeaks();
    std::fprintf(out, "\n");
}

void TunerReadout::printSummary(const std::optional<std::array<double, 6>>& trueCents)
{
    if (settings.csv)
        return;
    std::fprintf(out, "\nsummary: median deviation over the last second each string was lit\n");
    std::fprintf(out, "  %-6s %10s%s\n", "string", "measured", trueCents ? "       true" : "");
    for (int slot = 0; slot < 6; ++slot)
    {
        const auto& samples = history[slot];
        const auto lastLit =
            std::find_if(samples.rbegin(), samples.rend(), [](const auto& s) { return s.lit; });
        std::string measured = "not lit";
        if (lastLit != samples.rend())
        {
            std::vector<double> cents;
            for (const StringSample& s : samples)
                if (s.lit && s.seconds > lastLit->seconds - 1.0 && s.seconds <= lastLit->seconds)
                    cents.push_back(s.cents);
            char text[32];
            std::snprintf(text, sizeof text, "%+.1fc", median(cents));
            measured = text;
        }
        std::fprintf(out, "  %-6s %10s", openStringName(settings.bass, slot, settings.drop).c_str(),
                     measured.c_str());
        if (trueCents)
            std::fprintf(out, " %+9.1fc", (*trueCents)[slot]);
        std::fprintf(out, "\n");
    }
}

} // namespace tonmira::host
