// A file that appears under its name only when the run succeeds. Until
// commit() it has no name at all where the file system allows it (an
// unnamed file in its folder, O_TMPFILE), so that no way of ending the
// process, SIGKILL and a power loss included, leaves it behind; elsewhere it
// is a private temporary file in that folder, removed when the object goes
// without a commit. Through a symbolic link it stages and replaces the file
// the link ends at, and the link stays.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace tonmira::host
{

// What a temporary file's name adds to the final one (the X's are filled
// in): the staged file where the file system holds no unnamed one, and the
// finished file for the moment it takes to replace an existing one.
inline constexpr char kStagedSuffix[] = ".partial-XXXXXX";
constexpr std::size_t kStagedSuffixLength = sizeof kStagedSuffix - 1;

class StagedFile
{
public:
    // Creates the staged file, private until commit(); throws
    // std::system_error when the folder is missing or not writable, or the
    // path's links go round in a loop.
    explicit StagedFile(std::string path);
    ~StagedFile();
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // The name as it was given.
    const std::string& path() const { return givenPath; }
    // A name that opens the staged file, for writers that take a name: the
    // temporary file's, or its descriptor's in /proc while it has none.
    std::string temporaryPath() const;
    // A descriptor of the staged file, open for reading and writing, for
    // the caller to close; the object keeps one of its own until commit().
    int releaseDescriptor();

    // Gives the file its name, with the permissions of the file it replaces
    // (a new file's otherwise); throws std::system_error.
    void commit();

private:
    void linkUnnamed() const;

    std::string givenPath;
    std::string target;
    std::string stagedName; // empty while the file has no name
    mode_t newFileMode = 0;
    int openDescriptor = -1;
    bool committed = false;
};

} // namespace tonmira::host
