// The module's diagnostic entry for the host program: the tuner's newest
// result record, which the AAX interfaces do not carry to a host. Its
// signature, name and results are part of the host contract
// (TonmiraHostContract.h).
#pragma once

#include "AAX.h"
#include "TonmiraHostContract.h"

// The module's own exports keep their names in its symbol table.
#define TONMIRA_EXPORT extern "C" __attribute__((visibility("default")))

using TonmiraCopyNewestResultProc = tonmira::contract::TonmiraCopyNewestResultProc;
inline constexpr const char* kTonmiraReadoutSymbol = tonmira::contract::kReadoutSymbol;
