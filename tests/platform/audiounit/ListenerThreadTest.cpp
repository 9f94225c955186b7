// Listeners disposed while other threads keep changing parameters: once
// AUListenerDispose has returned, no callback runs, at once or queued.
#include "TestEffect.h"

#include <AudioToolbox/AudioUnitUtilities.h>
#include <CoreFoundation/CFRunLoop.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

// Counters for one listener, written from whichever thread runs its callback and read by the test
// body, hence atomics.
struct Watch
{
    std::atomic<bool> disposed{false};
    std::atomic<int> calls{0};
    std::atomic<int> late{0};
};

void Count(void* user, void*, const AudioUnitParameter*, AudioUnitParameterValue)
{
    auto* watch = static_cast<Watch*>(user);
    ++watch->calls;
    // A callback that sees disposed already set reached this check after its dispose call had
    // returned, so it is counted as late.
    if (watch->disposed)
        ++watch->late;
}

TEST(AudioUnitListenerThreads, NoCallbackRunsAfterDisposeReturns)
{
    au_test::TestUnit test;
    const AudioUnitParameter p0 = test.parameter(0);
    Watch immediate;
    Watch queued;
    AUParameterListenerRef immediateRef = nullptr;
    AUParameterListenerRef queuedRef = nullptr;
    ASSERT_EQ(AUListenerCreate(Count, &immediate, nullptr, nullptr, 0, &immediateRef), noErr);
    // The nonzero interval is what makes this the queued listener; the immediate one was created
    // with 0.
    ASSERT_EQ(AUListenerCreate(Count, &queued, nullptr, nullptr, 0.001f, &queuedRef), noErr);
    AUListenerAddParameter(immediateRef, nullptr, &p0);
    AUListenerAddParameter(queuedRef, nullptr, &p0);

    std::atomic<bool> stop{false};
    std::vector<std::thread> changers;
    for (int t = 0; t < 3; ++t)
        changers.emplace_back(
            [&, t]
            {
                // Each thread t writes (i % 100 + t) / 100, e.g. thread 2 at i = 105 writes 0.07,
                // so the value keeps varying until stop is raised.
                for (int i = 0; !stop; ++i)
                    AUParameterSet(nullptr, nullptr, &p0, static_cast<float>(i % 100 + t) / 100.0f, 0);
            });
    // Serve the queued listener's timers on this thread for a while.
    while (immediate.calls < 200 || queued.calls < 5)
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.01, false);

    // Each disposed flag is raised only after its dispose returns, and the changers are still
    // running, so a racing notification would be caught.
    ASSERT_EQ(AUListenerDispose(immediateRef), noErr);
    immediate.disposed = true;
    ASSERT_EQ(AUListenerDispose(queuedRef), noErr);
    queued.disposed = true;
    // Gives any queued timer already scheduled a chance to fire; a firing now would show up in
    // queued.late.
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.05, false);
    stop = true;
    for (std::thread& changer : changers)
        changer.join();
    EXPECT_EQ(immediate.late, 0);
    EXPECT_EQ(queued.late, 0);
}

} // namespace
