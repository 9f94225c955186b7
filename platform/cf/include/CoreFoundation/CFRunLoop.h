#pragma once

// Run loops and their timers. Every thread has one run loop, made when first
// asked for; the main thread's is also reachable from other threads. Modes
// are accepted but not told apart: every timer and source is served in every
// mode. File-descriptor sources and before-waiting observers are added
// through CFRunLoopSources.h.

#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFDate.h>
#include <CoreFoundation/CFString.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef struct __CFRunLoop* CFRunLoopRef;
    typedef struct __CFRunLoopTimer* CFRunLoopTimerRef;
    typedef CFStringRef CFRunLoopMode;

    extern const CFRunLoopMode kCFRunLoopDefaultMode;
    extern const CFRunLoopMode kCFRunLoopCommonModes;

    typedef SInt32 CFRunLoopRunResult;
    enum
    {
        kCFRunLoopRunFinished = 1,     // nothing to wait for: no timer and no source
        kCFRunLoopRunStopped = 2,      // CFRunLoopStop
        kCFRunLoopRunTimedOut = 3,     // the time given has passed
        kCFRunLoopRunHandledSource = 4 // a source was served and the caller asked to return then
    };

    typedef void (*CFRunLoopTimerCallBack)(CFRunLoopTimerRef timer, void* info);

    typedef struct
    {
        CFIndex version;
        void* info;
        const void* (*retain)(const void* info);
        void (*release)(const void* info);
        CFStringRef (*copyDescription)(const void* info);
    } CFRunLoopTimerContext;

    CFTypeID CFRunLoopGetTypeID(void);
    CFTypeID CFRunLoopTimerGetTypeID(void);

    // "Get" rule: the loops live as long as their thread (the main one for the
    // whole process); CFRelease on them does nothing.
    CFRunLoopRef CFRunLoopGetCurrent(void);
    CFRunLoopRef CFRunLoopGetMain(void);

    // A timer that first fires at fireDate (absolute time) and then every
    // interval seconds when interval > 0, once otherwise. The context is
    // copied; its info (retained through context->retain when given, released
    // with the timer) is handed to the callout. Null when callout is null or
    // fireDate is not a number. A repeating interval below 0.1 ms is raised to
    // 0.1 ms so that a timer cannot keep the loop busy. flags and order are
    // ignored (timers falling due together fire in the order they were added).
    CFRunLoopTimerRef CFRunLoopTimerCreate(CFAllocatorRef allocator, CFAbsoluteTime fireDate,
                                           CFTimeInterval interval, CFOptionFlags flags, CFIndex order,
                                           CFRunLoopTimerCallBack callout, CFRunLoopTimerContext* context);
    // The loop keeps its own reference while the timer is in it. A timer is in
    // at most one loop; adding an invalid timer, or one already added, does nothing.
    void CFRunLoopAddTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFRunLoopMode mode);
    // Stops the timer for good and takes it out of its loop; safe from its own callout.
    void CFRunLoopTimerInvalidate(CFRunLoopTimerRef timer);
    Boolean CFRunLoopTimerIsValid(CFRunLoopTimerRef timer);

    // Runs the current thread's loop: fires timers that fall due (by the real
    // clock; under virtual time only advanceVirtualTime fires them), serves
    // readable descriptors and calls the before-waiting observers each time it
    // is about to wait, until `seconds` have passed, CFRunLoopStop, or (with
    // returnAfterSourceHandled) the first descriptor served. Returns at once
    // with kCFRunLoopRunFinished when the loop has neither timers nor sources.
    CFRunLoopRunResult CFRunLoopRunInMode(CFRunLoopMode mode, CFTimeInterval seconds,
                                          Boolean returnAfterSourceHandled);
    // Makes the innermost running CFRunLoopRunInMode of that loop return (from
    // any thread); does nothing when the loop is not running.
    void CFRunLoopStop(CFRunLoopRef loop);
    // When the loop's earliest valid timer fires next (absolute time); 0 when
    // it has none. Lets another event loop wait exactly until then.
    CFAbsoluteTime CFRunLoopGetNextTimerFireDate(CFRunLoopRef loop, CFRunLoopMode mode);

#ifdef __cplusplus
}
#endif
