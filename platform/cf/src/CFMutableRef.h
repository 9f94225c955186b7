#pragma once

// References of the CF types whose Ref is a pointer to non-const (run loops,
// timers, bundles), beside toRef for the const ones.

#include "CFObject.h"

namespace tonmira::cf
{
template <typename Ref> Ref toMutableRef(const Object* object)
{
    return static_cast<Ref>(const_cast<void*>(static_cast<const void*>(object)));
}
} // namespace tonmira::cf
