/*
 * Two identifiers are equal only when all three leading fields and all eight trailing bytes match,
 * checked in order.
 */
#pragma once

// Comparison of identifiers.

#include "acfbasetypes.h"

constexpr bool operator==(const acfUID& lhs, const acfUID& rhs)
{
    if (lhs.Data1 != rhs.Data1 || lhs.Data2 != rhs.Data2 || lhs.Data3 != rhs.Data3)
        return false;
    for (int i = 0; i < 8; ++i)
    {
        if (lhs.Data4[i] != rhs.Data4[i])
            return false;
    }
    return true;
}

// Negates operator== so the two can never disagree.
constexpr bool operator!=(const acfUID& lhs, const acfUID& rhs)
{
    return !(lhs == rhs);
}
