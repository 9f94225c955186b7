#include "PlatformLibraries.h"

#include "BuiltPlatformLibraries.h"
#include "PluginLocation.h"

#include <string>

#include <dlfcn.h>

namespace tonmira::host
{

void loadPlatformLibraries()
{
    for (const char* const built : kBuiltPlatformLibraries)
    {
        // Never closed: what a module linked against them must outlive it.
        // Global, as a system's frameworks are to everything loaded later.
        const std::string path = pathForThisProgram(built, TONMIRA_INSTALLED_LIB_DIR_FROM_PROGRAMS);
        if (dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL) == nullptr)
            dlerror(); // the module's own loading says what it misses
    }
}

} // namespace tonmira::host
