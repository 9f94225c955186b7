/*
 * Implements CF dictionaries as DictionaryObject, which keeps key/value pointer pairs in a vector
 * in insertion order and finds keys by linear scan. Whether keys and values are retained, released
 * and compared with CFEqual is fixed at creation by whether the caller passed non-null callback
 * pointers; the callback contents are never read. Both creation calls build the same object and
 * differ only in mutableDictionary, which the set and remove entry points check. Every entry point
 * resolves its reference with as or asMutable, so a null or foreign reference reads as empty and
 * ignores writes.
 */
#include <CoreFoundation/CFDictionary.h>

#include "CFObject.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace tonmira::cf;

// Only whether a callbacks pointer is null matters to the creation calls, so passing these sets
// turns on CF retain, release and CFEqual handling; their fields are never read.
const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {0};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {0};

namespace
{
// Few entries (queries, attribute sets), so a vector searched in order.
class DictionaryObject final : public TypedObject<DictionaryObject>
{
public:
    DictionaryObject(bool cfKeys, bool cfValues) : cfKeys(cfKeys), cfValues(cfValues) {}

    // Gives back the references taken in set for every remaining pair.
    ~DictionaryObject() override
    {
        for (const auto& [key, value] : entries)
            drop(key, value);
    }

    // Null both for a missing key and for a key stored with a null value; contains tells the two
    // apart.
    const void* find(const void* key) const
    {
        const auto it = locate(key);
        return it != entries.end() ? it->second : nullptr;
    }

    bool contains(const void* key) const { return locate(key) != entries.end(); }
    CFIndex count() const { return static_cast<CFIndex>(entries.size()); }

    // Retaining the new pair before dropping the old one keeps an object alive when it is both the
    // old and the new key or value. A matching key is replaced by the new key pointer too;
    // CFDictionaryCreate goes through here, so for duplicate keys the last pair wins.
    void set(const void* key, const void* value)
    {
        if (cfKeys)
            CFRetain(key);
        if (cfValues)
            CFRetain(value);
        const auto it = locate(key);
        if (it == entries.end())
        {
            entries.emplace_back(key, value);
            return;
        }
        const std::pair<const void*, const void*> old = *it;
        *it = {key, value};
        drop(old.first, old.second);
    }

    void remove(const void* key)
    {
        const auto it = locate(key);
        if (it == entries.end())
            return;
        const std::pair<const void*, const void*> old = *it;
        entries.erase(it);
        drop(old.first, old.second);
    }

    bool mutableDictionary = false;

private:
    using Entries = std::vector<std::pair<const void*, const void*>>;

    // Keys match by CFEqual when cfKeys is set, otherwise by pointer identity.
    Entries::const_iterator locate(const void* key) const
    {
        return std::find_if(entries.begin(), entries.end(),
                            [&](const auto& entry)
                            { return cfKeys ? CFEqual(entry.first, key) != 0 : entry.first == key; });
    }
    Entries::iterator locate(const void* key)
    {
        return std::find_if(entries.begin(), entries.end(),
                            [&](const auto& entry)
                            { return cfKeys ? CFEqual(entry.first, key) != 0 : entry.first == key; });
    }

    void drop(const void* key, const void* value) const
    {
        if (cfKeys)
            CFRelease(key);
        if (cfValues)
            CFRelease(value);
    }

    const bool cfKeys;
    const bool cfValues;
    Entries entries;
};
} // namespace

CFTypeID CFDictionaryGetTypeID(void)
{
    return DictionaryObject::staticTypeID();
}

CFDictionaryRef CFDictionaryCreate(CFAllocatorRef, const void** keys, const void** values, CFIndex numValues,
                                   const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks)
{
    // A negative count fails; a zero count accepts null arrays and gives an empty dictionary.
    if (numValues < 0 || (numValues > 0 && (keys == nullptr || values == nullptr)))
        return nullptr;
    DictionaryObject* dictionary = make<DictionaryObject>(keyCallBacks != nullptr, valueCallBacks != nullptr);
    for (CFIndex i = 0; i < numValues; ++i)
        dictionary->set(keys[i], values[i]);
    return toRef<CFDictionaryRef>(dictionary);
}

// The capacity hint is not used; the entry vector grows as needed.
CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex,
                                                 const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks)
{
    DictionaryObject* dictionary = make<DictionaryObject>(keyCallBacks != nullptr, valueCallBacks != nullptr);
    // Only dictionaries made here pass the mutableDictionary check in SetValue and RemoveValue.
    dictionary->mutableDictionary = true;
    return const_cast<CFMutableDictionaryRef>(toRef<CFDictionaryRef>(dictionary));
}

CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary)
{
    const DictionaryObject* object = as<DictionaryObject>(dictionary);
    return object != nullptr ? object->count() : 0;
}

const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key)
{
    const DictionaryObject* object = as<DictionaryObject>(dictionary);
    return object != nullptr ? object->find(key) : nullptr;
}

Boolean CFDictionaryContainsKey(CFDictionaryRef dictionary, const void* key)
{
    const DictionaryObject* object = as<DictionaryObject>(dictionary);
    return object != nullptr && object->contains(key);
}

void CFDictionarySetValue(CFMutableDictionaryRef dictionary, const void* key, const void* value)
{
    DictionaryObject* object = asMutable<DictionaryObject>(dictionary);
    if (object != nullptr && object->mutableDictionary)
        object->set(key, value);
}

void CFDictionaryRemoveValue(CFMutableDictionaryRef dictionary, const void* key)
{
    DictionaryObject* object = asMutable<DictionaryObject>(dictionary);
    if (object != nullptr && object->mutableDictionary)
        object->remove(key);
}
