// libsndfile writes a float .wav's fmt chunk in 16 bytes, without cbSize,
// which every format but PCM carries; sox warns about such a file ("wave
// header missing extended part of fmt chunk"). With its PEAK chunk turned
// off, libsndfile puts a "PAD " chunk between the fact and the data chunks,
// and that leaves room to complete the fmt chunk in place.
#pragma once

namespace tonmira::host
{

// In the finished file libsndfile wrote through `descriptor` (RIFF, fmt of
// 16 bytes with format 3, fact, PAD of at least 2 bytes, data), grows the
// fmt chunk to 18 bytes with cbSize 0, moves the fact chunk 2 bytes on and
// shortens the PAD chunk by 2, so that the data stays where it is. Any other
// layout is left as it is: false. Throws std::system_error when the file
// cannot be read or written.
bool completeFloatWaveFormatChunk(int descriptor);

} // namespace tonmira::host
