#include "LinkTarget.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tonmira::host
{
namespace
{
namespace fs = std::filesystem;

// As many hops as the system itself follows before it gives up (ELOOP).
constexpr int kMostLinks = 40;
} // namespace

std::string linkTargetOf(const std::string& path)
{
    fs::path current = path;
    for (int hop = 0; hop <= kMostLinks; ++hop)
    {
        std::error_code error;
        if (!fs::is_symlink(current, error))
            return current.string();
        const fs::path next = fs::read_symlink(current, error);
        if (error)
            return current.string(); // the write reports what is wrong there
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    throw std::system_error(ELOOP, std::generic_category(), path);
}

std::string folderOf(const std::string& path)
{
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

} // namespace tonmira::host
