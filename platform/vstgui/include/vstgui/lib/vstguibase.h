#pragma once

// Base vocabulary of the view layer: version, coordinate and string types,
// and the reference counting every view, bitmap, font and platform object
// follows.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <cstdint>
#include <type_traits>

#define VSTGUI_VERSION_MAJOR 4
#define VSTGUI_VERSION_MINOR 4

#define VSTGUI_OVERRIDE_VMETHOD override
#define VSTGUI_FINAL_VMETHOD final
#define VSTGUI_RVALUE_REF_SUPPORT 1
#define VSTGUI_RANGE_BASED_FOR_LOOP_SUPPORT 1
#define VSTGUI_HAS_FUNCTIONAL 1

// newCopy() for classes that can be copied, and for those that cannot.
#define CLASS_METHODS(name, parent)                                                                          \
    CBaseObject* newCopy() const override                                                                    \
    {                                                                                                        \
        return new name(*this);                                                                              \
    }
#define CLASS_METHODS_NOCOPY(name, parent)                                                                   \
    CBaseObject* newCopy() const override                                                                    \
    {                                                                                                        \
        return nullptr;                                                                                      \
    }
#define CLASS_METHODS_VIRTUAL(name, parent) CBaseObject* newCopy() const override = 0;

namespace VSTGUI
{

typedef double CCoord;
typedef const char* IdStringPtr;
typedef const char* UTF8StringPtr;
typedef char* UTF8StringBuffer;

enum CMessageResult
{
    kMessageUnknown = 0,
    kMessageNotified = 1
};

// An object starts with one reference, owned by whoever created it.
// remember() adds one; forget() drops one and deletes the object when none
// is left.
class CBaseObject
{
public:
    CBaseObject() = default;
    // A copy is a new object: it starts with a single reference of its own.
    CBaseObject(const CBaseObject&) {}
    CBaseObject& operator=(const CBaseObject&) { return *this; }
    virtual ~CBaseObject() = default;

    virtual void forget()
    {
        if (--nbReference == 0)
        {
            beforeDelete();
            delete this;
        }
    }
    virtual void remember() { ++nbReference; }
    virtual int32_t getNbReference() const { return nbReference; }

    virtual CMessageResult notify(CBaseObject* sender, IdStringPtr message)
    {
        (void)sender;
        (void)message;
        return kMessageUnknown;
    }

    // Last chance to act before the object is deleted.
    virtual void beforeDelete() {}

    virtual CBaseObject* newCopy() const { return nullptr; }

private:
    int32_t nbReference = 1;
};

// Holds one reference to a reference-counted object.
template <class I> class SharedPointer
{
public:
    inline SharedPointer(I* ptr, bool remember = true);
    inline SharedPointer(const SharedPointer&);
    inline SharedPointer();
    inline ~SharedPointer();

    inline I* operator=(I* ptr);
    inline SharedPointer<I>& operator=(const SharedPointer<I>&);

    inline operator I*() const { return ptr; }
    inline I* operator->() const { return ptr; }

    template <class T> T* cast() const { return dynamic_cast<T*>(ptr); }

    inline SharedPointer(SharedPointer<I>&& other) noexcept;
    inline SharedPointer<I>& operator=(SharedPointer<I>&& other) noexcept;

protected:
    I* ptr;
};

template <class I> inline SharedPointer<I>::SharedPointer(I* object, bool remember) : ptr(object)
{
    if (ptr && remember)
        ptr->remember();
}

template <class I> inline SharedPointer<I>::SharedPointer(const SharedPointer<I>& other) : ptr(other.ptr)
{
    if (ptr)
        ptr->remember();
}

template <class I> inline SharedPointer<I>::SharedPointer() : ptr(nullptr) {}

template <class I> inline SharedPointer<I>::~SharedPointer()
{
    if (ptr)
        ptr->forget();
}

template <class I> inline SharedPointer<I>::SharedPointer(SharedPointer<I>&& other) noexcept : ptr(other.ptr)
{
    other.ptr = nullptr;
}

template <class I> inline SharedPointer<I>& SharedPointer<I>::operator=(SharedPointer<I>&& other) noexcept
{
    if (this != &other)
    {
        I* const old = ptr;
        ptr = other.ptr;
        other.ptr = nullptr;
        if (old)
            old->forget();
    }
    return *this;
}

template <class I> inline I* SharedPointer<I>::operator=(I* object)
{
    if (object != ptr)
    {
        if (object)
            object->remember();
        // The old object goes last: forgetting it may release the new one's owner.
        I* const old = ptr;
        ptr = object;
        if (old)
            old->forget();
    }
    return ptr;
}

template <class I> inline SharedPointer<I>& SharedPointer<I>::operator=(const SharedPointer<I>& other)
{
    operator=(other.ptr);
    return *this;
}

// Wraps a freshly created object without adding a reference.
template <class I> SharedPointer<I> owned(I* p)
{
    return SharedPointer<I>(p, false);
}

// A shared pointer that takes over the creating reference of what it is given.
template <class I> class OwningPointer : public SharedPointer<I>
{
public:
    inline OwningPointer(I* p) : SharedPointer<I>(p, false) {}
    inline OwningPointer(const SharedPointer<I>& p) : SharedPointer<I>(p) {}
    inline OwningPointer(const OwningPointer<I>& p) : SharedPointer<I>(p) {}
    inline OwningPointer() : SharedPointer<I>() {}
    inline OwningPointer<I>& operator=(const OwningPointer<I>& p)
    {
        SharedPointer<I>::operator=(p);
        return *this;
    }
    inline I* operator=(I* p)
    {
        if (p != this->ptr)
        {
            I* const old = this->ptr;
            this->ptr = p;
            if (old)
                old->forget();
        }
        return this->ptr;
    }
};

} // namespace VSTGUI
