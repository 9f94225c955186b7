// Writes the processed audio to a file. The file appears under its name only
// when the whole run succeeded: until commit() it is a temporary file in the
// same folder, removed if the run ends early.
#pragma once

#include "FloatWaveWriter.h"
#include "StagedFile.h"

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

    void write(const float* const* planar, long frames);
    void commit();

private:
    std::string path;
    int channels;
    std::optional<StagedFile> staged;
    // A .wav file is written by the wave writer, every other type by
    // libsndfile.
    std::optional<FloatWaveWriter> wave;
    SNDFILE* file = nullptr;
};

} // namespace tonmira::host
