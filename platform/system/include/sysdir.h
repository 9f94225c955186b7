#pragma once

// The standard folders of the system, enumerated per domain. This machine
// knows one: the user's library folder, which is where the user's settings
// live: $XDG_CONFIG_HOME when that is an absolute path, else "~/.config".
// As on the system it stands in for, a folder of the user domain may come
// back starting with "~", which the caller expands with $HOME.

#ifdef __cplusplus
extern "C"
{
#endif

    typedef unsigned int sysdir_search_path_enumeration_state;

    typedef enum
    {
        SYSDIR_DIRECTORY_LIBRARY = 5
    } sysdir_search_path_directory_t;

    typedef enum
    {
        SYSDIR_DOMAIN_MASK_USER = 1,
        SYSDIR_DOMAIN_MASK_LOCAL = 2,
        SYSDIR_DOMAIN_MASK_NETWORK = 4,
        SYSDIR_DOMAIN_MASK_SYSTEM = 8,
        SYSDIR_DOMAIN_MASK_ALL = 0x0ffff
    } sysdir_search_path_domain_mask_t;

    // Starts an enumeration of the folder in the given domains; pass the
    // result to sysdir_get_next_search_path_enumeration.
    sysdir_search_path_enumeration_state
    sysdir_start_search_path_enumeration(sysdir_search_path_directory_t dir,
                                         sysdir_search_path_domain_mask_t domainMask);

    // Writes the next folder into path (PATH_MAX bytes) and returns the state
    // for the following call; 0 when there is no further folder (path is
    // then untouched).
    sysdir_search_path_enumeration_state
    sysdir_get_next_search_path_enumeration(sysdir_search_path_enumeration_state state, char* path);

#ifdef __cplusplus
}
#endif
