#pragma once

// The entry points of the plug-in side linked into this program (tests that
// describe and run a plug-in without loading a module).

#include "aaxhost/Module.h"

// Exported by the plug-in side next to the entry points of acfbaseapi.h.
extern "C" ACFRESULT ACFGetSDKVersion(acfUInt64* oSDKVersion);

namespace tonmira::aaxhost
{

inline EntryPoints linkedEntryPoints()
{
    return {&ACFRegisterPlugin, &ACFRegisterComponent, &ACFGetClassFactory, &ACFCanUnloadNow,
            &ACFStartup,        &ACFShutdown,          &ACFGetSDKVersion};
}

} // namespace tonmira::aaxhost
