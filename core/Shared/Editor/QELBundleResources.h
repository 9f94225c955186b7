// Where a bundle keeps its resources.
#pragma once

#include <CoreFoundation/CFBundle.h>

#include <string>

// The bundle's resources folder followed by "/"; empty for a null bundle or
// when either URL or the folder's path cannot be had.
std::string GetBundleResourcesPath(CFBundleRef bundle);
