#include "TunerReadout.h"

#include "DisplayShaping.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tonmira::host
{
namespace
{
constexpr float kNoteVisibleLevel = 0.1f;
constexpr double kQuietLineSeconds = 1.0; // --meters without --every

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

TunerReadout::TunerReadout(std::FILE* out, const ReadoutSettings& settings) : out(out), settings(settings) {}

void TunerReadout::setTuning(const StringTuning& tuning, bool streamView)
{
    settings.tuning = tuning;
    settings.streamView = streamView;
}

bool TunerReadout::lineDue(double seconds) const
{
    return settings.everySeconds <= 0 || !lastPrinted || seconds - *lastPrinted >= settings.everySeconds;
}

void TunerReadout::onNewRecord(double seconds, const SaltrunLib::tResults& record)
{
    // No summary follows CSV rows, so no history is kept for them:
    // unshaping the deviations cost a tenth of a CSV run.
    if (!settings.csv)
    {
        auto section = std::find_if(histories.begin(), histories.end(),
                                    [&](const auto& h) { return h.first == settings.tuning; });
        if (section == histories.end())
            section = histories.insert(histories.end(), {settings.tuning, StringHistory{}});
        for (int slot = 0; slot < 6; ++slot)
            section->second[slot].push_back(
                {seconds, stringCents(record, slot), record.stringLevel[slot] >= kLitLevel});
    }
    if (!lineDue(seconds))
        return;
    lastPrinted = seconds;
    if (settings.csv)
        printCsvRow(seconds, &record);
    else
        printLine(seconds, record);
}

void TunerReadout::onNoRecord(double seconds)
{
    if (!settings.takePeaks)
        return;
    const double interval = settings.everySeconds > 0 ? settings.everySeconds : kQuietLineSeconds;
    if (seconds - lastPrinted.value_or(0.0) < interval)
        return;
    lastPrinted = seconds;
    if (settings.csv)
    {
        printCsvRow(seconds, nullptr);
        return;
    }
    if (settings.beforeLine)
        settings.beforeLine();
    std::fprintf(out, "%8.3fs  no reading", seconds);
    printPeaks();
    std::fprintf(out, "\n");
}

void TunerReadout::printLine(double seconds, const SaltrunLib::tResults& r)
{
    if (settings.beforeLine)
        settings.beforeLine();
    if (showsSingleNote(r))
    {
        if (r.noteLevel < kNoteVisibleLevel)
            std::fprintf(out, "%8.3fs  note   -", seconds);
        else
        {
            const double cents = singleNoteCents(r, settings.streamView);
            const bool inTune = r.inTuneLevel >= kLitLevel && std::fabs(cents) <= 5.0;
            std::fprintf(out, "%8.3fs  note   %-2s %+6.1fc%s", seconds,
                         tuning::pitchClassName(r.noteIndex, tuning::namesWithFlats(settings.tuning.drop)),
                         cents, inTune ? "  in tune" : "");
        }
    }
    else
    {
        std::fprintf(out, "%8.3fs  chord ", seconds);
        for (int slot = 0; slot < 6; ++slot)
        {
            // A string that is not lit shows no deviation: the word keeps
            // the last one it had.
            char cents[16] = "      -";
            if (r.stringLevel[slot] >= kLitLevel)
                std::snprintf(cents, sizeof cents, "%+6.1fc", stringCents(r, slot));
            std::fprintf(out, " %-3s %-7s %4.2f%s", tuning::openStringName(settings.tuning, slot).c_str(),
                         cents, r.stringLevel[slot], slot < 5 ? " |" : "");
        }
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

void TunerReadout::printCsvHeader()
{
    std::fprintf(out, "time,monoNeedle,streamValue,polyDecision,meterLevel,noteLevel,inTuneLevel,noteIndex");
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

void TunerReadout::printCsvRow(double seconds, const SaltrunLib::tResults* r)
{
    if (settings.beforeLine)
        settings.beforeLine();
    if (!headerPrinted)
        printCsvHeader();
    std::fprintf(out, "%.4f", seconds);
    if (r)
    {
        std::fprintf(out, ",%.7g,%.7g,%.7g,%.7g,%.7g,%.7g,%d", r->monoNeedle, r->streamValue, r->polyDecision,
                     r->meterLevel, r->noteLevel, r->inTuneLevel, static_cast<int>(r->noteIndex));
        for (float v : r->stringDeviation)
            std::fprintf(out, ",%.7g", v);
        for (float v : r->stringLevel)
            std::fprintf(out, ",%.7g", v);
    }
    else // no record: the record's columns stay empty
        std::fprintf(out, "%s", std::string(SaltrunLib::kResultWords, ',').c_str());
    printPeaks();
    std::fprintf(out, "\n");
}

void TunerReadout::printSummary(const std::optional<KnownDetuning>& known)
{
    if (settings.csv)
        return;
    std::fprintf(out, "\nsummary: median deviation over the last second each string was lit\n");
    if (histories.size() <= 1)
    {
        printSummaryRows(histories.empty() ? settings.tuning : histories.front().first,
                         histories.empty() ? StringHistory{} : histories.front().second, known);
        return;
    }
    // The strings of each tuning the audio was read in, under its names.
    for (const auto& [tuning, history] : histories)
    {
        std::fprintf(out, "  as %s:\n", tuningName(tuning).c_str());
        printSummaryRows(tuning, history, known);
    }
}

void TunerReadout::printSummaryRows(const StringTuning& tuning, const StringHistory& history,
                                    const std::optional<KnownDetuning>& known)
{
    const bool showTrue = known && known->tuning == tuning;
    std::fprintf(out, "  %-6s %10s%s\n", "string", "measured", showTrue ? "       true" : "");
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
        std::fprintf(out, "  %-6s %10s", tuning::openStringName(tuning, slot).c_str(), measured.c_str());
        if (showTrue)
            std::fprintf(out, " %+9.1fc", known->cents[slot]);
        std::fprintf(out, "\n");
    }
}

} // namespace tonmira::host
