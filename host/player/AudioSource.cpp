#include "AudioSource.h"

#include "PluckedString.h"
#include "StopSignals.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tonmira::host
{
namespace
{

std::string cannotRead(const std::string& name, const std::string& cause)
{
    return "cannot read " + name + ": " + cause;
}

// Why the system refused a file, as its user reads it.
std::string systemCause(int error)
{
    switch (error)
    {
    case ENOENT:
    case ENOTDIR:
        return "there is no such file";
    case EACCES:
    case EPERM:
        return "you have no permission to read it";
    case ENAMETOOLONG:
        return "the name is too long";
    default:
        std::string text = std::strerror(error);
        if (!text.empty())
            text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
        return text;
    }
}

// What libsndfile found wrong with the bytes it was given. A fault in a
// header it recognised (cut short, no sample rate, no channels) it names only
// in its own words and internal codes, so those are said as one cause.
std::string formatCause(int error)
{
    switch (error)
    {
    case SF_ERR_UNRECOGNISED_FORMAT:
        return "it is not audio in a format the program reads (WAV, FLAC, AIFF, Ogg, MP3)";
    case SF_ERR_UNSUPPORTED_ENCODING:
        return "its audio is in an encoding the program does not read";
    default: // a header cut short, with no sample rate or no channels, ...
        return "its header is damaged or incomplete";
    }
}

// Opens a file by name; throws AudioError with the cause. libsndfile takes
// an empty file for one in an unknown format and words the system's refusals
// its own way, so the file system is asked.
SNDFILE* openNamedFile(const std::string& path, const std::string& name, SF_INFO& info)
{
    struct stat status
    {
    };
    if (::stat(path.c_str(), &status) != 0)
        throw AudioError(cannotRead(name, systemCause(errno)));
    if (S_ISDIR(status.st_mode))
        throw AudioError(name + " is a folder, not an audio file");
    if (S_ISREG(status.st_mode) && status.st_size == 0)
        throw AudioError(cannotRead(name, "it is empty"));
    SNDFILE* const file = sf_open(path.c_str(), SFM_READ, &info);
    if (file)
        return file;
    const int error = sf_error(nullptr);
    if (error != SF_ERR_SYSTEM)
        throw AudioError(cannotRead(name, formatCause(error)));
    // Opened again for its errno, without waiting for a pipe's writer.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int openError = errno;
    if (descriptor >= 0)
        ::close(descriptor);
    throw AudioError(cannotRead(name, systemCause(descriptor >= 0 ? EIO : openError)));
}

bool isPipe(const std::string& path)
{
    struct stat status
    {
    };
    return ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// When a header's data chunk is longer than the file, libsndfile shortens the
// audio to what is there and notes it in its log as "data : N (should be M)"
// (WAV) or "SSND : N (should be M)" (AIFF). N of 0 or 2^32 - 1 marks a
// stream written without knowing its length, which promises nothing.
bool headerPromisesMoreThanFileHolds(SNDFILE* file)
{
    std::vector<char> log(16384);
    sf_command(file, SFC_GET_LOG_INFO, log.data(), static_cast<int>(log.size()) - 1);
    std::istringstream lines(log.data());
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream words(line);
        std::string chunk, colon, shouldBe;
        unsigned long long length = 0;
        if ((words >> chunk >> colon >> length >> shouldBe) && (chunk == "data" || chunk == "SSND") &&
            colon == ":" && shouldBe == "(should" && length != 0 && length != 0xFFFFFFFFull)
            return true;
    }
    return false;
}

// The whole of a pipe (standard input, or a pipe given by name), read by
// libsndfile as a file in memory: a pipe cannot seek back, and libsndfile
// reads some formats from one wrongly or not at all (FLAC; Ogg without its
// length). It is read here rather than by libsndfile, which retries a read
// that a signal interrupted, so that a stop signal ends a run whose writer
// has stalled.
class InputInMemory
{
public:
    // Throws AudioError when the pipe cannot be read, and StopRequested when
    // a stop signal comes while it waits for input. `name` as the user gave it.
    InputInMemory(int descriptor, const std::string& name)
    {
        std::vector<char> chunk(1 << 16);
        for (;;)
        {
            waitUntilReadable(descriptor);
            const ssize_t got = ::read(descriptor, chunk.data(), chunk.size());
            if (got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (got < 0)
                throw AudioError(cannotRead(name, systemCause(errno)));
            if (got == 0)
                break;
            bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
        }
        if (bytes.empty())
            throw AudioError(cannotRead(name, "it is empty"));
    }
    InputInMemory(const InputInMemory&) = delete;
    InputInMemory& operator=(const InputInMemory&) = delete;

    // libsndfile reads through this object, which must outlive the file.
    SNDFILE* open(SF_INFO& info) { return sf_open_virtual(&io, SFM_READ, &info, this); }

private:
    static InputInMemory& of(void* self) { return *static_cast<InputInMemory*>(self); }
    static sf_count_t length(void* self) { return static_cast<sf_count_t>(of(self).bytes.size()); }
    static sf_count_t tell(void* self) { return of(self).position; }
    static sf_count_t seek(sf_count_t offset, int whence, void* self)
    {
        InputInMemory& in = of(self);
        const sf_count_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? in.position : length(self);
        if (offset < -from)
            return -1;
        in.position = from + offset;
        return in.position;
    }
    static sf_count_t read(void* to, sf_count_t count, void* self)
    {
        InputInMemory& in = of(self);
        const sf_count_t left = std::max<sf_count_t>(length(self) - in.position, 0);
        const sf_count_t n = std::min(std::max<sf_count_t>(count, 0), left);
        if (n == 0)
            return 0;
        std::memcpy(to, in.bytes.data() + in.position, static_cast<std::size_t>(n));
        in.position += n;
        return n;
    }
    static sf_count_t write(const void*, sf_count_t, void*) { return 0; }

    std::vector<char> bytes;
    sf_count_t position = 0;
    SF_VIRTUAL_IO io{length, seek, read, write, tell};
};

class SndfileSource final : public AudioSource
{
public:
    SndfileSource(const std::string& path, std::vector<std::string>& notices) : name(audioFileName(path))
    {
        if (path == kStandardInputName)
        {
            if (::isatty(STDIN_FILENO))
                throw AudioError("standard input is a terminal; pipe the audio in or name a file");
            openInMemory(STDIN_FILENO);
        }
        else if (isPipe(path))
        {
            // Opened without waiting for a writer: the wait is in the read,
            // where a stop signal ends it.
            const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (descriptor < 0)
                throw AudioError(cannotRead(name, systemCause(errno)));
            try
            {
                openInMemory(descriptor);
            }
            catch (...)
            {
                ::close(descriptor);
                throw;
            }
            ::close(descriptor);
        }
        else
            file = openNamedFile(path, name, info);
        if (info.frames <= 0)
        {
            sf_close(file);
            throw AudioError(name + " holds no audio");
        }
        if (info.channels > 2)
            notices.push_back(name + " has " + std::to_string(info.channels) +
                              " channels; tuning the first two");
        if (headerPromisesMoreThanFileHolds(file))
        {
            notices.push_back(
                name + " is truncated: its header promises more audio than the file holds; tuning the " +
                secondsText(info.frames, info.samplerate) + " that are there");
            truncationSaid = true;
        }
        interleaved.resize(static_cast<std::size_t>(kChunk) * info.channels);
    }
    ~SndfileSource() override { sf_close(file); }
    SndfileSource(const SndfileSource&) = delete;
    SndfileSource& operator=(const SndfileSource&) = delete;

    int sampleRate() const override { return info.samplerate; }
    int channels() const override { return std::min(info.channels, 2); }
    long long totalFrames() const override { return info.frames; }

    std::string truncationNotice(long long framesRead) const override
    {
        if (truncationSaid || framesRead >= info.frames)
            return {};
        return name + " is truncated: its header promises " + secondsText(info.frames, info.samplerate) +
               " of audio but the file ends after " + secondsText(framesRead, info.samplerate) +
               "; the audio up to there was tuned";
    }

    long read(float* const* planar, long maxFrames) override
    {
        long done = 0;
        while (done < maxFrames)
        {
            const long want = std::min<long>(kChunk, maxFrames - done);
            const sf_count_t got = sf_readf_float(file, interleaved.data(), want);
            if (got <= 0)
                break;
            for (sf_count_t f = 0; f < got; ++f)
                for (int c = 0; c < channels(); ++c)
                    planar[c][done + f] = interleaved[static_cast<std::size_t>(f * info.channels + c)];
            done += static_cast<long>(got);
            if (got < want)
                break;
        }
        return done;
    }

private:
    // Reads the pipe whole and opens what it held.
    void openInMemory(int descriptor)
    {
        pipeInput.emplace(descriptor, name);
        file = pipeInput->open(info);
        if (!file)
            throw AudioError(cannotRead(name, formatCause(sf_error(nullptr))));
    }

    static constexpr long kChunk = 4096;
    std::string name;
    bool truncationSaid = false;
    SF_INFO info{};
    std::optional<InputInMemory> pipeInput; // what file reads from, for a pipe
    SNDFILE* file = nullptr;
    std::vector<float> interleaved;
};

class MemorySource final : public AudioSource
{
public:
    MemorySource(std::vector<float> mono, int rate, KnownDetuning detune)
        : samples(std::move(mono)), rate(rate), detune(detune)
    {
    }
    int sampleRate() const override { return rate; }
    int channels() const override { return kDemoChannels; }
    long long totalFrames() const override { return static_cast<long long>(samples.size()); }
    long read(float* const* planar, long maxFrames) override
    {
        const long n = static_cast<long>(std::min<std::size_t>(maxFrames, samples.size() - position));
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(position), n, planar[0]);
        position += static_cast<std::size_t>(n);
        return n;
    }
    std::optional<KnownDetuning> knownDetuning() const override { return detune; }

private:
    std::vector<float> samples;
    std::size_t position = 0;
    int rate;
    KnownDetuning detune;
};

void fadeOut(std::vector<float>& samples, std::size_t frames)
{
    frames = std::min(frames, samples.size());
    const std::size_t start = samples.size() - frames;
    for (std::size_t i = 0; i < frames; ++i)
        samples[start + i] *= 1.0f - static_cast<float>(i + 1) / static_cast<float>(frames);
}

} // namespace

std::string secondsText(long long frames, int rate)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", static_cast<double>(frames) / rate);
    return text;
}

std::string audioFileName(const std::string& path)
{
    return path == kStandardInputName ? "standard input" : "'" + path + "'";
}

std::unique_ptr<AudioSource> openAudioFile(const std::string& path, std::vector<std::string>& notices)
{
    return std::make_unique<SndfileSource>(path, notices);
}

std::unique_ptr<AudioSource> makeDemoSource(const StringTuning& tuning, int referenceHz)
{
    using namespace tonmira::synth;
    constexpr int kRate = kDemoSampleRate;
    constexpr double kDetune[6] = {-20.0, -7.0, 0.0, 3.0, 12.0, 25.0};
    const Instrument instrument = tuning.instrument;
    const int drop = tuning.drop;

    // A strum left ringing for three seconds, then damped.
    std::vector<float> audio = render(strum(instrument, kDetune, referenceHz, drop, 0.2), kRate, 3.4);
    fadeOut(audio, kRate / 20);

    // Then two single notes, one sharp and one flat, each left to ring.
    const struct
    {
        int slot;
        double cents;
    } notes[] = {{1, 8.0}, {3, -15.0}};
    for (const auto& note : notes)
    {
        PluckedString s;
        s.frequency =
            openStringFrequency(instrument, note.slot, referenceHz, drop) * centsToRatio(note.cents);
        s.startSeconds = 0.1;
        s.amplitude = 0.4;
        std::vector<float> tone = render({s}, kRate, 2.2, static_cast<std::uint32_t>(note.slot + 7));
        fadeOut(tone, kRate / 20);
        audio.insert(audio.end(), tone.begin(), tone.end());
    }

    KnownDetuning detune{tuning, {}};
    std::copy(std::begin(kDetune), std::end(kDetune), detune.cents.begin());
    return std::make_unique<MemorySource>(std::move(audio), kRate, detune);
}

} // namespace tonmira::host
