/*
 * Tests the run loop under two clocks. With virtual time on, timers fire only when
 * advanceVirtualTime moves the clock, in time order, each callout seeing the clock at its own fire
 * date; with real time the loop waits on descriptor sources and timers and returns on timeout, a
 * handled source, a stop from any thread, or when nothing is left to serve. addTimer schedules a
 * timer whose callout, recordFiring, logs through a TimerProbe and can invalidate the timer or
 * stop the loop.
 */
#include <CoreFoundation/CFRunLoop.h>
#include <CoreFoundation/CFRunLoopSources.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using tonmira::cf::addBeforeWaitingObserver;
using tonmira::cf::addFileDescriptorSource;
using tonmira::cf::advanceVirtualTime;
using tonmira::cf::removeFileDescriptorSource;
using tonmira::cf::setVirtualTime;

// What a timer's callout saw: its name and the clock at each firing.
struct FiringLog
{
    // Entries in firing order, each a probe name with the clock read inside the callout.
    std::vector<std::pair<std::string, CFAbsoluteTime>> firings;
};

// Passed as the timer's info pointer and not owned by it, so it must outlive the timer.
struct TimerProbe
{
    std::string name;
    FiringLog* log;
    bool invalidateOnFire = false;
    bool stopLoopOnFire = false;
};

// The entry is logged before any invalidation or stop, so a firing that ends the timer is still
// recorded.
void recordFiring(CFRunLoopTimerRef timer, void* info)
{
    auto* probe = static_cast<TimerProbe*>(info);
    probe->log->firings.emplace_back(probe->name, CFAbsoluteTimeGetCurrent());
    if (probe->invalidateOnFire)
        CFRunLoopTimerInvalidate(timer);
    if (probe->stopLoopOnFire)
        CFRunLoopStop(CFRunLoopGetCurrent());
}

CFRunLoopTimerRef addTimer(TimerProbe& probe, CFAbsoluteTime fireDate, CFTimeInterval interval)
{
    // No retain or release callbacks: the timer holds the probe pointer without owning it.
    CFRunLoopTimerContext context{0, &probe, nullptr, nullptr, nullptr};
    CFRunLoopTimerRef timer =
        CFRunLoopTimerCreate(kCFAllocatorDefault, fireDate, interval, 0, 0, recordFiring, &context);
    // Common modes, so the timer also fires when the loop runs in the default mode.
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopCommonModes);
    // The caller owns the created reference and must release it; the loop keeps its own.
    return timer;
}

TEST(RunLoopVirtualTime, TimersFireInTimeOrderOncePerPeriodThatFits)
{
    // Starts the virtual clock at 100 s, so fire dates are absolute times from there.
    setVirtualTime(true, 100.0);
    FiringLog log;
    TimerProbe every30ms{"A", &log};
    TimerProbe once{"B", &log};
    CFRunLoopTimerRef repeating = addTimer(every30ms, 100.03, 0.03);
    CFRunLoopTimerRef single = addTimer(once, 100.05, 0.0);

    // Moving 0.1 s fires A at 100.03, 100.06 and 100.09 and B once at 100.05, interleaved by time;
    // A's next date, 100.12, lies beyond 100.1.
    advanceVirtualTime(0.1);

    const std::vector<std::pair<std::string, double>> expected = {
        {"A", 100.03}, {"B", 100.05}, {"A", 100.06}, {"A", 100.09}};
    ASSERT_EQ(log.firings.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(log.firings[i].first, expected[i].first) << i;
        EXPECT_NEAR(log.firings[i].second, expected[i].second, 1e-9) << i;
    }
    EXPECT_DOUBLE_EQ(CFAbsoluteTimeGetCurrent(), 100.1);
    EXPECT_TRUE(CFRunLoopTimerIsValid(repeating));
    EXPECT_FALSE(CFRunLoopTimerIsValid(single)); // a one-shot timer is done after firing

    CFRunLoopTimerInvalidate(repeating);
    // After invalidation, another second of virtual time adds no firings.
    advanceVirtualTime(1.0);
    EXPECT_EQ(log.firings.size(), expected.size());
    CFRelease(repeating);
    CFRelease(single);
}

TEST(RunLoopVirtualTime, NextFireDateIsTheEarliestValidTimer)
{
    setVirtualTime(true, 100.0);
    CFRunLoopRef loop = CFRunLoopGetCurrent();
    // 0 means no pending timer, both for a loop with none and for a null loop.
    EXPECT_EQ(CFRunLoopGetNextTimerFireDate(loop, kCFRunLoopDefaultMode), 0.0) << "no timer";
    FiringLog log;
    TimerProbe every30ms{"A", &log};
    TimerProbe once{"B", &log};
    CFRunLoopTimerRef repeating = addTimer(every30ms, 100.03, 0.03);
    CFRunLoopTimerRef single = addTimer(once, 100.05, 0.0);
    EXPECT_NEAR(CFRunLoopGetNextTimerFireDate(loop, kCFRunLoopDefaultMode), 100.03, 1e-9);
    // At 100.04 A has fired once and moved on to 100.06, so B's 100.05 is now earliest.
    advanceVirtualTime(0.04);
    EXPECT_NEAR(CFRunLoopGetNextTimerFireDate(loop, kCFRunLoopDefaultMode), 100.05, 1e-9);
    // At 100.055 B has fired and is no longer valid, leaving A's 100.06.
    advanceVirtualTime(0.015);
    EXPECT_NEAR(CFRunLoopGetNextTimerFireDate(loop, kCFRunLoopDefaultMode), 100.06, 1e-9) << "B has fired";
    CFRunLoopTimerInvalidate(repeating);
    // With A invalidated and B spent, no valid timer is left.
    EXPECT_EQ(CFRunLoopGetNextTimerFireDate(loop, kCFRunLoopDefaultMode), 0.0);
    EXPECT_EQ(CFRunLoopGetNextTimerFireDate(nullptr, kCFRunLoopDefaultMode), 0.0);
    CFRelease(repeating);
    CFRelease(single);
}

TEST(RunLoopVirtualTime, NothingFiresUntilTheClockIsAdvanced)
{
    setVirtualTime(true, 0.0);
    FiringLog log;
    TimerProbe probe{"A", &log};
    CFRunLoopTimerRef timer = addTimer(probe, 0.0, 0.02);
    // Running the loop for 0.05 s of wall time does not move the virtual clock, so the timer due
    // at 0 stays unfired and the run times out.
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.05, false), kCFRunLoopRunTimedOut);
    EXPECT_TRUE(log.firings.empty());
    // A negative or NaN step is ignored, neither moving the clock nor firing anything.
    advanceVirtualTime(-1.0);
    advanceVirtualTime(NAN);
    EXPECT_TRUE(log.firings.empty());
    // A zero step still fires what is already due: the timer at 0 fires once.
    advanceVirtualTime(0.0);
    EXPECT_EQ(log.firings.size(), 1u);
    CFRunLoopTimerInvalidate(timer);
    CFRelease(timer);
}

TEST(RunLoopVirtualTime, InvalidatingFromTheCalloutStopsTheTimer)
{
    setVirtualTime(true, 0.0);
    FiringLog log;
    // The third field sets invalidateOnFire.
    TimerProbe probe{"A", &log, true};
    CFRunLoopTimerRef timer = addTimer(probe, 0.01, 0.01);
    // One second would allow about 100 firings at 0.01 s; invalidating in the first callout leaves
    // one.
    advanceVirtualTime(1.0);
    EXPECT_EQ(log.firings.size(), 1u);
    EXPECT_FALSE(CFRunLoopTimerIsValid(timer));
    CFRelease(timer);
}

// Never reset, so the counts checked in ContextInfoLivesAsLongAsTheTimer start from 0 only if no
// other code calls these callbacks first.
int retained = 0;
int released = 0;
// Returns info unchanged; the timer keeps whatever this returns as its info.
const void* countRetain(const void* info)
{
    ++retained;
    return info;
}
void countRelease(const void*)
{
    ++released;
}
void ignoreFiring(CFRunLoopTimerRef, void*) {}

TEST(RunLoopTimers, ContextInfoLivesAsLongAsTheTimer)
{
    int payload = 0;
    // Retain is expected once at creation and release once when the last reference goes.
    CFRunLoopTimerContext context{0, &payload, countRetain, countRelease, nullptr};
    CFRunLoopTimerRef timer = CFRunLoopTimerCreate(nullptr, 0.0, 0.02, 0, 0, ignoreFiring, &context);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(retained, 1);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopCommonModes);
    CFRelease(timer); // the loop still holds it
    EXPECT_EQ(released, 0);
    EXPECT_TRUE(CFRunLoopTimerIsValid(timer));
    CFRunLoopTimerInvalidate(timer); // the loop lets go: the last reference
    EXPECT_EQ(released, 1);
}

TEST(RunLoopTimers, CreationRefusesWhatCannotFire)
{
    CFRunLoopTimerContext context{};
    // A null callout or a NaN fire date is refused with null.
    EXPECT_EQ(CFRunLoopTimerCreate(nullptr, 0.0, 1.0, 0, 0, nullptr, &context), nullptr);
    EXPECT_EQ(CFRunLoopTimerCreate(nullptr, NAN, 1.0, 0, 0, ignoreFiring, &context), nullptr);

    // A period too short to be meant is raised to 0.1 ms rather than spinning.
    setVirtualTime(true, 0.0);
    FiringLog log;
    TimerProbe probe{"A", &log};
    CFRunLoopTimerRef timer = addTimer(probe, 0.0, 1e-12);
    // Over 1.05 ms the raised period fires at 0, 0.1, ..., 1.0 ms, which is 11 firings.
    advanceVirtualTime(0.00105);
    EXPECT_EQ(log.firings.size(), 11u);
    CFRunLoopTimerInvalidate(timer);
    CFRelease(timer);

    // Adding an invalid timer, or one timer twice, keeps one entry.
    CFRunLoopTimerRef dead = CFRunLoopTimerCreate(nullptr, 0.0, 0.0, 0, 0, ignoreFiring, nullptr);
    CFRunLoopTimerInvalidate(dead);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), dead, kCFRunLoopCommonModes);
    // Finished rather than TimedOut shows the invalid timer left the loop with nothing to serve.
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.0, false), kCFRunLoopRunFinished);
    CFRelease(dead);
}

// Owns both ends of a pipe and closes them when destroyed; if pipe fails both stay -1.
struct Pipe
{
    int read = -1;
    int write = -1;
    Pipe()
    {
        int fds[2];
        if (pipe(fds) == 0)
        {
            read = fds[0];
            write = fds[1];
        }
    }
    ~Pipe()
    {
        close(read);
        close(write);
    }
    // An ASSERT inside a void member returns only from this call when the write fails, not from
    // the whole test.
    void send(char c) const { ASSERT_EQ(::write(write, &c, 1), 1); }
};

TEST(RunLoopRealTime, ServesAReadableDescriptorAndReturnsWhenAsked)
{
    Pipe pipe;
    std::string received;
    int waits = 0;
    // The callback reads one byte each time the loop finds the read end readable.
    const auto source = addFileDescriptorSource(pipe.read,
                                                [&]
                                                {
                                                    char c;
                                                    if (::read(pipe.read, &c, 1) == 1)
                                                        received += c;
                                                });
    // Counts each time the loop is about to wait, showing it blocked at least once during the
    // timeout.
    const auto observer = addBeforeWaitingObserver([&] { ++waits; });
    ASSERT_GT(source, 0);

    // True asks the loop to return after one handled source; with nothing written the 0.02 s run
    // just times out.
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.02, true), kCFRunLoopRunTimedOut);
    EXPECT_TRUE(received.empty());
    EXPECT_GE(waits, 1);

    pipe.send('x');
    // The 5 s limit is only a ceiling; the written byte makes the loop return once it is handled.
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 5.0, true), kCFRunLoopRunHandledSource);
    EXPECT_EQ(received, "x");

    removeFileDescriptorSource(source);
    tonmira::cf::removeBeforeWaitingObserver(observer);
    pipe.send('y');
    // With source and observer removed nothing is left to serve, so the loop finishes and the 'y'
    // is never read.
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.0, true), kCFRunLoopRunFinished);
    EXPECT_EQ(received, "x");
    // A negative descriptor is refused with -1, unlike the positive id returned above.
    EXPECT_EQ(addFileDescriptorSource(-1, [] {}), -1);
}

TEST(RunLoopRealTime, TimersFireByTheClockAndCanStopTheLoop)
{
    // Turns virtual time off so the timer fires by the wall clock.
    setVirtualTime(false);
    Pipe pipe; // keeps the loop from finishing once the timer is gone
    const auto source = addFileDescriptorSource(pipe.read, [] {});
    FiringLog log;
    TimerProbe probe{"A", &log, false, true};
    const CFAbsoluteTime start = CFAbsoluteTimeGetCurrent();
    // A one-shot timer 20 ms ahead whose callout stops the loop.
    CFRunLoopTimerRef timer = addTimer(probe, start + 0.02, 0.0);

    const auto began = std::chrono::steady_clock::now();
    // The 10 s limit only bounds a failing run; the 5 s check below shows the stop, not the
    // timeout, ended it.
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 10.0, false), kCFRunLoopRunStopped);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
    ASSERT_EQ(log.firings.size(), 1u);
    // The timer fires no earlier than its fire date.
    EXPECT_GE(log.firings[0].second, start + 0.02);
    CFRelease(timer);
    removeFileDescriptorSource(source);
}

TEST(RunLoopRealTime, StopFromAnotherThreadWakesTheWaitingLoop)
{
    Pipe pipe;
    const auto source = addFileDescriptorSource(pipe.read, [] {});
    CFRunLoopRef main = CFRunLoopGetMain();
    // The test body runs on the main thread, so its current loop is the main loop.
    EXPECT_EQ(main, CFRunLoopGetCurrent());
    CFRunLoopStop(main); // not running: forgotten
    // The 50 ms sleep gives the main loop time to start waiting before the stop arrives.
    std::thread stopper(
        [main]
        {
            // Another thread has its own current loop.
            EXPECT_NE(CFRunLoopGetCurrent(), main);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            CFRunLoopStop(main);
        });
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 10.0, false), kCFRunLoopRunStopped);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
    stopper.join();
    removeFileDescriptorSource(source);
}

TEST(RunLoopRealTime, AClosedDescriptorIsDroppedInsteadOfSpinning)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    int calls = 0;
    // The returned id is not kept; the loop must drop the source itself once the descriptor is
    // closed.
    addFileDescriptorSource(fds[0], [&] { ++calls; });
    close(fds[0]);
    close(fds[1]);
    // A closed descriptor is dropped rather than reported ready forever, so with nothing left the
    // loop finishes without calling back.
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 1.0, false), kCFRunLoopRunFinished);
    EXPECT_EQ(calls, 0);
}

} // namespace
