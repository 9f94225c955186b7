/*
 * Runs a per-thread event loop on poll(): each RunLoopObject holds timers, descriptor sources and
 * before-waiting observers, all guarded by one process-wide mutex. CFRunLoopRunInMode repeats a
 * cycle of firing due timers, checking for a stop, calling observers, then polling the loop's
 * eventfd and source descriptors until the next timer or the deadline. The loop holds one
 * reference to each added timer; callouts and callbacks run from snapshots taken under the lock,
 * with it released. When virtual time is on, timers fire only through advanceVirtualTime, which
 * steps the clock from fire date to fire date.
 */
#include <CoreFoundation/CFRunLoop.h>
#include <CoreFoundation/CFRunLoopSources.h>

#include "CFClock.h"
#include "CFMutableRef.h"
#include "CFObject.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

const CFRunLoopMode kCFRunLoopDefaultMode = CFSTR("kCFRunLoopDefaultMode");
const CFRunLoopMode kCFRunLoopCommonModes = CFSTR("kCFRunLoopCommonModes");

namespace tonmira::cf
{
namespace
{

// Shortest repeat interval a timer keeps: CFRunLoopTimerCreate raises an interval of 1e-5 to 1e-4
// seconds.
constexpr CFTimeInterval kShortestInterval = 1e-4;
// Cap in seconds on one run, applied before converting to steady_clock ticks, so an infinite or
// huge timeout still gives a representable deadline.
constexpr CFTimeInterval kLongestRun = 1e7;

// One lock for every loop's lists: timers may be invalidated and loops stopped
// from any thread. Callouts and callbacks always run with it released.
std::mutex& runLoopMutex()
{
    static std::mutex mutex;
    return mutex;
}

class RunLoopObject;

class TimerObject final : public TypedObject<TimerObject>
{
public:
    TimerObject(CFAbsoluteTime fireDate, CFTimeInterval interval, CFRunLoopTimerCallBack callout,
                const CFRunLoopTimerContext& context)
        : callout(callout), context(context), interval(interval), firstFire(fireDate), nextFire(fireDate)
    {
    }
    // Gives back the context info reference taken in CFRunLoopTimerCreate.
    ~TimerObject() override
    {
        if (context.release != nullptr && context.info != nullptr)
            context.release(context.info);
    }

    const CFRunLoopTimerCallBack callout;
    const CFRunLoopTimerContext context;
    const CFTimeInterval interval; // 0: fires once
    // Fire dates are counted from the first one, so that they do not drift.
    const CFAbsoluteTime firstFire;
    // Cleared by invalidation and never set again, so an invalidated timer is neither added nor
    // fired.
    std::atomic<bool> valid{true};
    // Guarded by runLoopMutex().
    double periods = 0; // periods fired so far
    CFAbsoluteTime nextFire;
    // Non-null exactly while the timer sits in that loop's timers and the loop holds a reference
    // on it.
    RunLoopObject* loop = nullptr;
    // Order of addition within the loop; breaks ties between timers with equal fire dates.
    unsigned long sequence = 0;
};

// Held by shared_ptr so a snapshot taken for poll keeps the source alive after removal; active is
// cleared on removal so a snapshot in flight skips its callback.
struct DescriptorSource
{
    RunLoopSourceId id;
    int fd;
    std::function<void()> onReadable;
    std::atomic<bool> active{true};
};

struct WaitObserver
{
    RunLoopSourceId id;
    std::function<void()> callback;
    std::atomic<bool> active{true};
};

// One counter for sources and observers, starting at 1, so no id equals the -1 failure value.
RunLoopSourceId nextSourceId()
{
    static std::atomic<RunLoopSourceId> next{1};
    return next.fetch_add(1);
}

class RunLoopObject final : public TypedObject<RunLoopObject>
{
public:
    // Immortal, so CFRetain and CFRelease on a loop reference leave it alone; the eventfd is
    // non-blocking so drainWake can read until empty.
    RunLoopObject() : wakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) { makeImmortal(); }
    ~RunLoopObject() override
    {
        clear();
        if (wakeFd >= 0)
            close(wakeFd);
    }

    // Releases every timer and forgets sources and observers (thread exit).
    void clear()
    {
        // Timers are released after the lock is dropped, since a release that reaches zero runs
        // the timer's context release callback.
        std::vector<TimerObject*> released;
        {
            const std::lock_guard<std::mutex> lock(runLoopMutex());
            for (TimerObject* timer : timers)
                timer->loop = nullptr;
            released.swap(timers);
            sources.clear();
            observers.clear();
        }
        for (TimerObject* timer : released)
            timer->release();
    }

    // Adds to the eventfd counter so a poll blocked in waitAndServe returns and the loop re-reads
    // its lists and timeout.
    void wake() const
    {
        if (wakeFd >= 0)
        {
            const uint64_t one = 1;
            [[maybe_unused]] const ssize_t written = write(wakeFd, &one, sizeof one);
        }
    }

    void drainWake() const
    {
        uint64_t count = 0;
        // Reads until the non-blocking read fails, leaving the counter at zero so the next poll
        // blocks again.
        while (wakeFd >= 0 && read(wakeFd, &count, sizeof count) > 0)
        {
        }
    }

    // Guarded by runLoopMutex().
    std::vector<TimerObject*> timers; // each holds one reference for the loop
    std::vector<std::shared_ptr<DescriptorSource>> sources;
    std::vector<std::shared_ptr<WaitObserver>> observers;
    unsigned long nextSequence = 0;
    // Count of nested CFRunLoopRunInMode calls on this loop; CFRunLoopStop ignores loops at zero.
    int runDepth = 0;
    bool stopRequested = false;

    const int wakeFd;
};

// Takes the timer out of its loop; the caller releases the returned reference.
TimerObject* detachLocked(TimerObject* timer)
{
    // Caller must hold runLoopMutex(). Null when the timer is not scheduled, so two racing
    // invalidations release the loop's reference only once.
    RunLoopObject* loop = timer->loop;
    if (loop == nullptr)
        return nullptr;
    loop->timers.erase(std::remove(loop->timers.begin(), loop->timers.end(), timer), loop->timers.end());
    timer->loop = nullptr;
    return timer;
}

void invalidate(TimerObject* timer)
{
    TimerObject* detached = nullptr;
    {
        const std::lock_guard<std::mutex> lock(runLoopMutex());
        // valid is cleared under the lock before detaching, so fire skips the timer even when it
        // is already retained in a due list.
        timer->valid = false;
        detached = detachLocked(timer);
    }
    if (detached != nullptr)
        detached->release();
}

bool isMainThread()
{
    // On Linux only the initial thread has a thread id equal to the process id.
    return static_cast<pid_t>(syscall(SYS_gettid)) == getpid();
}

RunLoopObject* mainLoop()
{
    static RunLoopObject* const loop = make<RunLoopObject>();
    return loop;
}

// Loops of other threads go with their thread.
struct ThreadLoop
{
    RunLoopObject* loop = nullptr;
    ~ThreadLoop() { delete loop; }
};

RunLoopObject* currentLoop()
{
    if (isMainThread())
        return mainLoop();
    // Created on first use per thread; ThreadLoop's destructor deletes it at thread exit, which
    // runs clear.
    thread_local ThreadLoop holder;
    if (holder.loop == nullptr)
        holder.loop = make<RunLoopObject>();
    return holder.loop;
}

// The earliest valid timer of the loop due at `now`, retained; null when none.
TimerObject* takeDueTimer(RunLoopObject* loop, CFAbsoluteTime now)
{
    // Retaining under the lock keeps the timer alive after the lock is dropped even if another
    // thread invalidates it meanwhile.
    const std::lock_guard<std::mutex> lock(runLoopMutex());
    TimerObject* due = nullptr;
    for (TimerObject* timer : loop->timers)
    {
        if (!timer->valid || timer->nextFire > now)
            continue;
        if (due == nullptr || timer->nextFire < due->nextFire ||
            (timer->nextFire == due->nextFire && timer->sequence < due->sequence))
            due = timer;
    }
    if (due != nullptr)
        due->retain();
    return due;
}

// Fires a timer taken with takeDueTimer and reschedules it. A real-time loop
// that fell behind skips the missed periods (skipMissedUntil = now); virtual
// time fires every period.
void fire(TimerObject* timer, std::optional<CFAbsoluteTime> skipMissedUntil)
{
    {
        const std::lock_guard<std::mutex> lock(runLoopMutex());
        // The timer may have been invalidated or removed since it was taken; then it does not
        // fire.
        if (!timer->valid || timer->loop == nullptr)
            return;
        if (timer->interval > 0)
        {
            timer->periods += 1;
            // Example: firstFire 100, interval 10, periods 0, now 135. periods becomes 1, but 110
            // <= 135, so periods = floor(35 / 10) + 1 = 4 and nextFire = 140; without skipping
            // nextFire would be 110.
            if (skipMissedUntil && timer->firstFire + timer->periods * timer->interval <= *skipMissedUntil)
                timer->periods = std::floor((*skipMissedUntil - timer->firstFire) / timer->interval) + 1;
            timer->nextFire = timer->firstFire + timer->periods * timer->interval;
        }
        else
        {
            // Not again, not even from a loop run inside its own callout.
            timer->nextFire = std::numeric_limits<CFAbsoluteTime>::infinity();
        }
    }
    // Called with the lock released, so the callout may add, invalidate or run loops.
    timer->callout(toMutableRef<CFRunLoopTimerRef>(timer), timer->context.info);
    // A one-shot timer leaves its loop after its callout; if the callout already invalidated it,
    // detachLocked returns null and nothing is released twice.
    if (timer->interval <= 0)
        invalidate(timer);
}

bool consumeStop(RunLoopObject* loop)
{
    const std::lock_guard<std::mutex> lock(runLoopMutex());
    // Reading and clearing together means one stop request ends one run.
    const bool stop = loop->stopRequested;
    loop->stopRequested = false;
    return stop;
}

bool hasWork(RunLoopObject* loop)
{
    const std::lock_guard<std::mutex> lock(runLoopMutex());
    // Observers alone do not count as work: a loop with neither timers nor sources returns
    // kCFRunLoopRunFinished.
    return !loop->timers.empty() || !loop->sources.empty();
}

void callObservers(RunLoopObject* loop)
{
    std::vector<std::shared_ptr<WaitObserver>> observers;
    {
        const std::lock_guard<std::mutex> lock(runLoopMutex());
        // Copied under the lock and called without it; active skips an observer removed during
        // this pass.
        observers = loop->observers;
    }
    for (const auto& observer : observers)
    {
        if (observer->active)
            observer->callback();
    }
}

// Fires each timer due now at most once, so that a callout slower than its
// period cannot keep the loop from its descriptors.
void fireDueTimers(RunLoopObject* loop)
{
    // One now for the whole pass; a timer whose new fire date is still at or before it waits for
    // the next pass.
    const CFAbsoluteTime now = CFAbsoluteTimeGetCurrent();
    std::vector<TimerObject*> due;
    {
        const std::lock_guard<std::mutex> lock(runLoopMutex());
        for (TimerObject* timer : loop->timers)
        {
            if (timer->valid && timer->nextFire <= now)
            {
                timer->retain();
                due.push_back(timer);
            }
        }
        std::sort(due.begin(), due.end(),
                  [](const TimerObject* a, const TimerObject* b) {
                      return a->nextFire != b->nextFire ? a->nextFire < b->nextFire
                                                        : a->sequence < b->sequence;
                  });
    }
    for (TimerObject* timer : due)
    {
        fire(timer, now);
        timer->release();
    }
}

// Milliseconds until the deadline or the next timer, whichever comes first.
int waitMilliseconds(RunLoopObject* loop, std::chrono::steady_clock::time_point deadline)
{
    // Virtual-time timers fire only through advanceVirtualTime, so they do not shorten the wait.
    double seconds = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
    if (!virtualTimeIsOn())
    {
        const CFAbsoluteTime now = CFAbsoluteTimeGetCurrent();
        const std::lock_guard<std::mutex> lock(runLoopMutex());
        for (const TimerObject* timer : loop->timers)
        {
            if (timer->valid)
                seconds = std::min(seconds, timer->nextFire - now);
        }
    }
    // Negative or NaN time left gives 0, a poll that returns at once.
    if (!(seconds > 0))
        return 0;
    // Rounds up so the wait does not end before the timer: 0.0304 s gives 31 ms. One hour is the
    // cap; the outer loop then recomputes.
    return static_cast<int>(std::min(std::ceil(seconds * 1000.0), 3600.0 * 1000.0));
}

// Waits for the descriptors and serves the readable ones; true when one was served.
bool waitAndServe(RunLoopObject* loop, int timeoutMs)
{
    std::vector<std::shared_ptr<DescriptorSource>> sources;
    {
        const std::lock_guard<std::mutex> lock(runLoopMutex());
        sources = loop->sources;
    }
    std::vector<pollfd> fds;
    // Slot 0 is the wake eventfd, so source i is at fds[i + 1].
    fds.push_back({loop->wakeFd, POLLIN, 0});
    for (const auto& source : sources)
        fds.push_back({source->fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), timeoutMs) <= 0)
        return false;
    loop->drainWake();
    bool served = false;
    for (size_t i = 0; i < sources.size(); ++i)
    {
        const short events = fds[i + 1].revents;
        const auto& source = sources[i];
        if (events == 0 || !source->active)
            continue;
        if (events & POLLNVAL)
        {
            // A descriptor closed without removing its source would spin the loop.
            removeFileDescriptorSource(source->id);
            continue;
        }
        // Called with the lock released, from the snapshot.
        source->onReadable();
        served = true;
    }
    return served;
}

} // namespace

void advanceVirtualTime(CFTimeInterval seconds)
{
    // Negative, NaN and infinite steps are ignored, as is any call while virtual time is off.
    if (!virtualTimeIsOn() || !(seconds >= 0) || !std::isfinite(seconds))
        return;
    RunLoopObject* const loop = currentLoop();
    const CFAbsoluteTime target = virtualNow() + seconds;
    // Timers fire one at a time in fire-date order, each with the virtual clock set to its own
    // fire date. Example: clock 0, a timer at 0.5 repeating every 1, advance 3: it fires at 0.5,
    // 1.5 and 2.5, then the clock reads 3.
    while (TimerObject* timer = takeDueTimer(loop, target))
    {
        {
            const std::lock_guard<std::mutex> lock(runLoopMutex());
            setVirtualNow(timer->nextFire);
        }
        fire(timer, std::nullopt);
        timer->release();
    }
    setVirtualNow(target);
}

RunLoopSourceId addFileDescriptorSource(int fd, std::function<void()> onReadable)
{
    if (fd < 0 || !onReadable)
        return -1;
    auto source = std::make_shared<DescriptorSource>();
    source->id = nextSourceId();
    source->fd = fd;
    source->onReadable = std::move(onReadable);
    // The source joins the calling thread's loop only, and the wake lets a poll already blocked
    // include it.
    RunLoopObject* const loop = currentLoop();
    {
        const std::lock_guard<std::mutex> lock(runLoopMutex());
        loop->sources.push_back(source);
    }
    loop->wake();
    return source->id;
}

void removeFileDescriptorSource(RunLoopSourceId id)
{
    // Searches only the calling thread's loop; an unknown id changes nothing.
    RunLoopObject* const loop = currentLoop();
    const std::lock_guard<std::mutex> lock(runLoopMutex());
    auto& sources = loop->sources;
    for (auto it = sources.begin(); it != sources.end(); ++it)
    {
        if ((*it)->id == id)
        {
            (*it)->active = false;
            sources.erase(it);
            return;
        }
    }
}

// Observers run on each cycle of the calling thread's loop just before it polls; no wake is sent,
// so a blocked loop calls the new one after its current wait.
RunLoopSourceId addBeforeWaitingObserver(std::function<void()> callback)
{
    if (!callback)
        return -1;
    auto observer = std::make_shared<WaitObserver>();
    observer->id = nextSourceId();
    observer->callback = std::move(callback);
    RunLoopObject* const loop = currentLoop();
    const std::lock_guard<std::mutex> lock(runLoopMutex());
    loop->observers.push_back(observer);
    return observer->id;
}

void removeBeforeWaitingObserver(RunLoopSourceId id)
{
    RunLoopObject* const loop = currentLoop();
    const std::lock_guard<std::mutex> lock(runLoopMutex());
    auto& observers = loop->observers;
    for (auto it = observers.begin(); it != observers.end(); ++it)
    {
        if ((*it)->id == id)
        {
            (*it)->active = false;
            observers.erase(it);
            return;
        }
    }
}

} // namespace tonmira::cf

using namespace tonmira::cf;

CFTypeID CFRunLoopGetTypeID(void)
{
    return RunLoopObject::staticTypeID();
}

CFTypeID CFRunLoopTimerGetTypeID(void)
{
    return TimerObject::staticTypeID();
}

CFRunLoopRef CFRunLoopGetCurrent(void)
{
    return toMutableRef<CFRunLoopRef>(currentLoop());
}

CFRunLoopRef CFRunLoopGetMain(void)
{
    return toMutableRef<CFRunLoopRef>(mainLoop());
}

CFRunLoopTimerRef CFRunLoopTimerCreate(CFAllocatorRef, CFAbsoluteTime fireDate, CFTimeInterval interval,
                                       CFOptionFlags, CFIndex, CFRunLoopTimerCallBack callout,
                                       CFRunLoopTimerContext* context)
{
    // A NaN fire date fails; the allocator, flags and order arguments are not used.
    if (callout == nullptr || std::isnan(fireDate))
        return nullptr;
    // Zero, negative, NaN or infinite intervals make a one-shot timer; positive ones are raised to
    // kShortestInterval.
    if (!(interval > 0) || !std::isfinite(interval))
        interval = 0;
    else
        interval = std::max(interval, kShortestInterval);
    CFRunLoopTimerContext copied{};
    if (context != nullptr)
    {
        copied = *context;
        // The timer keeps its own reference to info through the context's retain callback, given
        // back in its destructor.
        if (copied.retain != nullptr && copied.info != nullptr)
            copied.info = const_cast<void*>(copied.retain(copied.info));
    }
    // Returned with one reference for the caller; CFRunLoopAddTimer takes a second for the loop.
    return toMutableRef<CFRunLoopTimerRef>(make<TimerObject>(fireDate, interval, callout, copied));
}

void CFRunLoopAddTimer(CFRunLoopRef loopRef, CFRunLoopTimerRef timerRef, CFRunLoopMode)
{
    RunLoopObject* const loop = asMutable<RunLoopObject>(loopRef);
    TimerObject* const timer = asMutable<TimerObject>(timerRef);
    if (loop == nullptr || timer == nullptr)
        return;
    {
        const std::lock_guard<std::mutex> lock(runLoopMutex());
        // A timer serves one loop at a time, and an invalidated timer is never added again. The
        // mode is ignored.
        if (!timer->valid || timer->loop != nullptr)
            return;
        timer->retain();
        timer->loop = loop;
        timer->sequence = loop->nextSequence++;
        loop->timers.push_back(timer);
    }
    // Wakes the loop so a blocked poll recomputes its timeout with this timer.
    loop->wake();
}

void CFRunLoopTimerInvalidate(CFRunLoopTimerRef timerRef)
{
    if (TimerObject* const timer = asMutable<TimerObject>(timerRef))
        invalidate(timer);
}

Boolean CFRunLoopTimerIsValid(CFRunLoopTimerRef timerRef)
{
    const TimerObject* const timer = as<TimerObject>(timerRef);
    return timer != nullptr && timer->valid;
}

CFRunLoopRunResult CFRunLoopRunInMode(CFRunLoopMode, CFTimeInterval seconds, Boolean returnAfterSourceHandled)
{
    // The mode is ignored; this always runs the calling thread's loop.
    RunLoopObject* const loop = currentLoop();
    // Zero, negative or NaN seconds give one pass with a zero-timeout poll.
    if (!(seconds > 0))
        seconds = 0;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(std::min(seconds, kLongestRun)));
    {
        const std::lock_guard<std::mutex> lock(runLoopMutex());
        // runDepth marks the loop as running so CFRunLoopStop takes effect.
        ++loop->runDepth;
    }
    CFRunLoopRunResult result = kCFRunLoopRunTimedOut;
    while (true)
    {
        if (!virtualTimeIsOn())
            fireDueTimers(loop);
        if (consumeStop(loop))
        {
            result = kCFRunLoopRunStopped;
            break;
        }
        if (!hasWork(loop))
        {
            result = kCFRunLoopRunFinished;
            break;
        }
        callObservers(loop);
        const bool served = waitAndServe(loop, waitMilliseconds(loop, deadline));
        // Checked again after the wait, since CFRunLoopStop wakes the poll.
        if (consumeStop(loop))
        {
            result = kCFRunLoopRunStopped;
            break;
        }
        if (served && returnAfterSourceHandled)
        {
            result = kCFRunLoopRunHandledSource;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline)
        {
            result = kCFRunLoopRunTimedOut;
            break;
        }
    }
    {
        const std::lock_guard<std::mutex> lock(runLoopMutex());
        --loop->runDepth;
    }
    return result;
}

CFAbsoluteTime CFRunLoopGetNextTimerFireDate(CFRunLoopRef loopRef, CFRunLoopMode)
{
    const RunLoopObject* const loop = as<RunLoopObject>(loopRef);
    if (loop == nullptr)
        return 0;
    const std::lock_guard<std::mutex> lock(runLoopMutex());
    // Zero when no valid timer has a finite fire date; fired one-shot timers hold infinity and are
    // skipped.
    CFAbsoluteTime next = 0;
    for (const TimerObject* timer : loop->timers)
    {
        if (timer->valid && std::isfinite(timer->nextFire) && (next == 0 || timer->nextFire < next))
            next = timer->nextFire;
    }
    return next;
}

void CFRunLoopStop(CFRunLoopRef loopRef)
{
    RunLoopObject* const loop = asMutable<RunLoopObject>(loopRef);
    if (loop == nullptr)
        return;
    {
        const std::lock_guard<std::mutex> lock(runLoopMutex());
        // A stop sent to a loop that is not running is dropped, not saved for a later run.
        if (loop->runDepth == 0)
            return;
        loop->stopRequested = true;
    }
    // Wakes a poll in progress so the stop is seen at once.
    loop->wake();
}
