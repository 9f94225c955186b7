// Preferences of the checks' own: the module keeps the user's default
// settings under XDG_CONFIG_HOME, and a saved default (a 443 Hz reference, a
// bass) would change what the checks hear. So every check runs with a new
// empty preferences folder, whether in a process of its own or, with
// --in-process, in this one.
#pragma once

#include <optional>
#include <string>

namespace tonmira::host::validate
{

// A new empty folder under TMPDIR, removed with everything in it when this
// goes.
class PreferencesFolder
{
public:
    PreferencesFolder();
    ~PreferencesFolder();
    PreferencesFolder(const PreferencesFolder&) = delete;
    PreferencesFolder& operator=(const PreferencesFolder&) = delete;

    std::string path; // empty when it could not be made
};

// This process's XDG_CONFIG_HOME names a new PreferencesFolder while the
// object lives, and is as it was afterwards. Made before the module is
// loaded and before any thread starts.
class PrivatePreferences
{
public:
    PrivatePreferences();
    ~PrivatePreferences();
    PrivatePreferences(const PrivatePreferences&) = delete;
    PrivatePreferences& operator=(const PrivatePreferences&) = delete;

    bool made() const { return !folder.path.empty(); }

private:
    PreferencesFolder folder;
    std::optional<std::string> before;
};

} // namespace tonmira::host::validate
