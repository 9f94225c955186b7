/*
 * Keeps a process-wide count of live CACFUnknown objects, raised in every constructor and lowered
 * in every destructor, which AAXCanUnloadNow reports. It also implements per-object reference
 * counting in which the release that brings the count to zero deletes the object.
 */
#include "CACFUnknown.h"

namespace
{
std::atomic<acfUInt32> gActiveObjects{0};
}

CACFUnknown::CACFUnknown()
{
    gActiveObjects.fetch_add(1, std::memory_order_relaxed);
}

CACFUnknown::~CACFUnknown()
{
    gActiveObjects.fetch_sub(1, std::memory_order_relaxed);
}

acfUInt32 CACFUnknown::GetActiveObjectCount()
{
    return gActiveObjects.load(std::memory_order_relaxed);
}

acfUInt32 CACFUnknown::InternalAddRef()
{
    return m_cRef.fetch_add(1, std::memory_order_relaxed) + 1;
}

acfUInt32 CACFUnknown::InternalRelease()
{
    // The acquire-release decrement makes other threads' earlier releases visible before the
    // thread that reaches zero deletes the object.
    const acfUInt32 left = m_cRef.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0)
        delete this;
    return left;
}
