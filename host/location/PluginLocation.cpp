/*
 * Finds the running program through the dyld loader and decides whether it is an installed one,
 * meaning its folder ends in the installed program folder. For an installed program, a built path
 * maps to the entry of the same file name in a folder given relative to the program's folder.
 * Otherwise the built path is returned unchanged.
 */
#include "PluginLocation.h"

#include <mach-o/dyld.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace tonmira::host
{
namespace
{

namespace fs = std::filesystem;

// Whether the last components of folder are those of tail ("bin", or
// "lib/exec").
bool endsWith(const fs::path& folder, const fs::path& tail)
{
    const std::vector<fs::path> have(folder.begin(), folder.end());
    const std::vector<fs::path> want(tail.begin(), tail.end());
    // Components are compared from the end, so "bin" matches "/usr/local/bin" but not
    // "/usr/local/sbin". A tail longer than the folder never matches.
    return want.size() <= have.size() && std::equal(want.rbegin(), want.rend(), have.rbegin());
}

} // namespace

std::string programPath()
{
    uint32_t size = 0;
    // Called with no buffer and a size of 0, this only stores the size needed.
    _NSGetExecutablePath(nullptr, &size);
    if (size == 0)
        return {};
    std::string buffer(size, '\0');
    if (_NSGetExecutablePath(buffer.data(), &size) != 0)
        return {};
    // c_str() stops at the first NUL, dropping the buffer's trailing padding.
    return buffer.c_str();
}

std::string pathForThisProgram(const std::string& builtPath, const std::string& folderFromPrograms)
{
    const fs::path folder = fs::path(programPath()).parent_path();
    if (folder.empty() || !endsWith(folder, TONMIRA_INSTALLED_PROGRAM_DIR))
        return builtPath;
    // For example, a program in /opt/t/bin with "../lib" maps build/x.dylib to /opt/t/lib/x.dylib.
    return (folder / folderFromPrograms / fs::path(builtPath).filename()).lexically_normal().string();
}

std::string defaultPluginPath(const std::string& builtPath)
{
    return pathForThisProgram(builtPath, TONMIRA_INSTALLED_PLUGIN_DIR_FROM_PROGRAMS);
}

} // namespace tonmira::host
