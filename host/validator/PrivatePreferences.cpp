/*
 * Gives the process a temporary preferences folder that deletes itself, and points XDG_CONFIG_HOME
 * at it while a PrivatePreferences lives. On destruction it puts back the earlier value, or
 * removes the variable if it was unset before.
 */
#include "PrivatePreferences.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tonmira::host::validate
{

namespace
{
constexpr char kVariable[] = "XDG_CONFIG_HOME";
}

PreferencesFolder::PreferencesFolder()
{
    const char* const tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp; mkdtemp fills in the six X's in place, so path
    // takes the final name only when the folder was actually made.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tonmira-validate-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr)
        path = pattern;
}

PreferencesFolder::~PreferencesFolder()
{
    std::error_code ignored;
    if (!path.empty())
        std::filesystem::remove_all(path, ignored);
}

PrivatePreferences::PrivatePreferences()
{
    if (!made())
        return;
    if (const char* const value = std::getenv(kVariable))
        before = value;
    ::setenv(kVariable, folder.path.c_str(), 1);
}

PrivatePreferences::~PrivatePreferences()
{
    if (!made())
        return;
    if (before)
        ::setenv(kVariable, before->c_str(), 1);
    else
        ::unsetenv(kVariable);
}

} // namespace tonmira::host::validate
