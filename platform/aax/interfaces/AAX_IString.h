#pragma once

// A host or plug-in string handed across the interface (UTF-8).

#include <cstdint>

class AAX_IString
{
public:
    virtual ~AAX_IString() = default;

    virtual uint32_t Length() const = 0;
    virtual uint32_t MaxLength() const = 0;
    virtual const char* Get() const = 0; // never null
    virtual void Set(const char* iString) = 0;
    virtual AAX_IString& operator=(const AAX_IString& iOther) = 0;
    virtual AAX_IString& operator=(const char* iString) = 0;

protected:
    AAX_IString() = default;
    AAX_IString(const AAX_IString&) = default;
};
