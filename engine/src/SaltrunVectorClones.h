// Marks a hot loop for an extra AVX2 build, chosen per processor at load
// time, where the toolchain supports it; elsewhere it compiles once.
#pragma once

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define SALTRUN_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define SALTRUN_VECTOR_CLONES
#endif
