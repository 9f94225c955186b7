#include "AudioSink.h"

#include "AudioSource.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace tonmira::host
{
namespace
{
int formatForPath(const std::string& path)
{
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
} // namespace

AudioSink::AudioSink(const std::string& path, int sampleRate, int channels) : path(path), channels(channels)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = formatForPath(path);
    if (info.format == 0)
        throw AudioError("cannot write '" + path + "': use a .wav, .flac, .aiff or .ogg name");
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
    const int fd = staged->releaseDescriptor();
    if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV)
    {
        wave.emplace(fd, sampleRate, channels);
        return;
    }
    file = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
    if (!file)
    {
        ::close(fd);
        throw AudioError("cannot write '" + path + "': " + sf_strerror(nullptr));
    }
}

AudioSink::~AudioSink()
{
    if (file)
        sf_close(file);
}

void AudioSink::write(const float* const* planar, long frames)
{
    std::vector<float> interleaved(static_cast<std::size_t>(frames) * channels);
    for (long f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            interleaved[static_cast<std::size_t>(f * channels + c)] = planar[c][f];
    if (wave)
    {
        if (!wave->write(interleaved.data(), frames))
            throw AudioError("cannot write '" + path + "': " +
                             (errno == EFBIG ? std::string("a .wav file holds at most 4 GiB of audio")
                                             : std::strerror(errno)));
        return;
    }
    if (sf_writef_float(file, interleaved.data(), frames) != frames)
        throw AudioError("cannot write '" + path + "': " + sf_strerror(file));
}

void AudioSink::commit()
{
    const bool closed = wave ? wave->finish() : sf_close(file) == 0;
    file = nullptr;
    if (!closed)
        throw AudioError("cannot write '" + path + "': closing the file failed");
    try
    {
        staged->commit();
    }
    catch (const std::system_error&)
    {
        throw AudioError("cannot write '" + path + "': renaming the finished file failed");
    }
}

} // namespace tonmira::host
