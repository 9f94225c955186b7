#pragma once

// The reference-counted base interface with its interface query, and the
// calling conventions of the functions a module exports.
//
// Interfaces cross the host/module border as C++ classes; a host hands a
// plug-in one object that answers QueryInterface for the host services it
// offers (see AAX_UIDs.h).

#include "acfbasetypes.h"

#define ACFAPICALLTYPE
#define ACFMETHODCALLTYPE
#define ACFPLUGINAPI ACFEXTERN_C ACFEXPORT ACFRESULT ACFAPICALLTYPE
#define ACFAPI ACFEXTERN_C ACFRESULT ACFAPICALLTYPE

class IACFUnknown
{
public:
    virtual ACFRESULT ACFMETHODCALLTYPE QueryInterface(const acfIID& iid, void** ppOut) = 0;
    virtual acfUInt32 ACFMETHODCALLTYPE AddRef() = 0;
    virtual acfUInt32 ACFMETHODCALLTYPE Release() = 0;

protected:
    ~IACFUnknown() = default;
};

// Every object answers this one with its IACFUnknown. The values of this
// layer's identifiers are its own (AAX_UIDs.h).
inline constexpr acfIID IID_IACFUnknown = {
    0x54AA00C8, 0x7A11, 0x4E51, {0x8C, 0x3D, 0x5B, 0x0F, 0x17, 0xA4, 0x62, 0x90}};
