/*
 * Opens the staged file in the folder of the file the path's links end at. It is an unnamed
 * O_TMPFILE when possible, otherwise a named file made by mkostemp. `commit` sets the mode and
 * then gives the file its final name. For an unnamed file it links through /proc, renaming over an
 * existing file. For a named file it renames. A destructor without a commit removes only the named
 * temporary.
 */
#include "StagedFile.h"

#include "LinkTarget.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace tonmira::host
{
namespace
{
constexpr char kOwnDescriptors[] = "/proc/self/fd";
constexpr int kMostNameAttempts = 100;

[[noreturn]] void throwSystemError(int error, const std::string& path)
{
    throw std::system_error(error, std::generic_category(), path);
}

// A file system without unnamed files refuses O_TMPFILE with EOPNOTSUPP; a
// kernel older than it reads the flag as O_DIRECTORY and answers EISDIR.
// Without /proc an unnamed file could not be given its name.
int openUnnamedIn(const std::string& folder)
{
    // The unnamed file's name is reached through /proc/self/fd. Without that folder the unnamed
    // file is refused with EOPNOTSUPP, which the caller treats as unsupported and falls back to a
    // named file.
    if (::access(kOwnDescriptors, X_OK) != 0)
    {
        errno = EOPNOTSUPP;
        return -1;
    }
    return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

bool unnamedFilesUnsupported(int error)
{
    return error == EOPNOTSUPP || error == EISDIR;
}

mode_t currentNewFileMode()
{
    // The umask can only be read by setting it, so the old value is put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A umask of 022 gives 0644.
    return 0666 & ~mask;
}

// The final name with the suffix's X's filled in at random.
std::string temporaryNameFor(const std::string& target)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = target + kStagedSuffix;
    // Only the trailing run of X's is replaced, which is the suffix's six, whatever letters the
    // target itself ends in.
    for (std::size_t i = name.find_last_not_of('X') + 1; i < name.size(); ++i)
        name[i] = kLetters[pick(random)];
    return name;
}
} // namespace

StagedFile::StagedFile(std::string path)
    : givenPath(std::move(path)), target(linkTargetOf(givenPath)), newFileMode(currentNewFileMode())
{
    openDescriptor = openUnnamedIn(folderOf(target));
    if (openDescriptor >= 0)
        return;
    // Any other error, such as a missing or write-protected folder, is reported against the name
    // as given.
    if (!unnamedFilesUnsupported(errno))
        throwSystemError(errno, givenPath);
    std::string pattern = target + kStagedSuffix;
    openDescriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (openDescriptor < 0)
        throwSystemError(errno, givenPath);
    stagedName = std::move(pattern);
}

// The moved-from object is left with no name and no descriptor, so its destructor neither closes
// nor unlinks what this one now owns.
StagedFile::StagedFile(StagedFile&& other) noexcept
    : givenPath(std::move(other.givenPath)), target(std::move(other.target)),
      stagedName(std::exchange(other.stagedName, {})), newFileMode(other.newFileMode),
      openDescriptor(std::exchange(other.openDescriptor, -1)), committed(other.committed)
{
}

StagedFile::~StagedFile()
{
    if (openDescriptor >= 0)
        ::close(openDescriptor);
    // An unnamed file vanishes with its last descriptor; only a named one needs removing.
    if (!committed && !stagedName.empty())
        ::unlink(stagedName.c_str());
}

std::string StagedFile::temporaryPath() const
{
    return stagedName.empty() ? std::string(kOwnDescriptors) + "/" + std::to_string(openDescriptor)
                              : stagedName;
}

int StagedFile::releaseDescriptor()
{
    // The duplicate is the caller's to close; the object's own descriptor stays open until commit.
    return ::fcntl(openDescriptor, F_DUPFD_CLOEXEC, 0);
}

void StagedFile::commit()
{
    struct stat replaced
    {
    };
    // The mode of the replaced file is kept, special bits included. A new file gets what the umask
    // would give it, not the 0600 it was created with.
    const mode_t mode = ::stat(target.c_str(), &replaced) == 0 ? replaced.st_mode & 07777 : newFileMode;
    if (::fchmod(openDescriptor, mode) != 0)
        throwSystemError(errno, givenPath);
    if (stagedName.empty())
    {
        linkUnnamed();
    }
    else
    {
        // A named file is closed before the rename.
        if (::close(std::exchange(openDescriptor, -1)) != 0)
            throwSystemError(errno, givenPath);
        if (std::rename(stagedName.c_str(), target.c_str()) != 0)
            throwSystemError(errno, givenPath);
    }
    // Marked before the last close, so a failing close cannot lead the destructor to unlink a name
    // that is no longer the staged file's.
    committed = true;
    // Only the unnamed path still holds its descriptor here.
    if (openDescriptor >= 0 && ::close(std::exchange(openDescriptor, -1)) != 0)
        throwSystemError(errno, givenPath);
}

void StagedFile::linkUnnamed() const
{
    const std::string self = temporaryPath();
    // AT_SYMLINK_FOLLOW makes linkat link the file that the /proc entry stands for.
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return;
    if (errno != EEXIST)
        throwSystemError(errno, givenPath);
    // A file cannot be linked over an existing one, but renamed over it in one
    // step: it gets a temporary name only for that step.
    for (int attempt = 1;; ++attempt)
    {
        const std::string temporary = temporaryNameFor(target);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
        {
            // The rename replaces the existing file in one step.
            if (std::rename(temporary.c_str(), target.c_str()) == 0)
                return;
            const int error = errno;
            ::unlink(temporary.c_str());
            throwSystemError(error, givenPath);
        }
        // A temporary name that collides is drawn again, up to 100 times; any other error ends it.
        if (errno != EEXIST || attempt == kMostNameAttempts)
            throwSystemError(errno, givenPath);
    }
}

} // namespace tonmira::host
