// Editor message text: through the tuner's handler and the framework's, and
// as a preset-list payload. Handlers always reply "" and keep the state
// writable; a parsed preset list, written again, parses to the same entries.
#include "QELPluginMessages.h"
#include "TunerPlugInTarget.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace
{

using Target = fuzz_support::TunerPlugInTarget;

// Counts non-overlapping occurrences: each search resumes past the end of the last match, so tag
// "aa" in "aaa" counts 1.
std::size_t CountOf(const std::string& text, const std::string& tag)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + tag.size()))
    {
        ++count;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Target& target = Target::Instance();
    const std::string message(reinterpret_cast<const char*>(data), size);

    // Both the tuner's override and the base handler it qualifies by name get the same text, and
    // both must reply with an empty string.
    if (!target.plugIn.ProcessMessage(message).empty() ||
        !target.plugIn.CQELPlugInDSP::ProcessMessage(message).empty())
    {
        fuzz_support::Fail("a message handler replied");
    }
    if (!std::isfinite(target.plugIn.zoomFactor))
    {
        fuzz_support::Fail("the zoom is not a finite number");
    }
    fuzz_support::CheckStateRoundTrip(target.plugIn);

    // The entry count must equal the number of entry tags in the raw text, so the parser may
    // neither drop a tagged entry nor invent one.
    const std::vector<Qelvaro::QELPresetListEntry> entries = Qelvaro::ParsePresetListPayload(message);
    if (entries.size() != CountOf(message, Qelvaro::kPresetEntryTag))
    {
        fuzz_support::Fail("a preset list lost or gained entries");
    }
    std::vector<std::string> algorithms;
    std::vector<std::string> names;
    for (const auto& entry : entries)
    {
        algorithms.push_back(entry.algorithmName);
        names.push_back(entry.presetName);
    }
    // Only the algorithm and preset names are carried into the rewritten payload, so a parse of it
    // must give back entries equal to the first parse.
    const std::string again =
        Qelvaro::MakePresetListPayload(Qelvaro::kSetUserPresetsMessage, algorithms, names);
    if (Qelvaro::ParsePresetListPayload(again) != entries)
    {
        fuzz_support::Fail("a preset list does not survive being written again");
    }
    return 0;
}
