// A small effect for the Audio Unit layer's tests: three parameters in the
// global scope, an int32 property that can be read and written, and a
// record property that answers what the caller put in it.
#pragma once

#include <AudioUnit/AUComponentBase.h>
#include <AudioUnit/AudioUnitProperties.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

namespace au_test
{

// Answers parameter and property calls from its own public fields, which tests also reach directly
// through TestUnit::effect.
class TestEffect : public tonmira::au::ComponentBase
{
public:
    static constexpr AudioUnitPropertyID kValue = 64500; // int32, get and set
    static constexpr AudioUnitPropertyID kEcho = 64501;  // two int32: the second becomes the first + 1
    // Valid parameter ids are 0 to 2; GetParameter and SetParameter refuse any id at or above
    // this.
    static constexpr AudioUnitParameterID kParameters = 3;

    // When destroyed is given, the destructor adds one to it, letting a test see that the effect
    // was destroyed.
    explicit TestEffect(std::atomic<int>* destroyed = nullptr) : destroyed(destroyed) {}
    ~TestEffect() override
    {
        if (destroyed)
            ++*destroyed;
    }

    // Scope is checked before the id, so an unknown id in a non-global scope reports InvalidScope
    // rather than InvalidProperty.
    OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement, UInt32& size,
                             bool& writable) override
    {
        if (scope != kAudioUnitScope_Global)
            return kAudioUnitErr_InvalidScope;
        if (id == kValue)
        {
            size = sizeof(std::int32_t);
            writable = true;
            return noErr;
        }
        if (id == kEcho)
        {
            size = 2 * sizeof(std::int32_t);
            // Reported read-only; SetProperty refuses every id but kValue.
            writable = false;
            return noErr;
        }
        return kAudioUnitErr_InvalidProperty;
    }
    // Ignores scope and treats every id other than kValue as kEcho: it reads two int32s from data
    // and overwrites the second, e.g. {5, 0} comes back as {5, 6}.
    OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement, void* data) override
    {
        // Runs before the property is read, so a test can act while a GetProperty call is in
        // progress.
        if (whileInside)
            whileInside();
        if (id == kValue)
        {
            std::memcpy(data, &value, sizeof value);
            return noErr;
        }
        std::int32_t record[2];
        std::memcpy(record, data, sizeof record);
        record[1] = record[0] + 1;
        std::memcpy(data, record, sizeof record);
        return noErr;
    }
    OSStatus SetProperty(AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement, const void* data,
                         UInt32 size) override
    {
        if (id != kValue)
            return kAudioUnitErr_PropertyNotWritable;
        // A wrong size is refused without copying anything, e.g. a size of 2 fails.
        if (data == nullptr || size != sizeof value)
            return kAudioUnitErr_InvalidPropertyValue;
        std::memcpy(&value, data, sizeof value);
        return noErr;
    }
    OSStatus GetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement,
                          AudioUnitParameterValue& v) override
    {
        if (scope != kAudioUnitScope_Global || id >= kParameters)
            return kAudioUnitErr_InvalidParameter;
        v = values[id];
        return noErr;
    }
    OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement,
                          AudioUnitParameterValue v, UInt32) override
    {
        if (scope != kAudioUnitScope_Global || id >= kParameters)
            return kAudioUnitErr_InvalidParameter;
        values[id] = v;
        return noErr;
    }

    // Raises a change notice for the given property in the global scope, element 0, through the
    // base class.
    void announce(AudioUnitPropertyID id) { PropertyChanged(id, kAudioUnitScope_Global, 0); }

    // Atomic so parameter reads and writes from several threads, as in the listener test, do not
    // race on a stored value.
    std::atomic<float> values[kParameters]{};
    std::int32_t value = 0;
    std::function<void()> whileInside; // runs inside every GetProperty

private:
    // Not owned; the counter must outlive the effect.
    std::atomic<int>* destroyed;
};

// A live instance of a TestEffect, disposed at the end unless the test did.
struct TestUnit
{
    // The raw pointer is taken before ownership moves into NewInstance, so tests can still reach
    // the effect's fields afterwards.
    explicit TestUnit(std::atomic<int>* destroyed = nullptr)
    {
        auto created = std::make_unique<TestEffect>(destroyed);
        effect = created.get();
        unit = tonmira::au::NewInstance(std::move(created));
    }
    ~TestUnit() { AudioComponentInstanceDispose(unit); }
    // Copies are deleted because each copy would dispose the same unit.
    TestUnit(const TestUnit&) = delete;
    TestUnit& operator=(const TestUnit&) = delete;

    // Builds the {unit, id, scope, element} address that the listener and AUParameterSet calls
    // take, always global scope and element 0.
    AudioUnitParameter parameter(AudioUnitParameterID id) const
    {
        return {unit, id, kAudioUnitScope_Global, 0};
    }

    TestEffect* effect;
    AudioUnit unit;
};

} // namespace au_test
