#pragma once

// Result codes of the component framework: 0 for success, the severity in
// the top bit, a facility and a code below it.

#include "acfbasetypes.h"

#define MAKE_ACFRESULT(severity, facility, code)                                                             \
    ((ACFRESULT)(((acfUInt32)(severity) << 31) | ((acfUInt32)(facility) << 16) | (acfUInt32)(code)))

#define ACFSUCCEEDED(result) ((ACFRESULT)(result) >= 0)
#define ACFFAILED(result) ((ACFRESULT)(result) < 0)

#define ACF_OK 0
#define ACF_FALSE MAKE_ACFRESULT(0, 0, 1)
#define ACF_E_UNEXPECTED MAKE_ACFRESULT(1, 0, 0xffff)
#define ACF_E_NOTIMPL MAKE_ACFRESULT(1, 0, 1)
#define ACF_E_OUTOFMEMORY MAKE_ACFRESULT(1, 0, 2)
#define ACF_E_INVALIDARG MAKE_ACFRESULT(1, 0, 3)
#define ACF_E_NOINTERFACE MAKE_ACFRESULT(1, 0, 4)
