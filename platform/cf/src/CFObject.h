#pragma once

// The object model behind the opaque CF references, for the sources of this
// library that add CF types. A type derives from TypedObject<Self>; a new
// object starts with one reference, which the creating call hands out with
// toRef<...>(). References point at the Object itself, so any CF reference
// converts back with fromRef/as.

#include <CoreFoundation/CFBase.h>

#include <atomic>
#include <utility>

namespace tonmira::cf
{
class Object
{
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    virtual CFTypeID typeID() const = 0;
    // Value equality with an object of the same type; identity by default.
    virtual bool equals(const Object& other) const { return this == &other; }
    virtual CFHashCode hash() const { return reinterpret_cast<CFHashCode>(this); }

    void retain() const;
    // Drops one reference and deletes the object at zero.
    void release() const;
    CFIndex retainCount() const;

    // Constants (CFSTR strings, booleans, query keys) live for the whole
    // process: retain and release leave them alone.
    void makeImmortal() { immortal = true; }

protected:
    Object() = default;

private:
    mutable std::atomic<CFIndex> references{1};
    bool immortal = false;
};

// A fresh, process-unique type identifier.
CFTypeID registerType();

template <typename Derived> class TypedObject : public Object
{
public:
    static CFTypeID staticTypeID()
    {
        static const CFTypeID id = registerType();
        return id;
    }
    CFTypeID typeID() const override { return staticTypeID(); }
};

inline const Object* fromRef(CFTypeRef ref)
{
    return static_cast<const Object*>(ref);
}

// The object behind `ref` when it is a T, else null.
template <typename T> const T* as(CFTypeRef ref)
{
    const Object* object = fromRef(ref);
    if (object == nullptr || object->typeID() != T::staticTypeID())
        return nullptr;
    return static_cast<const T*>(object);
}

template <typename T> T* asMutable(CFTypeRef ref)
{
    return const_cast<T*>(as<T>(ref));
}

template <typename Ref> Ref toRef(const Object* object)
{
    return static_cast<Ref>(static_cast<CFTypeRef>(object));
}

// Creates an object holding one reference for the caller.
template <typename T, typename... Args> T* make(Args&&... args)
{
    return new T(std::forward<Args>(args)...);
}
} // namespace tonmira::cf
