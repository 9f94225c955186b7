// Where the host's audio comes from: a file read through libsndfile, or the
// built-in demo. Audio is handed out in planar float blocks.
#pragma once

#include "StringTuning.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tonmira::host
{

class AudioError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class AudioSource
{
public:
    virtual ~AudioSource() = default;
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0; // 1 or 2
    virtual long long totalFrames() const = 0;
    // Fills up to maxFrames frames of each channel; returns the frames read (0 at the end).
    virtual long read(float* const* planar, long maxFrames) = 0;
    // After the last read: a line saying that the audio ended before its
    // header said it would, unless that was said when the file was opened.
    virtual std::string truncationNotice(long long /*framesRead*/) const { return {}; }
    // Known detuning of each string in cents, when the audio is synthetic.
    virtual std::optional<KnownDetuning> knownDetuning() const { return std::nullopt; }
};

// The name that stands for standard input, as command-line programs take it.
inline constexpr char kStandardInputName[] = "-";

// How the messages name an audio file: 'rec.wav', or standard input.
std::string audioFileName(const std::string& path);

// Opens a file, or standard input for "-" (read whole before it is tuned, so
// that every format reads from a pipe as from a file); throws AudioError
// naming the input and the problem (missing, unreadable or empty, a folder, a
// terminal, a format it does not read, a damaged header, no audio).
// Files with more than two channels are read as their first two, and a file
// shorter than its header says is read to its end; notices receives a line
// for each.
std::unique_ptr<AudioSource> openAudioFile(const std::string& path, std::vector<std::string>& notices);

// A length of audio as the host's messages give it: "4.539 s".
std::string secondsText(long long frames, int rate);

// The demo's format, known before it is made.
constexpr int kDemoSampleRate = 48000;
constexpr int kDemoChannels = 1;

// A strum of a guitar or bass with known detuning, then single notes.
std::unique_ptr<AudioSource> makeDemoSource(const StringTuning& tuning, int referenceHz);

} // namespace tonmira::host
