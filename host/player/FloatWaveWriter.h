// A .wav file of 32-bit float samples with the header other programs read
// without a complaint: a fmt chunk of format 3 (IEEE float) that carries its
// cbSize, as the fmt chunk of every format but PCM does, and a fact chunk
// with the frame count, before the data. (libsndfile leaves cbSize out,
// which sox warns about: "wave header missing extended part of fmt chunk".)
#pragma once

#include <cstdint>

namespace tonmira::host
{

class FloatWaveWriter
{
public:
    // The most audio a .wav file's 32-bit sizes can hold, in bytes.
    static constexpr std::uint64_t kMostDataBytes = 0xFFFFFFFFu - 50u;

    // Writes into an open file at its start and takes over its descriptor.
    FloatWaveWriter(int descriptor, int sampleRate, int channels);
    ~FloatWaveWriter();
    FloatWaveWriter(const FloatWaveWriter&) = delete;
    FloatWaveWriter& operator=(const FloatWaveWriter&) = delete;

    // Each returns false with errno set when the file does not take it
    // (EFBIG: more than a .wav file holds).
    bool write(const float* interleaved, long frames);
    // The header with the final sizes, and the file closed.
    bool finish();

private:
    bool writeAll(const unsigned char* bytes, std::uint64_t count, long long offset);

    int descriptor;
    int sampleRate;
    int channels;
    std::uint64_t frames = 0;
    bool ok = true;
};

} // namespace tonmira::host
