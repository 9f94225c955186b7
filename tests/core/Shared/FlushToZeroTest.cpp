/*
 * Tests the scoped flush-to-zero guard: while one exists, subnormal results and inputs act as
 * zero, and when it is destroyed the caller's floating-point mode comes back. On x86 the tests set
 * MXCSR directly to check four things. The guard turns on only the flush-to-zero and
 * denormals-are-zero bits and keeps the rounding mode and exception masks. It puts the caller's
 * state back except for exception flags raised while it was active. Nested guards unwind in turn.
 */
#include "QELScopedFlushToZero.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>

namespace
{
using Qelvaro::CQELScopedFlushToZero;

// Volatile so that the compiler computes at run time, in the current mode.
volatile float smallestNormal = FLT_MIN;
// FLT_MIN times half is subnormal, so outside a guard the product is above zero and inside it
// flushes.
volatile float half = 0.5f;
// DBL_MIN / 4 is computed at start-up, outside any guard, so it holds a real subnormal input.
volatile double subnormalDouble = DBL_MIN / 4.0;

TEST(ScopedFlushToZero, SubnormalResultsAndInputsCountAsZeroOnlyInsideTheGuard)
{
    // kModeBits of zero means the target has no such mode, so there is nothing to test.
    if (CQELScopedFlushToZero::kModeBits == 0)
        GTEST_SKIP() << "no flush-to-zero mode on this target";
    ASSERT_FALSE(CQELScopedFlushToZero::IsActive());
    EXPECT_GT(smallestNormal * half, 0.0f);
    {
        const CQELScopedFlushToZero guard;
        EXPECT_TRUE(CQELScopedFlushToZero::IsActive());
        EXPECT_EQ(smallestNormal * half, 0.0f);           // result flushed
        EXPECT_EQ(subnormalDouble + 0.0, 0.0);            // input read as zero
        EXPECT_EQ(smallestNormal * 2.0f, FLT_MIN * 2.0f); // normal values untouched
    }
    EXPECT_FALSE(CQELScopedFlushToZero::IsActive());
    EXPECT_GT(smallestNormal * half, 0.0f);
    EXPECT_GT(subnormalDouble + 0.0, 0.0);
}

#if defined(QEL_FLUSH_TO_ZERO_X86)
constexpr unsigned kFtz = 0x8000u;
constexpr unsigned kDaz = 0x0040u;
constexpr unsigned kRoundTowardZero = 0x6000u;
constexpr unsigned kExceptionFlags = 0x003Fu;
constexpr unsigned kPrecisionFlag = 0x0020u;
constexpr unsigned kDefault = 0x1F80u; // all exceptions masked, round to nearest

// Runs the body with MXCSR set to `state`, then puts the default back.
template <typename Body> void withCaller(unsigned state, Body body)
{
    _mm_setcsr(state);
    body();
    _mm_setcsr(kDefault);
}

TEST(ScopedFlushToZero, LeavesTheCallersRegisterAsItFoundItApartFromRaisedFlags)
{
    const struct
    {
        const char* name;
        unsigned caller;
    } cases[] = {
        {"default", kDefault},
        {"flush-to-zero only", kDefault | kFtz},
        {"denormals-are-zero only", kDefault | kDaz},
        {"both already set", kDefault | kFtz | kDaz},
        {"round toward zero, overflow unmasked", (kDefault | kRoundTowardZero) & ~0x0400u},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        withCaller(c.caller,
                   [&]
                   {
                       {
                           const CQELScopedFlushToZero guard;
                           const unsigned inside = _mm_getcsr();
                           EXPECT_EQ(inside & (kFtz | kDaz), kFtz | kDaz);
                           // Every bit except the two mode bits and the exception flags must match
                           // the caller's, so rounding and exception masks pass through unchanged.
                           EXPECT_EQ(inside & ~(kFtz | kDaz | kExceptionFlags),
                                     c.caller & ~(kFtz | kDaz | kExceptionFlags));
                           volatile float third = 1.0f;
                           // The flag raised here, inside the guard, must still be set after the
                           // guard ends.
                           third = third / 3.0f; // raises the precision flag
                       }
                       const unsigned after = _mm_getcsr();
                       // Even when the caller already had flush-to-zero or denormals-are-zero set,
                       // the guard's exit restores exactly that state.
                       EXPECT_EQ(after & ~kExceptionFlags, c.caller & ~kExceptionFlags);
                       EXPECT_EQ(after & kPrecisionFlag, kPrecisionFlag);
                   });
    }
}

TEST(ScopedFlushToZero, NestedGuardsRestoreInTurn)
{
    withCaller(kDefault,
               []
               {
                   {
                       const CQELScopedFlushToZero outer;
                       {
                           const CQELScopedFlushToZero inner;
                           EXPECT_TRUE(CQELScopedFlushToZero::IsActive());
                       }
                       EXPECT_TRUE(CQELScopedFlushToZero::IsActive());
                   }
                   // Once the outer guard ends, both bits are clear again because it restores the
                   // caller's default, not the state the inner guard saw.
                   EXPECT_EQ(_mm_getcsr() & (kFtz | kDaz), 0u);
               });
}
#endif

} // namespace
