#include "GNUstepApplication/EventLoop.h"

#include "GNUstepApplication/AutoreleasePool.h"

#include <CoreFoundation/CFRunLoop.h>

#import <AppKit/AppKit.h>

#include <algorithm>

namespace tonmira::gnustep
{
namespace
{

// A predicate is looked at again at least this often while no event comes.
constexpr double kLongestWait = 0.02;

// Fires the Core Foundation timers that are due, draws what the windows
// wait for, then waits for one AppKit event until the next timer, the
// deadline or the longest wait, and sends it.
void serveOneRound(std::chrono::steady_clock::time_point deadline)
{
    const AutoreleasePool pool;
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false);
    NSArray* windows = [NSApp windows];
    for (NSUInteger i = 0; i < [windows count]; ++i)
        [[windows objectAtIndex:i] displayIfNeeded];
    double wait = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
    const CFAbsoluteTime nextTimer =
        CFRunLoopGetNextTimerFireDate(CFRunLoopGetCurrent(), kCFRunLoopDefaultMode);
    if (nextTimer > 0)
        wait = std::min(wait, nextTimer - CFAbsoluteTimeGetCurrent());
    wait = std::clamp(wait, 0.0, kLongestWait);
    if (NSEvent* event = [NSApp nextEventMatchingMask:NSAnyEventMask
                                            untilDate:[NSDate dateWithTimeIntervalSinceNow:wait]
                                               inMode:NSDefaultRunLoopMode
                                              dequeue:YES])
        [NSApp sendEvent:event];
}

} // namespace

bool serveUntil(std::chrono::steady_clock::time_point deadline, const std::function<bool()>& done)
{
    do
    {
        if (done())
            return true;
        serveOneRound(deadline);
    } while (std::chrono::steady_clock::now() < deadline);
    return done();
}

} // namespace tonmira::gnustep
