#pragma once

// The little of the component framework that the AAX interface rests on: the
// reference-counted base interface with its interface query, result codes,
// and the seven entry points a plug-in module exports.
//
// Interfaces cross the host/module border as C++ classes; a host hands a
// plug-in one object that answers QueryInterface for the host services it
// offers (see AAX_UIDs.h).

#include <cstdint>

typedef int32_t ACFRESULT;
typedef uint8_t acfUInt8;
typedef uint16_t acfUInt16;
typedef uint32_t acfUInt32;
typedef uint64_t acfUInt64;

struct acfUID
{
    acfUInt32 Data1;
    acfUInt16 Data2;
    acfUInt16 Data3;
    acfUInt8 Data4[8];
};
typedef acfUID acfIID;
typedef acfUID acfCLSID;

constexpr bool operator==(const acfUID& a, const acfUID& b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i)
    {
        if (a.Data4[i] != b.Data4[i])
            return false;
    }
    return true;
}
constexpr bool operator!=(const acfUID& a, const acfUID& b)
{
    return !(a == b);
}

#define ACFRESULT_MAKE(severity, facility, code)                                                             \
    ((ACFRESULT)(((uint32_t)(severity) << 31) | ((uint32_t)(facility) << 16) | (uint32_t)(code)))

enum : ACFRESULT
{
    ACF_OK = 0,
    ACF_FALSE = 1,
    ACF_E_NOTIMPL = ACFRESULT_MAKE(1, 0, 0x0001),
    ACF_E_NOINTERFACE = ACFRESULT_MAKE(1, 0, 0x0004),
    ACF_E_UNEXPECTED = ACFRESULT_MAKE(1, 0, 0xFFFF)
};

class IACFUnknown
{
public:
    virtual ACFRESULT QueryInterface(const acfIID& iid, void** ppOut) = 0;
    virtual acfUInt32 AddRef() = 0;
    virtual acfUInt32 Release() = 0;

protected:
    ~IACFUnknown() = default;
};

// What registration hands back to the host; the host defines it.
class IACFPluginDefinition;
class IACFComponentDefinition;

#define AAX_EXPORT extern "C" __attribute__((visibility("default")))

// The module's exported entry points. Their definitions come with the
// plug-in side of the layer; a module supplies GetEffectDescriptions.
AAX_EXPORT ACFRESULT ACFRegisterPlugin(IACFUnknown* pUnkHost, IACFPluginDefinition** ppPluginDefinition);
AAX_EXPORT ACFRESULT ACFRegisterComponent(IACFUnknown* pUnkHost, acfUInt32 index,
                                          IACFComponentDefinition** ppComponentDefinition);
AAX_EXPORT ACFRESULT ACFGetClassFactory(IACFUnknown* pUnkHost, const acfCLSID& clsid, const acfIID& iid,
                                        void** ppOut);
AAX_EXPORT ACFRESULT ACFCanUnloadNow(IACFUnknown* pUnkHost);
AAX_EXPORT ACFRESULT ACFStartup(IACFUnknown* pUnkHost);
AAX_EXPORT ACFRESULT ACFShutdown(IACFUnknown* pUnkHost);
AAX_EXPORT ACFRESULT ACFGetSDKVersion(acfUInt64* oSDKVersion);

// Their types, for hosts that look them up in a loaded module.
typedef ACFRESULT (*ACFRegisterPluginProc)(IACFUnknown*, IACFPluginDefinition**);
typedef ACFRESULT (*ACFRegisterComponentProc)(IACFUnknown*, acfUInt32, IACFComponentDefinition**);
typedef ACFRESULT (*ACFGetClassFactoryProc)(IACFUnknown*, const acfCLSID&, const acfIID&, void**);
typedef ACFRESULT (*ACFCanUnloadNowProc)(IACFUnknown*);
typedef ACFRESULT (*ACFStartupProc)(IACFUnknown*);
typedef ACFRESULT (*ACFShutdownProc)(IACFUnknown*);
typedef ACFRESULT (*ACFGetSDKVersionProc)(acfUInt64*);
