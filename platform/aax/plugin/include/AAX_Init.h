#pragma once

// The work behind the module's entry points (AAX_Exports.cpp wraps each one,
// catching every exception). Registration calls the module's
// GetEffectDescriptions exactly once; every object the collection hands out
// lives only during that call.

#include "AAX.h"
#include "acfbasetypes.h"

class IACFUnknown;
class IACFPluginDefinition;
class IACFComponentDefinition;

AAX_Result AAXRegisterPlugin(IACFUnknown* pUnkHost, IACFPluginDefinition** ppPluginDefinition);
// Gives no component.
AAX_Result AAXRegisterComponent(IACFUnknown* pUnkHost, acfUInt32 index,
                                IACFComponentDefinition** ppComponentDefinition);
// Objects come from the factories registered in the description, never from
// a class factory: AAX_ERROR_UNIMPLEMENTED.
AAX_Result AAXGetClassFactory(IACFUnknown* pUnkHost, const acfCLSID& clsid, const acfIID& iid, void** ppOut);
// The module's live objects: 0 when it may be unloaded.
AAX_Result AAXCanUnloadNow(IACFUnknown* pUnkHost);
AAX_Result AAXStartup(IACFUnknown* pUnkHost);
AAX_Result AAXShutdown(IACFUnknown* pUnkHost);
AAX_Result AAXGetSDKVersion(acfUInt64* oSDKVersion);
