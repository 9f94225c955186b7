#pragma once

// Handles of instances and listeners: process-unique numbers in the shape of
// the API's pointer types, never dereferenced and never reused, so a stale
// handle finds nothing instead of freed memory.

#include <atomic>
#include <cstdint>

namespace tonmira::au::detail
{

inline std::uintptr_t nextHandleNumber()
{
    // Spaced like heap pointers so that they look plausible in a debugger.
    static std::atomic<std::uintptr_t> next{0x1000};
    return next.fetch_add(0x10, std::memory_order_relaxed);
}

template <typename Handle> Handle handleFor(std::uintptr_t number)
{
    return reinterpret_cast<Handle>(number);
}

template <typename Handle> std::uintptr_t numberOf(Handle handle)
{
    return reinterpret_cast<std::uintptr_t>(handle);
}

} // namespace tonmira::au::detail
