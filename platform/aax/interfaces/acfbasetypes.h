#pragma once

// The component framework's basic types as a 64-bit GCC or clang build has
// them: sized integers, the result type, the identifiers interfaces are
// asked for by, and the linkage of exported functions.

#include <cstddef>
#include <cstdint>

#define ACFEXTERN_C extern "C"
#define ACFEXPORT __attribute__((visibility("default")))

typedef uint8_t acfUInt8;
typedef uint16_t acfUInt16;
typedef uint32_t acfUInt32;
typedef uint64_t acfUInt64;
typedef int32_t ACFRESULT;

typedef struct _acfUID
{
    acfUInt32 Data1;
    acfUInt16 Data2;
    acfUInt16 Data3;
    acfUInt8 Data4[8];
} acfUID;

typedef acfUID acfIID;
typedef acfUID acfCLSID;
