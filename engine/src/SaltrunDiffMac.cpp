// The hot loop of every ASDF: sums of squared sample differences. The
// difference of two int32 samples always fits 32 bits unsigned, so its square
// is an exact 64-bit product and the sums stay exact in any order, which lets
// the compiler vectorise the groups of eight.
#include "SaltrunPoly.h"
#include "SaltrunVectorClones.h"

namespace SaltrunLib
{

namespace
{
inline std::uint64_t squaredDifference(std::int32_t a, std::int32_t b)
{
    const std::uint32_t ua = static_cast<std::uint32_t>(a);
    const std::uint32_t ub = static_cast<std::uint32_t>(b);
    const std::uint32_t d = a > b ? ua - ub : ub - ua;
    return static_cast<std::uint64_t>(d) * d;
}
} // namespace

SALTRUN_VECTOR_CLONES
void _DiffMacMod(const std::int32_t* a, const std::int32_t* b, std::uint64_t* acc, int groups)
{
    if (groups <= 0)
        return;
    // The runs end at a and b; summing them forwards gives the same total.
    const int count = groups * 8;
    const std::int32_t* const aStart = a - (count - 1);
    const std::int32_t* const bStart = b - (count - 1);
    std::uint64_t sum = 0;
    for (int i = 0; i < count; ++i)
        sum += squaredDifference(aStart[i], bStart[i]);
    *acc += sum;
}

void _DiffMacRemainder(const std::int32_t* a, const std::int32_t* b, std::uint64_t* acc, int count)
{
    std::uint64_t sum = 0;
    for (int i = 0; i < count; ++i)
        sum += squaredDifference(a[-i], b[-i]);
    *acc += sum;
}

int _clz(std::uint32_t* word)
{
    if (*word == 0)
        return 32;
    const int n = __builtin_clz(*word);
    *word <<= n;
    return n;
}

} // namespace SaltrunLib
