// Parameter and event listeners: where and when they are called, how
// notices coalesce, who is left out, and that disposal is final.
#include "TestEffect.h"

#include <AudioToolbox/AudioUnitUtilities.h>
#include <CoreFoundation/CFRunLoopSources.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{

using au_test::TestEffect;
using au_test::TestUnit;
using tonmira::cf::advanceVirtualTime;
using tonmira::cf::setVirtualTime;

// One recorded callback. operator== leaves out the thread, so expected calls built with an empty
// thread id still compare; the thread is checked separately where it matters.
struct Call
{
    void* object;
    AudioUnitEventType type;
    AudioUnit unit;
    UInt32 id; // parameter or property
    float value;
    std::thread::id thread;

    bool operator==(const Call& o) const
    {
        return object == o.object && type == o.type && unit == o.unit && id == o.id && value == o.value;
    }
};

// Used by gtest to print failures; object and unit are left out.
std::ostream& operator<<(std::ostream& out, const Call& c)
{
    return out << "{type " << c.type << ", id " << c.id << ", value " << c.value << "}";
}

// Both callback kinds reach this through their user pointer. self and disposeOnCall let a callback
// dispose its own listener.
struct Recorder
{
    std::vector<Call> calls;
    AUParameterListenerRef self = nullptr;
    bool disposeOnCall = false;
};

// Records the call with the current thread; with disposeOnCall set it then disposes its own
// listener, so the tests can check that the rest of a batch is dropped.
void RecordParameter(void* user, void* object, const AudioUnitParameter* p, AudioUnitParameterValue value)
{
    auto* recorder = static_cast<Recorder*>(user);
    recorder->calls.push_back({object, kAudioUnitEvent_ParameterValueChange, p->mAudioUnit, p->mParameterID,
                               value, std::this_thread::get_id()});
    if (recorder->disposeOnCall)
        AUListenerDispose(recorder->self);
}

void RecordEvent(void* user, void* object, const AudioUnitEvent* event, UInt64, AudioUnitParameterValue value)
{
    auto* recorder = static_cast<Recorder*>(user);
    // The event argument is a union: property events read mProperty, the rest mParameter. Property
    // calls record a value of 0, which matches EventCall's default.
    const bool property = event->mEventType == kAudioUnitEvent_PropertyChange;
    recorder->calls.push_back(
        {object, event->mEventType,
         property ? event->mArgument.mProperty.mAudioUnit : event->mArgument.mParameter.mAudioUnit,
         property ? event->mArgument.mProperty.mPropertyID : event->mArgument.mParameter.mParameterID,
         property ? 0.0f : value, std::this_thread::get_id()});
    if (recorder->disposeOnCall)
        AUListenerDispose(recorder->self);
}

Call ValueCall(AudioUnit unit, AudioUnitParameterID id, float value, void* object = nullptr)
{
    // The thread is left empty, which operator== ignores.
    return {object, kAudioUnitEvent_ParameterValueChange, unit, id, value, {}};
}

Call EventCall(AudioUnitEventType type, AudioUnit unit, UInt32 id, float value = 0, void* object = nullptr)
{
    return {object, type, unit, id, value, {}};
}

AudioUnitEvent ParameterEvent(AudioUnitEventType type, const AudioUnitParameter& parameter)
{
    AudioUnitEvent event{};
    event.mEventType = type;
    event.mArgument.mParameter = parameter;
    return event;
}

AudioUnitEvent PropertyEvent(AudioUnit unit, AudioUnitPropertyID id)
{
    AudioUnitEvent event{};
    event.mEventType = kAudioUnitEvent_PropertyChange;
    event.mArgument.mProperty = {unit, id, kAudioUnitScope_Global, 0};
    return event;
}

// Null listener and object, so no registration is left out as the sender.
OSStatus Set(const AudioUnitParameter& parameter, float value)
{
    return AUParameterSet(nullptr, nullptr, &parameter, value, 0);
}

// The listener that each test makes, disposed at the end unless the test did.
struct Listening
{
    // events picks an event listener, which takes granularity, over a parameter listener. Both
    // pass null for the run loop and mode. self is set after creation so a callback can dispose
    // the listener.
    Listening(Float32 interval, bool events, Float32 granularity = 0)
    {
        const OSStatus status =
            events
                ? AUEventListenerCreate(RecordEvent, &recorder, nullptr, nullptr, interval, granularity, &ref)
                : AUListenerCreate(RecordParameter, &recorder, nullptr, nullptr, interval, &ref);
        EXPECT_EQ(status, noErr);
        recorder.self = ref;
    }
    // Tests that dispose the listener themselves set ref to null first, as queued does below.
    ~Listening() { AUListenerDispose(ref); }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

    void add(const AudioUnitParameter& parameter, void* object = nullptr)
    {
        ASSERT_EQ(AUListenerAddParameter(ref, object, &parameter), noErr);
    }
    void add(const AudioUnitEvent& event, void* object = nullptr)
    {
        ASSERT_EQ(AUEventListenerAddEventType(ref, object, &event), noErr);
    }

    Recorder recorder;
    AUParameterListenerRef ref = nullptr;
};

// With interval 0 the callback runs inside AUParameterSet, on the thread that changed the value.
TEST(AudioUnitListener, WithoutIntervalItIsCalledAtOnceOnTheChangingThread)
{
    TestUnit test;
    Listening listening(0, false);
    listening.add(test.parameter(1));
    std::thread::id worker;
    std::thread changer(
        [&]
        {
            worker = std::this_thread::get_id();
            EXPECT_EQ(Set(test.parameter(1), 0.25f), noErr);
        });
    changer.join();
    ASSERT_EQ(listening.recorder.calls.size(), 1u);
    EXPECT_EQ(listening.recorder.calls[0], ValueCall(test.unit, 1, 0.25f));
    EXPECT_EQ(listening.recorder.calls[0].thread, worker);
}

// Interval 0.1 in virtual time: changes made before any run-loop turn are queued, then sent out in
// one batch per interval on the thread that advances the virtual clock.
TEST(AudioUnitListener, QueuedNoticesGoOutOnItsRunLoopOneBatchPerInterval)
{
    setVirtualTime(true, 1000.0);
    TestUnit test;
    Listening listening(0.1f, false);
    listening.add(test.parameter(0));
    listening.add(test.parameter(1));

    std::thread changer(
        [&]
        {
            Set(test.parameter(0), 0.1f);
            Set(test.parameter(1), 0.2f);
            Set(test.parameter(0), 0.3f);
        });
    changer.join();
    // Nothing is delivered until the virtual clock is advanced.
    EXPECT_TRUE(listening.recorder.calls.empty());

    // Advancing by zero runs what is due now; the first batch is due at once because nothing was
    // delivered before.
    advanceVirtualTime(0);
    // p0 shows up once, with its last value 0.3, and ahead of p1, in the order of the first
    // changes.
    const std::vector<Call> first = {ValueCall(test.unit, 0, 0.3f), ValueCall(test.unit, 1, 0.2f)};
    EXPECT_EQ(listening.recorder.calls, first);
    for (const Call& call : listening.recorder.calls)
        EXPECT_EQ(call.thread, std::this_thread::get_id());

    listening.recorder.calls.clear();
    Set(test.parameter(0), 0.4f);
    // The last batch went out at 1000.0, so the next is due at 1000.1: nothing at 1000.09,
    // delivered by 1000.11.
    advanceVirtualTime(0.09);
    EXPECT_TRUE(listening.recorder.calls.empty());
    advanceVirtualTime(0.02);
    EXPECT_EQ(listening.recorder.calls, std::vector<Call>{ValueCall(test.unit, 0, 0.4f)});
}

// Event listener with interval 0.1 and granularity 0.05, registered for p0's value and gestures
// and for kValue property changes; kEcho is announced but not registered.
TEST(AudioUnitListener, EventsCoalesceByGranularityPropertyAndNeverForGestures)
{
    setVirtualTime(true, 1000.0);
    TestUnit test;
    Listening listening(0.1f, true, 0.05f);
    const AudioUnitParameter p0 = test.parameter(0);
    listening.add(ParameterEvent(kAudioUnitEvent_ParameterValueChange, p0));
    listening.add(ParameterEvent(kAudioUnitEvent_BeginParameterChangeGesture, p0));
    listening.add(ParameterEvent(kAudioUnitEvent_EndParameterChangeGesture, p0));
    listening.add(PropertyEvent(test.unit, TestEffect::kValue));
    const AudioUnitEvent begin = ParameterEvent(kAudioUnitEvent_BeginParameterChangeGesture, p0);
    const AudioUnitEvent end = ParameterEvent(kAudioUnitEvent_EndParameterChangeGesture, p0);

    // A first delivery at 1000.0; the next batch waits until 1000.1.
    Set(p0, 0.0f);
    advanceVirtualTime(0);
    listening.recorder.calls.clear();

    // The clock is now at 1000.01, so the changes below fall at 1000.01, 1000.02, 1000.03 and
    // 1000.09.
    advanceVirtualTime(0.01);
    Set(p0, 0.1f);
    AUEventListenerNotify(nullptr, nullptr, &begin);
    advanceVirtualTime(0.01);
    Set(p0, 0.2f);
    AUEventListenerNotify(nullptr, nullptr, &end);
    test.effect->announce(TestEffect::kValue);
    test.effect->announce(TestEffect::kEcho); // not registered
    advanceVirtualTime(0.01);
    AUEventListenerNotify(nullptr, nullptr, &begin);
    test.effect->announce(TestEffect::kValue);
    advanceVirtualTime(0.06);
    Set(p0, 0.3f);
    EXPECT_TRUE(listening.recorder.calls.empty());

    advanceVirtualTime(0.02);
    // Values 0.1 at 1000.01 and 0.2 at 1000.02 are within 0.05 and merge into one entry carrying
    // 0.2, at the first one's place; 0.3 at 1000.09 is 0.08 later and gets its own entry. The two
    // kValue announcements appear once. Each gesture stays separate and carries the value current
    // when it was sent.
    const std::vector<Call> batch = {
        EventCall(kAudioUnitEvent_ParameterValueChange, test.unit, 0, 0.2f),
        EventCall(kAudioUnitEvent_BeginParameterChangeGesture, test.unit, 0, 0.1f),
        EventCall(kAudioUnitEvent_EndParameterChangeGesture, test.unit, 0, 0.2f),
        EventCall(kAudioUnitEvent_PropertyChange, test.unit, TestEffect::kValue),
        EventCall(kAudioUnitEvent_BeginParameterChangeGesture, test.unit, 0, 0.2f),
        EventCall(kAudioUnitEvent_ParameterValueChange, test.unit, 0, 0.3f),
    };
    EXPECT_EQ(listening.recorder.calls, batch);
}

// A sender is not told of its own change: naming a listener together with an object leaves out
// only that registration, and naming a listener with no object leaves out all of that listener's
// registrations. An object alone leaves out nobody.
TEST(AudioUnitListener, TheSenderIsLeftOutOfItsOwnChange)
{
    TestUnit test;
    const AudioUnitParameter p0 = test.parameter(0);
    int a = 0;
    int b = 0;
    Listening first(0, false);
    first.add(p0, &a);
    first.add(p0, &b);
    Listening second(0, true);
    second.add(ParameterEvent(kAudioUnitEvent_ParameterValueChange, p0));

    // Collects which registrations were called, collapsing the event listener to one name, and
    // clears both recorders for the next case.
    const auto heard = [&]
    {
        std::set<std::string> names;
        for (const Call& call : first.recorder.calls)
            names.insert(call.object == &a ? "first/a" : "first/b");
        if (!second.recorder.calls.empty())
            names.insert("second");
        first.recorder.calls.clear();
        second.recorder.calls.clear();
        return names;
    };
    const AudioUnitEvent changed = ParameterEvent(kAudioUnitEvent_ParameterValueChange, p0);
    struct Case
    {
        const char* what;
        std::function<OSStatus()> send;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {"set by first with a",
         [&] { return AUParameterSet(first.ref, &a, &p0, 0.5f, 0); },
         {"first/b", "second"}},
        {"set by first with no object",
         [&] { return AUParameterSet(first.ref, nullptr, &p0, 0.5f, 0); },
         {"second"}},
        {"set with only an object",
         [&] { return AUParameterSet(nullptr, &a, &p0, 0.5f, 0); },
         {"first/a", "first/b", "second"}},
        {"notified by first with b",
         [&] { return AUParameterListenerNotify(first.ref, &b, &p0); },
         {"first/a", "second"}},
        {"event by second",
         [&] { return AUEventListenerNotify(second.ref, nullptr, &changed); },
         {"first/a", "first/b"}},
    };
    // Interval 0 makes delivery happen inside each send, so heard sees it at once.
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.send(), noErr) << c.what;
        EXPECT_EQ(heard(), c.expected) << c.what;
    }
}

// The AnyParameter notice calls each registered parameter of that unit with its own value (0.5 and
// 0.75); the other unit's registration is not called.
TEST(AudioUnitListener, AnyParameterTellsEachParameterOfThatUnitItsOwnValue)
{
    TestUnit test;
    TestUnit other;
    test.effect->values[0] = 0.5f;
    test.effect->values[2] = 0.75f;
    Listening listening(0, false);
    listening.add(test.parameter(0));
    listening.add(test.parameter(2));
    listening.add(other.parameter(0));
    const AudioUnitParameter every{test.unit, kAUParameterListener_AnyParameter, kAudioUnitScope_Global, 0};
    ASSERT_EQ(AUParameterListenerNotify(nullptr, nullptr, &every), noErr);
    const std::vector<Call> expected = {ValueCall(test.unit, 0, 0.5f), ValueCall(test.unit, 2, 0.75f)};
    EXPECT_EQ(listening.recorder.calls, expected);
}

// Three cases: notices queued before dispose, dispose from inside the listener's own callback, and
// a removed registration.
TEST(AudioUnitListener, ADisposedListenerIsNeverCalledAgain)
{
    setVirtualTime(true, 1000.0);
    TestUnit test;
    const AudioUnitParameter p0 = test.parameter(0);
    const AudioUnitParameter p1 = test.parameter(1);

    // Notices already queued.
    auto queued = std::make_unique<Listening>(0.1f, false);
    queued->add(p0);
    Set(p0, 0.5f);
    // Kept so the recorder can still be checked after the listener is disposed.
    Recorder& gone = queued->recorder;
    EXPECT_EQ(AUListenerDispose(queued->ref), noErr);
    // A second dispose of the same ref is refused.
    EXPECT_EQ(AUListenerDispose(queued->ref), kAudio_ParamError);
    advanceVirtualTime(1);
    EXPECT_TRUE(gone.calls.empty());
    // Cleared so the Listening destructor does not dispose this ref again.
    queued->ref = nullptr;

    // Disposed from its own callback: the rest of the batch is not delivered.
    Listening self(0.1f, false);
    self.add(p0);
    self.add(p1);
    // The callback disposes the listener on its first call, so p1's queued notice from the same
    // batch is not delivered.
    self.recorder.disposeOnCall = true;
    Set(p0, 0.1f);
    Set(p1, 0.2f);
    advanceVirtualTime(1);
    EXPECT_EQ(self.recorder.calls, std::vector<Call>{ValueCall(test.unit, 0, 0.1f)});

    // A removed registration takes its queued notice along.
    Listening removed(0.1f, false);
    removed.add(p0);
    removed.add(p1);
    Set(p0, 0.3f);
    Set(p1, 0.4f);
    // Removing p0 drops its pending 0.3 notice, while p1's 0.4 still goes out.
    ASSERT_EQ(AUListenerRemoveParameter(removed.ref, nullptr, &p0), noErr);
    advanceVirtualTime(1);
    EXPECT_EQ(removed.recorder.calls, std::vector<Call>{ValueCall(test.unit, 1, 0.4f)});
}

// Disposing a unit drops the notices queued for it, while another unit's notices in the same
// interval are still delivered.
TEST(AudioUnitListener, DisposingAUnitDropsItsQueuedNotices)
{
    setVirtualTime(true, 1000.0);
    auto doomed = std::make_unique<TestUnit>();
    TestUnit kept;
    Listening listening(0.05f, true, 0.05f);
    listening.add(PropertyEvent(doomed->unit, TestEffect::kValue));
    listening.add(PropertyEvent(kept.unit, TestEffect::kValue));
    doomed->effect->announce(TestEffect::kValue);
    kept.effect->announce(TestEffect::kValue);
    const AudioUnit doomedUnit = doomed->unit;
    doomed.reset();
    advanceVirtualTime(1);
    EXPECT_EQ(listening.recorder.calls,
              std::vector<Call>{EventCall(kAudioUnitEvent_PropertyChange, kept.unit, TestEffect::kValue)});
    // Compares the unit handles directly as well as through the whole call record.
    EXPECT_NE(listening.recorder.calls[0].unit, doomedUnit);
}

// Each refused call returns its error, no listener is called, and no failed create writes a
// listener ref.
TEST(AudioUnitListener, RefusedCallsTellNobody)
{
    TestUnit test;
    Listening parameters(0, false);
    Listening events(0, true);
    parameters.add(test.parameter(0));
    events.add(ParameterEvent(kAudioUnitEvent_ParameterValueChange, test.parameter(0)));
    TestUnit gone;
    AudioComponentInstanceDispose(gone.unit);

    AUParameterListenerRef made = nullptr;
    const AudioUnitParameter unknown = test.parameter(7);
    const AudioUnitParameter every{test.unit, kAUParameterListener_AnyParameter, kAudioUnitScope_Global, 0};
    const AudioUnitParameter ofGone = gone.parameter(0);
    // A property change used with AUEventListenerNotify, which the cases below expect to be
    // refused.
    const AudioUnitEvent property = PropertyEvent(test.unit, TestEffect::kValue);
    const AudioUnitEvent valueOfGone = ParameterEvent(kAudioUnitEvent_ParameterValueChange, ofGone);
    struct Case
    {
        const char* what;
        OSStatus status;
        OSStatus expected;
    };
    const Case cases[] = {
        {"no proc", AUListenerCreate(nullptr, nullptr, nullptr, nullptr, 0.1f, &made), kAudio_ParamError},
        {"no result", AUListenerCreate(RecordParameter, nullptr, nullptr, nullptr, 0.1f, nullptr),
         kAudio_ParamError},
        {"negative interval", AUListenerCreate(RecordParameter, nullptr, nullptr, nullptr, -1.0f, &made),
         kAudio_ParamError},
        {"NaN granularity",
         AUEventListenerCreate(RecordEvent, nullptr, nullptr, nullptr, 0.1f, std::nanf(""), &made),
         kAudio_ParamError},
        {"register every parameter", AUListenerAddParameter(parameters.ref, nullptr, &every),
         kAudio_ParamError},
        {"event type on a parameter listener",
         AUEventListenerAddEventType(parameters.ref, nullptr, &property), kAudio_ParamError},
        {"remove what is not there", AUListenerRemoveParameter(parameters.ref, nullptr, &unknown),
         kAudio_ParamError},
        {"set a parameter the unit lacks", AUParameterSet(nullptr, nullptr, &unknown, 1.0f, 0),
         kAudioUnitErr_InvalidParameter},
        {"set on a disposed unit", AUParameterSet(nullptr, nullptr, &ofGone, 1.0f, 0),
         kAudioComponentErr_InstanceInvalidated},
        {"notify a disposed unit", AUParameterListenerNotify(nullptr, nullptr, &ofGone),
         kAudioComponentErr_InstanceInvalidated},
        {"event of a disposed unit", AUEventListenerNotify(nullptr, nullptr, &valueOfGone),
         kAudioComponentErr_InstanceInvalidated},
        {"notify a property change", AUEventListenerNotify(nullptr, nullptr, &property), kAudio_ParamError},
        {"unknown listener", AUListenerAddParameter(nullptr, nullptr, &unknown), kAudio_ParamError},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.status, c.expected) << c.what;
    // made stays null, so none of the failed creates returned a listener.
    EXPECT_EQ(made, nullptr);
    EXPECT_TRUE(parameters.recorder.calls.empty());
    EXPECT_TRUE(events.recorder.calls.empty());
}

} // namespace
