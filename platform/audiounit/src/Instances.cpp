// The live instances behind the handles, the property and parameter calls
// that reach them, and their property listeners.
#include <AudioUnit/AUComponentBase.h>
#include <AudioUnit/AudioUnit.h>

#include "Handles.h"
#include "Notices.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tonmira::au
{
namespace
{

// One registration of a property listener. Entries are copied out before they are called, so the
// serial is what identifies the registration afterwards.
struct PropertyListener
{
    AudioUnitPropertyID id;
    AudioUnitPropertyListenerProc proc;
    void* userData;
    unsigned long serial; // tells an entry from a later one with the same values
};

// The registry holds each instance by shared_ptr, so a call that found an instance keeps its
// effect alive past a disposal until that call returns.
struct Instance
{
    explicit Instance(std::unique_ptr<ComponentBase> effect) : effect(std::move(effect)) {}

    const std::unique_ptr<ComponentBase> effect;
    std::vector<PropertyListener> propertyListeners; // guarded by the registry's mutex
};

// Maps handle numbers to live instances. nextSerial starts at 1 and is raised under the mutex,
// giving every added property listener a distinct serial.
struct Registry
{
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, std::shared_ptr<Instance>> live;
    unsigned long nextSerial = 1;
};

// Process-wide and never destroyed: instances may be disposed during exit,
// from other libraries' destructors.
Registry& registry()
{
    static Registry* const instances = new Registry;
    return *instances;
}

// The instance, kept alive for the caller's call; null when the handle names
// none.
std::shared_ptr<Instance> find(AudioUnit unit)
{
    Registry& r = registry();
    const std::lock_guard<std::mutex> lock(r.mutex);
    // Handle numbers start at 0x1000 and are never reused, so a null handle (number 0) or a
    // disposed one misses here and cannot find a newer instance.
    const auto found = r.live.find(detail::numberOf(unit));
    return found != r.live.end() ? found->second : nullptr;
}

// Checked once per listener, because the lock is not held while callbacks run and the list may
// have changed in between.
bool stillListening(const Instance& instance, unsigned long serial)
{
    Registry& r = registry();
    const std::lock_guard<std::mutex> lock(r.mutex);
    return std::any_of(instance.propertyListeners.begin(), instance.propertyListeners.end(),
                       [serial](const PropertyListener& entry) { return entry.serial == serial; });
}

} // namespace

void ComponentBase::PropertyChanged(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element)
{
    // Looking up the own handle keeps the instance alive during callbacks, and it returns early
    // both before NewInstance (null handle) and after disposal (the entry has been erased).
    const std::shared_ptr<Instance> self = find(instance);
    if (!self)
        return;
    // Matching entries are copied under the lock and called without it, so a listener may add or
    // remove listeners or call the API again without deadlocking on the registry mutex.
    std::vector<PropertyListener> listeners;
    {
        Registry& r = registry();
        const std::lock_guard<std::mutex> lock(r.mutex);
        for (const PropertyListener& entry : self->propertyListeners)
        {
            if (entry.id == id)
                listeners.push_back(entry);
        }
    }
    // For example, if listeners A and B match and A removes B, B's serial is no longer found and B
    // is skipped. Entries added during these calls are not in the copy, so they are not called for
    // this change.
    for (const PropertyListener& entry : listeners)
    {
        // One listener may remove another.
        if (stillListening(*self, entry.serial))
            entry.proc(entry.userData, instance, id, scope, element);
    }
    // Event listeners registered for the property are told after the property listeners have been
    // called.
    detail::notifyPropertyChange({instance, id, scope, element});
}

AudioUnit NewInstance(std::unique_ptr<ComponentBase> effect)
{
    if (!effect)
        return nullptr;
    // The reference is taken before the move: moving the unique_ptr into Instance does not move
    // the effect, so base still refers to it.
    ComponentBase& base = *effect;
    const std::uintptr_t number = detail::nextHandleNumber();
    auto created = std::make_shared<Instance>(std::move(effect));
    // The handle is set on the effect before the instance enters the map, so no other thread can
    // find the instance before its handle is known.
    base.instance = detail::handleFor<AudioUnit>(number);
    Registry& r = registry();
    const std::lock_guard<std::mutex> lock(r.mutex);
    // Every number is fresh, so this emplace never meets an existing key.
    r.live.emplace(number, std::move(created));
    return base.instance;
}

namespace detail
{
// Reports whether the handle names an instance that is still in the registry.
bool isLive(AudioUnit unit)
{
    return find(unit) != nullptr;
}
} // namespace detail

} // namespace tonmira::au

using tonmira::au::find;
using tonmira::au::Instance;

OSStatus AudioUnitGetPropertyInfo(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope,
                                  AudioUnitElement element, UInt32* outDataSize, Boolean* outWritable)
{
    const std::shared_ptr<Instance> instance = find(unit);
    if (!instance)
        return kAudioComponentErr_InstanceInvalidated;
    UInt32 size = 0;
    bool writable = false;
    // The caller's outputs are written only when the effect succeeds, and each one only if its
    // pointer is not null.
    const OSStatus status = instance->effect->GetPropertyInfo(id, scope, element, size, writable);
    if (status != noErr)
        return status;
    if (outDataSize != nullptr)
        *outDataSize = size;
    if (outWritable != nullptr)
        *outWritable = writable;
    return noErr;
}

OSStatus AudioUnitGetProperty(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope,
                              AudioUnitElement element, void* outData, UInt32* ioDataSize)
{
    const std::shared_ptr<Instance> instance = find(unit);
    if (!instance)
        return kAudioComponentErr_InstanceInvalidated;
    // The handle is checked first, so a dead handle is reported as invalidated even when
    // ioDataSize is null.
    if (ioDataSize == nullptr)
        return kAudio_ParamError;
    UInt32 size = 0;
    bool writable = false;
    // The size is asked for on every call, which is how the effect's GetProperty is guaranteed a
    // buffer at least as large as it reported.
    OSStatus status = instance->effect->GetPropertyInfo(id, scope, element, size, writable);
    if (status != noErr)
        return status;
    if (outData == nullptr)
    {
        *ioDataSize = size;
        return noErr;
    }
    // A smaller buffer would be written past its end.
    if (*ioDataSize < size)
        return kAudio_ParamError;
    // For example, an 8-byte buffer for a 4-byte property passes the check, the effect writes into
    // it, and *ioDataSize becomes 4.
    status = instance->effect->GetProperty(id, scope, element, outData);
    if (status == noErr)
        *ioDataSize = size;
    return status;
}

OSStatus AudioUnitSetProperty(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope,
                              AudioUnitElement element, const void* inData, UInt32 inDataSize)
{
    const std::shared_ptr<Instance> instance = find(unit);
    if (!instance)
        return kAudioComponentErr_InstanceInvalidated;
    // Null data with size 0 passes through as a request to remove the value; null data with a
    // non-zero size is refused.
    if (inData == nullptr && inDataSize != 0)
        return kAudio_ParamError;
    return instance->effect->SetProperty(id, scope, element, inData, inDataSize);
}

OSStatus AudioUnitAddPropertyListener(AudioUnit unit, AudioUnitPropertyID id,
                                      AudioUnitPropertyListenerProc proc, void* userData)
{
    const std::shared_ptr<Instance> instance = find(unit);
    if (!instance)
        return kAudioComponentErr_InstanceInvalidated;
    if (proc == nullptr)
        return kAudio_ParamError;
    // Only push_back can throw here; bad_alloc becomes a status because C callers cannot catch it,
    // and the lock_guard releases the mutex as the exception leaves.
    try
    {
        auto& r = tonmira::au::registry();
        const std::lock_guard<std::mutex> lock(r.mutex);
        // The same (id, proc, userData) may be added again; each entry gets its own serial.
        instance->propertyListeners.push_back({id, proc, userData, r.nextSerial++});
    }
    catch (const std::bad_alloc&)
    {
        return kAudio_MemFullError;
    }
    return noErr;
}

OSStatus AudioUnitRemovePropertyListenerWithUserData(AudioUnit unit, AudioUnitPropertyID id,
                                                     AudioUnitPropertyListenerProc proc, void* userData)
{
    const std::shared_ptr<Instance> instance = find(unit);
    if (!instance)
        return kAudioComponentErr_InstanceInvalidated;
    if (proc == nullptr)
        return kAudio_ParamError;
    // Every entry that matches id, proc and userData is removed, and noErr is returned even when
    // nothing matched.
    auto& r = tonmira::au::registry();
    const std::lock_guard<std::mutex> lock(r.mutex);
    auto& listeners = instance->propertyListeners;
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                   [&](const tonmira::au::PropertyListener& entry) {
                                       return entry.id == id && entry.proc == proc &&
                                              entry.userData == userData;
                                   }),
                    listeners.end());
    return noErr;
}

OSStatus AudioUnitGetParameter(AudioUnit unit, AudioUnitParameterID id, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue* outValue)
{
    const std::shared_ptr<Instance> instance = find(unit);
    if (!instance)
        return kAudioComponentErr_InstanceInvalidated;
    if (outValue == nullptr)
        return kAudio_ParamError;
    AudioUnitParameterValue value = 0;
    // *outValue is written only on success; on failure it keeps whatever the caller left there.
    const OSStatus status = instance->effect->GetParameter(id, scope, element, value);
    if (status == noErr)
        *outValue = value;
    return status;
}

OSStatus AudioUnitSetParameter(AudioUnit unit, AudioUnitParameterID id, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue value,
                               UInt32 bufferOffsetInFrames)
{
    const std::shared_ptr<Instance> instance = find(unit);
    if (!instance)
        return kAudioComponentErr_InstanceInvalidated;
    // No listener is notified here.
    return instance->effect->SetParameter(id, scope, element, value, bufferOffsetInFrames);
}

OSStatus AudioComponentInstanceDispose(AudioComponentInstance unit)
{
    std::shared_ptr<Instance> instance;
    {
        auto& r = tonmira::au::registry();
        const std::lock_guard<std::mutex> lock(r.mutex);
        // Lookup and erase happen under one lock, so of two disposals of the same handle only one
        // finds it; the other gets kAudioComponentErr_InstanceInvalidated.
        const auto found = r.live.find(tonmira::au::detail::numberOf(unit));
        if (found == r.live.end())
            return kAudioComponentErr_InstanceInvalidated;
        instance = std::move(found->second);
        r.live.erase(found);
    }
    // This runs after the handle has left the map, so no new call can find the instance while its
    // queued notices are dropped.
    tonmira::au::detail::forgetUnit(unit);
    // The effect goes with the last call still inside it.
    instance.reset();
    // If another thread's call still holds a shared_ptr, the effect is destroyed on that thread
    // when the call releases it.
    return noErr;
}
