// Writes the processed audio to a file, through libsndfile. The file appears
// under its name only when the whole run succeeded: until commit() it is a
// staged file (StagedFile), gone if the run ends early.
#pragma once

#include "StagedFile.h"

#include <cstdint>
#include <optional>
#include <string>

typedef struct sf_private_tag SNDFILE;

namespace tonmira::host
{

class AudioSink
{
public:
    // Throws AudioError when the file cannot be created or its type is unknown.
    AudioSink(const std::string& path, int sampleRate, int channels);
    ~AudioSink();
    AudioSink(const AudioSink&) = delete;
    AudioSink& operator=(const AudioSink&) = delete;

    // Throws AudioError when the file does not take the audio, a .wav file
    // included once it would hold more than its 32-bit sizes can say.
    void write(const float* const* planar, long frames);
    void commit();

private:
    std::string path;
    int channels;
    std::optional<StagedFile> staged;
    // The staged file's descriptor, kept open past libsndfile's close: a
    // .wav file's fmt chunk is completed through it once libsndfile is done.
    int descriptor = -1;
    SNDFILE* file = nullptr;
    bool wave = false;
    std::uint64_t dataBytes = 0;
};

} // namespace tonmira::host
