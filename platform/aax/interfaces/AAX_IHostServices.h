#pragma once

// Process-wide host services: where a plug-in reports failed assertions and
// trace messages. The host's object handed to the entry points answers
// IID_IAAXHostServicesV1 with it.

#include "AAX.h"

class AAX_IHostServices
{
public:
    virtual ~AAX_IHostServices() = default;

    virtual AAX_Result HandleAssertFailure(const char* iFile, int32_t iLine, const char* iNote,
                                           int32_t iFlags) const = 0;
    virtual AAX_Result Trace(int32_t iPriority, const char* iMessage) const = 0;
};
