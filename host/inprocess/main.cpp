// tonmira-host-inprocess: tonmira-host over the plug-in object in this
// process instead of the module, to compare the two paths.
#include "HostMain.h"
#include "InProcessTunerEffect.h"

int main(int argc, char** argv)
{
    using namespace tonmira::host;
    return hostMain(argc, argv, [](const HostOptions&) { return makeInProcessTunerEffect(); });
}
