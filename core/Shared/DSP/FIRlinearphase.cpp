#include "FIRlinearphase.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

int gcd(int a, int b)
{
    a = std::abs(a);
    b = std::abs(b);
    while (b != 0)
    {
        const int r = a % b;
        a = b;
        b = r;
    }
    return a;
}

int getsamplecountneeded(int n, int a, int b)
{
    if (a < 1 || b < 1)
        return 0;
    const int g = gcd(a, b);
    const int p = a / g;
    const int q = b / g;
    int phase = 0;
    int count = 0;
    for (;;)
    {
        while (phase < q)
        {
            --n;
            phase += p;
        }
        if (n <= 0)
            return count;
        ++count;
        phase -= q;
    }
}

FIRlinearphase::FIRlinearphase(int newLength, double normalisedFrequency)
{
    setFilterLength(newLength);
    setNormalisedFrequency(normalisedFrequency);
}

void FIRlinearphase::setFilterLength(int newLength)
{
    length = newLength;
    odd = isOdd(newLength);
}

void FIRlinearphase::setNormalisedFrequency(double f)
{
    bandEdges[1] = f / 2.0;
    bandEdges[2] = f / 2.0;
}

namespace
{
constexpr double kPi = 3.14159265358979323846;
// Taps per block that share one exactly computed anchor angle.
constexpr int kBlock = 64;
} // namespace

// With unit weights, no transition band and a constant amplitude per band,
// the least-squares solution is the ideal response cut to `length` taps:
// h(x) = A * sin(2 pi fc x) / (pi x), with x the distance from the centre and
// h(0) = A * 2 fc; the stop band's amplitude is 0 and adds nothing. Built that
// way the design is O(N) and stays finite when the stop band is empty
// (fc = 0.5), where the slope form would divide 0 by 0.
//
// The sines come from sin(a + k w) = sin a cos kw + cos a sin kw with a
// computed exactly every kBlock taps and a table for k < kBlock: no error
// builds up over the up to 10^5 taps of a resampler prototype, and the taps
// are independent of each other, so the loop vectorises.
template <typename T> void FIRlinearphase::design(T* out) const
{
    if (length < 1)
        return;
    const double fc = bandEdges[1];
    const double gain = amplitudes[0];
    const int half = length / 2;                  // taps on each side of the centre
    const double firstX = odd ? 1.0 : 0.5;        // nearest distance from the centre
    const int firstRight = odd ? half + 1 : half; // index of the tap at +firstX
    if (odd)
        out[half] = static_cast<T>(gain * 2.0 * fc);

    const double w = 2.0 * kPi * fc;
    double stepSin[kBlock];
    double stepCos[kBlock];
    for (int k = 0; k < std::min(kBlock, half); ++k)
    {
        stepSin[k] = std::sin(w * k);
        stepCos[k] = std::cos(w * k);
    }
    for (int start = 0; start < half; start += kBlock)
    {
        const double anchor = w * (firstX + start);
        const double s = std::sin(anchor);
        const double c = std::cos(anchor);
        const int count = std::min(kBlock, half - start);
        for (int k = 0; k < count; ++k)
        {
            const int step = start + k;
            const double x = firstX + step;
            const T value = static_cast<T>(gain * (s * stepCos[k] + c * stepSin[k]) / (kPi * x));
            out[firstRight + step] = value;
            out[half - 1 - step] = value;
        }
    }
}

void FIRlinearphase::getCoeffs(double* out) const
{
    design(out);
}

void FIRlinearphase::getCoeffs(float* out) const
{
    design(out);
}
