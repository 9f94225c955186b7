#pragma once

// Opening a URL with the desktop's preferred application, through the
// desktop opener ("xdg-open"), started directly (no shell) and not waited for.

#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFURL.h>

#ifdef __cplusplus
extern "C"
{
#endif

    enum
    {
        kLSParamErr = -50,                 // null URL, or one without a scheme
        kLSApplicationNotFoundErr = -10814 // the opener could not be started
    };

    // 0 once the opener runs; `outLaunchedURL` (may be null) then receives the
    // URL with a reference for the caller.
    OSStatus LSOpenCFURLRef(CFURLRef inURL, CFURLRef* outLaunchedURL);

#ifdef __cplusplus
}
#endif
