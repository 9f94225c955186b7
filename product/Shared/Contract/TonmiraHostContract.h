// What a program outside the module may know of the Tonmira AAX module, and
// what the module keeps to: its host parameters and their choices, the
// rates it analyses, its state chunk and its diagnostic readout entry. The
// module, the host program, the validator and the fuzzers all read these
// facts from here; what the tuner tunes, and how a value picks a setting,
// is in TonmiraTuning.h. Headers only; no AAX header is needed.
#pragma once

#include "SaltrunResults.h"
#include "TonmiraTuning.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

class AAX_IEffectParameters;

namespace tonmira::contract
{

// --- Host parameters ---

// The bypass every AAX effect may offer; the host sets it, the process
// procedure reads it.
inline constexpr char kBypassParameterID[] = "MasterBypassID";

// The plug-in object's parameter k is the host parameter "par<k>".
inline constexpr char kParameterIDPrefix[] = "par";
inline std::string parameterID(long index)
{
    return kParameterIDPrefix + std::to_string(index);
}
// The index of "par<k>"; -1 for an identifier of another form.
inline long parameterIndex(const std::string& identifier)
{
    const std::string prefix = kParameterIDPrefix;
    if (identifier.size() <= prefix.size() || identifier.compare(0, prefix.size(), prefix) != 0)
        return -1;
    long index = 0;
    for (std::size_t i = prefix.size(); i < identifier.size(); ++i)
    {
        if (identifier[i] < '0' || identifier[i] > '9' || index > 100000)
            return -1;
        index = index * 10 + (identifier[i] - '0');
    }
    return index;
}

// The plug-in object's parameter indices: the five tuner parameters are host
// parameters ("par1" to "par5"); the effect's own indices after them (the
// output mute, the number of inputs, the active-instance flag: 1 when the
// instance analyses audio) are reached through the data model only, as the
// editor does.
enum ParameterIndex : long
{
    kInstrument = 1,
    kDisplayMode,
    kDropTuning,
    kReferenceFrequency,
    kColorSet,
    kOutputMute = kColorSet + 2,
    kInputCount,
    kInstanceActive,
};
constexpr long kTunerParameterCount = kColorSet - kInstrument + 1;

// The names the module gives its host parameters, which a host lists beside
// the identifiers: the bypass's (the AAX binding's), and each tuner
// parameter's from kInstrument on (the parameter table's).
inline constexpr char kBypassParameterName[] = "Master Bypass";
inline constexpr const char* kParameterNames[] = {"Select Instrument", "Display Mode", "Drop Tuning",
                                                  "Reference Frequency", "Color Set"};
static_assert(std::size(kParameterNames) == kTunerParameterCount, "one name per tuner parameter");

// The host parameters the module offers, identifier and name, in the order
// it lists them: the bypass, then "par1" to "par5".
struct HostParameterName
{
    std::string id;
    std::string name;
};
inline std::vector<HostParameterName> hostParameterNames()
{
    std::vector<HostParameterName> list = {{kBypassParameterID, kBypassParameterName}};
    for (long index = kInstrument; index < kInstrument + kTunerParameterCount; ++index)
        list.push_back({parameterID(index), kParameterNames[index - kInstrument]});
    return list;
}

// The identifier of the host parameter given by identifier or by name, as a
// host matches them (an identifier before a name); empty when the module
// offers none such.
inline std::string hostParameterID(const std::string& idOrName)
{
    const std::vector<HostParameterName> list = hostParameterNames();
    for (const HostParameterName& parameter : list)
        if (parameter.id == idOrName)
            return parameter.id;
    for (const HostParameterName& parameter : list)
        if (parameter.name == idOrName)
            return parameter.id;
    return {};
}

// The choices of each tuner parameter, in order: to a host, choice i of n is
// the normalised value i / (n - 1).
inline constexpr const char* kInstrumentLabels[] = {"Guitar", "Bass"};
inline constexpr const char* kDisplayModeLabels[] = {"Needle", "Stream"};
using tuning::kDropTuningLabels;
inline constexpr const char* kReferenceFrequencyLabels[] = {"435", "436", "437", "438", "439", "440",
                                                            "441", "442", "443", "444", "445"};
inline constexpr const char* kColorSetLabels[] = {"Red & Green", "Yellow & Blue"};

constexpr int kDropTuningChoices = tuning::kDropTuningChoices;
constexpr int kReferenceFrequencyChoices = static_cast<int>(std::size(kReferenceFrequencyLabels));
static_assert(kReferenceFrequencyChoices == tuning::kReferenceChoices, "one label per reference pitch");
// The pitch of A4 for the first reference choice; choice k is that plus k Hz.
constexpr int kLowestReferenceFrequencyHz = tuning::kLowestReferenceHz;
constexpr int kHighestReferenceFrequencyHz = tuning::kHighestReferenceHz;

// The number of choices of a tuner parameter; 0 for another index.
constexpr int choiceCount(long index)
{
    switch (index)
    {
    case kInstrument:
        return static_cast<int>(std::size(kInstrumentLabels));
    case kDisplayMode:
        return static_cast<int>(std::size(kDisplayModeLabels));
    case kDropTuning:
        return kDropTuningChoices;
    case kReferenceFrequency:
        return kReferenceFrequencyChoices;
    case kColorSet:
        return static_cast<int>(std::size(kColorSetLabels));
    default:
        return 0;
    }
}

// Choice i of a tuner parameter as a host sets it: i / (n - 1).
constexpr float normalisedChoice(long index, int choice)
{
    const int count = choiceCount(index);
    return count > 1 ? static_cast<float>(static_cast<double>(choice) / (count - 1)) : 0.0f;
}

// The choice a normalised value of a tuner parameter (or of the output
// mute) selects in the tuner, by the rules of TonmiraTuning.h; a value
// between two choices' values selects the one the tuner runs, not the
// nearest. 0 for another index.
constexpr int tunerChoice(long index, float normalised)
{
    switch (index)
    {
    case kInstrument:
    case kDisplayMode:
    case kColorSet:
    case kOutputMute:
        return tuning::twoChoice(normalised);
    case kDropTuning:
        return tuning::dropTuningChoice(normalised);
    case kReferenceFrequency:
        return tuning::referenceChoice(normalised);
    default:
        return 0;
    }
}

// What a choice of a tuner parameter means to the tuner, as the host's
// command line spells it: "guitar", "needle", "Eb", "440 Hz", "red & green";
// empty for another index or choice.
inline std::string choiceMeaning(long index, int choice)
{
    if (choice < 0 || choice >= choiceCount(index))
        return {};
    const auto lowerCase = [](std::string text)
    {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return text;
    };
    switch (index)
    {
    case kInstrument:
        return lowerCase(kInstrumentLabels[choice]);
    case kDisplayMode:
        return lowerCase(kDisplayModeLabels[choice]);
    case kDropTuning:
        return kDropTuningLabels[choice];
    case kReferenceFrequency:
        return std::string(kReferenceFrequencyLabels[choice]) + " Hz";
    case kColorSet:
        return lowerCase(kColorSetLabels[choice]);
    default:
        return {};
    }
}

// --- Audio ---

// Host rates the tuner analyses; at any other rate the audio passes through
// (or is muted) and no result comes.
constexpr double kLowestAnalysedRate = 8000.0;
constexpr double kHighestAnalysedRate = 768000.0;

// --- State ---

// The chunk that holds the effect's state: XML text of its state tree.
// A four-character code as AAX spells it: the first character highest.
constexpr std::uint32_t fourCharCode(const char (&code)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}
constexpr std::uint32_t kStateChunkID = fourCharCode("stch");
inline constexpr char kStateChunkName[] = "QEL State Chunk";

// --- Diagnostic readout ---

// The module exports this entry besides its AAX entry points. A host looks
// it up by name and calls it with an instance's effect-parameters object,
// from one thread at a time.
//
// Returns kResultWords (the words copied, layout SaltrunLib::tResults, word
// 6 an int32) when a record arrived since the previous call for that
// instance; 0 when none did (the words are left alone); AAX_ERROR_NULL_ARGUMENT
// for a null object or buffer, AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW for fewer
// than kResultWords words of room, AAX_ERROR_NULL_OBJECT for an object that
// is no Tonmira instance of this module. It never takes the records the
// editor reads.
extern "C"
{
    typedef std::int32_t (*TonmiraCopyNewestResultProc)(AAX_IEffectParameters* effect, float* words,
                                                        std::int32_t capacity);
}
inline constexpr char kReadoutSymbol[] = "TonmiraCopyNewestResult";
constexpr int kResultWords = SaltrunLib::kResultWords;

// The tuner makes one record per 1024 samples of its 24 kHz analysis: about
// 23 a second, whatever the host's rate and block size.
constexpr double kRecordSeconds = 1024.0 / 24000.0;

// A change of the instrument or the drop tuning reaches the analysis at the
// start of the next processed block, but the records do not show the new
// tuning's strings at once: a string lit before the change stays lit
// (held, then fading) for up to this many records without being heard in
// the new tuning, with the deviation it had. In records made later only the
// strings the new tuning hears are lit.
constexpr int kRecordsCarriedOverATuningChange = 10;

} // namespace tonmira::contract
