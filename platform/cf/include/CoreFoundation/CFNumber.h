#pragma once

// The two boolean constants (query flags such as "return the data").

#include <CoreFoundation/CFBase.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef const struct __CFBoolean* CFBooleanRef;

    extern const CFBooleanRef kCFBooleanTrue;
    extern const CFBooleanRef kCFBooleanFalse;

    CFTypeID CFBooleanGetTypeID(void);
    // False for null or a reference that is not a boolean.
    Boolean CFBooleanGetValue(CFBooleanRef boolean);

#ifdef __cplusplus
}
#endif
