#pragma once

// How a program that loads a plug-in makes the plug-in's bundle known, so that
// code inside it finds its resources with CFBundleGetBundleWithIdentifier.

#include <string>

namespace tonmira::cf
{
// Registers the bundle folder at `path`; false when there is no such folder.
// Registering a folder again changes nothing.
bool registerBundle(const std::string& path);
} // namespace tonmira::cf
