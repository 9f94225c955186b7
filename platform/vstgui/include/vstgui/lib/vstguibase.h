#pragma once

// Base vocabulary of the view layer: integer and coordinate types, text
// pointers and the reference counting every view, bitmap and font follows.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace VSTGUI
{

using CCoord = double;
using UTF8StringPtr = const char*;
using UTF8StringBuffer = char*;

template <typename T> using Optional = std::optional<T>;

// Reference counting: an object starts with one reference, owned by whoever
// created it. remember() adds one, forget() drops one and deletes the object
// when none is left.
class IReference
{
public:
    virtual ~IReference() = default;
    virtual void remember() = 0;
    virtual void forget() = 0;
};

template <typename Base> class ReferenceCounted : public Base
{
public:
    ReferenceCounted() = default;
    // A copy is a new object: it starts with its own single reference.
    ReferenceCounted(const ReferenceCounted& other) : Base(other) {}
    ReferenceCounted& operator=(const ReferenceCounted&) { return *this; }
    ~ReferenceCounted() override = default;

    void remember() override { ++nbReference; }
    void forget() override
    {
        if (--nbReference == 0)
        {
            beforeDelete();
            delete this;
        }
    }
    int32_t getNbReference() const { return nbReference; }

protected:
    // Last chance for an object to act before it is deleted.
    virtual void beforeDelete() {}

private:
    int32_t nbReference = 1;
};

// Common base of the layer's reference-counted classes.
class CBaseObject : public ReferenceCounted<IReference>
{
public:
    CBaseObject() = default;
    CBaseObject(const CBaseObject& other) = default;
    CBaseObject& operator=(const CBaseObject&) = default;
    ~CBaseObject() override = default;
};

// Holds one reference to a reference-counted object for its lifetime.
template <class T> class SharedPointer
{
public:
    SharedPointer() noexcept = default;
    SharedPointer(std::nullptr_t) noexcept {}
    SharedPointer(T* object, bool rememberObject = true) noexcept : ptr(object)
    {
        if (ptr && rememberObject)
            ptr->remember();
    }
    SharedPointer(const SharedPointer& other) noexcept : SharedPointer(other.ptr) {}
    template <class U> SharedPointer(const SharedPointer<U>& other) noexcept : SharedPointer(other.get()) {}
    SharedPointer(SharedPointer&& other) noexcept : ptr(std::exchange(other.ptr, nullptr)) {}
    ~SharedPointer() noexcept { reset(); }

    SharedPointer& operator=(const SharedPointer& other) noexcept { return *this = other.ptr; }
    SharedPointer& operator=(SharedPointer&& other) noexcept
    {
        if (this != &other)
        {
            reset();
            ptr = std::exchange(other.ptr, nullptr);
        }
        return *this;
    }
    SharedPointer& operator=(T* object) noexcept
    {
        if (object != ptr)
        {
            if (object)
                object->remember();
            reset();
            ptr = object;
        }
        return *this;
    }

    // Takes over a reference the caller already holds.
    SharedPointer& adopt(T* object) noexcept
    {
        if (object != ptr)
        {
            reset();
            ptr = object;
        }
        else if (object)
            object->forget();
        return *this;
    }

    void reset() noexcept
    {
        if (auto* old = std::exchange(ptr, nullptr))
            old->forget();
    }

    T* get() const noexcept { return ptr; }
    T* operator->() const noexcept { return ptr; }
    T& operator*() const noexcept { return *ptr; }
    operator T*() const noexcept { return ptr; }

    template <class U> SharedPointer<U> cast() const { return SharedPointer<U>(dynamic_cast<U*>(ptr)); }

private:
    T* ptr = nullptr;
};

// Wraps a freshly created object without adding a reference.
template <class T> SharedPointer<T> owned(T* object) noexcept
{
    return SharedPointer<T>(object, false);
}

// Wraps an object and adds a reference.
template <class T> SharedPointer<T> shared(T* object) noexcept
{
    return SharedPointer<T>(object, true);
}

template <class T, class... Args> SharedPointer<T> makeOwned(Args&&... args)
{
    return owned(new T(std::forward<Args>(args)...));
}

// UTF-8 text as the views keep it.
class UTF8String
{
public:
    UTF8String() = default;
    UTF8String(UTF8StringPtr text) : str(text ? text : "") {}
    UTF8String(std::string text) : str(std::move(text)) {}

    const std::string& getString() const { return str; }
    UTF8StringPtr data() const { return str.c_str(); }
    UTF8StringPtr get() const { return str.c_str(); }
    bool empty() const { return str.empty(); }
    size_t length() const { return str.size(); }
    operator const std::string&() const { return str; }
    operator UTF8StringPtr() const { return str.c_str(); }

    bool operator==(const UTF8String& other) const { return str == other.str; }
    bool operator!=(const UTF8String& other) const { return str != other.str; }
    bool operator==(UTF8StringPtr other) const { return str == (other ? other : ""); }
    bool operator!=(UTF8StringPtr other) const { return !(*this == other); }

private:
    std::string str;
};

} // namespace VSTGUI
