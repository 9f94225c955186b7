#include "OutputPaths.h"

#include "AudioSource.h"
#include "LinkTarget.h"
#include "StagedFile.h"
#include "WriteProtection.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tonmira::host
{
namespace
{
namespace fs = std::filesystem;

constexpr std::string_view kPngExtension = ".png";

// Descriptors the run needs besides its staged outputs: the input, the
// libraries' own files, the display, a picture being written.
constexpr rlim_t kDescriptorsBesidesOutputs = 64;

// Every staged output keeps a descriptor of its unnamed file until the run
// ends; refused before the run when the system would not let it keep them.
void checkOpenFileLimit(const std::vector<OutputPath>& outputs)
{
    const auto staged = static_cast<rlim_t>(
        std::count_if(outputs.begin(), outputs.end(),
                      [](const OutputPath& o) { return o.kind != OutputPath::Kind::FrameFolder; }));
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        staged + kDescriptorsBesidesOutputs <= limit.rlim_cur)
        return;
    throw OutputPathError("the run writes " + std::to_string(staged) +
                              " files, each kept open until it ends, and the system lets it open " +
                              std::to_string(limit.rlim_cur) + " files at once (ulimit -n); give at most " +
                              std::to_string(limit.rlim_cur > kDescriptorsBesidesOutputs
                                                 ? limit.rlim_cur - kDescriptorsBesidesOutputs
                                                 : 0) +
                              " outputs",
                          1);
}

struct FileIdentity
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    fs::path resolved; // compared when the file is not there yet
};

// The file an output writes, its links followed; the path as given when its
// links go round in a loop, which the location's check refuses.
std::string writtenFileOf(const std::string& path)
{
    try
    {
        return linkTargetOf(path);
    }
    catch (const std::system_error&)
    {
        return path;
    }
}

// A file that is not there yet is the one the path would make: through a
// link to nothing yet, the link's target.
FileIdentity identify(const fs::path& path)
{
    FileIdentity id;
    struct stat status
    {
    };
    if (::stat(path.c_str(), &status) == 0)
    {
        id.exists = true;
        id.device = status.st_dev;
        id.inode = status.st_ino;
        return id;
    }
    const fs::path target = writtenFileOf(path.string());
    std::error_code error;
    id.resolved = fs::weakly_canonical(fs::absolute(target, error), error);
    if (error)
        id.resolved = fs::absolute(target, error).lexically_normal();
    return id;
}

bool sameFile(const FileIdentity& a, const FileIdentity& b)
{
    if (a.exists != b.exists)
        return false;
    return a.exists ? a.device == b.device && a.inode == b.inode : a.resolved == b.resolved;
}

// Whether two outputs write the same file: the same path, or a file named
// like a frame in the frame folder.
bool writeTheSameFile(const OutputPath& a, const OutputPath& b)
{
    if (a.kind == OutputPath::Kind::FrameFolder && b.kind != OutputPath::Kind::FrameFolder)
        return writeTheSameFile(b, a);
    const std::string written = writtenFileOf(a.path);
    if (b.kind == OutputPath::Kind::FrameFolder && a.kind != OutputPath::Kind::FrameFolder &&
        isFrameFileName(fs::path(written).filename().string()) &&
        sameFile(identify(folderOf(written)), identify(b.path)))
        return true;
    return sameFile(identify(a.path), identify(b.path));
}

bool isSnapshotAt(const OutputPath& output)
{
    return output.option.rfind("--snapshot-at ", 0) == 0;
}

std::string named(const OutputPath& output)
{
    return output.option + " '" + output.path + "'";
}

std::string cannotWrite(const OutputPath& output)
{
    return (output.kind == OutputPath::Kind::Picture ? "cannot write the picture '" : "cannot write '") +
           output.path + "'";
}

// Makes and removes a temporary file there: the one test that also holds for
// read-only file systems. A folder the user write-protected takes nothing,
// also from root.
bool folderTakesFiles(const fs::path& folder)
{
    if (isWriteProtected(folder.string()))
        return false;
    try
    {
        const StagedFile probe((folder / ".tonmira-host").string());
        return true;
    }
    catch (const std::system_error&)
    {
        return false;
    }
}

// Whether a file of that name, and the temporary one written before it, fit
// in the folder.
bool nameFits(const std::string& path)
{
    const std::size_t length = fs::path(path).filename().string().size() + kStagedSuffixLength;
    const long longest = ::pathconf(folderOf(path).c_str(), _PC_NAME_MAX);
    return length <= static_cast<std::size_t>(longest > 0 ? longest : 255);
}

// Through a symbolic link the file it ends at is written: that file, and
// its folder, must take it.
void checkFileLocation(const OutputPath& output)
{
    std::string written;
    try
    {
        written = linkTargetOf(output.path);
    }
    catch (const std::system_error&)
    {
        throw OutputPathError(cannotWrite(output) + ": its symbolic links go round in a loop", 1);
    }
    std::error_code error;
    if (fs::is_directory(written, error))
        throw OutputPathError(cannotWrite(output) + ": it is a folder", 1);
    if (isWriteProtected(written))
        throw OutputPathError(cannotWrite(output) + ": the file is write-protected", 1);
    if (!folderTakesFiles(folderOf(written)))
        throw OutputPathError(cannotWrite(output) + ": the folder is missing or not writable", 1);
    if (!nameFits(written))
        throw OutputPathError(cannotWrite(output) + ": the name is too long", 1);
}

void checkFrameFolder(const OutputPath& output)
{
    const fs::path folder = output.path;
    std::error_code error;
    if (fs::exists(folder, error))
    {
        if (!fs::is_directory(folder, error))
            throw OutputPathError(
                "cannot make the folder '" + output.path + "' for --frames: a file of that name is there", 1);
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
            if (isFrameFileName(entry->path().filename().string()))
                throw OutputPathError("the folder '" + output.path +
                                          "' for --frames already holds frame pictures (" +
                                          entry->path().filename().string() +
                                          "); give an empty or a new folder so that two films do not mix",
                                      1);
        if (error || !folderTakesFiles(folder))
            throw OutputPathError("cannot write into the folder '" + output.path + "' for --frames", 1);
        return;
    }
    // The folder is made when the editor opens; its nearest existing
    // ancestor must take it.
    fs::path ancestor = fs::absolute(folder, error).lexically_normal();
    while (ancestor.has_relative_path() && !fs::exists(ancestor, error))
        ancestor = ancestor.parent_path();
    if (!fs::is_directory(ancestor, error) || !folderTakesFiles(ancestor))
        throw OutputPathError("cannot make the folder '" + output.path + "' for --frames", 1);
}

// Two outputs that write one file. Two --snapshot-at times name one
// picture: the times as given, and the picture once.
std::string sameFileMessage(const OutputPath& first, const OutputPath& second)
{
    if (isSnapshotAt(first) && isSnapshotAt(second))
        return first.option + " and " + second.option + " name the same file '" + first.path +
               "'; give times at least a millisecond apart";
    return named(first) + " and " + named(second) + " name the same file; give each output its own name";
}
} // namespace

std::vector<OutputPath> outputPathsOf(const HostOptions& options)
{
    std::vector<OutputPath> outputs;
    if (options.outputPath)
        outputs.push_back({"--output", *options.outputPath, OutputPath::Kind::Audio});
    if (options.snapshotPath)
    {
        outputs.push_back({"--snapshot", *options.snapshotPath, OutputPath::Kind::Picture});
        for (const SnapshotTime& t : snapshotTimesOf(options))
            outputs.push_back({"--snapshot-at " + t.given, snapshotNameAt(*options.snapshotPath, t.seconds),
                               OutputPath::Kind::Picture});
    }
    if (options.framesDir)
        outputs.push_back({"--frames", *options.framesDir, OutputPath::Kind::FrameFolder});
    if (options.stateOut)
        outputs.push_back({"--state-out", *options.stateOut, OutputPath::Kind::State});
    return outputs;
}

void checkOutputPaths(const std::vector<OutputPath>& outputs, const std::optional<std::string>& inputPath,
                      const std::optional<std::string>& stateInPath)
{
    // An input named like a frame inside the frame folder is refused below,
    // with the folder's other frames.
    // Standard input is compared as the file it was given from, if any.
    const std::optional<FileIdentity> input =
        inputPath ? std::optional<FileIdentity>(
                        identify(*inputPath == kStandardInputName ? "/dev/stdin" : *inputPath))
                  : std::nullopt;
    const std::optional<FileIdentity> stateIn =
        stateInPath ? std::optional<FileIdentity>(identify(*stateInPath)) : std::nullopt;
    for (std::size_t i = 0; i < outputs.size(); ++i)
    {
        if (input && sameFile(identify(outputs[i].path), *input))
            throw OutputPathError(named(outputs[i]) + " is the input file; give another name", 2);
        if (stateIn && outputs[i].kind != OutputPath::Kind::State &&
            sameFile(identify(outputs[i].path), *stateIn))
            throw OutputPathError(
                named(outputs[i]) + " is the state file read by --state-in; give another name", 2);
        for (std::size_t j = 0; j < i; ++j)
            if (writeTheSameFile(outputs[i], outputs[j]))
                throw OutputPathError(sameFileMessage(outputs[j], outputs[i]), 2);
    }
    for (const OutputPath& output : outputs)
    {
        if (output.kind == OutputPath::Kind::FrameFolder)
            checkFrameFolder(output);
        else
            checkFileLocation(output);
    }
    checkOpenFileLimit(outputs);
}

std::vector<SnapshotTime> snapshotTimesOf(const HostOptions& options)
{
    std::vector<SnapshotTime> times = options.snapshotTimes;
    std::stable_sort(times.begin(), times.end(),
                     [](const SnapshotTime& a, const SnapshotTime& b) { return a.seconds < b.seconds; });
    return times;
}

std::string frameFileName(int n)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05d.png", n);
    return name;
}

bool isFrameFileName(const std::string& name)
{
    const std::string prefix = "frame-";
    const std::string extension = ".png";
    if (name.size() < prefix.size() + 5 + extension.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                       name.end() - static_cast<std::ptrdiff_t>(extension.size()),
                       [](unsigned char c) { return std::isdigit(c); });
}

bool endsWithPng(const std::string& path)
{
    return path.size() > kPngExtension.size() &&
           std::equal(kPngExtension.begin(), kPngExtension.end(),
                      path.end() - static_cast<std::ptrdiff_t>(kPngExtension.size()),
                      [](char lower, unsigned char given) { return std::tolower(given) == lower; });
}

std::string snapshotNameAt(const std::string& snapshotPath, double seconds)
{
    std::string stem = snapshotPath;
    if (endsWithPng(stem))
        stem.erase(stem.size() - kPngExtension.size());
    const int length = std::snprintf(nullptr, 0, "-%.3fs.png", seconds);
    std::string suffix(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    std::snprintf(suffix.data(), suffix.size(), "-%.3fs.png", seconds);
    suffix.pop_back();
    return stem + suffix;
}

} // namespace tonmira::host
