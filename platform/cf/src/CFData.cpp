/*
 * Immutable byte buffers: CFDataCreate copies the caller's bytes into a DataObject's vector, and
 * equality and hashing both work on those copied bytes.
 */
#include <CoreFoundation/CFData.h>

#include "CFObject.h"

#include <string>
#include <vector>

using namespace tonmira::cf;

namespace
{
class DataObject final : public TypedObject<DataObject>
{
public:
    DataObject(const UInt8* bytes, CFIndex length) : bytes(bytes, bytes + length) {}

    bool equals(const Object& other) const override
    {
        return bytes == static_cast<const DataObject&>(other).bytes;
    }
    CFHashCode hash() const override
    {
        // Copies the bytes into a string to reuse std::hash, so equal contents always hash alike.
        return std::hash<std::string>()(std::string(bytes.begin(), bytes.end()));
    }

    const std::vector<UInt8> bytes;
};
} // namespace

CFTypeID CFDataGetTypeID(void)
{
    return DataObject::staticTypeID();
}

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length)
{
    // Zero length with null bytes is allowed and gives empty data.
    if (length < 0 || (bytes == nullptr && length > 0))
        return nullptr;
    return toRef<CFDataRef>(make<DataObject>(bytes, length));
}

CFIndex CFDataGetLength(CFDataRef data)
{
    const DataObject* object = as<DataObject>(data);
    return object != nullptr ? static_cast<CFIndex>(object->bytes.size()) : 0;
}

const UInt8* CFDataGetBytePtr(CFDataRef data)
{
    const DataObject* object = as<DataObject>(data);
    return object != nullptr && !object->bytes.empty() ? object->bytes.data() : nullptr;
}
