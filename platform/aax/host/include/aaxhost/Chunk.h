#pragma once

// A state chunk record as a host keeps it: the header and the data after it.

#include "AAX.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tonmira::aaxhost
{

class Chunk
{
public:
    // An empty record (identifier 0, no data).
    Chunk();
    // A record of `size` data bytes, the header's size field set to it and
    // every other header field 0 but the identifier and version.
    static Chunk make(AAX_CTypeID id, const void* data, size_t size, int32_t version = 0);
    static Chunk make(AAX_CTypeID id, const std::string& data, int32_t version = 0)
    {
        return make(id, data.data(), data.size(), version);
    }
    // A record with room for `size` data bytes, for a plug-in to fill.
    static Chunk withRoom(size_t size);

    AAX_SPlugInChunk* record() { return reinterpret_cast<AAX_SPlugInChunk*>(bytes_.data()); }
    const AAX_SPlugInChunk* record() const
    {
        return reinterpret_cast<const AAX_SPlugInChunk*>(bytes_.data());
    }
    AAX_CTypeID id() const { return record()->fChunkID; }
    int32_t version() const { return record()->fVersion; }
    // The name field up to its first zero byte.
    std::string name() const;
    // The size field, within what the record holds.
    size_t dataSize() const;
    const char* data() const { return record()->fData; }
    std::string dataText() const { return std::string(data(), dataSize()); }
    // Room for data behind the header.
    size_t capacity() const { return bytes_.size() - sizeof(AAX_SPlugInChunkHeader); }

private:
    std::vector<unsigned char> bytes_; // the header, then at least 4 bytes of data
};

} // namespace tonmira::aaxhost
