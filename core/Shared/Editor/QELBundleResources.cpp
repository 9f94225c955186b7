#include "QELBundleResources.h"

#include <climits>

std::string GetBundleResourcesPath(CFBundleRef bundle)
{
    if (!bundle)
        return std::string();
    CFURLRef bundleURL = CFBundleCopyBundleURL(bundle);
    if (!bundleURL)
        return std::string();
    CFURLRef resourcesURL = CFBundleCopyResourcesDirectoryURL(bundle);
    if (!resourcesURL)
    {
        CFRelease(bundleURL);
        return std::string();
    }
    // Room for any path the system can open, so that a bundle installed
    // deep in the file system still finds its resources.
    UInt8 path[PATH_MAX];
    const bool converted = CFURLGetFileSystemRepresentation(resourcesURL, true, path, sizeof path);
    CFRelease(resourcesURL);
    CFRelease(bundleURL);
    return converted ? std::string(reinterpret_cast<const char*>(path)) + "/" : std::string();
}
