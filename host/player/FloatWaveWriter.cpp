/*
 * Writes a 32-bit float .wav through a descriptor. The constructor writes a header with zero sizes
 * at offset 0. Each write converts its samples to little-endian bytes and pwrites them after the
 * header, at an offset derived from the frames counted so far. finish rewrites the header with the
 * final counts and closes the descriptor. The ok flag holds the first failure, so later writes and
 * the final header are skipped.
 */
#include "FloatWaveWriter.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace tonmira::host
{
namespace
{

constexpr std::uint16_t kIeeeFloat = 3;
constexpr std::uint16_t kBytesPerSample = 4;
// fmt is 26 bytes: its tag and size take 8, and its 18-byte body includes cbSize.
constexpr std::size_t kHeaderBytes = 58; // RIFF 12, fmt 26, fact 12, data 8

// Appends to the caller's vector; each call returns the writer, so the header reads as one chain.
class LittleEndian
{
public:
    explicit LittleEndian(std::vector<unsigned char>& bytes) : bytes(bytes) {}
    LittleEndian& tag(const char (&fourCharacters)[5])
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(fourCharacters[i]));
        return *this;
    }
    LittleEndian& u16(std::uint32_t value) { return put(value, 2); }
    LittleEndian& u32(std::uint32_t value) { return put(value, 4); }

private:
    LittleEndian& put(std::uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
        return *this;
    }
    std::vector<unsigned char>& bytes;
};

std::vector<unsigned char> header(int sampleRate, int channels, std::uint64_t frames)
{
    // For example, 48000 stereo frames give 48000 * 2 * 4 = 384,000 bytes. write keeps the total
    // at or below kMostDataBytes, so the 32-bit cast holds, and the RIFF size of 50 + dataBytes
    // stays at or below 0xFFFFFFFF.
    const auto dataBytes = static_cast<std::uint32_t>(frames * channels * kBytesPerSample);
    // blockAlign is the bytes per frame: 8 for stereo, so the byte rate at 48000 Hz is 384,000.
    const auto blockAlign = static_cast<std::uint32_t>(channels * kBytesPerSample);
    std::vector<unsigned char> bytes;
    LittleEndian(bytes)
        .tag("RIFF")
        .u32(static_cast<std::uint32_t>(kHeaderBytes - 8) + dataBytes)
        .tag("WAVE")
        .tag("fmt ")
        .u32(18)
        .u16(kIeeeFloat)
        .u16(static_cast<std::uint32_t>(channels))
        .u32(static_cast<std::uint32_t>(sampleRate))
        .u32(static_cast<std::uint32_t>(sampleRate) * blockAlign)
        .u16(blockAlign)
        .u16(8 * kBytesPerSample)
        .u16(0) // cbSize: no more format information
        .tag("fact")
        .u32(4)
        .u32(static_cast<std::uint32_t>(frames))
        .tag("data")
        .u32(dataBytes);
    return bytes;
}

} // namespace

FloatWaveWriter::FloatWaveWriter(int descriptor, int sampleRate, int channels)
    : descriptor(descriptor), sampleRate(sampleRate), channels(channels)
{
    // The zero-size header reserves the first 58 bytes, so samples land where the final header
    // expects them.
    const std::vector<unsigned char> start = header(sampleRate, channels, 0);
    // A constructor cannot return a result, so a failure here is kept in ok and reported by the
    // first write or finish.
    ok = writeAll(start.data(), start.size(), 0);
}

FloatWaveWriter::~FloatWaveWriter()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

bool FloatWaveWriter::write(const float* interleaved, long count)
{
    const std::uint64_t samples = static_cast<std::uint64_t>(count) * channels;
    if (!ok)
        return false;
    // The limit is checked before anything is written; EFBIG reports that the file would pass what
    // a .wav's 32-bit sizes hold.
    if ((frames * channels + samples) * kBytesPerSample > kMostDataBytes)
    {
        errno = EFBIG;
        return false;
    }
    std::vector<unsigned char> bytes(samples * kBytesPerSample);
    for (std::uint64_t i = 0; i < samples; ++i)
    {
        std::uint32_t bits = 0;
        // The float's bits are copied into an integer and stored lowest byte first, so the file is
        // little-endian whatever the machine's byte order.
        std::memcpy(&bits, &interleaved[i], sizeof bits);
        for (int b = 0; b < kBytesPerSample; ++b)
            bytes[i * kBytesPerSample + b] = static_cast<unsigned char>(bits >> (8 * b));
    }
    // The position is derived from the frames counted so far, not from the file offset, which
    // pwrite leaves alone: 58 + frames * channels * 4.
    const long long offset = static_cast<long long>(
        kHeaderBytes + frames * channels * static_cast<std::uint64_t>(kBytesPerSample));
    ok = writeAll(bytes.data(), bytes.size(), offset);
    frames += static_cast<std::uint64_t>(count);
    return ok;
}

bool FloatWaveWriter::finish()
{
    const std::vector<unsigned char> sized = header(sampleRate, channels, frames);
    // The final header is written only if every write succeeded, but the descriptor is closed
    // either way.
    ok = ok && writeAll(sized.data(), sized.size(), 0);
    const int closed = ::close(descriptor);
    // Set to -1 so the destructor does not close it a second time.
    descriptor = -1;
    return ok && closed == 0;
}

// EINTR retries; a write of 0 bytes is reported as EIO, so the caller always gets false with errno
// set.
bool FloatWaveWriter::writeAll(const unsigned char* bytes, std::uint64_t count, long long offset)
{
    while (count > 0)
    {
        const ssize_t done = ::pwrite(descriptor, bytes, count, offset);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
        {
            if (done == 0)
                errno = EIO;
            return false;
        }
        bytes += done;
        count -= static_cast<std::uint64_t>(done);
        offset += done;
    }
    return true;
}

} // namespace tonmira::host
