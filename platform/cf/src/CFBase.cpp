/*
 * Reference counting and the generic CF calls: each reference points at an Object whose atomic
 * count CFRetain and CFRelease move, and immortal objects are never counted or freed. CFEqual,
 * CFHash and CFGetTypeID pass through to the object's virtual members.
 */
#include "CFObject.h"

const CFAllocatorRef kCFAllocatorDefault = nullptr;

namespace tonmira::cf
{
void Object::retain() const
{
    if (!immortal)
        references.fetch_add(1, std::memory_order_relaxed);
}

void Object::release() const
{
    if (immortal)
        return;
    // acq_rel makes every other thread's writes made before its own release visible to the thread
    // that deletes.
    if (references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

CFIndex Object::retainCount() const
{
    return references.load(std::memory_order_relaxed);
}

CFTypeID registerType()
{
    // Starts at 1 so that 0, which CFGetTypeID gives for null, never names a real type.
    static std::atomic<CFTypeID> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace tonmira::cf

using tonmira::cf::fromRef;

CFTypeRef CFRetain(CFTypeRef object)
{
    if (object != nullptr)
        fromRef(object)->retain();
    return object;
}

void CFRelease(CFTypeRef object)
{
    if (object != nullptr)
        fromRef(object)->release();
}

CFIndex CFGetRetainCount(CFTypeRef object)
{
    return object != nullptr ? fromRef(object)->retainCount() : 0;
}

CFTypeID CFGetTypeID(CFTypeRef object)
{
    return object != nullptr ? fromRef(object)->typeID() : 0;
}

Boolean CFEqual(CFTypeRef a, CFTypeRef b)
{
    // Null is never equal to anything, not even to another null.
    if (a == nullptr || b == nullptr)
        return false;
    if (a == b)
        return true;
    const tonmira::cf::Object& left = *fromRef(a);
    const tonmira::cf::Object& right = *fromRef(b);
    return left.typeID() == right.typeID() && left.equals(right);
}

CFHashCode CFHash(CFTypeRef object)
{
    return object != nullptr ? fromRef(object)->hash() : 0;
}
