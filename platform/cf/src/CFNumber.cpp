/*
 * Provides kCFBooleanTrue and kCFBooleanFalse as two immortal BooleanObjects that live for the
 * whole process, plus their type ID and a value reader.
 */
#include <CoreFoundation/CFNumber.h>

#include "CFObject.h"

using namespace tonmira::cf;

namespace
{
class BooleanObject final : public TypedObject<BooleanObject>
{
public:
    explicit BooleanObject(bool value) : value(value) { makeImmortal(); }
    const bool value;
};

const BooleanObject trueObject(true);
const BooleanObject falseObject(false);
} // namespace

const CFBooleanRef kCFBooleanTrue = toRef<CFBooleanRef>(&trueObject);
const CFBooleanRef kCFBooleanFalse = toRef<CFBooleanRef>(&falseObject);

CFTypeID CFBooleanGetTypeID(void)
{
    return BooleanObject::staticTypeID();
}

Boolean CFBooleanGetValue(CFBooleanRef boolean)
{
    const BooleanObject* object = as<BooleanObject>(boolean);
    // A null or non-boolean reference reads as false.
    return object != nullptr && object->value;
}
