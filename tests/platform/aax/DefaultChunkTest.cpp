// The default state chunk of the plug-in side and its data layout.

#include "AAX_CChunkDataParser.h"
#include "PlugInFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using namespace plugin_fixture;

// A chunk record with room for `size` bytes of data.
struct Record
{
    // Zero-filled bytes for the chunk header and then the data, with never fewer than 4 data
    // bytes, so Record(0) and Record(4) both allocate the header plus 4 bytes and a record for an
    // empty chunk still has a data area to point at.
    explicit Record(size_t size) : bytes(sizeof(AAX_SPlugInChunkHeader) + std::max<size_t>(size, 4), 0) {}
    // The chunk struct is laid over the vector's bytes, so the pointer is good only while this
    // Record lives and its vector is not resized.
    AAX_SPlugInChunk* get() { return reinterpret_cast<AAX_SPlugInChunk*>(bytes.data()); }
    std::vector<unsigned char> bytes;
};

// Each test gets a fresh Effect initialized against its own ControllerHost; the ASSERT in SetUp
// stops the test before any chunk call if initialization fails.
class DefaultChunk : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(effect.Initialize(&host), AAX_SUCCESS); }
    void TearDown() override { effect.Uninitialize(); }

    // Asks for the size, makes a record of that size, and fills it, as a host does in two calls;
    // fSize must equal the size that was reported.
    Record save()
    {
        uint32_t size = 0;
        EXPECT_EQ(effect.GetChunkSize(AAX_CEffectParameters::kDefaultChunkID, &size), AAX_SUCCESS);
        Record record(size);
        EXPECT_EQ(effect.GetChunk(AAX_CEffectParameters::kDefaultChunkID, record.get()), AAX_SUCCESS);
        EXPECT_EQ(record.get()->fSize, static_cast<int32_t>(size));
        // The ID is written into the record so that CompareActiveChunk and SetChunk later treat it
        // as the default chunk.
        record.get()->fChunkID = AAX_CEffectParameters::kDefaultChunkID;
        return record;
    }
    void update(const char* id, double value)
    {
        ASSERT_EQ(effect.UpdateParameterNormalizedValue(id, value, AAX_eUpdateSource_Unspecified),
                  AAX_SUCCESS);
    }
    double value(const char* id)
    {
        // If the call writes nothing, for example for an ID the effect does not have, the starting
        // -1.0 comes back, and no normalized value in 0 to 1 equals that.
        double normalized = -1.0;
        effect.GetParameterNormalizedValue(id, &normalized);
        return normalized;
    }

    ControllerHost host;
    Effect effect;
};

TEST_F(DefaultChunk, RestoresEveryParameterButTheBypass)
{
    update("mode", 1.0);
    update("drive", 0.125);
    update("gain", 0.75);
    // The bypass is set too, so the test can show that the saved state leaves it out.
    update(cDefaultMasterBypassID, 1.0);
    Record saved = save();
    EXPECT_STREQ(reinterpret_cast<const char*>(saved.get()->fName), "Complete Controls State");
    EXPECT_EQ(saved.get()->fVersion, 1);

    update("mode", 0.0);
    update("drive", 0.5);
    update("gain", 0.0);
    update(cDefaultMasterBypassID, 0.0);
    // Starts at 1 so that the expected 0 shows the call wrote the answer.
    AAX_CBoolean equal = 1;
    ASSERT_EQ(effect.CompareActiveChunk(saved.get(), &equal), AAX_SUCCESS);
    EXPECT_EQ(equal, 0);
    ASSERT_EQ(effect.SetChunk(AAX_CEffectParameters::kDefaultChunkID, saved.get()), AAX_SUCCESS);
    EXPECT_DOUBLE_EQ(value("mode"), 1.0);
    EXPECT_DOUBLE_EQ(value("drive"), 0.125);
    EXPECT_DOUBLE_EQ(value("gain"), 0.75);
    // Keeps the 0.0 set above rather than the 1.0 that was active when the chunk was saved.
    EXPECT_DOUBLE_EQ(value(cDefaultMasterBypassID), 0.0);
    ASSERT_EQ(effect.CompareActiveChunk(saved.get(), &equal), AAX_SUCCESS);
    EXPECT_EQ(equal, 1);
    update(cDefaultMasterBypassID, 1.0);
    ASSERT_EQ(effect.CompareActiveChunk(saved.get(), &equal), AAX_SUCCESS);
    EXPECT_EQ(equal, 1) << "the bypass is no part of the state";
}

TEST_F(DefaultChunk, RefusesWhatItCannotServe)
{
    AAX_CTypeID id = 0;
    int32_t count = 0;
    EXPECT_EQ(effect.GetNumberOfChunks(&count), AAX_SUCCESS);
    EXPECT_EQ(count, 1);
    // With one chunk the only valid index is 0, so index 1 is past the end.
    EXPECT_EQ(effect.GetChunkIDFromIndex(1, &id), AAX_ERROR_INVALID_CHUNK_INDEX);
    uint32_t size = 0;
    EXPECT_EQ(effect.GetChunkSize('othr', &size), AAX_ERROR_INVALID_CHUNK_ID);

    // The size changes between the host's two calls: the record would not fit.
    ASSERT_EQ(effect.GetChunkSize(AAX_CEffectParameters::kDefaultChunkID, &size), AAX_SUCCESS);
    // The record is sized from the answer given before "drive" was removed, so it no longer
    // matches what GetChunk would write now, and GetChunk must refuse rather than write.
    effect.mParameterManager.RemoveParameterByID("drive");
    Record record(size);
    EXPECT_EQ(effect.GetChunk(AAX_CEffectParameters::kDefaultChunkID, record.get()),
              AAX_ERROR_INCORRECT_CHUNK_SIZE);

    Record foreign(4);
    foreign.get()->fChunkID = 'othr';
    // Starts at 0 so that the expected 1 shows the call wrote it.
    AAX_CBoolean equal = 0;
    EXPECT_EQ(effect.CompareActiveChunk(foreign.get(), &equal), AAX_SUCCESS);
    EXPECT_EQ(equal, 1) << "another chunk's state is not this one's to judge";
    EXPECT_EQ(effect.SetChunk('othr', foreign.get()), AAX_ERROR_INVALID_CHUNK_ID);
    // A negative size under the default ID is refused as malformed, not read.
    foreign.get()->fSize = -5;
    EXPECT_EQ(effect.SetChunk(AAX_CEffectParameters::kDefaultChunkID, foreign.get()),
              AAX_ERROR_MALFORMED_CHUNK);
}

// Copies the parser's bytes into a string, so the test can cut, extend and overwrite single bytes.
std::string encode(const AAX_CChunkDataParser& parser)
{
    return std::string(parser.ChunkData().begin(), parser.ChunkData().end());
}

TEST(ChunkData, ReadsBackWhatItWroteAndRefusesEveryDamagedForm)
{
    AAX_CChunkDataParser written;
    written.AddDouble("d", -2.5);
    // 31 characters is the longest identifier accepted; the damaged form below puts 32 in the same
    // place.
    written.AddInt32("an_identifier_of_exactly_31_chr", -7);
    // The string holds a NUL in the middle, so the round trip must carry it by length and not stop
    // at the NUL.
    written.AddString("s", std::string("a\0b", 3));
    const std::string data = encode(written);

    AAX_CChunkDataParser read;
    ASSERT_TRUE(read.LoadChunkData(data.data(), data.size()));
    double d = 0.0;
    int32_t i = 0;
    std::string s;
    EXPECT_TRUE(read.FindDouble("d", &d));
    EXPECT_DOUBLE_EQ(d, -2.5);
    EXPECT_TRUE(read.FindInt32("an_identifier_of_exactly_31_chr", &i));
    EXPECT_EQ(i, -7);
    EXPECT_TRUE(read.FindString("s", &s));
    EXPECT_EQ(s, std::string("a\0b", 3));
    // A name is matched together with its type: "d" holds a double, so asking for an int32 fails.
    EXPECT_FALSE(read.FindInt32("d", &i)) << "another type";

    // Every cut, a byte more, and each field made wrong.
    std::vector<std::string> damaged;
    // Every proper prefix, down to the empty string.
    for (size_t cut = 0; cut < data.size(); ++cut)
        damaged.push_back(data.substr(0, cut));
    damaged.push_back(data + "x");
    std::string badType = data;
    badType[4] = 'q';
    damaged.push_back(badType);
    std::string noIdentifier = data;
    // Byte 5 is the place the test names as the first record's identifier length: 0 makes the
    // identifier empty and 32 makes it one longer than allowed.
    noIdentifier[5] = 0;
    damaged.push_back(noIdentifier);
    std::string longIdentifier = data;
    longIdentifier[5] = 32;
    damaged.push_back(longIdentifier);
    std::string hugeString = data;
    hugeString[hugeString.size() - 5] = '\xFF'; // the string's length, high byte
    damaged.push_back(hugeString);
    std::string manyRecords = data;
    // Makes the header claim far more records than the bytes hold.
    manyRecords[3] = '\x7F';
    damaged.push_back(manyRecords);
    for (const std::string& bytes : damaged)
    {
        // The parser holds an entry before the load, so the count of 0 afterwards shows that a
        // failed load leaves nothing behind, neither the earlier entry nor any part it read.
        AAX_CChunkDataParser parser;
        parser.AddInt32("kept", 1);
        EXPECT_FALSE(parser.LoadChunkData(bytes.data(), bytes.size())) << bytes.size();
        EXPECT_EQ(parser.NumberOfEntries(), 0u);
    }
    AAX_CChunkDataParser empty;
    // An empty parser's encoding is 4 bytes long and loads; the temporary string lives to the end
    // of the full expression, so its data() is still valid during the call.
    EXPECT_TRUE(empty.LoadChunkData(encode(AAX_CChunkDataParser()).data(), 4));
    // A null pointer with a nonzero size is refused.
    EXPECT_FALSE(empty.LoadChunkData(nullptr, 4));
}

} // namespace
