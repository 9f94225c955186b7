// Where a program finds what it loads when it is not told: the build lays
// the plug-ins and the platform's libraries out in its own tree, and an
// installed program finds them in its prefix, found from the program's own
// location so that a prefix moved whole still works.
#pragma once

#include <string>

namespace tonmira::host
{

// The path of the program this process runs; empty when the loader cannot
// say.
std::string programPath();

// The file or folder the build lays out at builtPath. A program that runs
// from a folder named as the prefix's program folder (bin) is an installed
// one: for it, the entry of the same name in the prefix folder
// folderFromPrograms, given relative to the program's folder.
std::string pathForThisProgram(const std::string& builtPath, const std::string& folderFromPrograms);

// The plug-in the build lays out at builtPath, or for an installed program
// the one of the same name in the prefix's plug-in folder.
std::string defaultPluginPath(const std::string& builtPath);

} // namespace tonmira::host
