/*
 * Tests the sysdir search-path enumeration and _NSGetExecutablePath. An absolute XDG_CONFIG_HOME
 * becomes the user library folder, while an unset, empty or relative value falls back to
 * ~/.config. Other domains and directories yield nothing, and an over-long folder is dropped.
 * Folders drives the start/next enumeration pair until the state comes back as 0 and collects each
 * path. The tests set XDG_CONFIG_HOME for the whole process and never restore it, so each case
 * sets it before enumerating.
 */
#include <mach-o/dyld.h>
#include <sysdir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// Every folder an enumeration yields, in order.
std::vector<std::string> Folders(sysdir_search_path_directory_t directory,
                                 sysdir_search_path_domain_mask_t domains)
{
    std::vector<std::string> folders;
    // Each step writes into this buffer, and FolderLongerThanAPathIsSkipped expects a folder that
    // cannot fit in PATH_MAX bytes to be left out rather than truncated.
    char path[PATH_MAX];
    sysdir_search_path_enumeration_state state = sysdir_start_search_path_enumeration(directory, domains);
    // A zero state ends the enumeration, and the state each call returns must be passed to the
    // next call.
    while ((state = sysdir_get_next_search_path_enumeration(state, path)) != 0)
        folders.push_back(path);
    return folders;
}

using FolderList = std::vector<std::string>;

TEST(SystemFolders, UserLibraryFollowsTheConfigurationHome)
{
    struct Case
    {
        const char* configHome; // null: unset
        FolderList folders;
    };
    // The null, empty and relative cases all expect the ~/.config fallback, so only an absolute
    // value replaces it.
    const Case cases[] = {
        {"/srv/alice/conf", {"/srv/alice/conf"}},
        {nullptr, {"~/.config"}},
        {"", {"~/.config"}},
        // A relative value is invalid and ignored.
        {"conf", {"~/.config"}},
    };
    for (const Case& c : cases)
    {
        if (c.configHome)
            ::setenv("XDG_CONFIG_HOME", c.configHome, 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(Folders(SYSDIR_DIRECTORY_LIBRARY, SYSDIR_DOMAIN_MASK_USER), c.folders)
            << (c.configHome ? c.configHome : "unset");
        // The ALL mask must give the same single folder as USER alone, because the next test shows
        // that no other domain adds a library folder.
        EXPECT_EQ(Folders(SYSDIR_DIRECTORY_LIBRARY, SYSDIR_DOMAIN_MASK_ALL), c.folders);
    }
}

TEST(SystemFolders, OtherDomainsAndFoldersYieldNothing)
{
    ::setenv("XDG_CONFIG_HOME", "/srv/alice/conf", 1);
    const sysdir_search_path_domain_mask_t others = static_cast<sysdir_search_path_domain_mask_t>(
        SYSDIR_DOMAIN_MASK_LOCAL | SYSDIR_DOMAIN_MASK_NETWORK | SYSDIR_DOMAIN_MASK_SYSTEM);
    EXPECT_EQ(Folders(SYSDIR_DIRECTORY_LIBRARY, others), FolderList{});
    // A directory value other than SYSDIR_DIRECTORY_LIBRARY yields nothing, even for the user
    // domain.
    EXPECT_EQ(Folders(static_cast<sysdir_search_path_directory_t>(9), SYSDIR_DOMAIN_MASK_USER), FolderList{});
    // An empty domain mask selects no domain.
    EXPECT_EQ(Folders(SYSDIR_DIRECTORY_LIBRARY, static_cast<sysdir_search_path_domain_mask_t>(0)),
              FolderList{});
}

TEST(SystemFolders, FolderLongerThanAPathIsSkipped)
{
    ::setenv("XDG_CONFIG_HOME", ("/" + std::string(PATH_MAX, 'x')).c_str(), 1);
    EXPECT_EQ(Folders(SYSDIR_DIRECTORY_LIBRARY, SYSDIR_DOMAIN_MASK_USER), FolderList{});
}

TEST(ExecutablePath, IsTheRunningProgramAndAsksForRoomWhenShort)
{
    char expected[PATH_MAX] = {};
    // readlink does not terminate its result, so the zero-filled array and the limit of sizeof - 1
    // keep a terminator in place.
    ASSERT_GT(::readlink("/proc/self/exe", expected, sizeof expected - 1), 0);
    const std::string self = expected;

    char buffer[PATH_MAX] = {};
    uint32_t size = sizeof buffer;
    ASSERT_EQ(_NSGetExecutablePath(buffer, &size), 0);
    EXPECT_EQ(std::string(buffer), self);

    // One byte short of the path and its terminating zero.
    char shortBuffer[PATH_MAX];
    std::fill(std::begin(shortBuffer), std::end(shortBuffer), 'q');
    // Passing the length without its zero is one byte short: for a 20-character path, size is 20,
    // the call returns -1 and sets size to 21, the room it needs.
    size = static_cast<uint32_t>(self.size());
    EXPECT_EQ(_NSGetExecutablePath(shortBuffer, &size), -1);
    EXPECT_EQ(size, self.size() + 1);
    // The 'q' fill reveals whether anything was written on failure.
    EXPECT_EQ(shortBuffer[0], 'q') << "a short buffer is left alone";
    // A null size pointer is rejected with -1.
    EXPECT_EQ(_NSGetExecutablePath(buffer, nullptr), -1);
}

} // namespace
