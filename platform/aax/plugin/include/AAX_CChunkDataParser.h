#pragma once

// The data of the default state chunk: parameter values by identifier, each
// a double, a 32-bit integer or a string. The layout is this layer's own:
//
//   data   := record count (4 bytes), the records back to back, nothing after
//   record := type (1 byte: 'd', 'i' or 's'), identifier length (1 byte,
//             1..31), identifier bytes, value
//   value  := 8 bytes IEEE double | 4 bytes int32 | 4 bytes length + bytes
//
// all little-endian. The count makes a chunk cut at a record boundary fail
// to read rather than load in part.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class AAX_CChunkDataParser
{
public:
    static constexpr int32_t kChunkVersion = 1;

    AAX_CChunkDataParser();
    void Clear();
    void AddDouble(const char* identifier, double value);
    void AddInt32(const char* identifier, int32_t value);
    void AddString(const char* identifier, const std::string& value);

    // False when the identifier is missing or holds another type.
    bool FindDouble(const char* identifier, double* value) const;
    bool FindInt32(const char* identifier, int32_t* value) const;
    bool FindString(const char* identifier, std::string* value) const;
    size_t NumberOfEntries() const { return mEntries.size(); }

    // The encoded data.
    const std::vector<char>& ChunkData() const { return mData; }
    size_t ChunkDataSize() const { return mData.size(); }

    // Reads encoded data; false, with nothing kept, when the count, a record
    // or the length is wrong.
    bool LoadChunkData(const void* data, size_t size);

private:
    struct Entry
    {
        char type = 0;
        std::string identifier;
        double number = 0.0;
        int32_t integer = 0;
        std::string text;
    };

    const Entry* Find(const char* identifier, char type) const;
    void Append(const Entry& entry);

    std::vector<Entry> mEntries;
    std::vector<char> mData;
};
