// The state chunk: saved, compared and loaded back; and what a damaged or
// hostile session file could hand the plug-in.
#include "Checks.h"

#include "StateText.h"
#include "aaxhost/Chunk.h"

#include <cstring>
#include <random>

namespace tonmira::host::validate
{
namespace
{

// The chunk type the tuner ignores, loaded below at several sizes.
constexpr AAX_CTypeID kDataChunkID = 'zebc';

// Every host parameter but the bypass at a random value.
void scatter(TonmiraInstance& instance, std::mt19937& random)
{
    // Values stay clear of both ends of the range. Parameters whose index is not positive are
    // skipped.
    std::uniform_real_distribution<double> level(0.05, 0.95);
    for (const HostParameter& parameter : instance.parameters())
        if (parameterIndex(parameter.id) > 0)
            instance.automate(parameter.id, level(random));
}

std::string compareProblem(const TonmiraInstance& instance, const aaxhost::Chunk& chunk, bool expected,
                           const std::string& what)
{
    // The flag starts at the opposite of the expected answer, so a comparison that reports success
    // without setting the flag reads as the wrong answer.
    bool equal = !expected;
    const AAX_Result result = instance.host().compareChunk(chunk, equal);
    if (result != AAX_SUCCESS)
        return what + ": the comparison failed with " + describeResult(result);
    if (equal != expected)
        return what + std::string(expected ? " compares unequal" : " compares equal");
    return {};
}

// Saving the way a host does, with room to spare behind the reported size
// to see whether the plug-in writes past it.
std::string saveProblem(const TonmiraInstance& instance, std::string& text)
{
    // Queries the effect directly, as a host would. Exactly one chunk, of the state type, must be
    // listed before its size is used.
    AAX_IEffectParameters& effect = const_cast<TonmiraInstance&>(instance).host().parameters();
    int32_t count = 0;
    AAX_CTypeID id = 0;
    if (effect.GetNumberOfChunks(&count) != AAX_SUCCESS || count != 1 ||
        effect.GetChunkIDFromIndex(0, &id) != AAX_SUCCESS || id != kStateChunkID)
        return "the plug-in does not list its one chunk 'stch'";
    uint32_t reported = 0;
    if (const AAX_Result result = effect.GetChunkSize(kStateChunkID, &reported); result != AAX_SUCCESS)
        return "GetChunkSize failed with " + describeResult(result);
    // The buffer has 256 bytes beyond the reported size, all set to one marker value. Any byte
    // past the reported size that no longer holds the marker was written by the plug-in.
    constexpr size_t kSlack = 256;
    constexpr unsigned char kUntouched = 0xA5;
    aaxhost::Chunk record = aaxhost::Chunk::withRoom(reported + kSlack);
    std::memset(record.record()->fData, kUntouched, reported + kSlack);
    record.record()->fChunkID = kStateChunkID;
    if (const AAX_Result result = effect.GetChunk(kStateChunkID, record.record()); result != AAX_SUCCESS)
        return "GetChunk failed with " + describeResult(result);
    // A negative written size, or one that differs from the reported size, fails before the spare
    // bytes are scanned.
    const int32_t written = record.record()->fSize;
    if (written < 0 || static_cast<uint32_t>(written) != reported)
        return "the size reported is " + std::to_string(reported) + ", the size written " +
               std::to_string(written);
    for (size_t i = reported; i < reported + kSlack; ++i)
        if (static_cast<unsigned char>(record.record()->fData[i]) != kUntouched)
            return "the plug-in wrote past the " + std::to_string(reported) + " bytes it reported";
    // Only the reported bytes become text. That text must contain no zero byte, and the chunk must
    // carry the name the contract gives.
    text.assign(record.record()->fData, reported);
    if (text.find('\0') != std::string::npos)
        return "the chunk's data holds a zero byte";
    if (record.name() != contract::kStateChunkName)
        return "the chunk is named \"" + record.name() + "\"";
    return {};
}

} // namespace

CheckResult checkChunkRoundTrip(ValidationContext& context)
{
    // seed + 1 gives this check its own random stream, distinct from those of other checks run
    // with the same seed.
    std::mt19937 random(context.seed + 1);
    std::unique_ptr<TonmiraInstance> instance = context.module->createInstance(2, kRate);
    scatter(*instance, random);
    std::string saved;
    if (std::string problem = saveProblem(*instance, saved); !problem.empty())
        return CheckResult::fail(problem);
    // The saved values, keyed by parameter index, are the reference for every later step.
    const std::optional<std::map<int, double>> savedValues = stateParameters(saved);
    if (!savedValues || savedValues->empty())
        return CheckResult::fail("the saved state lists no parameters");
    const aaxhost::Chunk chunk = aaxhost::Chunk::make(kStateChunkID, saved);
    if (std::string problem = compareProblem(*instance, chunk, true, "the state just saved");
        !problem.empty())
        return CheckResult::fail(problem);

    // One value moved by 1e-4 is another state; by 1e-5 the same.
    const int index = savedValues->begin()->first;
    // Moving the first listed parameter by 1e-4 must compare unequal and by 1e-5 equal, so the
    // plug-in's comparison tolerance must lie between the two. The label picks its text by testing
    // delta against 5e-5.
    for (const auto& [delta, equal] : {std::pair{1e-4, false}, std::pair{1e-5, true}})
    {
        const std::optional<std::string> moved = withParameterMoved(saved, index, delta);
        if (!moved)
            return CheckResult::fail("the saved state cannot be read back");
        if (std::string problem = compareProblem(
                *instance, aaxhost::Chunk::make(kStateChunkID, *moved), equal,
                "a state with par" + std::to_string(index) + " moved by " + (delta > 5e-5 ? "1e-4" : "1e-5"));
            !problem.empty())
            return CheckResult::fail(problem);
    }

    // New random values make the saved chunk differ from the live state, so loading it afterwards
    // has something to restore.
    scatter(*instance, random);
    if (std::string problem = compareProblem(*instance, chunk, false, "the saved state after new values");
        !problem.empty())
        return CheckResult::fail(problem);
    if (const AAX_Result result = instance->host().loadChunk(chunk); result != AAX_SUCCESS)
        return CheckResult::fail("loading the saved state failed with " + describeResult(result));
    if (std::string problem = compareProblem(*instance, chunk, true, "the state loaded back");
        !problem.empty())
        return CheckResult::fail(problem);
    // Each host parameter named in the saved state must show its saved value within 5e-5, which is
    // half of the 1e-4 step the comparison must detect.
    for (const HostParameter& parameter : instance->parameters())
    {
        const auto found = savedValues->find(parameterIndex(parameter.id));
        if (found != savedValues->end() && std::fabs(found->second - parameter.value) > 5e-5)
            return CheckResult::fail("after loading, the host shows " + parameter.id + " = " +
                                     std::to_string(parameter.value) + ", not the saved " +
                                     std::to_string(found->second));
    }
    std::string again;
    if (std::string problem = saveProblem(*instance, again); !problem.empty())
        return CheckResult::fail("saving again: " + problem);
    // A second save must list the same parameters, with the same values, as the first.
    if (stateParameters(again) != savedValues)
        return CheckResult::fail("the state saved after loading holds other values");
    return CheckResult::pass(std::to_string(saved.size()) + " bytes as reported; equal after loading, " +
                             "unequal with one value 1e-4 off");
}

CheckResult checkMalformedChunks(ValidationContext& context)
{
    // seed + 2 keeps this check's random values apart from those of the round trip.
    std::mt19937 random(context.seed + 2);
    std::unique_ptr<TonmiraInstance> instance = context.module->createInstance(2, kRate);
    scatter(*instance, random);
    // This state, saved after scattering, is the baseline that every case below must leave in
    // place.
    const std::string state = instance->saveState();

    // A depth of 2 gives "<a><a></a></a>"; the case below asks for 100000 levels.
    auto nested = [](size_t depth)
    {
        std::string text;
        for (size_t i = 0; i < depth; ++i)
            text += "<a>";
        for (size_t i = 0; i < depth; ++i)
            text += "</a>";
        return text;
    };
    // Every sibling repeats the same parameter element; 500000 of them make the oversized case
    // below.
    auto siblings = [](size_t count)
    {
        std::string text = "<PluginState><Parameters>";
        for (size_t i = 0; i < count; ++i)
            text += "<Parameter><Index>1</Index><Value>0.5</Value></Parameter>";
        return text + "</Parameters></PluginState>";
    };
    // Both edited copies work on the first occurrence of the effect's name in the saved state. One
    // inserts a character reference to code 0 before the name; the other overwrites its seven
    // characters with another word of the same length.
    std::string withNulReference = state;
    withNulReference.insert(withNulReference.find("Tonmira"), "&#0;");
    std::string otherEffect = state;
    otherEffect.replace(otherEffect.find("Tonmira"), 7, "Another");

    struct Case
    {
        const char* what;
        AAX_CTypeID id;
        std::string data;
        AAX_Result expected;
    };
    // Each case gives the chunk type, its data and the result loadChunk must return.
    constexpr AAX_Result kMalformed = AAX_ERROR_MALFORMED_CHUNK;
    // The binary case passes its length of 8, so the zero byte inside it is kept. The 40 MB case
    // puts 40 << 20 filler bytes between two tags. Another effect's state, and a state followed by
    // a zero byte, must both load with success.
    const Case cases[] = {
        {"an empty state", kStateChunkID, "", kMalformed},
        {"a state cut in half", kStateChunkID, state.substr(0, state.size() / 2), kMalformed},
        {"a state cut before its last byte", kStateChunkID, state.substr(0, state.size() - 1), kMalformed},
        {"text that is no XML", kStateChunkID, "Tonmira state: par1=1, par2=0", kMalformed},
        {"binary bytes", kStateChunkID, std::string("\x01\xff\xfe<\x80\x00\x7f>", 8), kMalformed},
        {"XML nested 100000 deep", kStateChunkID, nested(100000), kMalformed},
        {"XML of 40 MB", kStateChunkID, "<PluginState>" + std::string(40u << 20, 'x') + "</PluginState>",
         kMalformed},
        {"XML of 500000 elements", kStateChunkID, siblings(500000), kMalformed},
        {"XML with a NUL character reference", kStateChunkID, withNulReference, kMalformed},
        {"the state of another effect", kStateChunkID, otherEffect, AAX_SUCCESS},
        // The XML reader stops at a zero byte: the text before it loads.
        {"the state followed by a zero byte and junk", kStateChunkID, state + std::string("\0<<junk", 7),
         AAX_SUCCESS},
    };
    // The fixed cases are copied into a vector so that chunks of the ignored type can be appended,
    // one for each size from 0 to 65537 bytes.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // The tuner has no raw data: a 'zebc' chunk of any size is ignored.
    for (const size_t size : {0, 1, 3, 4, 7, 1000, 65537})
        all.push_back({"a 'zebc' chunk", kDataChunkID, std::string(size, '\x5a'), AAX_SUCCESS});

    for (const Case& bad : all)
    {
        // The ignored-type cases share one description, so the size is appended to tell them apart
        // in a failure message.
        const std::string what =
            std::string(bad.what) +
            (bad.id == kDataChunkID ? " of " + std::to_string(bad.data.size()) + " bytes" : std::string());
        const AAX_Result result = instance->host().loadChunk(aaxhost::Chunk::make(bad.id, bad.data));
        if (result != bad.expected)
            return CheckResult::fail(what + " gave " + describeResult(result) + ", not " +
                                     describeResult(bad.expected));
        // Whatever the result, the state saved afterwards must match the baseline text exactly.
        if (instance->saveState() != state)
            return CheckResult::fail(what + " changed the state");
    }
    // A size field that is negative: refused or ignored, nothing read.
    aaxhost::Chunk negative = aaxhost::Chunk::make(kStateChunkID, state);
    // The record's size is set to -1 after the record is built. The chunk then goes straight to
    // SetChunk rather than through the host's load path, and either success or a malformed-chunk
    // error is accepted.
    negative.record()->fSize = -1;
    const AAX_Result result = instance->host().parameters().SetChunk(kStateChunkID, negative.record());
    if (result != AAX_SUCCESS && result != AAX_ERROR_MALFORMED_CHUNK)
        return CheckResult::fail("a negative size gave " + describeResult(result));
    if (instance->saveState() != state)
        return CheckResult::fail("a chunk with a negative size changed the state");
    // The count adds the negative-size case to the listed ones: 11 fixed cases, 7 sizes and this
    // one make 19.
    return CheckResult::pass(
        std::to_string(all.size() + 1) +
        " damaged or hostile chunks refused or ignored as the rules say, the state unchanged");
}

} // namespace tonmira::host::validate
