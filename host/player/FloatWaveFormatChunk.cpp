/*
 * Patches, in place, the header of a float .wav that libsndfile has finished writing. It reads the
 * first 256 bytes with pread and checks them against one exact layout at fixed offsets. If they
 * match, it builds the new bytes from the fmt chunk's size up to the PAD chunk's body, and writes
 * them back with one pwrite at offset 16. Because only the PAD chunk shrinks, every byte from the
 * PAD body onward keeps its position.
 */
#include "FloatWaveFormatChunk.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <unistd.h>

namespace tonmira::host
{
namespace
{

// Offsets in the layout libsndfile writes.
constexpr std::size_t kFmtSize = 16;
// The offsets are fixed: the fmt body follows "fmt " and its 4-byte size at 20; its 16 bytes end
// at 36, where fact begins; fact's tag, size and 4-byte count take 12 bytes, putting PAD at 48 and
// its body at 56.
constexpr std::size_t kFmtBody = 20;
constexpr std::size_t kFmtBodyBytes = 16;
constexpr std::size_t kFact = kFmtBody + kFmtBodyBytes;
constexpr std::size_t kPad = kFact + 12;
constexpr std::size_t kPadBody = kPad + 8;
// Enough for the PAD chunk libsndfile writes for any channel count.
constexpr std::size_t kBytesExamined = 256;

// This is the fmt format tag for IEEE float.
constexpr std::uint32_t kIeeeFloat = 3;
// cbSize is a 16-bit field, so the fmt chunk grows by 2 bytes and PAD shrinks by the same 2.
constexpr std::uint32_t kCbSizeBytes = 2;

using Header = std::array<unsigned char, kBytesExamined>;

// Bytes are read from the highest down, each shifted in below the previous ones, so bytes[at] ends
// up lowest; 10 00 00 00 gives 16.
std::uint32_t littleEndian(const Header& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// Only the tag's four characters are compared, not the literal's terminating null.
bool tagAt(const Header& bytes, std::size_t at, const char (&tag)[5])
{
    return std::memcmp(&bytes[at], tag, 4) == 0;
}

void putLittleEndian(unsigned char* to, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        to[i] = static_cast<unsigned char>(value >> (8 * i));
}

[[noreturn]] void throwErrno()
{
    throw std::system_error(errno, std::generic_category());
}

// pread reads at offset 0 without depending on the file position; a short file stops at end of
// file with fewer bytes, and EINTR retries.
std::size_t readStart(int descriptor, Header& bytes)
{
    std::size_t got = 0;
    while (got < bytes.size())
    {
        const ssize_t done =
            ::pread(descriptor, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            throwErrno();
        if (done == 0)
            break;
        got += static_cast<std::size_t>(done);
    }
    return got;
}

// A write that makes no progress is reported as EIO, so the loop cannot spin forever.
void writeAt(int descriptor, const unsigned char* bytes, std::size_t count, std::size_t offset)
{
    while (count > 0)
    {
        const ssize_t done = ::pwrite(descriptor, bytes, count, static_cast<off_t>(offset));
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            throwErrno();
        if (done == 0)
        {
            errno = EIO;
            throwErrno();
        }
        bytes += done;
        count -= static_cast<std::size_t>(done);
        offset += static_cast<std::size_t>(done);
    }
}

} // namespace

bool completeFloatWaveFormatChunk(int descriptor)
{
    Header bytes{};
    const std::size_t got = readStart(descriptor, bytes);
    // At least 56 bytes are needed to reach the PAD size; the fact chunk must carry exactly its
    // 4-byte frame count.
    if (got < kPadBody || !tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE") || !tagAt(bytes, 12, "fmt ") ||
        littleEndian(bytes, kFmtSize, 4) != kFmtBodyBytes || littleEndian(bytes, kFmtBody, 2) != kIeeeFloat ||
        !tagAt(bytes, kFact, "fact") || littleEndian(bytes, kFact + 4, 4) != 4 || !tagAt(bytes, kPad, "PAD "))
        return false;
    const std::uint32_t padBytes = littleEndian(bytes, kPad + 4, 4);
    // The PAD body must hold the 2 bytes to give up, and an odd size is refused. The "data" tag
    // must sit right after the PAD body, within the bytes read; with padBytes 8 it is at 64 and
    // needs got of at least 68.
    if (padBytes < kCbSizeBytes || padBytes % 2 != 0 || kPadBody + padBytes + 4 > got ||
        !tagAt(bytes, kPadBody + padBytes, "data"))
        return false;

    // The bytes from the fmt chunk's size to the PAD chunk's: the fmt chunk
    // with its cbSize, then the fact chunk and the PAD header 2 bytes on.
    std::array<unsigned char, kPadBody - kFmtSize + kCbSizeBytes> completed{};
    // The buffer is 56 - 16 + 2 = 42 bytes, written over offsets 16 to 58: fmt size 4, body 16,
    // cbSize 2, fact 12, then the PAD tag and size at 50 to 58.
    unsigned char* to = completed.data();
    // The fmt size becomes 18: the 16 bytes kept plus cbSize.
    putLittleEndian(to, kFmtBodyBytes + kCbSizeBytes, 4);
    std::memcpy(to + 4, &bytes[kFmtBody], kFmtBodyBytes);
    to += 4 + kFmtBodyBytes;
    putLittleEndian(to, 0, kCbSizeBytes); // cbSize: no more format information
    // The 12 bytes of the fact chunk are copied whole, now 2 bytes further on.
    std::memcpy(to + kCbSizeBytes, &bytes[kFact], kPad - kFact);
    to += kCbSizeBytes + (kPad - kFact);
    std::memcpy(to, "PAD ", 4);
    // The PAD body now starts at 58 with padBytes - 2 bytes, so it still ends at 56 + padBytes,
    // where "data" already is.
    putLittleEndian(to + 4, padBytes - kCbSizeBytes, 4);
    writeAt(descriptor, completed.data(), completed.size(), kFmtSize);
    return true;
}

} // namespace tonmira::host
