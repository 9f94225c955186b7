// Counts, per thread, the allocations and mutex locks a step makes: replaces
// the global allocation functions and pthread_mutex_lock. Include it in one
// source file of a program, and export the program's symbols
// (ENABLE_EXPORTS) so that modules it loads bind to the counting ones too.
#pragma once

#include <dlfcn.h>
#include <pthread.h>

#include <cstdlib>
#include <new>

namespace allocation_counting
{

inline thread_local long tAllocations = 0;
inline thread_local long tLocks = 0;

inline void* countedAllocation(std::size_t size)
{
    ++tAllocations;
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

inline void* countedAlignedAllocation(std::size_t size, std::align_val_t alignment)
{
    ++tAllocations;
    const std::size_t align = static_cast<std::size_t>(alignment);
    void* block = std::aligned_alloc(align, (size + align - 1) / align * align);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

// What every replaced operator delete does. Out of line: GCC takes the
// replaced operator new for an allocation function of its own and would see
// its blocks go to free where a delete is inlined.
[[gnu::noinline]] inline void countedRelease(void* block) noexcept
{
    std::free(block);
}

using MutexLock = int (*)(pthread_mutex_t*);
// Call once before counting: resolving the real function may allocate.
inline MutexLock realMutexLock()
{
    static const MutexLock real = reinterpret_cast<MutexLock>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
    return real;
}

} // namespace allocation_counting

// The replacements: defined by the one source file that includes this.
void* operator new(std::size_t size)
{
    return allocation_counting::countedAllocation(size);
}
void* operator new[](std::size_t size)
{
    return allocation_counting::countedAllocation(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocation_counting::tAllocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocation_counting::tAllocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocation_counting::countedAlignedAllocation(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocation_counting::countedAlignedAllocation(size, alignment);
}
void operator delete(void* block) noexcept
{
    allocation_counting::countedRelease(block);
}
void operator delete[](void* block) noexcept
{
    allocation_counting::countedRelease(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    allocation_counting::countedRelease(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    allocation_counting::countedRelease(block);
}
void operator delete(void* block, std::align_val_t) noexcept
{
    allocation_counting::countedRelease(block);
}
void operator delete[](void* block, std::align_val_t) noexcept
{
    allocation_counting::countedRelease(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    allocation_counting::countedRelease(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    allocation_counting::countedRelease(block);
}

extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex)
{
    ++allocation_counting::tLocks;
    return allocation_counting::realMutexLock()(mutex);
}

namespace allocation_counting
{

struct Counts
{
    long allocations;
    long locks;
};

template <typename F> Counts countOnThisThread(F&& step)
{
    const long allocations = tAllocations;
    const long locks = tLocks;
    step();
    return {tAllocations - allocations, tLocks - locks};
}

} // namespace allocation_counting
