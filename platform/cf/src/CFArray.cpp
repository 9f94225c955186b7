/*
 * Fixed-length arrays of pointers whose element handling is chosen at creation by a callback set.
 * CFArrayCreate copies the given callbacks, or an all-null set, into an ArrayObject, which calls
 * retain on each element as it stores it and release on each when the last reference goes. With
 * kCFTypeArrayCallBacks the elements are CF objects handled through CFRetain, CFRelease and
 * CFEqual; with null callbacks they are plain pointers compared by address.
 */
#include <CoreFoundation/CFArray.h>

#include "CFObject.h"

#include <cstddef>
#include <vector>

using namespace tonmira::cf;

namespace
{
// Adapters giving CFRetain, CFRelease and CFEqual the callback signatures; the allocator argument
// is ignored.
const void* retainObject(CFAllocatorRef, const void* value)
{
    return CFRetain(value);
}

void releaseObject(CFAllocatorRef, const void* value)
{
    CFRelease(value);
}

Boolean equalObjects(const void* a, const void* b)
{
    return CFEqual(a, b);
}

class ArrayObject final : public TypedObject<ArrayObject>
{
public:
    ArrayObject(const void** given, CFIndex count, const CFArrayCallBacks& callBacks) : callBacks(callBacks)
    {
        values.reserve(static_cast<std::size_t>(count));
        for (CFIndex i = 0; i < count; ++i)
            values.push_back(callBacks.retain != nullptr ? callBacks.retain(nullptr, given[i]) : given[i]);
    }
    ~ArrayObject() override
    {
        if (callBacks.release == nullptr)
            return;
        for (const void* value : values)
            callBacks.release(nullptr, value);
    }

    // The cast holds because CFEqual checks that both type IDs match before calling equals.
    // Elements are compared pairwise with this array's own equal callback, or by address when it
    // has none.
    bool equals(const Object& other) const override
    {
        const auto& that = static_cast<const ArrayObject&>(other);
        if (values.size() != that.values.size())
            return false;
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            const bool same = callBacks.equal != nullptr ? callBacks.equal(values[i], that.values[i]) != 0
                                                         : values[i] == that.values[i];
            if (!same)
                return false;
        }
        return true;
    }
    // The element count alone, so equal arrays always hash alike and every array of one length
    // shares a hash.
    CFHashCode hash() const override { return static_cast<CFHashCode>(values.size()); }

    const CFArrayCallBacks callBacks;
    std::vector<const void*> values;
};
} // namespace

const CFArrayCallBacks kCFTypeArrayCallBacks = {0, retainObject, releaseObject, nullptr, equalObjects};

CFTypeID CFArrayGetTypeID(void)
{
    return ArrayObject::staticTypeID();
}

CFArrayRef CFArrayCreate(CFAllocatorRef, const void** values, CFIndex numValues,
                         const CFArrayCallBacks* callBacks)
{
    // Zero values with a null pointer is accepted and gives an empty array.
    if (numValues < 0 || (values == nullptr && numValues > 0))
        return nullptr;
    const CFArrayCallBacks plain = {0, nullptr, nullptr, nullptr, nullptr};
    return toRef<CFArrayRef>(make<ArrayObject>(values, numValues, callBacks != nullptr ? *callBacks : plain));
}

CFIndex CFArrayGetCount(CFArrayRef array)
{
    const ArrayObject* object = as<ArrayObject>(array);
    return object != nullptr ? static_cast<CFIndex>(object->values.size()) : 0;
}

const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index)
{
    const ArrayObject* object = as<ArrayObject>(array);
    if (object == nullptr || index < 0 || index >= static_cast<CFIndex>(object->values.size()))
        return nullptr;
    return object->values[static_cast<std::size_t>(index)];
}
