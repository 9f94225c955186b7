// Instances behind handles: how the property and parameter calls reach the
// effect, what they refuse, property listeners, and disposal.
#include "TestEffect.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

using au_test::TestEffect;
using au_test::TestUnit;

// kValue reports a 4-byte writable property, and a value set as 42 reads back as 42. For kEcho,
// echo[0] is filled before the call and echo[1] is expected back as 8, which shows the effect sees
// what the caller put in the buffer.
TEST(AudioUnitInstance, PropertyCallsReachTheEffectWithTheCallersRecord)
{
    TestUnit test;
    UInt32 size = 0;
    Boolean writable = false;
    ASSERT_EQ(
        AudioUnitGetPropertyInfo(test.unit, TestEffect::kValue, kAudioUnitScope_Global, 0, &size, &writable),
        noErr);
    EXPECT_EQ(size, 4u);
    EXPECT_TRUE(writable);
    EXPECT_EQ(
        AudioUnitGetPropertyInfo(test.unit, TestEffect::kValue, kAudioUnitScope_Global, 0, nullptr, nullptr),
        noErr);

    const std::int32_t written = 42;
    ASSERT_EQ(AudioUnitSetProperty(test.unit, TestEffect::kValue, kAudioUnitScope_Global, 0, &written, 4),
              noErr);
    std::int32_t read = 0;
    size = 4;
    ASSERT_EQ(AudioUnitGetProperty(test.unit, TestEffect::kValue, kAudioUnitScope_Global, 0, &read, &size),
              noErr);
    EXPECT_EQ(read, 42);

    std::int32_t echo[2] = {7, 0};
    size = 64; // a larger buffer is fine; the size comes back
    ASSERT_EQ(AudioUnitGetProperty(test.unit, TestEffect::kEcho, kAudioUnitScope_Global, 0, echo, &size),
              noErr);
    EXPECT_EQ(echo[1], 8);
    // The reported size drops from 64 to the property's real 8 bytes.
    EXPECT_EQ(size, 8u);

    // Null data reports the size only.
    size = 0;
    ASSERT_EQ(AudioUnitGetProperty(test.unit, TestEffect::kEcho, kAudioUnitScope_Global, 0, nullptr, &size),
              noErr);
    EXPECT_EQ(size, 8u);
}

// Each call below runs while the array is built, in order, so "second dispose" comes after the
// other calls on gone; afterwards the buffers and the effect must still hold their starting
// values.
TEST(AudioUnitInstance, RefusedCallsChangeNothing)
{
    TestUnit test;
    TestUnit gone;
    AudioComponentInstanceDispose(gone.unit);
    std::int32_t echo[2] = {1, -5};
    // 4 bytes is less than kEcho's 8, which makes the first case a too-small buffer.
    UInt32 small = 4;
    UInt32 size = 8;
    AudioUnitParameterValue value = -1;
    const std::int32_t four = 4;

    struct Case
    {
        const char* what;
        OSStatus status;
        OSStatus expected;
    };
    const Case cases[] = {
        {"buffer smaller than the property",
         AudioUnitGetProperty(test.unit, TestEffect::kEcho, kAudioUnitScope_Global, 0, echo, &small),
         kAudio_ParamError},
        {"no size",
         AudioUnitGetProperty(test.unit, TestEffect::kEcho, kAudioUnitScope_Global, 0, echo, nullptr),
         kAudio_ParamError},
        {"unknown property", AudioUnitGetProperty(test.unit, 70000, kAudioUnitScope_Global, 0, echo, &size),
         kAudioUnitErr_InvalidProperty},
        {"effect's scope check",
         AudioUnitGetProperty(test.unit, TestEffect::kEcho, kAudioUnitScope_Input, 0, echo, &size),
         kAudioUnitErr_InvalidScope},
        {"disposed unit",
         AudioUnitGetProperty(gone.unit, TestEffect::kEcho, kAudioUnitScope_Global, 0, echo, &size),
         kAudioComponentErr_InstanceInvalidated},
        {"null unit", AudioUnitGetParameter(nullptr, 0, kAudioUnitScope_Global, 0, &value),
         kAudioComponentErr_InstanceInvalidated},
        {"no value", AudioUnitGetParameter(test.unit, 0, kAudioUnitScope_Global, 0, nullptr),
         kAudio_ParamError},
        {"unknown parameter", AudioUnitGetParameter(test.unit, 3, kAudioUnitScope_Global, 0, &value),
         kAudioUnitErr_InvalidParameter},
        {"data null with a size",
         AudioUnitSetProperty(test.unit, TestEffect::kValue, kAudioUnitScope_Global, 0, nullptr, 4),
         kAudio_ParamError},
        {"set on a disposed unit",
         AudioUnitSetProperty(gone.unit, TestEffect::kValue, kAudioUnitScope_Global, 0, &four, 4),
         kAudioComponentErr_InstanceInvalidated},
        {"second dispose", AudioComponentInstanceDispose(gone.unit), kAudioComponentErr_InstanceInvalidated},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.status, c.expected) << c.what;
    // echo[1], value and the effect's value keep their starting values, so no refused call wrote
    // anything.
    EXPECT_EQ(echo[1], -5);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(test.effect->value, 0);
}

struct PropertyCall
{
    void* refCon;
    AudioUnit unit;
    AudioUnitPropertyID id;
};
// Global so the plain-function listeners can reach it; each test that uses it clears it first.
std::vector<PropertyCall> propertyCalls;

void RecordPropertyCall(void* refCon, AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope,
                        AudioUnitElement)
{
    propertyCalls.push_back({refCon, unit, id});
}

// Removes the RecordPropertyCall registration with null user data on the same unit and property.
void RemoveTheOtherOne(void*, AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement)
{
    AudioUnitRemovePropertyListenerWithUserData(unit, id, RecordPropertyCall, nullptr);
}

TEST(AudioUnitInstance, PropertyListenersHearTheirPropertyAtOnceUntilRemoved)
{
    propertyCalls.clear();
    TestUnit test;
    int mine = 0;
    ASSERT_EQ(AudioUnitAddPropertyListener(test.unit, TestEffect::kValue, RecordPropertyCall, &mine), noErr);
    ASSERT_EQ(AudioUnitAddPropertyListener(test.unit, TestEffect::kEcho, RecordPropertyCall, &mine), noErr);
    // Only kValue is announced, so the kEcho listener stays silent and exactly one call is
    // recorded.
    test.effect->announce(TestEffect::kValue);
    ASSERT_EQ(propertyCalls.size(), 1u);
    EXPECT_EQ(propertyCalls[0].refCon, &mine);
    EXPECT_EQ(propertyCalls[0].unit, test.unit);
    EXPECT_EQ(propertyCalls[0].id, TestEffect::kValue);

    ASSERT_EQ(
        AudioUnitRemovePropertyListenerWithUserData(test.unit, TestEffect::kValue, RecordPropertyCall, &mine),
        noErr);
    test.effect->announce(TestEffect::kValue);
    EXPECT_EQ(propertyCalls.size(), 1u);

    // One listener removes a later one during the same announcement.
    propertyCalls.clear();
    // The remover is registered before the recorder; the empty result means listeners run in
    // registration order and a removal takes effect within the same announcement.
    AudioUnitAddPropertyListener(test.unit, TestEffect::kValue, RemoveTheOtherOne, nullptr);
    AudioUnitAddPropertyListener(test.unit, TestEffect::kValue, RecordPropertyCall, nullptr);
    test.effect->announce(TestEffect::kValue);
    EXPECT_TRUE(propertyCalls.empty());
}

// Dispose while another thread is inside a call: dispose returns at once and new calls are
// refused, but the effect is destroyed only after the call in flight returns.
TEST(AudioUnitInstance, DisposeEndsTheEffectAfterTheCallStillInsideIt)
{
    std::atomic<int> destroyed{0};
    TestUnit test(&destroyed);
    std::atomic<bool> inside{false};
    std::atomic<bool> release{false};
    test.effect->whileInside = [&]
    {
        inside = true;
        // Holds the caller inside the effect until the test sets release.
        while (!release)
            std::this_thread::yield();
    };
    OSStatus callStatus = -1;
    std::thread caller(
        [&]
        {
            std::int32_t value = 0;
            UInt32 size = 4;
            callStatus =
                AudioUnitGetProperty(test.unit, TestEffect::kValue, kAudioUnitScope_Global, 0, &value, &size);
        });
    // Waits until the caller is inside, so dispose really overlaps the call.
    while (!inside)
        std::this_thread::yield();
    EXPECT_EQ(AudioComponentInstanceDispose(test.unit), noErr);
    // Not destroyed yet, because the other thread's call has not returned.
    EXPECT_EQ(destroyed, 0);
    std::int32_t value = 0;
    UInt32 size = 4;
    EXPECT_EQ(AudioUnitGetProperty(test.unit, TestEffect::kValue, kAudioUnitScope_Global, 0, &value, &size),
              kAudioComponentErr_InstanceInvalidated);
    release = true;
    caller.join();
    EXPECT_EQ(callStatus, noErr);
    // Destroyed exactly once, after the call that was inside finished with noErr.
    EXPECT_EQ(destroyed, 1);
}

TEST(AudioUnitInstance, AStaleHandleNeverReachesALaterInstance)
{
    AudioUnit stale = nullptr;
    {
        TestUnit first;
        // The handle stays copied after first's scope ends and its instance goes away.
        stale = first.unit;
    }
    TestUnit later;
    later.effect->values[0] = 0.5f;
    AudioUnitParameterValue value = -1;
    // The stale handle is refused even though a later instance exists, and value keeps its -1.
    EXPECT_EQ(AudioUnitGetParameter(stale, 0, kAudioUnitScope_Global, 0, &value),
              kAudioComponentErr_InstanceInvalidated);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(AudioUnitGetParameter(later.unit, 0, kAudioUnitScope_Global, 0, &value), noErr);
    EXPECT_EQ(value, 0.5f);
    // NewInstance is expected to give a null handle for a null argument.
    EXPECT_EQ(tonmira::au::NewInstance(nullptr), nullptr);
}

} // namespace
