// The module's entry points: each hands over to its AAX_Init.h function and
// catches every exception, which a host must never see cross the module's
// border.

#include "AAX_Init.h"
#include "acfbaseapi.h"
#include "acfresult.h"

// This file's own: the entry points keep their names in the module's symbol
// table.
#define AAX_EXPORT extern "C" __attribute__((visibility("default"))) ACFRESULT

AAX_EXPORT ACFGetSDKVersion(acfUInt64* oSDKVersion);

namespace
{

template <typename Call> ACFRESULT Guarded(Call call)
{
    try
    {
        return call();
    }
    catch (...)
    {
        return ACF_E_UNEXPECTED;
    }
}

} // namespace

ACFAPI ACFRegisterPlugin(IACFUnknown* pUnkHost, IACFPluginDefinition** ppPluginDefinition)
{
    return Guarded([&] { return AAXRegisterPlugin(pUnkHost, ppPluginDefinition); });
}

ACFAPI ACFRegisterComponent(IACFUnknown* pUnkHost, acfUInt32 index,
                            IACFComponentDefinition** ppComponentDefinition)
{
    return Guarded([&] { return AAXRegisterComponent(pUnkHost, index, ppComponentDefinition); });
}

ACFAPI ACFGetClassFactory(IACFUnknown* pUnkHost, const acfCLSID& clsid, const acfIID& iid, void** ppOut)
{
    return Guarded([&] { return AAXGetClassFactory(pUnkHost, clsid, iid, ppOut); });
}

ACFAPI ACFCanUnloadNow(IACFUnknown* pUnkHost)
{
    return Guarded([&] { return AAXCanUnloadNow(pUnkHost); });
}

ACFAPI ACFStartup(IACFUnknown* pUnkHost)
{
    return Guarded([&] { return AAXStartup(pUnkHost); });
}

ACFAPI ACFShutdown(IACFUnknown* pUnkHost)
{
    return Guarded([&] { return AAXShutdown(pUnkHost); });
}

ACFAPI ACFGetSDKVersion(acfUInt64* oSDKVersion)
{
    return Guarded([&] { return AAXGetSDKVersion(oSDKVersion); });
}
