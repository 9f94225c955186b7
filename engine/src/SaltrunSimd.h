// The vector forms of the hot loops: where the toolchain can build them
// (SALTRUN_HAVE_AVX2), they are compiled for AVX2 and FMA or for AVX-512
// alone and taken only on processors that have those; everywhere else the
// plain forms run. The forms give identical results; a level can be asked
// for explicitly so that each form can be checked on a processor that would
// pick a wider one.
#pragma once

namespace SaltrunLib
{

enum class SimdLevel
{
    Plain,
    Avx2,   // AVX2 and FMA
    Avx512, // AVX-512 foundation as well
};

#if defined(__GNUC__) && defined(__x86_64__)
#define SALTRUN_HAVE_AVX2 1
#define SALTRUN_AVX2 __attribute__((target("avx2,fma")))
#define SALTRUN_AVX512 __attribute__((target("avx512f")))

// The widest level this processor runs: a test of bits that the runtime
// sets up before main.
inline SimdLevel cpuSimdLevel()
{
    if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma"))
        return SimdLevel::Plain;
    return __builtin_cpu_supports("avx512f") ? SimdLevel::Avx512 : SimdLevel::Avx2;
}
#else
inline SimdLevel cpuSimdLevel()
{
    return SimdLevel::Plain;
}
#endif

} // namespace SaltrunLib
