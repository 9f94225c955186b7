#pragma once

// Reports a failed condition to the host (source file, line, the condition's
// text, flag 1) and carries on.

#include "AAX_CHostServices.h"

#define AAX_ASSERT(condition)                                                                                \
    do                                                                                                       \
    {                                                                                                        \
        if (!(condition))                                                                                    \
            AAX_CHostServices::HandleAssertFailure(__FILE__, __LINE__, #condition, 1);                       \
    } while (false)
