#pragma once

// Flush-to-zero and denormals-are-zero for the span of one audio block.
//
// Recursive filters that decay into silence (the tuner's mains notches and DC
// blocker, any IIR) pass through subnormal values, and on x86 every
// operation on one costs some hundred cycles. A tuner may listen to silence
// for hours. With both modes set, results that would be subnormal become 0
// and subnormal inputs count as 0.
//
// Put one guard at the top of every function through which the host's audio
// thread enters our code (a process procedure, the plug-in object's and the
// algorithm's processing):
//
//     void Process(...)
//     {
//         const Qelvaro::CQELScopedFlushToZero flushToZero;
//         ...
//     }
//
// The constructor sets both modes; the destructor puts back the caller's
// setting of these two bits and nothing else, so the host's rounding mode
// and exception masks are never touched and exception flags raised during
// the block stay raised. Where the caller already runs with both modes (an
// outer guard, or a host that sets them itself) the guard writes nothing.
// The guard changes the calling thread's mode only; it is not copyable.
//
// x86-64: MXCSR bits FTZ (15) and DAZ (6). AArch64: FPCR bit FZ (24), which
// covers inputs and results. Other targets: the guard does nothing.

#include <cstdint>

#if defined(__x86_64__) || defined(_M_X64) || (defined(__i386__) && defined(__SSE2__))
#include <xmmintrin.h>
#define QEL_FLUSH_TO_ZERO_X86 1
#elif defined(__aarch64__)
#define QEL_FLUSH_TO_ZERO_AARCH64 1
#endif

namespace Qelvaro
{

class CQELScopedFlushToZero
{
public:
#if defined(QEL_FLUSH_TO_ZERO_X86)
    using Register = unsigned int;
    static constexpr Register kModeBits = 0x8040u; // FTZ | DAZ

    static Register Read()
    {
        return _mm_getcsr();
    }
    static void Write(Register value)
    {
        _mm_setcsr(value);
    }
#elif defined(QEL_FLUSH_TO_ZERO_AARCH64)
    using Register = std::uint64_t;
    static constexpr Register kModeBits = Register{1} << 24; // FZ

    static Register Read()
    {
        Register value;
        __asm__ __volatile__("mrs %0, fpcr" : "=r"(value));
        return value;
    }
    static void Write(Register value)
    {
        __asm__ __volatile__("msr fpcr, %0" : : "r"(value));
    }
#else
    using Register = std::uint32_t;
    static constexpr Register kModeBits = 0;

    static Register Read()
    {
        return 0;
    }
    static void Write(Register) {}
#endif

    CQELScopedFlushToZero() : callerModes(Read() & kModeBits)
    {
        if (callerModes != kModeBits)
            Write(Read() | kModeBits);
    }

    ~CQELScopedFlushToZero()
    {
        if (callerModes != kModeBits)
            Write((Read() & ~kModeBits) | callerModes);
    }

    CQELScopedFlushToZero(const CQELScopedFlushToZero&) = delete;
    CQELScopedFlushToZero& operator=(const CQELScopedFlushToZero&) = delete;

    // Whether this thread runs with every mode the guard sets (false where
    // the target has none).
    static bool IsActive()
    {
        return kModeBits != 0 && (Read() & kModeBits) == kModeBits;
    }

private:
    const Register callerModes;
};

} // namespace Qelvaro
