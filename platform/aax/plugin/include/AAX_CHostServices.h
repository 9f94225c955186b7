#pragma once

// The module's link to the host's process-wide services (failed assertions,
// trace messages). Set by ACFStartup until ACFShutdown, and during
// registration; without a host the reports go nowhere.

#include "AAX.h"
#include "AAX_Enums.h"

class IACFUnknown;

class AAX_CHostServices
{
public:
    // Queries the host object for its services (null: forgets them).
    static void Set(IACFUnknown* pUnkHost);
    static bool IsSet();

    static AAX_Result HandleAssertFailure(const char* iFile, int32_t iLine, const char* iNote,
                                          int32_t iFlags);
    static AAX_Result Trace(int32_t iPriority, const char* iMessage);
};
