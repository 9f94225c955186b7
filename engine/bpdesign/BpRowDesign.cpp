#include "BpRowDesign.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>

namespace SaltrunLib
{
namespace BpDesign
{
namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr double kQ15 = 32768.0;
constexpr int kSections = 3;

// Accuracy each figure of a quantised row has to hold; the search weighs the
// errors of its candidates by these.
constexpr double kCentreToleranceCents = 2.0;
constexpr double kWidthToleranceRatio = 0.05;
constexpr double kPeakToleranceDb = 0.1;
// Gain at the nominal centre, where the string sounds: keeps a quantised top
// from tilting although its peak is unity.
constexpr double kNominalToleranceDb = 0.25;
// The rounding search widens until a row's worst error is this fraction of its
// tolerance, or the radius limit is reached.
constexpr double kWantedCost = 0.5;
constexpr int kMaxSearchRadius = 2;

// Peaks are looked for on a 1-cent grid within one width either side of the
// centre, edges within three, and both are then refined.
constexpr double kScanStepCents = 1.0;
constexpr double kPeakSpanWidths = 1.0;
constexpr double kEdgeSpanWidths = 3.0;
constexpr int kRefineIterations = 40;

// b0 (1 - z^-2) / (1 + a1 z^-1 + a2 z^-2)
struct Section
{
    double b0 = 1.0;
    double a1 = 0.0;
    double a2 = 0.0;
};
using Cascade = std::array<Section, kSections>;

double hzAtCents(double centreHz, double cents)
{
    return centreHz * std::exp2(cents / 1200.0);
}

// Squared magnitude of the first `count` sections in series.
double powerGain(const Cascade& sections, int count, double hz)
{
    const double w = 2.0 * kPi * hz / kSampleRateHz;
    const double cos1 = std::cos(w);
    const double sin1 = std::sin(w);
    const double cos2 = std::cos(2.0 * w);
    const double sin2 = std::sin(2.0 * w);
    const double zeroPair = 2.0 - 2.0 * cos2; // |1 - z^-2|^2
    double power = 1.0;
    for (int i = 0; i < count; ++i)
    {
        const Section& s = sections[static_cast<std::size_t>(i)];
        const double re = 1.0 + s.a1 * cos1 + s.a2 * cos2;
        const double im = s.a1 * sin1 + s.a2 * sin2;
        power *= s.b0 * s.b0 * zeroPair / (re * re + im * im);
    }
    return power;
}

// Response of a cascade as a function of the offset in cents from a centre.
class CentsResponse
{
public:
    CentsResponse(const Cascade& sections, int count, double centreHz)
        : sections_(sections), count_(count), centreHz_(centreHz)
    {
    }

    double operator()(double cents) const
    {
        return powerGain(sections_, count_, hzAtCents(centreHz_, cents));
    }

private:
    const Cascade& sections_;
    int count_;
    double centreHz_;
};

struct Peak
{
    double cents = 0.0;
    double power = 0.0;
};

Peak findPeak(const CentsResponse& response, double spanCents)
{
    Peak best{-spanCents, response(-spanCents)};
    for (double c = -spanCents + kScanStepCents; c <= spanCents; c += kScanStepCents)
    {
        const double p = response(c);
        if (p > best.power)
        {
            best = {c, p};
        }
    }
    // Golden-section refinement inside the neighbouring grid cells.
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double lo = best.cents - kScanStepCents;
    double hi = best.cents + kScanStepCents;
    for (int i = 0; i < kRefineIterations; ++i)
    {
        const double left = hi - ratio * (hi - lo);
        const double right = lo + ratio * (hi - lo);
        if (response(left) < response(right))
        {
            lo = left;
        }
        else
        {
            hi = right;
        }
    }
    const Peak refined{(lo + hi) / 2.0, response((lo + hi) / 2.0)};
    return refined.power > best.power ? refined : best;
}

// Offset where the response falls below `level`, walking from the peak in
// `direction` (+1 or -1); NaN when it does not within the span.
double findEdge(const CentsResponse& response, double peakCents, double level, double direction,
                double spanCents)
{
    double inside = peakCents;
    double outside = peakCents + direction * kScanStepCents;
    while (response(outside) >= level)
    {
        if (std::abs(outside) > spanCents)
        {
            return std::numeric_limits<double>::quiet_NaN();
        }
        inside = outside;
        outside += direction * kScanStepCents;
    }
    for (int i = 0; i < kRefineIterations; ++i)
    {
        const double mid = (inside + outside) / 2.0;
        (response(mid) >= level ? inside : outside) = mid;
    }
    return (inside + outside) / 2.0;
}

struct Shape
{
    double peakGain = 0.0;
    double nominalGain = 0.0; // at the nominal centre, where the string sounds
    double centreCents = 0.0; // midpoint of the -3 dB edges, from the nominal centre
    double widthCents = 0.0;  // between the -3 dB edges
};

bool measureShape(const Cascade& sections, double centreHz, double widthCents, Shape& shape)
{
    const CentsResponse response(sections, kSections, centreHz);
    const Peak peak = findPeak(response, kPeakSpanWidths * widthCents);
    const double halfPower = peak.power / 2.0;
    const double edgeSpan = kEdgeSpanWidths * widthCents;
    const double low = findEdge(response, peak.cents, halfPower, -1.0, edgeSpan);
    const double high = findEdge(response, peak.cents, halfPower, +1.0, edgeSpan);
    if (std::isnan(low) || std::isnan(high))
    {
        return false;
    }
    shape = {std::sqrt(peak.power), std::sqrt(response(0.0)), (low + high) / 2.0, high - low};
    return true;
}

// Pole pairs in the upper half plane: centre, upper, lower.
std::array<std::complex<double>, kSections> idealPoles(double centreHz, double widthCents)
{
    const double lowEdge = std::tan(kPi * hzAtCents(centreHz, -widthCents / 2.0) / kSampleRateHz);
    const double highEdge = std::tan(kPi * hzAtCents(centreHz, +widthCents / 2.0) / kSampleRateHz);
    const double centreSquared = lowEdge * highEdge;
    const double bandwidth = highEdge - lowEdge;

    // A low-pass prototype pole p becomes the roots of s^2 - p B s + w0^2.
    const auto bandPassRoot = [&](std::complex<double> p, double sign)
    {
        const std::complex<double> d = std::sqrt(p * p * bandwidth * bandwidth - 4.0 * centreSquared);
        return (p * bandwidth + sign * d) / 2.0;
    };
    const auto bilinear = [](std::complex<double> s)
    {
        const std::complex<double> z = (1.0 + s) / (1.0 - s);
        return z.imag() < 0.0 ? std::conj(z) : z;
    };

    const std::complex<double> centre = bilinear(bandPassRoot(-1.0, +1.0));
    const std::complex<double> complexPrototype = std::polar(1.0, 2.0 * kPi / 3.0);
    std::complex<double> upper = bilinear(bandPassRoot(complexPrototype, +1.0));
    std::complex<double> lower = bilinear(bandPassRoot(complexPrototype, -1.0));
    if (std::arg(upper) < std::arg(lower))
    {
        std::swap(upper, lower);
    }
    return {centre, upper, lower};
}

// The centre section gets unity peak gain, the upper section what brings the
// first two to unity, the lower section the rest: no intermediate signal in
// the band rises above the input, so the unclamped section outputs keep the
// headroom of the input.
std::array<double, kSections> unityPeakSplit(Cascade sections, double centreHz, double widthCents)
{
    const double span = kPeakSpanWidths * widthCents;
    std::array<double, kSections> b0{};
    for (int count = 1; count <= kSections; ++count)
    {
        Section& last = sections[static_cast<std::size_t>(count - 1)];
        last.b0 = 1.0;
        const Peak peak = findPeak(CentsResponse(sections, count, centreHz), span);
        last.b0 = 1.0 / std::sqrt(peak.power);
        b0[static_cast<std::size_t>(count - 1)] = last.b0 * kQ15;
    }
    return b0;
}

struct QuantisedGains
{
    std::array<int, kSections> b0{};
    double peakDb = 0.0;
    double nominalDb = 0.0;
};

// Integer b0 values next to the split whose product brings the peak and the
// nominal centre closest to unity, each relative to its tolerance: with a
// slightly tilted top the two are balanced rather than the peak made exact.
QuantisedGains pickGains(const std::array<double, kSections>& split, const Shape& shape)
{
    std::array<int, kSections> base{};
    for (int i = 0; i < kSections; ++i)
    {
        base[i] = static_cast<int>(std::floor(split[i])) - 1;
    }

    QuantisedGains best;
    double bestError = std::numeric_limits<double>::infinity();
    double bestDistance = std::numeric_limits<double>::infinity();
    constexpr int kChoices = 4;
    for (int a = 0; a < kChoices; ++a)
    {
        for (int b = 0; b < kChoices; ++b)
        {
            for (int c = 0; c < kChoices; ++c)
            {
                const std::array<int, kSections> b0{base[0] + a, base[1] + b, base[2] + c};
                if (b0[0] < 1 || b0[1] < 1 || b0[2] < 1)
                {
                    continue;
                }
                const double gain = b0[0] / kQ15 * (b0[1] / kQ15) * (b0[2] / kQ15);
                const double peakDb = 20.0 * std::log10(gain * shape.peakGain);
                const double nominalDb = 20.0 * std::log10(gain * shape.nominalGain);
                const double error =
                    std::max(std::abs(peakDb) / kPeakToleranceDb, std::abs(nominalDb) / kNominalToleranceDb);
                double distance = 0.0;
                for (int i = 0; i < kSections; ++i)
                {
                    distance += std::abs(b0[i] - split[i]);
                }
                if (error < bestError - 1e-9 || (error < bestError + 1e-9 && distance < bestDistance))
                {
                    best = {b0, peakDb, nominalDb};
                    bestError = error;
                    bestDistance = distance;
                }
            }
        }
    }
    return best;
}

bool fitsInt16(double v)
{
    return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max();
}

struct Candidate
{
    BpRow row{};
    // Worst error of the row relative to its tolerance.
    double cost = std::numeric_limits<double>::infinity();
};

// Tries every combination of the six pole values within `radius` steps of
// their ideal values (radius 1: both roundings of each) and keeps the best.
Candidate searchRoundings(const std::array<double, kSections>& idealH,
                          const std::array<double, kSections>& idealA2, int radius, double centreHz,
                          double widthCents)
{
    constexpr int kPoleValues = 2 * kSections;
    const int choices = 2 * radius;
    int combinations = 1;
    for (int i = 0; i < kPoleValues; ++i)
    {
        combinations *= choices;
    }

    Candidate best;
    for (int combination = 0; combination < combinations; ++combination)
    {
        std::array<double, kSections> h{};
        std::array<double, kSections> a2{};
        Cascade quantised;
        bool representable = true;
        int digits = combination;
        for (int i = 0; i < kSections; ++i)
        {
            h[i] = std::floor(idealH[i]) - (radius - 1) + digits % choices;
            digits /= choices;
            a2[i] = std::floor(idealA2[i]) - (radius - 1) + digits % choices;
            digits /= choices;
            representable = representable && fitsInt16(h[i]) && fitsInt16(a2[i]);
            quantised[i] = {1.0, 2.0 * h[i] / kQ15, a2[i] / kQ15};
        }
        Shape shape;
        if (!representable || !measureShape(quantised, centreHz, widthCents, shape))
        {
            continue;
        }
        const double shapeCost =
            std::max(std::abs(shape.centreCents) / kCentreToleranceCents,
                     std::abs(shape.widthCents / widthCents - 1.0) / kWidthToleranceRatio);
        // No gain can do better than share the tilt between peak and centre.
        const double tiltCost =
            20.0 * std::log10(shape.peakGain / shape.nominalGain) / (kPeakToleranceDb + kNominalToleranceDb);
        if (std::max(shapeCost, tiltCost) >= best.cost)
        {
            continue;
        }
        const QuantisedGains gains = pickGains(unityPeakSplit(quantised, centreHz, widthCents), shape);
        const double cost = std::max({shapeCost, std::abs(gains.peakDb) / kPeakToleranceDb,
                                      std::abs(gains.nominalDb) / kNominalToleranceDb});
        if (cost < best.cost)
        {
            best.cost = cost;
            for (int i = 0; i < kSections; ++i)
            {
                best.row[4 * i + 0] = static_cast<std::int16_t>(gains.b0[i]);
                best.row[4 * i + 1] = static_cast<std::int16_t>(-gains.b0[i]);
                best.row[4 * i + 2] = static_cast<std::int16_t>(h[i]);
                best.row[4 * i + 3] = static_cast<std::int16_t>(a2[i]);
            }
        }
    }
    return best;
}

struct GivenRow
{
    BpTable table;
    int group;
    int row;
    BpRow coeffs;
};

const GivenRow kGivenRows[] = {
    {BpTable::Wide110Cent, 1, 0, {67, -67, -32633, 32634, 44, -44, -32661, 32699, 102, -102, -32671, 32703}},
    {BpTable::Wide110Cent,
     1,
     17,
     {178, -178, -32106, 32412, 118, -118, -32164, 32585, 271, -271, -32222, 32594}},
    {BpTable::Narrow100Cent,
     1,
     41,
     {592, -592, -24808, 31584, 390, -390, -24694, 32159, 913, -913, -25362, 32182}},
};

} // namespace

std::optional<BpRow> givenRow(BpTable table, int group, int row)
{
    for (const GivenRow& given : kGivenRows)
    {
        if (given.table == table && given.group == group && given.row == row)
        {
            return given.coeffs;
        }
    }
    return std::nullopt;
}

double rowCentreHz(int group, int row)
{
    return kLowestCentreHz * std::exp2(row / 12.0) * kGroupReferenceHz[group] / kGroupReferenceHz[1];
}

std::optional<BpRow> designRow(double centreHz, double widthCents)
{
    const auto poles = idealPoles(centreHz, widthCents);
    std::array<double, kSections> idealH{};
    std::array<double, kSections> idealA2{};
    for (int i = 0; i < kSections; ++i)
    {
        idealH[i] = -poles[i].real() * kQ15;
        idealA2[i] = std::norm(poles[i]) * kQ15;
    }

    // Near the bottom of the range one Q15 step of a pole coefficient moves
    // that pole by several cents, so plain rounding can shift the band and
    // tilt its top. The search widens until a row holds every figure within
    // half its tolerance.
    Candidate best;
    for (int radius = 1; radius <= kMaxSearchRadius && best.cost > kWantedCost; ++radius)
    {
        const Candidate found = searchRoundings(idealH, idealA2, radius, centreHz, widthCents);
        if (found.cost < best.cost)
        {
            best = found;
        }
    }
    if (!(best.cost < std::numeric_limits<double>::infinity()))
    {
        return std::nullopt;
    }
    return best.row;
}

} // namespace BpDesign
} // namespace SaltrunLib
