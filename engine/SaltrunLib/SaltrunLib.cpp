#include "SaltrunLib.h"

#include "SaltrunDisplay.h"
#include "SaltrunMono.h"
#include "SaltrunPoly.h"
#include "SaltrunSimd.h"
#include "SaltrunTables.h"
#include "SaltrunVectorClones.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace SaltrunLib
{

namespace
{
constexpr double kFullScale = 16777216.0; // 2^24

constexpr double kInt32MinD = std::numeric_limits<std::int32_t>::min();
constexpr double kInt32MaxD = std::numeric_limits<std::int32_t>::max();

// Truncation toward zero, limited to the int32 range: input beyond 24 bits
// can push the filters' outputs past it.
std::int32_t toInt32(double v)
{
    return static_cast<std::int32_t>(std::clamp(v, kInt32MinD, kInt32MaxD));
}

void setCode(std::uint8_t bit, bool on)
{
    curSettings.instrumentCode = static_cast<std::uint8_t>(on ? (curSettings.instrumentCode | bit)
                                                              : (curSettings.instrumentCode & ~bit));
}

constexpr std::uint8_t kBassBit = 2;
constexpr std::uint8_t kStreamBit = 1;

// The mains notches (50 Hz, then 60 Hz) and the DC blocker over a run of
// samples, in place, with the interface object's memories held in locals for
// the run. The SSE4.1 form converts the run to doubles in vectors and limits
// with round, min and max instead of a round trip through int32; the sums
// and products, and their order, are the same, so the two give the same
// samples.
struct InputFilter
{
    double x1, x2; // 50 Hz notch: previous inputs
    double y1, y2; // 50 Hz notch: previous outputs, the 60 Hz notch's inputs
    double z1, z2; // 60 Hz notch: previous outputs
    double dcIn, dcOut;

    // One sample x through the filters; returns the DC blocker's output.
    // toInteger(v) is v truncated toward zero and limited to int32, as a double.
    template <typename ToInteger>
    inline __attribute__((always_inline)) double step(double x, ToInteger toInteger)
    {
        const double y = 0.9997408344520881 * x - 1.999310368455036 * x1 + 0.9997408344520878 * x2 +
                         1.999310368453364 * y1 - 0.9994816689025042 * y2;
        const double z = 0.9997352665803549 * y - 1.999223863437275 * y1 + 0.9997352665803548 * y2 +
                         1.999223863435936 * z1 - 0.9994705331593706 * z2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        z2 = z1;
        z1 = z;

        const double u = toInteger(z);
        const double w = 0.997 * dcOut + (u - dcIn);
        dcIn = u;
        dcOut = w;
        return w;
    }

    void run(std::int32_t* in, int n)
    {
        const auto toInteger = [](double v) { return static_cast<double>(toInt32(v)); };
        for (int i = 0; i < n; ++i)
            in[i] = toInt32(step(static_cast<double>(in[i]), toInteger));
    }

#ifdef SALTRUN_HAVE_AVX2
    struct TruncateSse41
    {
        __attribute__((target("sse4.1"))) double operator()(double v) const
        {
            return std::min(std::max(std::trunc(v), kInt32MinD), kInt32MaxD);
        }
    };

    // SSE4.1 alone: no FMA, so that the products and sums stay separate, and
    // the legacy encoding, whose register copies cost nothing.
    __attribute__((target("sse4.1"))) void runSse41(std::int32_t* in, int n)
    {
        double x[SaltrunAudioInterface::kBlockSize];
        for (int i = 0; i < n; ++i)
            x[i] = in[i];
        for (int i = 0; i < n; ++i)
            in[i] = static_cast<std::int32_t>(TruncateSse41{}(step(x[i], TruncateSse41{})));
    }
#endif
};

// The largest |x|, as unsigned 32 bits so that |INT32_MIN| fits and the
// loop runs in vectors.
SALTRUN_VECTOR_CLONES
std::uint32_t peakMagnitude(const std::int32_t* x, int n)
{
    std::uint32_t peak = 0;
    for (int i = 0; i < n; ++i)
    {
        const std::uint32_t u = static_cast<std::uint32_t>(x[i]);
        peak = std::max(peak, x[i] < 0 ? 0u - u : u);
    }
    return peak;
}
} // namespace

SaltrunAudioInterface::SaltrunAudioInterface()
    : notch50In{}, notch50Out{}, notch60Out{}, notchLatest{}, dcIn(0.0), dcOut(0.0), newData(false), result{},
      heldPeakDb(-100.0f), holdCounter(0), spare(0)
{
}

SaltrunAudioInterface::~SaltrunAudioInterface() = default;

void SaltrunAudioInterface::AudioInit()
{
    spare = 0;
    init(1);
    curSettings.displayMode = kDisplayMono;
    setCode(kBassBit, false);
    Set_MonoPoly_Parameters();
    curSettings.drop = 0;
    Set_MonoPoly_Parameters();
    curSettings.referenceOffset = 0;
    Set_MonoPoly_Parameters();
    setCode(kStreamBit, false);
    Set_MonoPoly_Parameters();
}

void SaltrunAudioInterface::SelectInstrument(int bass)
{
    setCode(kBassBit, bass != 0);
    Set_MonoPoly_Parameters();
}

void SaltrunAudioInterface::SetDropTune(int d)
{
    // Callers pass 0 .. -5; the tables exist for drops 0..5 only.
    curSettings.drop = static_cast<std::uint8_t>(std::clamp(-static_cast<long long>(d), 0LL, 5LL));
    Set_MonoPoly_Parameters();
}

void SaltrunAudioInterface::SetReferenceFrequency(int hz)
{
    const long long offset = static_cast<long long>(hz) - 440;
    curSettings.referenceOffset = static_cast<std::int32_t>(std::clamp<long long>(
        offset, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    Set_MonoPoly_Parameters();
}

void SaltrunAudioInterface::SetMonoDisplayView(int stream)
{
    setCode(kStreamBit, stream != 0);
    Set_MonoPoly_Parameters();
}

void SaltrunAudioInterface::ProcessAudio(std::int32_t* in, std::int32_t* out, int n)
{
    if (in == nullptr || out == nullptr)
        return;
    // Both buffers are only guaranteed to hold one block.
    n = std::min(n, kBlockSize);

    if (n > 0)
    {
        InputFilter filter{notch50In[0],  notch50In[1],  notch50Out[0], notch50Out[1],
                           notch60Out[0], notch60Out[1], dcIn,          dcOut};
#ifdef SALTRUN_HAVE_AVX2
        if (__builtin_cpu_supports("sse4.1"))
            filter.runSse41(in, n);
        else
#endif
            filter.run(in, n);
        notch50In[0] = filter.x1;
        notch50In[1] = filter.x2;
        notch50Out[0] = notchLatest[0] = filter.y1;
        notch50Out[1] = filter.y2;
        notch60Out[0] = notchLatest[1] = filter.z1;
        notch60Out[1] = filter.z2;
        dcIn = filter.dcIn;
        dcOut = filter.dcOut;

        std::copy(in, in + n, out);
        const std::uint32_t peak = peakMagnitude(in, n);
        if (peak > 0)
        {
            const float level = static_cast<float>(20.0 * std::log10(static_cast<double>(peak) / kFullScale));
            if (level + 0.1f > heldPeakDb)
            {
                heldPeakDb = level;
                holdCounter = 12;
            }
            else if (holdCounter != 0)
                --holdCounter;
            else
                heldPeakDb -= 2.0f;
        }
    }

    ProcessBufferNmb = (ProcessBufferNmb + 1) % kStoreBlocks;
    std::copy(in, in + kBlockSize, storeBlock(ProcessBufferNmb));

    std::fill(in, in + kBlockSize, 0);
    std::fill(out, out + kBlockSize, 0);

    SignalProc();

    const tMonoDispSweetParam& mono = monoDispSweetParam;
    result.monoNeedle = mono.needle;
    result.streamValue = mono.streamValue;
    result.polyDecision = MonoTunerData.decision;
    result.meterLevel = mono.meterEnvelope;
    result.noteLevel = mono.noteEnvelope;
    result.inTuneLevel = mono.inTuneEnvelope;
    result.noteIndex = mono.note % 12;
    for (int slot = 0; slot < kNumStrings; ++slot)
    {
        result.stringDeviation[slot] = polyDispSweetParam.shaped[slot];
        result.stringLevel[slot] = polyDispSweetParam.brightness[slot];
    }
    newData = true;
}

bool SaltrunAudioInterface::newDataPresent() const
{
    return newData;
}
void SaltrunAudioInterface::clearNewDataFlag()
{
    newData = false;
}
tResults SaltrunAudioInterface::getAlgoResults() const
{
    return result;
}
float SaltrunAudioInterface::getPeakMeterValue() const
{
    return heldPeakDb;
}

} // namespace SaltrunLib
