/*
 * Wraps a repeating Core Foundation run-loop timer that calls its owner editor's idle() once per
 * period. start and stop do nothing when already in that state, and setFireTime restarts the timer
 * only if it was running.
 */
#include "CQELTimer.h"

#include "CQELGuiEditor.h"

CQELTimer::CQELTimer(void* owner, int periodMs) : periodMs(periodMs), owner(owner) {}

CQELTimer::~CQELTimer()
{
    stop();
}

bool CQELTimer::start()
{
    if (runLoopTimer)
        return true;
    // Milliseconds become the seconds Core Foundation expects (100 ms gives 0.1 s), used for both
    // the first delay and the repeat interval.
    const float interval = static_cast<float>(periodMs) * 0.001f;
    CFRunLoopTimerContext context{0, this, nullptr, nullptr, nullptr};
    runLoopTimer = CFRunLoopTimerCreate(kCFAllocatorDefault, CFAbsoluteTimeGetCurrent() + interval, interval,
                                        0, 0, &CQELTimer::timerProc, &context);
    if (!runLoopTimer)
        return false;
    // Common modes keep the timer firing while the run loop tracks events.
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), runLoopTimer, kCFRunLoopCommonModes);
    return true;
}

bool CQELTimer::stop()
{
    if (!runLoopTimer)
        return false;
    CFRunLoopTimerInvalidate(runLoopTimer);
    CFRelease(runLoopTimer);
    runLoopTimer = nullptr;
    return true;
}

void CQELTimer::timerProc(CFRunLoopTimerRef /*timer*/, void* info)
{
    const auto* self = static_cast<CQELTimer*>(info);
    if (self && self->owner)
        static_cast<CQELGuiEditor*>(self->owner)->idle();
}

bool CQELTimer::setFireTime(int newPeriodMs)
{
    if (newPeriodMs == periodMs)
        return false;
    const bool wasRunning = stop();
    periodMs = newPeriodMs;
    return wasRunning ? start() : true;
}
