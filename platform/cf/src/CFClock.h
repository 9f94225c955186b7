#pragma once

// The clock behind CFAbsoluteTimeGetCurrent: real time, or the run loop's
// virtual clock while that is on.

#include <CoreFoundation/CFBase.h>

namespace tonmira::cf
{
bool virtualTimeIsOn();
// Moves the virtual clock (never backwards).
void setVirtualNow(CFAbsoluteTime now);
CFAbsoluteTime virtualNow();
} // namespace tonmira::cf
