// A repeating run-loop timer that drives an editor's idle().
#pragma once

#include <CoreFoundation/CFRunLoop.h>

class CQELTimer
{
public:
    // owner is the CQELGuiEditor whose idle() the timer calls; may be null.
    CQELTimer(void* owner, int periodMs);
    ~CQELTimer();
    CQELTimer(const CQELTimer&) = delete;
    CQELTimer& operator=(const CQELTimer&) = delete;

    // Adds the timer to the current thread's run loop, first firing one period
    // from now. True when it runs (also when it already ran).
    bool start();
    // False when it was not running.
    bool stop();
    bool isRunning() const { return runLoopTimer != nullptr; }

    static void timerProc(CFRunLoopTimerRef timer, void* info);

    int getFireTime() const { return periodMs; }
    // Changes the period, keeping the timer running or stopped. False when the
    // period is unchanged, or when a running timer could not restart.
    bool setFireTime(int periodMs);

private:
    int periodMs;
    void* owner;
    CFRunLoopTimerRef runLoopTimer = nullptr;
};
