/*
 * Writes named values (doubles, 32-bit integers and strings) into a little-endian byte image and
 * reads such an image back. The image is a 4-byte record count followed by one record per entry: a
 * type byte ('d', 'i' or 's'), a one-byte identifier length, the identifier bytes, and then the
 * value. A double takes 8 bytes of its bit pattern, an integer takes 4 bytes, and a string takes a
 * 4-byte length followed by its text. Append keeps mEntries and mData in step and rewrites the
 * count after every record. LoadChunkData rebuilds both through Append, so a loaded image is
 * always re-serialised rather than kept as given.
 */
#include "AAX_CChunkDataParser.h"

#include "AAX.h"

#include <cstring>

namespace
{

// Append cuts identifiers to this length and LoadChunkData rejects longer ones, so every length
// fits the one-byte length field that Append writes.
constexpr size_t kLongestIdentifier = kAAX_ParameterIdentifierMaxSize - 1;

// Writes the low `bytes` bytes of value, least significant first; value 0x0102 with bytes 4 gives
// 02 01 00 00.
void putUnsigned(std::vector<char>& out, uint64_t value, size_t bytes)
{
    for (size_t i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// Reads little-endian fields from a bounded buffer; every read checks the
// bytes left.
class Reader
{
public:
    Reader(const unsigned char* data, size_t size) : mData(data), mLeft(size) {}

    bool AtEnd() const { return mLeft == 0; }
    // Consumes nothing and fails when fewer than `bytes` remain, so a truncated field makes the
    // whole load fail rather than reading past the buffer.
    bool Unsigned(size_t bytes, uint64_t* value)
    {
        if (mLeft < bytes)
            return false;
        uint64_t result = 0;
        for (size_t i = 0; i < bytes; ++i)
            result |= static_cast<uint64_t>(mData[i]) << (8 * i);
        Skip(bytes);
        *value = result;
        return true;
    }
    // count comes straight from the input, so it is checked against the bytes left before any
    // copy.
    bool Bytes(size_t count, std::string* out)
    {
        if (mLeft < count)
            return false;
        out->assign(reinterpret_cast<const char*>(mData), count);
        Skip(count);
        return true;
    }

private:
    void Skip(size_t bytes)
    {
        mData += bytes;
        mLeft -= bytes;
    }

    const unsigned char* mData;
    size_t mLeft;
};

} // namespace

// An empty image is a count of zero, so mData always holds at least the 4-byte header.
void AAX_CChunkDataParser::Clear()
{
    mEntries.clear();
    mData.assign(4, 0);
}

AAX_CChunkDataParser::AAX_CChunkDataParser()
{
    Clear();
}

// A null identifier becomes empty, and Append then records nothing; AddInt32 and AddString do the
// same.
void AAX_CChunkDataParser::AddDouble(const char* identifier, double value)
{
    Entry entry;
    entry.type = 'd';
    entry.identifier = identifier != nullptr ? identifier : "";
    entry.number = value;
    Append(entry);
}

void AAX_CChunkDataParser::AddInt32(const char* identifier, int32_t value)
{
    Entry entry;
    entry.type = 'i';
    entry.identifier = identifier != nullptr ? identifier : "";
    entry.integer = value;
    Append(entry);
}

void AAX_CChunkDataParser::AddString(const char* identifier, const std::string& value)
{
    Entry entry;
    entry.type = 's';
    entry.identifier = identifier != nullptr ? identifier : "";
    entry.text = value;
    Append(entry);
}

// Works on a copy so the identifier can be truncated. Duplicate identifiers are appended again and
// counted; Find only ever returns the first of them.
void AAX_CChunkDataParser::Append(const Entry& given)
{
    Entry entry = given;
    if (entry.identifier.empty())
        return;
    if (entry.identifier.size() > kLongestIdentifier)
        entry.identifier.resize(kLongestIdentifier);
    mData.push_back(entry.type);
    mData.push_back(static_cast<char>(entry.identifier.size()));
    mData.insert(mData.end(), entry.identifier.begin(), entry.identifier.end());
    switch (entry.type)
    {
    case 'd':
    {
        // Copies the bit pattern, so NaN and signed zero survive the round trip through
        // LoadChunkData.
        uint64_t bits = 0;
        std::memcpy(&bits, &entry.number, sizeof bits);
        putUnsigned(mData, bits, 8);
        break;
    }
    case 'i':
        // A negative value goes through its uint32 pattern; -1 is written as FF FF FF FF.
        putUnsigned(mData, static_cast<uint32_t>(entry.integer), 4);
        break;
    // Any type other than 'd' or 'i' is written as a string record; the Add methods only pass 's',
    // and LoadChunkData lets through only 'd', 'i' and 's'.
    default:
        putUnsigned(mData, entry.text.size(), 4);
        mData.insert(mData.end(), entry.text.begin(), entry.text.end());
        break;
    }
    mEntries.push_back(std::move(entry));
    // Rewrites the header after each record; after the third entry it reads 03 00 00 00.
    const uint32_t count = static_cast<uint32_t>(mEntries.size());
    for (size_t i = 0; i < 4; ++i)
        mData[i] = static_cast<char>((count >> (8 * i)) & 0xFFu);
}

// The first entry with a matching identifier decides the result: if its type differs, the lookup
// fails without checking later duplicates.
const AAX_CChunkDataParser::Entry* AAX_CChunkDataParser::Find(const char* identifier, char type) const
{
    if (identifier == nullptr)
        return nullptr;
    for (const Entry& entry : mEntries)
    {
        if (entry.identifier == identifier)
            return entry.type == type ? &entry : nullptr;
    }
    return nullptr;
}

bool AAX_CChunkDataParser::FindDouble(const char* identifier, double* value) const
{
    const Entry* entry = Find(identifier, 'd');
    if (entry == nullptr || value == nullptr)
        return false;
    *value = entry->number;
    return true;
}

bool AAX_CChunkDataParser::FindInt32(const char* identifier, int32_t* value) const
{
    const Entry* entry = Find(identifier, 'i');
    if (entry == nullptr || value == nullptr)
        return false;
    *value = entry->integer;
    return true;
}

bool AAX_CChunkDataParser::FindString(const char* identifier, std::string* value) const
{
    const Entry* entry = Find(identifier, 's');
    if (entry == nullptr || value == nullptr)
        return false;
    *value = entry->text;
    return true;
}

// Clears first, so any failure leaves an empty parser; an empty buffer fails because there is no
// 4-byte count to read.
bool AAX_CChunkDataParser::LoadChunkData(const void* data, size_t size)
{
    Clear();
    if (data == nullptr && size != 0)
        return false;
    Reader reader(static_cast<const unsigned char*>(data), size);
    uint64_t count = 0;
    if (!reader.Unsigned(4, &count))
        return false;
    // Parses into a separate parser so that this parser takes the new entries only after the image
    // has parsed to its end.
    AAX_CChunkDataParser loaded;
    // count can be as large as 2^32-1, but every record consumes bytes, so short input ends the
    // loop by failing.
    for (uint64_t record = 0; record < count; ++record)
    {
        uint64_t type = 0;
        uint64_t length = 0;
        Entry entry;
        // Rejects an empty identifier, which Append would silently drop and so break the count. It
        // also rejects an identifier containing a NUL byte, which Find's C-string comparison could
        // never match.
        if (!reader.Unsigned(1, &type) || !reader.Unsigned(1, &length) || length == 0 ||
            length > kLongestIdentifier || !reader.Bytes(length, &entry.identifier) ||
            entry.identifier.find('\0') != std::string::npos)
            return false;
        entry.type = static_cast<char>(type);
        uint64_t value = 0;
        switch (entry.type)
        {
        case 'd':
            if (!reader.Unsigned(8, &value))
                return false;
            std::memcpy(&entry.number, &value, sizeof entry.number);
            break;
        case 'i':
            if (!reader.Unsigned(4, &value))
                return false;
            // Goes back through uint32 to recover the sign that Append wrote.
            entry.integer = static_cast<int32_t>(static_cast<uint32_t>(value));
            break;
        case 's':
            if (!reader.Unsigned(4, &value) || !reader.Bytes(value, &entry.text))
                return false;
            break;
        default:
            return false;
        }
        loaded.Append(entry);
    }
    // Trailing bytes after the last counted record reject the whole image.
    if (!reader.AtEnd())
        return false;
    *this = std::move(loaded);
    return true;
}
