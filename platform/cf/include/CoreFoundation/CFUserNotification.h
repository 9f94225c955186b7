#pragma once

// User notices. With no dialog service here, a notice goes to standard error
// as one line, where a person running the host sees it:
//   "<level> alert: <header>: <message>"
// with line breaks in the texts shown as " | ".

#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFURL.h>

#ifdef __cplusplus
extern "C"
{
#endif

    enum
    {
        kCFUserNotificationStopAlertLevel = 0,
        kCFUserNotificationNoteAlertLevel = 1,
        kCFUserNotificationCautionAlertLevel = 2,
        kCFUserNotificationPlainAlertLevel = 3
    };

    // Shows the notice without waiting for the user; 0 when it was written, -1
    // when it could not be. The level is the low two bits of flags; the icon,
    // sound and localisation URLs, the timeout and the button title are not used.
    SInt32 CFUserNotificationDisplayNotice(CFTimeInterval timeout, CFOptionFlags flags, CFURLRef iconURL,
                                           CFURLRef soundURL, CFURLRef localizationURL,
                                           CFStringRef alertHeader, CFStringRef alertMessage,
                                           CFStringRef defaultButtonTitle);

#ifdef __cplusplus
}
#endif
