// Turns the tuner's result records into what a tuner shows, as text lines or
// CSV rows, and sums up each string's tuning and each note heard at the end.
#pragma once

#include "SaltrunResults.h"
#include "StringTuning.h"
#include "TunerEffect.h"

#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tonmira::host
{

struct ReadoutSettings
{
    StringTuning tuning;
    bool streamView = false;
    bool csv = false;
    double everySeconds = 0; // 0: every new record
    // With it, each line or row also gives each channel's input and output
    // peaks since the previous one, in dBFS, and a line comes at least every
    // everySeconds (1 s when 0) whether or not a new record came.
    std::function<std::vector<ChannelPeaks>()> takePeaks;
    int channels = 1; // of the audio: the CSV's peak columns
    // Called before each line: whatever else shares the terminal (a
    // progress bar) makes room.
    std::function<void()> beforeLine;
};

// Display conventions shared by the text lines and the summary.
bool showsSingleNote(const SaltrunLib::tResults& r);
double stringCents(const SaltrunLib::tResults& r, int slot);
double singleNoteCents(const SaltrunLib::tResults& r, bool streamView);

class TunerReadout
{
public:
    TunerReadout(std::FILE* out, const ReadoutSettings& settings);

    // The instrument, drop and view the effect works with from `seconds` of
    // audio on (the start of the block it is about to process): the string
    // names follow them, and the summary keeps each tuning's strings apart.
    void setTuning(double seconds, const StringTuning& tuning, bool streamView);
    void onNewRecord(double seconds, const SaltrunLib::tResults& record);
    // The audio reached `seconds` and the tuner left no new record.
    void onNoRecord(double seconds);
    // `known`: the true detuning of the strings, when the audio is synthetic.
    // With CSV rows there is no summary; the CSV's header when no row came.
    void printSummary(const std::optional<KnownDetuning>& known);

    static constexpr float kLitLevel = 0.5f;

private:
    // A record with the settings it was read under.
    struct Reading
    {
        double seconds;
        SaltrunLib::tResults record;
        StringTuning tuning;
        bool streamView;
    };

    // Whether --every lets a line out at `seconds`.
    bool lineDue(double seconds) const;
    void keepForSummary(const Reading& reading);
    void print(double seconds, const Reading* reading);
    void printLine(double seconds, const Reading& reading);
    void printCsvRow(double seconds, const SaltrunLib::tResults* r);
    void printCsvHeader();
    // "  peaks in -6.0 -6.1 out -6.0 -6.1 dBFS", or the CSV columns.
    void printPeaks();

    struct Sample
    {
        double seconds;
        double cents;
        bool lit;
    };
    using StringHistory = std::array<std::vector<Sample>, 6>;
    // The median of the lit samples in the last second up to the last lit
    // one; none when none is lit.
    static std::optional<double> medianOfLastLitSecond(const std::vector<Sample>& samples);

    // A note the single-note view showed, from its first reading to its last.
    struct HeardNote
    {
        int pitchClass;
        std::string name;
        std::vector<Sample> readings;
    };

    void printSummaryRows(const StringTuning& tuning, const StringHistory& history,
                          const std::optional<KnownDetuning>& known);
    void printNotes();

    std::FILE* out;
    ReadoutSettings settings;
    bool headerPrinted = false;
    std::optional<double> lastPrinted;
    std::optional<Reading> newest;
    // Records before this time may still show the previous tuning's strings
    // and count in no tuning's summary.
    double countsFrom = 0.0;
    // Each tuning the audio was read in, in the order of first use.
    std::vector<std::pair<StringTuning, StringHistory>> histories;
    std::vector<HeardNote> notes;
    bool noteShowing = false;
};

} // namespace tonmira::host
