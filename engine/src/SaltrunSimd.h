// The AVX2 forms of the hot loops: where the toolchain can build them, they
// are compiled for AVX2 and FMA alone and taken only on processors that have
// both; everywhere else the plain forms run.
#pragma once

#if defined(__GNUC__) && defined(__x86_64__)
#define SALTRUN_HAVE_AVX2 1
#define SALTRUN_AVX2 __attribute__((target("avx2,fma")))
#include <immintrin.h>

namespace SaltrunLib
{
// A test of two bits that the runtime sets up before main.
inline bool cpuHasAvx2()
{
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}
} // namespace SaltrunLib
#endif
