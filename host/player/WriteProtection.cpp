/*
 * Judges write protection by a single permission class: the owner's for root and the owner, the
 * group's for a member of the file's group, else the others'.
 */
#include "WriteProtection.h"

#include <algorithm>
#include <unistd.h>
#include <vector>

namespace tonmira::host
{
namespace
{
bool inGroup(gid_t group)
{
    if (::getegid() == group)
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    // A failing second getgroups (-1) leaves the list empty.
    groups.resize(static_cast<std::size_t>(std::max(::getgroups(count, groups.data()), 0)));
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}
} // namespace

bool isWriteProtected(const struct stat& status)
{
    const uid_t user = ::geteuid();
    if (user == 0 || user == status.st_uid)
        return (status.st_mode & S_IWUSR) == 0;
    return (status.st_mode & (inGroup(status.st_gid) ? S_IWGRP : S_IWOTH)) == 0;
}

bool isWriteProtected(const std::string& path)
{
    struct stat status
    {
    };
    // Any stat failure reads as unprotected.
    return ::stat(path.c_str(), &status) == 0 && isWriteProtected(status);
}

} // namespace tonmira::host
