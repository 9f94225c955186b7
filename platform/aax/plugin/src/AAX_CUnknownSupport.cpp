/*
 * Counts live objects in one process-wide atomic: each token built or copied adds one, and each
 * destroyed token removes one.
 */
#include "AAX_CUnknownSupport.h"

namespace
{
std::atomic<int32_t> gLiveObjects{0};
}

AAX_CLiveObjectToken::AAX_CLiveObjectToken()
{
    gLiveObjects.fetch_add(1, std::memory_order_relaxed);
}

AAX_CLiveObjectToken::AAX_CLiveObjectToken(const AAX_CLiveObjectToken&)
{
    gLiveObjects.fetch_add(1, std::memory_order_relaxed);
}

AAX_CLiveObjectToken::~AAX_CLiveObjectToken()
{
    gLiveObjects.fetch_sub(1, std::memory_order_relaxed);
}

int32_t AAX_CLiveObjectToken::LiveObjects()
{
    return gLiveObjects.load(std::memory_order_relaxed);
}
