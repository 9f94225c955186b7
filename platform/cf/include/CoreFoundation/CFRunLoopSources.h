#pragma once

// What this machine adds to the run loop: a virtual clock for deterministic
// tests and hosts, file-descriptor sources (the X11 connection, pipes) and
// observers called before the loop waits. Sources and observers belong to the
// run loop of the thread that adds them.

#include <CoreFoundation/CFDate.h>

#include <functional>

namespace tonmira::cf
{

// Virtual time: while on, CFAbsoluteTimeGetCurrent() returns the virtual clock and
// timers fire only when the clock is advanced; tests and the host stay deterministic.
void setVirtualTime(bool on, CFAbsoluteTime start = 0.0);
// Moves the virtual clock forward, firing every timer that falls due, in time order,
// as many times as its period fits. Fires the timers of the calling thread's loop;
// does nothing while virtual time is off or for a negative or non-finite amount.
void advanceVirtualTime(CFTimeInterval seconds);

// Event sources served by CFRunLoopRunInMode (poll on the descriptor; the callback runs on the loop's
// thread). The callback runs while the descriptor is readable, hung up or in error; it must read or remove
// the source. A negative descriptor or empty callback gives -1.
using RunLoopSourceId = int;
RunLoopSourceId addFileDescriptorSource(int fd, std::function<void()> onReadable);
void removeFileDescriptorSource(RunLoopSourceId id);

// Called each time the loop is about to wait (flush pending drawing here).
RunLoopSourceId addBeforeWaitingObserver(std::function<void()> callback);
void removeBeforeWaitingObserver(RunLoopSourceId id);

} // namespace tonmira::cf
