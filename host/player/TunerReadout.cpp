#include "TunerReadout.h"

#include "DisplayShaping.h"
#include "TonmiraHostContract.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tonmira::host
{
namespace
{
constexpr float kNoteVisibleLevel = 0.1f;
constexpr double kQuietLineSeconds = 1.0; // --meters without --every
// While the tuner runs, a block without a new record ends less than two
// record periods after the last one (a block as long as a record's audio
// always brings one): without one for longer the tuner has stopped showing
// (bypassed, or nothing to analyse).
constexpr int kStaleRecords = 4;
// A note the view shows for less time is a pluck's attack passing, not a
// note held.
constexpr double kShortestNoteSeconds = 0.1;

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

std::string centsText(double cents)
{
    char text[32];
    std::snprintf(text, sizeof text, "%+.1fc", cents);
    return text;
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

void TunerReadout::setTuning(double seconds, const StringTuning& tuning, bool streamView)
{
    // After a change of instrument or drop tuning the records still show the
    // strings the earlier tuning lit, for as many records as the contract
    // says; a record is stamped with the end of the block that left it, up
    // to one record period after the tuner made it.
    if (tuning != settings.tuning)
        countsFrom = seconds + (contract::kRecordsCarriedOverATuningChange + 1) * contract::kRecordSeconds;
    settings.tuning = tuning;
    settings.streamView = streamView;
}

bool TunerReadout::lineDue(double seconds) const
{
    return settings.everySeconds <= 0 || !lastPrinted || seconds - *lastPrinted >= settings.everySeconds;
}

void TunerReadout::onNewRecord(double seconds, const SaltrunLib::tResults& record)
{
    newest = Reading{seconds, record, settings.tuning, settings.streamView};
    // No summary follows CSV rows, so nothing is kept for one: unshaping
    // the deviations cost a tenth of a CSV run.
    if (!settings.csv)
        keepForSummary(*newest);
    if (!lineDue(seconds))
        return;
    print(seconds, &*newest);
}

void TunerReadout::keepForSummary(const Reading& reading)
{
    const SaltrunLib::tResults& record = reading.record;
    if (showsSingleNote(record) && record.noteLevel >= kNoteVisibleLevel)
    {
        const Sample sample{reading.seconds, singleNoteCents(record, reading.streamView), true};
        if (!noteShowing || notes.back().pitchClass != record.noteIndex)
            notes.push_back(
                {record.noteIndex,
                 tuning::pitchClassName(record.noteIndex, tuning::namesWithFlats(reading.tuning.drop)),
                 {}});
        notes.back().readings.push_back(sample);
        noteShowing = true;
    }
    else
        noteShowing = false;

    // Just after a change of tuning the record still shows the strings the
    // previous tuning heard, under the new one's names: it counts for neither.
    if (reading.seconds < countsFrom)
        return;
    auto section = std::find_if(histories.begin(), histories.end(),
                                [&](const auto& h) { return h.first == reading.tuning; });
    if (section == histories.end())
        section = histories.insert(histories.end(), {reading.tuning, StringHistory{}});
    for (int slot = 0; slot < 6; ++slot)
        section->second[slot].push_back(
            {reading.seconds, stringCents(record, slot), record.stringLevel[slot] >= kLitLevel});
}

void TunerReadout::onNoRecord(double seconds)
{
    if (!settings.takePeaks)
        return;
    const double interval = settings.everySeconds > 0 ? settings.everySeconds : kQuietLineSeconds;
    if (seconds - lastPrinted.value_or(0.0) < interval)
        return;
    // The tuner still shows its newest record; after a few record periods
    // without one it shows nothing (bypassed, a rate it does not analyse).
    const bool showing = newest && seconds - newest->seconds <= kStaleRecords * contract::kRecordSeconds;
    print(seconds, showing ? &*newest : nullptr);
}

void TunerReadout::print(double seconds, const Reading* reading)
{
    lastPrinted = seconds;
    if (settings.csv)
        printCsvRow(seconds, reading ? &reading->record : nullptr);
    else if (reading)
        printLine(seconds, *reading);
    else
    {
        if (settings.beforeLine)
            settings.beforeLine();
        std::fprintf(out, "%8.3fs  no reading", seconds);
        printPeaks();
        std::fprintf(out, "\n");
    }
}

void TunerReadout::printLine(double seconds, const Reading& reading)
{
    const SaltrunLib::tResults& r = reading.record;
    if (settings.beforeLine)
        settings.beforeLine();
    if (showsSingleNote(r))
    {
        if (r.noteLevel < kNoteVisibleLevel)
            std::fprintf(out, "%8.3fs  note   -", seconds);
        else
        {
            const double cents = singleNoteCents(r, reading.streamView);
            const bool inTune = r.inTuneLevel >= kLitLevel && std::fabs(cents) <= 5.0;
            std::fprintf(out, "%8.3fs  note   %-2s %+6.1fc%s", seconds,
                         tuning::pitchClassName(r.noteIndex, tuning::namesWithFlats(reading.tuning.drop)),
                         cents, inTune ? "  in tune" : "");
        }
    }
    else
    {
        std::fprintf(out, "%8.3fs  chord ", seconds);
        for (int slot = 0; slot < 6; ++slot)
        {
            // A string that is not lit shows no deviation: the word keeps
            // the last one it had. One the tuning does not analyse shows
            // nothing at all.
            char cents[16] = "      -";
            char level[16] = "   -";
            if (tuning::analysesString(reading.tuning, slot))
            {
                if (r.stringLevel[slot] >= kLitLevel)
                    std::snprintf(cents, sizeof cents, "%+6.1fc", stringCents(r, slot));
                std::snprintf(level, sizeof level, "%4.2f", r.stringLevel[slot]);
            }
            std::fprintf(out, " %-3s %-7s %s%s", tuning::openStringName(reading.tuning, slot).c_str(), cents,
                         level, slot < 5 ? " |" : "");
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

std::optional<double> TunerReadout::medianOfLastLitSecond(const std::vector<Sample>& samples)
{
    const auto lastLit =
        std::find_if(samples.rbegin(), samples.rend(), [](const Sample& s) { return s.lit; });
    if (lastLit == samples.rend())
        return std::nullopt;
    std::vector<double> cents;
    for (const Sample& s : samples)
        if (s.lit && s.seconds > lastLit->seconds - 1.0 && s.seconds <= lastLit->seconds)
            cents.push_back(s.cents);
    return median(cents);
}

void TunerReadout::printSummary(const std::optional<KnownDetuning>& known)
{
    // No summary follows CSV rows; the header comes also when no row did,
    // so that a reader of the CSV finds its columns.
    if (settings.csv)
    {
        if (!headerPrinted)
            printCsvHeader();
        return;
    }
    std::fprintf(out, "\nsummary: median deviation over the last second each string was lit\n");
    if (histories.size() <= 1)
        printSummaryRows(histories.empty() ? settings.tuning : histories.front().first,
                         histories.empty() ? StringHistory{} : histories.front().second, known);
    else
    {
        // The strings of each tuning the audio was read in, under its names.
        for (const auto& [tuning, history] : histories)
        {
            std::fprintf(out, "  as %s:\n", tuningName(tuning).c_str());
            printSummaryRows(tuning, history, known);
        }
    }
    printNotes();
}

void TunerReadout::printSummaryRows(const StringTuning& tuning, const StringHistory& history,
                                    const std::optional<KnownDetuning>& known)
{
    const bool showTrue = known && known->tuning == tuning;
    std::fprintf(out, "  %-6s %10s%s\n", "string", "measured", showTrue ? "       true" : "");
    for (int slot = 0; slot < 6; ++slot)
    {
        std::string measured = "not analysed";
        if (tuning::analysesString(tuning, slot))
        {
            const std::optional<double> cents = medianOfLastLitSecond(history[slot]);
            measured = cents ? centsText(*cents) : "not lit";
        }
        std::fprintf(out, "  %-6s %10s", tuning::openStringName(tuning, slot).c_str(), measured.c_str());
        if (showTrue)
            std::fprintf(out, " %+9.1fc", known->cents[slot]);
        std::fprintf(out, "\n");
    }
}

void TunerReadout::printNotes()
{
    const auto held = [](const HeardNote& note)
    { return note.readings.back().seconds - note.readings.front().seconds; };
    if (std::none_of(notes.begin(), notes.end(),
                     [&](const HeardNote& n) { return held(n) >= kShortestNoteSeconds; }))
        return;
    std::fprintf(out, "\nnotes: how long each was shown, and its median deviation over its last second\n");
    std::fprintf(out, "  %-4s %9s %8s %10s\n", "note", "from", "held", "measured");
    for (const HeardNote& note : notes)
    {
        if (held(note) < kShortestNoteSeconds)
            continue;
        std::fprintf(out, "  %-4s %8.3fs %7.3fs %10s\n", note.name.c_str(), note.readings.front().seconds,
                     held(note), centsText(*medianOfLastLitSecond(note.readings)).c_str());
    }
}

} // namespace tonmira::host
