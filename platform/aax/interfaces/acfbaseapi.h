#pragma once

// The entry points a plug-in module exports, and their types for a host that
// looks them up in a loaded module. Their definitions come with the plug-in
// side of the layer (AAX_Exports.cpp); a module supplies
// GetEffectDescriptions.

#include "acfbasetypes.h"
#include "acfunknown.h"

// What registration hands back to the host; the host defines it.
class IACFPluginDefinition;
class IACFComponentDefinition;

ACFPLUGINAPI ACFRegisterPlugin(IACFUnknown* pUnkHost, IACFPluginDefinition** ppPluginDefinition);
ACFPLUGINAPI ACFRegisterComponent(IACFUnknown* pUnkHost, acfUInt32 index,
                                  IACFComponentDefinition** ppComponentDefinition);
ACFPLUGINAPI ACFGetClassFactory(IACFUnknown* pUnkHost, const acfCLSID& clsid, const acfIID& iid,
                                void** ppOut);
ACFPLUGINAPI ACFCanUnloadNow(IACFUnknown* pUnkHost);
ACFPLUGINAPI ACFStartup(IACFUnknown* pUnkHost);
ACFPLUGINAPI ACFShutdown(IACFUnknown* pUnkHost);

typedef ACFRESULT(ACFAPICALLTYPE* ACFREGISTERPLUGINTYPE)(IACFUnknown*, IACFPluginDefinition**);
typedef ACFRESULT(ACFAPICALLTYPE* ACFREGISTERCOMPONENTTYPE)(IACFUnknown*, acfUInt32,
                                                            IACFComponentDefinition**);
typedef ACFRESULT(ACFAPICALLTYPE* ACFGETCLASSFACTORYTYPE)(IACFUnknown*, const acfCLSID&, const acfIID&,
                                                          void**);
typedef ACFRESULT(ACFAPICALLTYPE* ACFCANUNLOADNOWTYPE)(IACFUnknown*);
typedef ACFRESULT(ACFAPICALLTYPE* ACFSTARTUPTYPE)(IACFUnknown*);
typedef ACFRESULT(ACFAPICALLTYPE* ACFSHUTDOWNTYPE)(IACFUnknown*);

// The plug-in definition a host hands out at registration (this layer's
// value, see AAX_UIDs.h).
inline constexpr acfIID IID_IACFPluginDefinition = {
    0x54AA0007, 0x7A11, 0x4E51, {0x8C, 0x3D, 0x5B, 0x0F, 0x17, 0xA4, 0x62, 0x90}};
