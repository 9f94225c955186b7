/*
 * Writes planar float audio into a staged file through libsndfile, choosing the format from the
 * name's extension. The constructor checks the format, creates the staged file, and gives its
 * descriptor to libsndfile without letting libsndfile close it. write interleaves each block and
 * keeps a .wav file's data under its 32-bit limit. commit closes libsndfile, completes a .wav
 * file's fmt chunk through the still-open descriptor, closes it, and only then commits the staged
 * file. The destructor closes whatever commit did not reach.
 */
#include "AudioSink.h"

#include "AudioSource.h"
#include "FloatWaveFormatChunk.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tonmira::host
{
namespace
{
int formatForPath(const std::string& path)
{
    // Only the text after the last dot counts, in any case, so "Take.WAV" writes WAV. A name with
    // no dot yields 0, which the constructor refuses.
    const auto dot = path.find_last_of('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == "wav")
        return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    if (ext == "flac")
        return SF_FORMAT_FLAC | SF_FORMAT_PCM_24;
    if (ext == "aif" || ext == "aiff")
        return SF_FORMAT_AIFF | SF_FORMAT_FLOAT;
    if (ext == "ogg")
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    return 0;
}

// A .wav file's sizes are 32-bit, and libsndfile lets them wrap round past
// that, so the audio is refused before it would. The margin leaves room for
// the header libsndfile writes before the data.
constexpr std::uint64_t kMostWaveDataBytes = 0xFFFFFFFFu - 1024u;
// Counts float samples, the encoding of the .wav files whose size is checked.
constexpr std::uint64_t kBytesPerSample = sizeof(float);
} // namespace

AudioSink::AudioSink(const std::string& path, int sampleRate, int channels) : path(path), channels(channels)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = formatForPath(path);
    if (info.format == 0)
        throw AudioError("cannot write '" + path + "': use a .wav, .flac, .aiff or .ogg name");
    // Refuses a rate or channel count the chosen format cannot take.
    if (!sf_format_check(&info))
        throw AudioError("cannot write '" + path + "' at " + std::to_string(sampleRate) +
                         " Hz in that format");

    try
    {
        staged.emplace(path);
    }
    catch (const std::system_error&)
    {
        throw AudioError("cannot write '" + path + "': the folder is missing or not writable");
    }
    descriptor = staged->releaseDescriptor();
    // SF_FALSE leaves the descriptor open when libsndfile closes, which commit relies on.
    file = sf_open_fd(descriptor, SFM_WRITE, &info, SF_FALSE);
    if (!file)
    {
        ::close(descriptor);
        throw AudioError("cannot write '" + path + "': " + sf_strerror(nullptr));
    }
    wave = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV;
    // Without the PEAK chunk libsndfile pads the header up to the data
    // instead, and the fmt chunk can be completed in that room.
    if (wave)
        sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
}

AudioSink::~AudioSink()
{
    if (file)
        sf_close(file);
    // commit sets the descriptor to -1 once it has closed it, so it is never closed twice.
    if (descriptor >= 0)
        ::close(descriptor);
}

void AudioSink::write(const float* const* planar, long frames)
{
    // For example, 4096 stereo frames come to 4096 × 2 × 4 = 32768 bytes.
    const std::uint64_t bytes = static_cast<std::uint64_t>(frames) * channels * kBytesPerSample;
    // Checked before anything is written, so a refused block leaves the file as it was.
    if (wave && dataBytes + bytes > kMostWaveDataBytes)
        throw AudioError("cannot write '" + path + "': a .wav file holds at most 4 GiB of audio");
    std::vector<float> interleaved(static_cast<std::size_t>(frames) * channels);
    for (long f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            interleaved[static_cast<std::size_t>(f * channels + c)] = planar[c][f];
    // A short write counts as a failure.
    if (sf_writef_float(file, interleaved.data(), frames) != frames)
        throw AudioError("cannot write '" + path + "': " + sf_strerror(file));
    dataBytes += bytes;
}

void AudioSink::commit()
{
    const int closed = sf_close(file);
    // Cleared before the result is checked, so a failed close is not retried by the destructor.
    file = nullptr;
    if (closed != 0)
        throw AudioError("cannot write '" + path + "': closing the file failed");
    try
    {
        // Done after sf_close, because libsndfile writes the header as it closes.
        if (wave)
            completeFloatWaveFormatChunk(descriptor);
    }
    catch (const std::system_error& e)
    {
        throw AudioError("cannot write '" + path + "': " + e.code().message());
    }
    // exchange sets the field to -1 before the result is checked, so the destructor never closes
    // it again.
    if (::close(std::exchange(descriptor, -1)) != 0)
        throw AudioError("cannot write '" + path + "': closing the file failed");
    try
    {
        // Reached only once the file is complete and closed, so the name shows nothing partial.
        staged->commit();
    }
    catch (const std::system_error&)
    {
        throw AudioError("cannot write '" + path + "': renaming the finished file failed");
    }
}

} // namespace tonmira::host
