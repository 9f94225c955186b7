#pragma once

// The entry points of the plug-in side linked into this program (tests that
// describe and run a plug-in without loading a module).

#include "aaxhost/Module.h"

namespace tonmira::aaxhost
{

inline EntryPoints linkedEntryPoints()
{
    return {&ACFRegisterPlugin, &ACFRegisterComponent, &ACFGetClassFactory, &ACFCanUnloadNow,
            &ACFStartup,        &ACFShutdown,          &ACFGetSDKVersion};
}

} // namespace tonmira::aaxhost
