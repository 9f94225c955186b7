#include <sysdir.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// The state packs the folder asked for (high half) with the domains still to
// visit (low half), so it stays non-zero after the last folder and the call
// after that one returns 0.
constexpr unsigned kDomainBits = 0xffffu;

sysdir_search_path_enumeration_state Pack(unsigned directory, unsigned domains)
{
    return (directory << 16) | domains;
}

// The user's library folder: where the user's settings live.
std::string UserLibraryFolder()
{
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative value is invalid and ignored.
    if (configHome && configHome[0] == '/')
        return configHome;
    return "~/.config";
}

} // namespace

extern "C" sysdir_search_path_enumeration_state
sysdir_start_search_path_enumeration(sysdir_search_path_directory_t dir,
                                     sysdir_search_path_domain_mask_t domainMask)
{
    return Pack(static_cast<unsigned>(dir) & kDomainBits, static_cast<unsigned>(domainMask) & kDomainBits);
}

extern "C" sysdir_search_path_enumeration_state
sysdir_get_next_search_path_enumeration(sysdir_search_path_enumeration_state state, char* path)
{
    const unsigned directory = state >> 16;
    unsigned domains = state & kDomainBits;
    // Domains in the system's order; only the user's library is known here.
    while (domains != 0)
    {
        const unsigned domain = domains & (~domains + 1); // the lowest one left
        domains &= ~domain;
        if (domain != SYSDIR_DOMAIN_MASK_USER || directory != SYSDIR_DIRECTORY_LIBRARY || !path)
            continue;
        const std::string folder = UserLibraryFolder();
        if (folder.size() >= PATH_MAX)
            continue;
        std::memcpy(path, folder.c_str(), folder.size() + 1);
        return Pack(directory, domains);
    }
    return 0;
}
