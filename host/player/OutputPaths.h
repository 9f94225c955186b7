// Every file and folder one run writes, checked together before any audio is
// read: no output may be the input file or another output of the same run,
// and every location must take what the run will write there.
#pragma once

#include "HostOptions.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tonmira::host
{

struct OutputPath
{
    enum class Kind
    {
        Audio,
        Picture,
        FrameFolder, // filled with frame-00001.png, ...
        State        // the effect's state

    };
    std::string option; // as the command line gave it, e.g. "--snapshot-at 1.5"
    std::string path;
    Kind kind;
};

class OutputPathError : public std::runtime_error
{
public:
    OutputPathError(const std::string& message, int exitCode)
        : std::runtime_error(message), exitCode(exitCode)
    {
    }
    const int exitCode;
};

// The outputs the options ask for, one entry each.
std::vector<OutputPath> outputPathsOf(const HostOptions& options);

// Throws OutputPathError: exit code 2 when an output is the input file, the
// state file read (only the state written may replace it) or another output
// (compared as files: device and inode, or the resolved path of one not
// there yet); 1 when a location cannot be written, is a folder where a file
// goes, or is a frame folder that already holds frames, and when the run
// could not keep every staged output open (the limit of open files).
void checkOutputPaths(const std::vector<OutputPath>& outputs, const std::optional<std::string>& inputPath,
                      const std::optional<std::string>& stateInPath = std::nullopt);

// Whether a name ends in ".png", in any case, after at least one character:
// the pictures' names.
bool endsWithPng(const std::string& path);

// The times --snapshot-at gives, in order (equal ones as given). A time
// given twice names one picture twice, which checkOutputPaths refuses.
std::vector<SnapshotTime> snapshotTimesOf(const HostOptions& options);

// The picture --snapshot-at writes for a time: FILE-1.500s.png for FILE.png.
std::string snapshotNameAt(const std::string& snapshotPath, double seconds);

// The name of the n-th picture --frames writes (from 1): frame-00001.png.
std::string frameFileName(int n);
// Whether a file name is one --frames writes.
bool isFrameFileName(const std::string& name);

} // namespace tonmira::host
