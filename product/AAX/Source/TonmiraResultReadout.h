// The module's diagnostic entry for the host program: the tuner's newest
// result record, which the AAX interfaces do not carry to a host. A host
// looks it up by name in the loaded module (kTonmiraReadoutSymbol) and calls
// it with an instance's effect-parameters object, from one thread at a time.
//
// Returns 19 (the words copied, layout SaltrunLib::tResults, word 6 an
// int32) when a record arrived since the previous call for that instance;
// 0 when none did (the words are left alone); AAX_ERROR_NULL_ARGUMENT for a
// null object or buffer, AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW for fewer than 19
// words of room, AAX_ERROR_NULL_OBJECT for an object that is no Tonmira
// instance of this module. It never takes the records the editor reads.
#pragma once

#include "AAX.h"

#include <cstdint>

class AAX_IEffectParameters;

// The module's own exports keep their names in its symbol table.
#define TONMIRA_EXPORT extern "C" __attribute__((visibility("default")))

extern "C"
{
    typedef int32_t (*TonmiraCopyNewestResultProc)(AAX_IEffectParameters* effect, float* words,
                                                   int32_t capacity);
}

inline constexpr char kTonmiraReadoutSymbol[] = "TonmiraCopyNewestResult";
