// The vector forms of the hot loops: where the toolchain can build them
// (SALTRUN_HAVE_AVX2), they are compiled for AVX2 and FMA alone and taken
// only on processors that have both; everywhere else the plain forms run.
// The forms give identical results; a level can be asked for explicitly so
// that each form can be checked on a processor that would pick a wider one.
// (AVX-512 forms of the squared differences were faster alone but slowed
// the whole block down on the processor measured, so there are none.)
#pragma once

namespace SaltrunLib
{

enum class SimdLevel
{
    Plain,
    Avx2, // AVX2 and FMA
};

#if defined(__GNUC__) && defined(__x86_64__)
#define SALTRUN_HAVE_AVX2 1
#define SALTRUN_AVX2 __attribute__((target("avx2,fma")))

// The widest level this processor runs: a test of bits that the runtime
// sets up before main.
inline SimdLevel cpuSimdLevel()
{
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? SimdLevel::Avx2
                                                                           : SimdLevel::Plain;
}
#else
inline SimdLevel cpuSimdLevel()
{
    return SimdLevel::Plain;
}
#endif

} // namespace SaltrunLib
