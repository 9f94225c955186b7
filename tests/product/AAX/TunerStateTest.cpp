// The state chunk as a host saves, restores and compares it: exactly the
// tree's XML, text read up to a zero byte, malformed chunks refused without
// change, the comparison's tolerance, raw data chunks, and a state that grew
// between the host's size query and its read.
#include "TextPattern.h"
#include "TunerHost.h"

#include "AAX_Errors.h"
#include "aaxhost/Chunk.h"

namespace
{

using namespace tuner_host;

// The normalized values in parameter-list order, compared whole to show that a load changed
// nothing.
std::vector<double> hostValues(Instance& instance)
{
    std::vector<double> values;
    for (const ParameterInfo& info : instance.parameterList())
        values.push_back(info.normalized);
    return values;
}

// The chunk's text with Drop Tuning's value written as given.
std::string withDropTuning(const std::string& xml, const std::string& value)
{
    // Matches the Value element just before Index 3 and puts the given text in its place, so other
    // entries stay as saved.
    return tonmira_test::TextPattern("<Value>[^<]*</Value><Index>3</Index>")
        .replace(xml, "<Value>" + value + "</Value><Index>3</Index>");
}

// The size from GetChunkSize must match what saveChunk writes. The text must start with the XML
// declaration and PluginState, hold no zero byte, and end with the 14 characters of
// "</PluginState>".
TEST_F(LinkedTuner, TheStateChunkIsExactlyTheTreesXml)
{
    const auto instance = makeInstance(*module, AAX_eStemFormat_Stereo);
    instance->setParameter("par3", 0.4);
    uint32_t size = 0;
    ASSERT_EQ(instance->parameters().GetChunkSize('stch', &size), AAX_SUCCESS);
    Chunk chunk;
    ASSERT_EQ(instance->saveChunk('stch', chunk), AAX_SUCCESS) << "the size written is the size reported";
    EXPECT_EQ(chunk.dataSize(), size);
    EXPECT_EQ(chunk.name(), "QEL State Chunk");
    const std::string text = chunk.dataText();
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PluginState><PluginInfo>", 0), 0u)
        << text;
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 14), "</PluginState>") << "nothing after the text";

    std::vector<Chunk> all;
    // Saving every chunk yields just the one state chunk.
    ASSERT_EQ(instance->saveChunks(all), AAX_SUCCESS);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].id(), static_cast<AAX_CTypeID>('stch'));
}

TEST_F(LinkedTuner, ChunksLoadUpToAZeroByteAndMalformedOnesChangeNothing)
{
    const auto instance = makeInstance(*module, AAX_eStemFormat_Mono);
    Chunk saved;
    ASSERT_EQ(instance->saveChunk('stch', saved), AAX_SUCCESS);
    const std::string text = withDropTuning(saved.dataText(), "0.6");

    std::string tail = text;
    tail += '\0';
    tail += "<trailing bytes that are no XML";
    // Bytes after the zero byte are not read, so the XML before it loads despite the junk that
    // follows.
    ASSERT_EQ(instance->loadChunk(Chunk::make('stch', tail)), AAX_SUCCESS);
    EXPECT_NEAR(valueOf(*instance, "par3"), 0.6, 1e-6) << "loaded, and the host's parameter follows";

    const std::vector<double> before = hostValues(*instance);
    const std::string unterminated = withDropTuning(saved.dataText(), "0.8");
    // An empty chunk, half a document, plain text, a zero byte first (so no text at all), 200
    // opening brackets, and a NUL character reference must each return the malformed error.
    const std::pair<const char*, std::string> malformed[] = {
        {"empty", ""},
        {"truncated", unterminated.substr(0, unterminated.size() / 2)},
        {"not XML", "par3=0.8"},
        {"a zero byte first", std::string(1, '\0') + unterminated},
        {"nested too deep", std::string(200, '<') + "x"},
        {"a character reference to NUL", withDropTuning(saved.dataText(), "0.8&#0;")},
    };
    for (const auto& [what, data] : malformed)
    {
        EXPECT_EQ(instance->loadChunk(Chunk::make('stch', data)), AAX_ERROR_MALFORMED_CHUNK) << what;
        // The host values after each refused load must equal those before it.
        EXPECT_EQ(hostValues(*instance), before) << what;
    }
    // A chunk of another identifier returns the invalid-identifier error.
    EXPECT_EQ(instance->loadChunk(Chunk::make('abcd', "<PluginState/>")), AAX_ERROR_INVALID_CHUNK_ID)
        << "other identifiers: the SDK's handling";
}

// The fifth entry's Index tag is renamed, so the load stops there after the third entry is
// applied. The test still expects success and a host value that matches.
TEST_F(LinkedTuner, AStateThatStopsAtABadEntryStillShowsTheHostWhatItApplied)
{
    const auto instance = makeInstance(*module, AAX_eStemFormat_Mono);
    Chunk saved;
    ASSERT_EQ(instance->saveChunk('stch', saved), AAX_SUCCESS);
    // The third value is applied; the fifth entry has no index, so the load
    // stops there without announcing what it applied.
    const std::string partial = tonmira_test::TextPattern("<Index>5</Index>")
                                    .replace(withDropTuning(saved.dataText(), "0.6"), "<Indx>5</Indx>");
    ASSERT_EQ(instance->loadChunk(Chunk::make('stch', partial)), AAX_SUCCESS);
    // Index 3 of the list is par3, after MasterBypassID, par1 and par2.
    EXPECT_NEAR(hostValues(*instance)[3], 0.6, 1e-6) << "the host's par3 is what the effect uses";
}

// 'zebc' chunks of zero to 4096 bytes each return success and leave every host value as it was.
TEST_F(LinkedTuner, RawDataChunksAreIgnoredWhateverTheirSize)
{
    const auto instance = makeInstance(*module, AAX_eStemFormat_Mono);
    const std::vector<double> before = hostValues(*instance);
    for (const size_t size : {0u, 1u, 8u, 4096u})
    {
        const std::vector<unsigned char> data(size, 0x5A);
        EXPECT_EQ(instance->loadChunk(Chunk::make('zebc', data.data(), data.size())), AAX_SUCCESS) << size;
    }
    EXPECT_EQ(hostValues(*instance), before);
}

// 0.50004 compares equal to the saved 0.5, while 0.4999 and 0.5001 do not, so the tolerance lies
// above 0.00004 and at or below 0.0001.
TEST_F(LinkedTuner, ChunksCompareEqualWithinTheTolerance)
{
    const auto instance = makeInstance(*module, AAX_eStemFormat_Mono);
    instance->setParameter("par3", 0.5);
    Chunk saved;
    ASSERT_EQ(instance->saveChunk('stch', saved), AAX_SUCCESS);
    const struct
    {
        std::string data;
        bool equal;
    } cases[] = {
        {saved.dataText(), true},
        {withDropTuning(saved.dataText(), "0.50004"), true},
        {withDropTuning(saved.dataText(), "0.4999"), false},
        {withDropTuning(saved.dataText(), "0.5001"), false},
        // Unreadable: the SDK's comparison decides (a chunk it does not know
        // compares equal).
        {"no XML", true},
        {withDropTuning(saved.dataText(), "half"), true},
    };
    for (const auto& c : cases)
    {
        // Starts at the opposite of the expected answer, so a call that never writes it fails the
        // check.
        bool equal = !c.equal;
        EXPECT_EQ(instance->compareChunk(Chunk::make('stch', c.data), equal), AAX_SUCCESS);
        EXPECT_EQ(equal, c.equal) << c.data;
    }
}

TEST_F(LinkedTuner, AStateThatGrewSinceTheSizeQueryIsNotWrittenPastTheRecord)
{
    const auto instance = makeInstance(*module, AAX_eStemFormat_Mono);
    AAX_IEffectParameters& effect = instance->parameters();
    uint32_t size = 0;
    ASSERT_EQ(effect.GetChunkSize('stch', &size), AAX_SUCCESS);
    // The size was taken before this change, so the state is now longer than the record.
    instance->setParameter("par3", 0.6); // "0" becomes "0.600000024"
    Chunk record = Chunk::withRoom(size);
    // fSize states the room the record holds: the old size.
    record.record()->fSize = static_cast<int32_t>(size);
    // The call must refuse with the size error and leave fSize as it was, not write beyond the
    // record.
    EXPECT_EQ(effect.GetChunk('stch', record.record()), AAX_ERROR_INCORRECT_CHUNK_SIZE);
    EXPECT_EQ(record.record()->fSize, static_cast<int32_t>(size));
    // A chunk identifier the plug-in does not serve returns success without writing.
    EXPECT_EQ(effect.GetChunk('abcd', record.record()), AAX_SUCCESS) << "another identifier writes nothing";
}

} // namespace
