#include "StagedFile.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace tonmira::host
{

StagedFile::StagedFile(std::string path) : finalPath(std::move(path))
{
    std::string pattern = finalPath + kStagedSuffix;
    descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0)
        throw std::system_error(errno, std::generic_category(), finalPath);
    stagedPath = std::move(pattern);
    // mkstemp makes the file private; the finished file gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : finalPath(std::move(other.finalPath)), stagedPath(std::move(other.stagedPath)),
      descriptor(std::exchange(other.descriptor, -1)), committed(std::exchange(other.committed, true))
{
}

StagedFile::~StagedFile()
{
    if (descriptor >= 0)
        ::close(descriptor);
    if (!committed)
        ::unlink(stagedPath.c_str());
}

int StagedFile::releaseDescriptor()
{
    return std::exchange(descriptor, -1);
}

void StagedFile::commit()
{
    if (descriptor >= 0 && ::close(std::exchange(descriptor, -1)) != 0)
        throw std::system_error(errno, std::generic_category(), finalPath);
    struct stat replaced
    {
    };
    if (::stat(finalPath.c_str(), &replaced) == 0 &&
        ::chmod(stagedPath.c_str(), replaced.st_mode & 07777) != 0)
        throw std::system_error(errno, std::generic_category(), finalPath);
    if (std::rename(stagedPath.c_str(), finalPath.c_str()) != 0)
        throw std::system_error(errno, std::generic_category(), finalPath);
    committed = true;
}

} // namespace tonmira::host
