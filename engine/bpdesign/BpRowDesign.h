// Design of one row of the string band-pass tables: a sixth-order band-pass
// around a string's second harmonic, quantised to the engine's Q15 section form.
#pragma once

#include "SaltrunBpTables.h"

#include <array>
#include <cstdint>
#include <optional>

namespace SaltrunLib
{
namespace BpDesign
{

constexpr double kSampleRateHz = 6000.0;
// Row 0 is B1; each further row is one equal-tempered semitone higher.
constexpr double kLowestCentreHz = 61.735;
constexpr double kWideTableCents = 110.0;
constexpr double kNarrowTableCents = 100.0;

// Reference pitch (A4) each group is centred for: group 1 serves 439..441 Hz,
// groups 0 and 2 are centred on the middle of their spans, 435..438 and 442..445.
constexpr double kGroupReferenceHz[kBpGroups] = {436.5, 440.0, 443.5};

using BpRow = std::array<std::int16_t, kBpRowCoeffs>;

enum class BpTable
{
    Wide110Cent,
    Narrow100Cent
};

// The rows that are given as they stand instead of designed: three rows of
// reference group 1. They come close to the design figures without all
// meeting them (the 100-cent row 41 is narrower), and are kept exactly.
std::optional<BpRow> givenRow(BpTable table, int group, int row);

// Centre frequency of a table row in a reference group.
double rowCentreHz(int group, int row);

// Third-order Butterworth prototype, bilinear transform with pre-warped -3 dB
// edges at +-widthCents/2 around centreHz, as three sections b0 (1 - z^-2) over
// a pole pair: the centre pair, the upper pair, the lower pair. The Q15 values
// are picked among the roundings of the ideal coefficients so that the
// quantised cascade keeps its centre, width and unity peak gain. Empty when no
// rounding yields a measurable band (a request the Q15 form cannot hold).
std::optional<BpRow> designRow(double centreHz, double widthCents);

} // namespace BpDesign
} // namespace SaltrunLib
