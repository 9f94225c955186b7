// Parameter and event listeners: registrations, the notices they receive and
// their delivery, at once or through a one-shot timer on their run loop.
#include <AudioToolbox/AudioUnitUtilities.h>
#include <CoreFoundation/CFDate.h>

#include "Handles.h"
#include "Notices.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include <time.h>

namespace tonmira::au::detail
{
namespace
{

// Stamps the host time carried by each notice and passed to event callbacks. One reading is taken
// per notification call, so every notice from that call shares it: 2 s and 500 ns gives
// 2000000500.
UInt64 hostTimeNow()
{
    // The Mach clock of this machine: the monotonic clock in nanoseconds.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<UInt64>(now.tv_sec) * 1000000000u + static_cast<UInt64>(now.tv_nsec);
}

// Parameter identity is all four fields. The wildcard ID gets no special meaning here and matches
// only itself; the wildcard is handled in covers.
bool sameParameter(const AudioUnitParameter& a, const AudioUnitParameter& b)
{
    return a.mAudioUnit == b.mAudioUnit && a.mParameterID == b.mParameterID && a.mScope == b.mScope &&
           a.mElement == b.mElement;
}

bool sameProperty(const AudioUnitProperty& a, const AudioUnitProperty& b)
{
    return a.mAudioUnit == b.mAudioUnit && a.mPropertyID == b.mPropertyID && a.mScope == b.mScope &&
           a.mElement == b.mElement;
}

// These are the three event types whose argument is the mParameter member of the union;
// validParameterEvent rejects any other type.
bool isParameterEvent(AudioUnitEventType type)
{
    return type == kAudioUnitEvent_ParameterValueChange ||
           type == kAudioUnitEvent_BeginParameterChangeGesture ||
           type == kAudioUnitEvent_EndParameterChangeGesture;
}

// Same type and same argument (the union's padding is not compared).
bool sameEvent(const AudioUnitEvent& a, const AudioUnitEvent& b)
{
    // Events of different types never match, so a value-change registration and a gesture
    // registration on one parameter are separate entries. Every non-property type compares the
    // parameter member.
    if (a.mEventType != b.mEventType)
        return false;
    return a.mEventType == kAudioUnitEvent_PropertyChange
               ? sameProperty(a.mArgument.mProperty, b.mArgument.mProperty)
               : sameParameter(a.mArgument.mParameter, b.mArgument.mParameter);
}

// Lets forgetUnit match queued notices against a unit whatever the event type.
AudioUnit unitOf(const AudioUnitEvent& event)
{
    return event.mEventType == kAudioUnitEvent_PropertyChange ? event.mArgument.mProperty.mAudioUnit
                                                              : event.mArgument.mParameter.mAudioUnit;
}

// Plain parameter listeners are registered under this value-change form. Add and remove therefore
// build keys that sameEvent finds equal.
AudioUnitEvent parameterEvent(AudioUnitEventType type, const AudioUnitParameter& parameter)
{
    AudioUnitEvent event{};
    event.mEventType = type;
    event.mArgument.mParameter = parameter;
    return event;
}

// One subscription: the caller's object pointer and the event it watches. addRegistration skips
// duplicates, so a listener holds at most one entry per object and event.
struct Registration
{
    void* object;
    AudioUnitEvent event;
};

// One pending delivery. The value is 0 for property changes and for gestures whose value could not
// be read. The arrival time is wall-clock time, which coalesce compares with granularity.
struct Notice
{
    void* object;
    AudioUnitEvent event;
    AudioUnitParameterValue value;
    UInt64 hostTime;
    CFAbsoluteTime arrival;
};

// Derives from enable_shared_from_this so enqueue can give its timer a weak pointer. deliveryMutex
// serialises callbacks against dispose, while stateMutex guards the queue, the timer and
// lastDelivery.
class Listener : public std::enable_shared_from_this<Listener>
{
public:
    Listener(AUParameterListenerProc parameterProc, AUEventListenerProc eventProc, void* userData,
             CFRunLoopRef loop, CFRunLoopMode mode, double interval, double granularity)
        : parameterProc(parameterProc), eventProc(eventProc), userData(userData), loop(loop), mode(mode),
          interval(interval), granularity(granularity), handle(handleFor<AUListenerBase*>(nextHandleNumber()))
    {
    }
    // After dispose the timer is already null, so it is released only once. A timer is still held
    // here only if the listener dies without dispose.
    ~Listener()
    {
        if (timer != nullptr)
        {
            CFRunLoopTimerInvalidate(timer);
            CFRelease(timer);
        }
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    bool isEventListener() const { return eventProc != nullptr; }

    // With a zero interval the callback runs at once on the notifying thread; a positive interval
    // queues the notice for the run-loop timer. The recursive lock lets a callback notify this
    // same listener again without deadlock.
    void notify(Notice notice)
    {
        if (interval <= 0)
        {
            const std::lock_guard<std::recursive_mutex> lock(deliveryMutex);
            if (!disposed)
                call(notice);
            return;
        }
        enqueue(std::move(notice));
    }

    // Drops queued notices that match.
    template <typename Predicate> void dropPending(Predicate matches)
    {
        const std::lock_guard<std::mutex> lock(stateMutex);
        pending.erase(std::remove_if(pending.begin(), pending.end(), matches), pending.end());
    }

    // Once disposed is set under deliveryMutex, no later callback of this listener starts. A
    // callback that disposes its own listener gets past the lock because the lock is recursive.
    void dispose()
    {
        {
            // Waits for a batch in progress on another thread.
            const std::lock_guard<std::recursive_mutex> lock(deliveryMutex);
            disposed = true;
        }
        // Swapping under stateMutex leaves timer null, so neither deliverBatch nor the destructor
        // releases it again. The timer is then invalidated outside the lock.
        CFRunLoopTimerRef scheduled = nullptr;
        {
            const std::lock_guard<std::mutex> lock(stateMutex);
            pending.clear();
            std::swap(scheduled, timer);
        }
        if (scheduled != nullptr)
        {
            // Invalidation stops a fire that is still pending; CFRelease gives back the listener's
            // one reference.
            CFRunLoopTimerInvalidate(scheduled);
            CFRelease(scheduled);
        }
    }

    const AUParameterListenerProc parameterProc;
    const AUEventListenerProc eventProc;
    void* const userData;
    const CFRunLoopRef loop;
    const CFRunLoopMode mode;
    // Seconds between batched deliveries, where 0 means immediate delivery. Granularity is read
    // only for event listeners, in coalesce.
    const double interval;
    const double granularity;
    AUListenerBase* const handle;
    std::vector<Registration> registrations; // guarded by the hub's mutex

private:
    // Event listeners get the full event and the host time. Parameter listeners get only the
    // parameter member and the value.
    void call(const Notice& notice)
    {
        if (eventProc != nullptr)
            eventProc(userData, notice.object, &notice.event, notice.hostTime, notice.value);
        else
            parameterProc(userData, notice.object, &notice.event.mArgument.mParameter, notice.value);
    }

    // Folds the notice into one already queued where the rules allow.
    bool coalesce(const Notice& notice)
    {
        const AudioUnitEventType type = notice.event.mEventType;
        if (type != kAudioUnitEvent_ParameterValueChange && type != kAudioUnitEvent_PropertyChange)
            return false;
        for (auto queued = pending.rbegin(); queued != pending.rend(); ++queued)
        {
            if (queued->object != notice.object || !sameEvent(queued->event, notice.event))
                continue;
            if (type == kAudioUnitEvent_PropertyChange)
                return true;
            // The latest queued change of this parameter decides.
            if (isEventListener() && !(notice.arrival - queued->arrival < granularity))
                return false;
            queued->value = notice.value;
            queued->hostTime = notice.hostTime;
            queued->arrival = notice.arrival;
            return true;
        }
        return false;
    }

    // Only the first notice after a delivery creates a timer; later notices wait in the queue
    // until it fires.
    void enqueue(Notice notice)
    {
        const std::lock_guard<std::mutex> lock(stateMutex);
        // dispose sets disposed before it clears the queue under this lock. A notice that races
        // with it is therefore either refused here or cleared there.
        if (disposed)
            return;
        if (coalesce(notice))
            return;
        pending.push_back(std::move(notice));
        if (timer != nullptr)
            return;
        // The timer holds the listener weakly: a disposed listener goes at
        // once, and its timer finds nothing when it fires.
        auto* self = new std::weak_ptr<Listener>(shared_from_this());
        // The context info is the heap weak pointer, with no retain callback; releaseSelf deletes
        // it when the timer lets go of its context.
        CFRunLoopTimerContext context{0, self, nullptr, releaseSelf, nullptr};
        // Keeps deliveries at least interval apart. With the last delivery at 5.0, an interval of
        // 0.25 and the time now 5.1, the timer fires at 5.25. A first timer fires at once, because
        // lastDelivery starts at minus infinity.
        const CFAbsoluteTime fireDate = std::max(CFAbsoluteTimeGetCurrent(), lastDelivery + interval);
        // A repeat interval of 0 makes the timer one-shot, so each batch needs a new timer.
        timer = CFRunLoopTimerCreate(nullptr, fireDate, 0, 0, 0, timerFired, &context);
        // On failure the notice stays queued and timer stays null, so the next enqueue tries
        // again.
        if (timer == nullptr)
        {
            delete self;
            return;
        }
        CFRunLoopAddTimer(loop, timer, mode);
    }

    // Runs on the listener's run loop when the timer fires. Taking the whole queue lets notices
    // that arrive during the callbacks start a new queue and a new timer. Clearing timer is what
    // makes the next enqueue schedule one.
    void deliverBatch()
    {
        std::vector<Notice> batch;
        {
            const std::lock_guard<std::mutex> lock(stateMutex);
            batch.swap(pending);
            if (timer != nullptr)
            {
                CFRelease(timer);
                timer = nullptr;
            }
            // The stamp is taken before the callbacks run, so the next fire date counts from the
            // start of this batch.
            lastDelivery = CFAbsoluteTimeGetCurrent();
        }
        // The lock is held for the whole batch but stateMutex is not, so callbacks may still queue
        // new notices.
        const std::lock_guard<std::recursive_mutex> lock(deliveryMutex);
        for (const Notice& notice : batch)
        {
            // A callback may dispose its own listener.
            if (disposed)
                return;
            call(notice);
        }
    }

    // lock fails once the listener is destroyed. The shared pointer keeps the listener alive
    // through the batch even if it leaves the hub meanwhile.
    static void timerFired(CFRunLoopTimerRef, void* info)
    {
        if (const std::shared_ptr<Listener> listener = static_cast<std::weak_ptr<Listener>*>(info)->lock())
            listener->deliverBatch();
    }

    // Frees the weak pointer made in enqueue when the timer lets go of its context.
    static void releaseSelf(const void* info) { delete static_cast<const std::weak_ptr<Listener>*>(info); }

    // It is recursive because a callback running under it may dispose its listener or notify it
    // again.
    std::recursive_mutex deliveryMutex;
    // Atomic because enqueue and the batch loop read it without deliveryMutex.
    std::atomic<bool> disposed{false};

    std::mutex stateMutex;
    std::vector<Notice> pending;
    CFRunLoopTimerRef timer = nullptr; // the scheduled one-shot timer, one reference
    CFAbsoluteTime lastDelivery = -std::numeric_limits<CFAbsoluteTime>::infinity();
};

// Listeners are keyed by handle number. The same mutex also guards every listener's registrations.
struct Hub
{
    std::mutex mutex;
    std::map<std::uintptr_t, std::shared_ptr<Listener>> listeners;
};

// Process-wide and never destroyed, like the instances.
Hub& hub()
{
    static Hub* const listeners = new Hub;
    return *listeners;
}

// Hands back a shared copy, so the caller may use the listener after the lock is released even if
// it is disposed concurrently.
std::shared_ptr<Listener> findListener(AUListenerBase* handle)
{
    Hub& h = hub();
    const std::lock_guard<std::mutex> lock(h.mutex);
    const auto found = h.listeners.find(numberOf(handle));
    return found != h.listeners.end() ? found->second : nullptr;
}

// One delivery to make, copied out of the hub so it is usable after the lock is released.
struct Target
{
    std::shared_ptr<Listener> listener;
    void* object;
    AudioUnitEvent event;
};

// The registrations that match, each with its listener, taken under the
// hub's lock so that the callbacks can run without it.
template <typename Matches> std::vector<Target> targetsWhere(Matches matches)
{
    std::vector<Target> targets;
    Hub& h = hub();
    const std::lock_guard<std::mutex> lock(h.mutex);
    for (const auto& entry : h.listeners)
    {
        for (const Registration& r : entry.second->registrations)
        {
            if (matches(*entry.second, r))
                targets.push_back({entry.second, r.object, r.event});
        }
    }
    return targets;
}

// A registration is skipped when the notice comes from its own listener and the sender named no
// object or named this one. Sender L with a null object silences all of L's registrations; with
// object A, only A's.
bool sendsIt(const Listener& listener, void* object, AUParameterListenerRef sendingListener,
             void* sendingObject)
{
    return sendingListener != nullptr && listener.handle == sendingListener &&
           (sendingObject == nullptr || object == sendingObject);
}

// A wildcard ID in the notified parameter reaches every registered parameter of that unit, scope
// and element. Registrations never hold the wildcard, because both add paths reject it.
bool covers(const AudioUnitParameter& notified, const AudioUnitParameter& registered)
{
    return registered.mAudioUnit == notified.mAudioUnit && registered.mScope == notified.mScope &&
           registered.mElement == notified.mElement &&
           (notified.mParameterID == kAUParameterListener_AnyParameter ||
            registered.mParameterID == notified.mParameterID);
}

// The form !(x >= 0) also rejects NaN. A null run loop means the calling thread's run loop, and a
// null mode means the default mode. The listener is in the hub before its handle is returned.
OSStatus create(AUParameterListenerProc parameterProc, AUEventListenerProc eventProc, void* userData,
                CFRunLoopRef loop, CFStringRef mode, Float32 interval, Float32 granularity,
                AUListenerBase** outListener)
{
    if ((parameterProc == nullptr && eventProc == nullptr) || outListener == nullptr)
        return kAudio_ParamError;
    if (!(interval >= 0) || !std::isfinite(interval) || !(granularity >= 0) || !std::isfinite(granularity))
        return kAudio_ParamError;
    try
    {
        auto listener = std::make_shared<Listener>(
            parameterProc, eventProc, userData, loop != nullptr ? loop : CFRunLoopGetCurrent(),
            mode != nullptr ? mode : kCFRunLoopDefaultMode, interval, granularity);
        Hub& h = hub();
        const std::lock_guard<std::mutex> lock(h.mutex);
        h.listeners.emplace(numberOf(listener->handle), listener);
        *outListener = listener->handle;
    }
    catch (const std::bad_alloc&)
    {
        return kAudio_MemFullError;
    }
    return noErr;
}

// A repeated add succeeds without adding a second entry, so one remove undoes any number of adds.
OSStatus addRegistration(AUListenerBase* handle, void* object, const AudioUnitEvent& event)
{
    const std::shared_ptr<Listener> listener = findListener(handle);
    if (!listener)
        return kAudio_ParamError;
    try
    {
        Hub& h = hub();
        const std::lock_guard<std::mutex> lock(h.mutex);
        auto& registrations = listener->registrations;
        const bool present = std::any_of(registrations.begin(), registrations.end(),
                                         [&](const Registration& r)
                                         { return r.object == object && sameEvent(r.event, event); });
        if (!present)
            registrations.push_back({object, event});
    }
    catch (const std::bad_alloc&)
    {
        return kAudio_MemFullError;
    }
    return noErr;
}

// Removing a pair that was never added is an error.
OSStatus removeRegistration(AUListenerBase* handle, void* object, const AudioUnitEvent& event)
{
    const std::shared_ptr<Listener> listener = findListener(handle);
    if (!listener)
        return kAudio_ParamError;
    {
        Hub& h = hub();
        const std::lock_guard<std::mutex> lock(h.mutex);
        auto& registrations = listener->registrations;
        const auto found = std::find_if(registrations.begin(), registrations.end(),
                                        [&](const Registration& r)
                                        { return r.object == object && sameEvent(r.event, event); });
        if (found == registrations.end())
            return kAudio_ParamError;
        registrations.erase(found);
    }
    // Queued notices for the pair are dropped so they are not delivered after removal. This runs
    // outside the hub lock and takes the listener's own lock.
    listener->dropPending([&](const Notice& notice)
                          { return notice.object == object && sameEvent(notice.event, event); });
    return noErr;
}

// A parameter event with a specific parameter; the wildcard is refused.
bool validParameterEvent(const AudioUnitEvent* event)
{
    return event != nullptr && isParameterEvent(event->mEventType) &&
           event->mArgument.mParameter.mParameterID != kAUParameterListener_AnyParameter;
}

} // namespace

// Matching happens under the hub lock, and values are read and callbacks run after it is released.
// Callbacks may therefore add or remove registrations or set parameters.
void notifyParameterEvent(AUParameterListenerRef sendingListener, void* sendingObject,
                          AudioUnitEventType type, const AudioUnitParameter& parameter)
{
    const std::vector<Target> targets = targetsWhere(
        [&](const Listener& listener, const Registration& r)
        {
            return r.event.mEventType == type && covers(parameter, r.event.mArgument.mParameter) &&
                   !sendsIt(listener, r.object, sendingListener, sendingObject);
        });
    const UInt64 hostTime = hostTimeNow();
    const CFAbsoluteTime arrival = CFAbsoluteTimeGetCurrent();
    for (const Target& target : targets)
    {
        // This is the registered parameter, not the notified one, so a wildcard notice gives each
        // registration its own current value.
        const AudioUnitParameter& p = target.event.mArgument.mParameter;
        AudioUnitParameterValue value = 0;
        const OSStatus read =
            AudioUnitGetParameter(p.mAudioUnit, p.mParameterID, p.mScope, p.mElement, &value);
        // A value change is news only with the value; a gesture is news without it.
        if (read != noErr && type == kAudioUnitEvent_ParameterValueChange)
            continue;
        // A gesture whose value could not be read carries 0.
        target.listener->notify({target.object, target.event, read == noErr ? value : 0, hostTime, arrival});
    }
}

// No sender is excluded and the value is always 0. Only identical properties match; there is no
// wildcard.
void notifyPropertyChange(const AudioUnitProperty& property)
{
    const std::vector<Target> targets = targetsWhere(
        [&](const Listener&, const Registration& r)
        {
            return r.event.mEventType == kAudioUnitEvent_PropertyChange &&
                   sameProperty(r.event.mArgument.mProperty, property);
        });
    const UInt64 hostTime = hostTimeNow();
    const CFAbsoluteTime arrival = CFAbsoluteTimeGetCurrent();
    for (const Target& target : targets)
        target.listener->notify({target.object, target.event, 0, hostTime, arrival});
}

// The listeners are copied so that each queue is pruned outside the hub lock. Registrations on the
// unit are left in place.
void forgetUnit(AudioUnit unit)
{
    std::vector<std::shared_ptr<Listener>> listeners;
    {
        Hub& h = hub();
        const std::lock_guard<std::mutex> lock(h.mutex);
        for (const auto& entry : h.listeners)
            listeners.push_back(entry.second);
    }
    for (const auto& listener : listeners)
        listener->dropPending([unit](const Notice& notice) { return unitOf(notice.event) == unit; });
}

} // namespace tonmira::au::detail

using namespace tonmira::au::detail;

// Granularity 0 has no effect here, because a parameter listener always folds queued value
// changes.
OSStatus AUListenerCreate(AUParameterListenerProc proc, void* userData, CFRunLoopRef runLoop,
                          CFStringRef mode, Float32 interval, AUParameterListenerRef* outListener)
{
    if (proc == nullptr)
        return kAudio_ParamError;
    return create(proc, nullptr, userData, runLoop, mode, interval, 0, outListener);
}

OSStatus AUEventListenerCreate(AUEventListenerProc proc, void* userData, CFRunLoopRef runLoop,
                               CFStringRef mode, Float32 interval, Float32 granularity,
                               AUEventListenerRef* outListener)
{
    if (proc == nullptr)
        return kAudio_ParamError;
    return create(nullptr, proc, userData, runLoop, mode, interval, granularity, outListener);
}

// The listener leaves the hub first, so no new notification can find it; dispose then runs outside
// the hub lock. The object lives on while a batch or target still holds it.
OSStatus AUListenerDispose(AUParameterListenerRef handle)
{
    std::shared_ptr<Listener> listener;
    {
        Hub& h = hub();
        const std::lock_guard<std::mutex> lock(h.mutex);
        const auto found = h.listeners.find(numberOf(handle));
        if (found == h.listeners.end())
            return kAudio_ParamError;
        listener = std::move(found->second);
        h.listeners.erase(found);
    }
    listener->dispose();
    return noErr;
}

// The wildcard is meaningful only when notifying, so it cannot be registered.
OSStatus AUListenerAddParameter(AUParameterListenerRef listener, void* object,
                                const AudioUnitParameter* parameter)
{
    if (parameter == nullptr || parameter->mParameterID == kAUParameterListener_AnyParameter)
        return kAudio_ParamError;
    return addRegistration(listener, object,
                           parameterEvent(kAudioUnitEvent_ParameterValueChange, *parameter));
}

OSStatus AUListenerRemoveParameter(AUParameterListenerRef listener, void* object,
                                   const AudioUnitParameter* parameter)
{
    if (parameter == nullptr)
        return kAudio_ParamError;
    return removeRegistration(listener, object,
                              parameterEvent(kAudioUnitEvent_ParameterValueChange, *parameter));
}

// Listeners hear of the change only after the unit accepts the value; otherwise the unit's error
// comes back and nobody is told. Running out of memory while notifying returns an error, but the
// value is already set.
OSStatus AUParameterSet(AUParameterListenerRef sendingListener, void* sendingObject,
                        const AudioUnitParameter* parameter, AudioUnitParameterValue value,
                        UInt32 bufferOffsetInFrames)
{
    if (parameter == nullptr)
        return kAudio_ParamError;
    const OSStatus status =
        AudioUnitSetParameter(parameter->mAudioUnit, parameter->mParameterID, parameter->mScope,
                              parameter->mElement, value, bufferOffsetInFrames);
    if (status != noErr)
        return status;
    try
    {
        notifyParameterEvent(sendingListener, sendingObject, kAudioUnitEvent_ParameterValueChange,
                             *parameter);
    }
    catch (const std::bad_alloc&)
    {
        return kAudio_MemFullError;
    }
    return noErr;
}

OSStatus AUParameterListenerNotify(AUParameterListenerRef sendingListener, void* sendingObject,
                                   const AudioUnitParameter* parameter)
{
    if (parameter == nullptr)
        return kAudio_ParamError;
    // A dead instance is reported before any listener is looked up.
    if (!isLive(parameter->mAudioUnit))
        return kAudioComponentErr_InstanceInvalidated;
    try
    {
        notifyParameterEvent(sendingListener, sendingObject, kAudioUnitEvent_ParameterValueChange,
                             *parameter);
    }
    catch (const std::bad_alloc&)
    {
        return kAudio_MemFullError;
    }
    return noErr;
}

// Only property changes or specific parameter events are accepted, and only from event listeners.
// A property change cannot reach a parameter listener this way.
OSStatus AUEventListenerAddEventType(AUEventListenerRef handle, void* object, const AudioUnitEvent* event)
{
    if (event == nullptr ||
        (event->mEventType != kAudioUnitEvent_PropertyChange && !validParameterEvent(event)))
        return kAudio_ParamError;
    const std::shared_ptr<Listener> listener = findListener(handle);
    if (!listener || !listener->isEventListener())
        return kAudio_ParamError;
    return addRegistration(handle, object, *event);
}

// Beyond the null check there is no validation; a pair that was never added gives
// kAudio_ParamError.
OSStatus AUEventListenerRemoveEventType(AUEventListenerRef handle, void* object, const AudioUnitEvent* event)
{
    if (event == nullptr)
        return kAudio_ParamError;
    return removeRegistration(handle, object, *event);
}

// Property changes are refused here; they reach listeners only through notifyPropertyChange.
OSStatus AUEventListenerNotify(AUEventListenerRef sendingListener, void* sendingObject,
                               const AudioUnitEvent* event)
{
    if (!validParameterEvent(event))
        return kAudio_ParamError;
    if (!isLive(event->mArgument.mParameter.mAudioUnit))
        return kAudioComponentErr_InstanceInvalidated;
    try
    {
        notifyParameterEvent(sendingListener, sendingObject, event->mEventType, event->mArgument.mParameter);
    }
    catch (const std::bad_alloc&)
    {
        return kAudio_MemFullError;
    }
    return noErr;
}
