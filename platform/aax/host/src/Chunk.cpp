/*
 * Keeps one plug-in chunk record in a zero-filled byte vector that is never smaller than
 * AAX_SPlugInChunk, so the header fields and fName can always be read, even when the payload is
 * empty.
 */
#include "aaxhost/Chunk.h"

#include <algorithm>
#include <cstring>

namespace tonmira::aaxhost
{

Chunk::Chunk() : bytes_(sizeof(AAX_SPlugInChunk), 0) {}

Chunk Chunk::withRoom(size_t size)
{
    Chunk chunk;
    chunk.bytes_.assign(std::max(sizeof(AAX_SPlugInChunkHeader) + size, sizeof(AAX_SPlugInChunk)), 0);
    return chunk;
}

Chunk Chunk::make(AAX_CTypeID id, const void* data, size_t size, int32_t version)
{
    Chunk chunk = withRoom(size);
    AAX_SPlugInChunk* record = chunk.record();
    record->fSize = static_cast<int32_t>(size);
    record->fVersion = version;
    record->fChunkID = id;
    if (size != 0)
        std::memcpy(record->fData, data, size);
    return chunk;
}

std::string Chunk::name() const
{
    const unsigned char* name = record()->fName;
    // Stops at the first zero byte, or takes all of fName when it has none.
    const size_t length = static_cast<size_t>(
        std::find(name, name + sizeof record()->fName, static_cast<unsigned char>(0)) - name);
    return std::string(reinterpret_cast<const char*>(name), length);
}

size_t Chunk::dataSize() const
{
    const int32_t size = record()->fSize;
    // A zero or negative fSize reads as no data, and a larger one is cut down to capacity().
    return size <= 0 ? 0 : std::min(static_cast<size_t>(size), capacity());
}

} // namespace tonmira::aaxhost
