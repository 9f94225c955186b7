// A file that appears under its name only when the run succeeds: until
// commit() it is a private temporary file in the same folder (so the rename
// is atomic), removed when the object goes without a commit.
#pragma once

#include <cstddef>
#include <string>

namespace tonmira::host
{

// What the temporary file's name adds to the final one (mkstemp fills in
// the X's).
inline constexpr char kStagedSuffix[] = ".partial-XXXXXX";
constexpr std::size_t kStagedSuffixLength = sizeof kStagedSuffix - 1;

class StagedFile
{
public:
    // Creates the temporary file with the permissions a new file gets; throws
    // std::system_error when the folder is missing or not writable.
    explicit StagedFile(std::string path);
    ~StagedFile();
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const std::string& path() const { return finalPath; }
    const std::string& temporaryPath() const { return stagedPath; }
    // The open descriptor of the temporary file; the caller takes it over.
    int releaseDescriptor();

    // Renames the temporary file to the final name, with the permissions of
    // the file it replaces; throws std::system_error.
    void commit();

private:
    std::string finalPath;
    std::string stagedPath;
    int descriptor = -1;
    bool committed = false;
};

} // namespace tonmira::host
