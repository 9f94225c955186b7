// Where a program finds the plug-ins it loads when it is not told: the
// build lays them out in its own tree, and an installed program finds them
// in its prefix's plug-in folder, found from the program's own location so
// that a prefix moved whole still works.
#pragma once

#include <string>

namespace tonmira::host
{

// The path of the program this process runs; empty when the loader cannot
// say.
std::string programPath();

// The plug-in the build lays out at builtPath. A program that runs from a
// folder named as the prefix's program folder (bin) is an installed one: for
// it, the entry of the same name in the prefix's plug-in folder instead.
std::string defaultPluginPath(const std::string& builtPath);

} // namespace tonmira::host
