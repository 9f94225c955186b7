// tonmira-validate's command line and its two ways to run the checks: each
// in a process of its own (the program runs itself for one check), or all
// in this process.
#pragma once

namespace tonmira::host::validate
{

// Returns the exit code: 0 when every check passes, 1 when one fails or the
// module does not load, 2 for a command line it cannot take.
int validateMain(int argc, char** argv);

} // namespace tonmira::host::validate
