// Turns the tuner's result records into what a tuner shows, as text lines or
// CSV rows, and sums up each string's tuning at the end.
#pragma once

#include "SaltrunResults.h"
#include "TunerEffect.h"

#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tonmira::host
{

struct ReadoutSettings
{
    bool bass = false;
    int drop = 0;
    bool streamView = false;
    bool csv = false;
    double everySeconds = 0; // 0: every new record
    // With it, each line or row also gives each channel's input and output
    // peaks since the previous one, in dBFS.
    std::function<std::vector<ChannelPeaks>()> takePeaks;
    int channels = 1; // of the audio: the CSV's peak columns
};

// Display conventions shared by the text lines and the summary.
bool showsSingleNote(const SaltrunLib::tResults& r);
double stringCents(const SaltrunLib::tResults& r, int slot);
double singleNoteCents(const SaltrunLib::tResults& r, bool streamView);
const char* pitchClassName(int pitchClass);
// Name with octave of a string slot's open note for the instrument and drop.
std::string openStringName(bool bass, int slot, int drop);

class TunerReadout
{
public:
    TunerReadout(std::FILE* out, const ReadoutSettings& settings);

    // The instrument, drop and view the effect works with now: the string
    // names follow them, and the summary starts afresh when they change.
    void setTuning(bool bass, int drop, bool streamView);
    void onNewRecord(double seconds, const SaltrunLib::tResults& record);
    void printSummary(const std::optional<std::array<double, 6>>& trueCents);

    static constexpr float kLitLevel = 0.5f;

private:
    void printLine(double seconds, const SaltrunLib::tResults& r);
    void printCsvRow(double seconds, const SaltrunLib::tResults& r);
    // "  peaks in -6.0 -6.1 out -6.0 -6.1 dBFS", or the CSV columns.
    void printPeaks();

    struct StringSample
    {
        double seconds;
        double cents;
        bool lit;
    };

    std::FILE* out;
    ReadoutSettings settings;
    bool headerPrinted = false;
    std::optional<double> lastPrinted;
    std::array<std::vector<StringSample>, 6> history;
};

} // namespace tonmira::host
