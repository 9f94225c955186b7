// The platform's libraries (the stand-ins of the system frameworks) are the
// host's to supply to the modules it loads, as an operating system supplies
// its frameworks to a plug-in wherever the user put it: a module's own run
// path leads to them only from where the build or an installation laid it
// out.
#pragma once

namespace tonmira::host
{

// Loads the platform's libraries from where this program's own lie (the
// build tree's, or an installed prefix's library folder), so that the loader
// meets a module's needs by name, wherever the module lies. Call it before
// loading a module; it is cheap once they are loaded, and they stay for the
// rest of the process. One that does not load is left for the module's own
// loading to report.
void loadPlatformLibraries();

} // namespace tonmira::host
