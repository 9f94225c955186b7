#include "FIRlinearphase.h"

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

// sin(w * x) and cos(w * x) for x = x0, x0 + 1, ... by complex rotation; the
// exact values are taken again every kAnchorSteps so rounding cannot build up
// over the up to 10^5 taps of a resampler prototype.
class SineSweep
{
public:
    SineSweep(double w, double x0) : w(w), x0(x0), stepSin(std::sin(w)), stepCos(std::cos(w)) {}

    double sinAt(int step)
    {
        if (step % kAnchorSteps == 0)
        {
            const double angle = w * (x0 + step);
            s = std::sin(angle);
            c = std::cos(angle);
        }
        else
        {
            const double nextS = s * stepCos + c * stepSin;
            c = c * stepCos - s * stepSin;
            s = nextS;
        }
        return s;
    }

private:
    static constexpr int kAnchorSteps = 64;
    const double w;
    const double x0;
    const double stepSin;
    const double stepCos;
    double s = 0.0;
    double c = 1.0;
};
} // namespace

// With unit weights, no transition band and a constant amplitude per band,
// the least-squares solution is the ideal response cut to `length` taps:
// h(x) = sum over bands of A * (sin(2 pi F1 x) - sin(2 pi F0 x)) / (pi x), with
// x the distance from the centre and h(0) = sum of A * 2 (F1 - F0). Built
// that way it costs one rotation per tap and stays finite when the stop band
// is empty (fc = 0.5), where the slope form would divide 0 by 0.
template <typename T> void FIRlinearphase::design(T* out) const
{
    if (length < 1)
        return;
    const int half = length / 2;                  // taps on each side of the centre
    const double firstX = odd ? 1.0 : 0.5;        // nearest distance from the centre
    const int firstRight = odd ? half + 1 : half; // index of the tap at +firstX

    struct Edge
    {
        Edge(double weight, double frequency, double x0)
            : active(weight != 0.0 && frequency != 0.0), weight(weight), sweep(2.0 * kPi * frequency, x0)
        {
        }
        const bool active;   // an edge at 0 Hz or of a zero band adds nothing
        const double weight; // +A at a band's upper edge, -A at its lower edge
        SineSweep sweep;
    };
    Edge edges[4] = {
        {amplitudes[0], bandEdges[1], firstX},
        {-amplitudes[0], bandEdges[0], firstX},
        {amplitudes[2], bandEdges[3], firstX},
        {-amplitudes[2], bandEdges[2], firstX},
    };

    if (odd)
    {
        double centre = 0.0;
        for (int band = 0; band < 2; ++band)
            centre += amplitudes[2 * band] * 2.0 * (bandEdges[2 * band + 1] - bandEdges[2 * band]);
        out[half] = static_cast<T>(centre);
    }
    for (int step = 0; step < half; ++step)
    {
        const double x = firstX + step;
        double sum = 0.0;
        for (Edge& edge : edges)
        {
            if (edge.active)
                sum += edge.weight * edge.sweep.sinAt(step);
        }
        const T value = static_cast<T>(sum / (kPi * x));
        out[firstRight + step] = value;
        out[half - 1 - step] = value;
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
