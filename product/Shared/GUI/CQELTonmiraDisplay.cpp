/*
 * Draws the tuner's LED arc and note symbol from the last result record it was given.
 * SetMeasuredResults stores a record and asks for a redraw. draw then advances the stream phase
 * once, places each of the 5 x 17 LEDs on concentric arcs and, per LED, draws the chord, stream or
 * needle picture from the stored record, and finally draws the note symbol. SetTunerMode and
 * SetColorMode only change which picture and which bitmap pair later draws use. Every LED is the
 * base or highlight bitmap of the chosen colour set, drawn with an alpha.
 */
#include "CQELTonmiraDisplay.h"

#include <cmath>
#include <cstring>

using VSTGUI::CBitmap;
using VSTGUI::CDrawContext;
using VSTGUI::CPoint;
using VSTGUI::CRect;

namespace
{

// Three periods of the scrolling pattern, then a dark tail so that every
// column can read 16 entries past any phase in [0, 10).
constexpr float streamPattern[32] = {0, 0, 0, 0, 0.5f, 1, 1, 1, 1, 0.5f, //
                                     0, 0, 0, 0, 0.5f, 1, 1, 1, 1, 0.5f, //
                                     0, 0, 0, 0, 0.5f, 1, 1, 1, 1, 0.5f, //
                                     0, 0};

// The note symbol's dots on a 4 x 5 letter grid (dots 0-15, 20-23) plus a
// 2 x 2 sharp mark (dots 16-19). y offsets are subtracted from 90.
constexpr int32_t symbolDotsX[24] = {0,  0,  0,  0,  0,  13, 13, 13, 26, 26, 26, 39,
                                     39, 39, 39, 39, 60, 60, 73, 73, 13, 26, 13, 26};
// Dot k sits at symbolDotsX[k] across and -symbolDotsY[k] down from the symbol's corner; for
// example, dot 4 lies 52 pixels below dot 0.
constexpr int32_t symbolDotsY[24] = {0,   -13, -26, -39, -52, 0, -26, -52, 0,   -26, -52, 0,
                                     -13, -26, -39, -52, 13,  0, 13,  0,   -39, -39, -13, -13};

// One row per note index 0..11 and one entry per dot; 0 leaves the dot dark and anything else
// draws it.
constexpr int32_t symbolDotsOnOff[12][24] = {
    // C
    {0, 1, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    // C sharp
    {0, 1, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0},
    // D
    {1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    // D sharp
    {1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0},
    // E
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    // F
    {1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    // F sharp
    {1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0},
    // G
    {0, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    // G sharp
    {0, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0},
    // A
    {0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    // A sharp
    {0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0},
    // B
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Needle offset of each column from the centre, in the needle's units
// (50 per 9 columns), as single-precision constants.
constexpr float needleColumnOffset[18] = {0, // columns count from 1
                                          -44.444443f, -38.888885f, -33.333332f, -27.777777f, -22.222221f,
                                          -16.666666f, -11.111111f, -5.5555553f, 0.0f,        5.5555553f,
                                          11.111111f,  16.666666f,  22.222221f,  27.777777f,  33.333332f,
                                          38.888885f,  44.444443f};

// The step between neighbouring entries of needleColumnOffset; dividing by it turns needle units
// into LED widths.
constexpr float kNeedleColumnStep = 5.5555553f;
// Column 1 sits 24 degrees left of vertical and each next column 3 degrees further right, so
// column 9 is vertical and column 17 is at +24 degrees.
constexpr double kFirstColumnAngle = -0.41887902047863906; // -24 degrees
constexpr double kColumnAngleStep = 0.05235987755982988;   // 3 degrees
// Row 1's radius; each next row is 14.5 pixels further in, so row 5 lies at 338 - 4 x 14.5 = 280.
constexpr float kOuterRadius = 338.0f;
constexpr float kRowStep = 14.5f;
// The arcs' centre, in the view's coordinates, lies below the view's bottom edge.
constexpr float kArcCentreX = 142.0f;
constexpr float kArcCentreY = 350.0f;
constexpr int kSymbolLeft = 105;
constexpr int kSymbolTop = 90;
constexpr int kMiddleRow = 3;
constexpr int kCentreColumn = 9;

// How strongly the right arrow lights a middle-row column: rising from column 13 to full at 16 and
// 17, and nothing elsewhere.
float rightArrowFactor(int column)
{
    switch (column)
    {
    case 13:
        return 0.25f;
    case 14:
        return 0.5f;
    case 15:
        return 0.75f;
    case 16:
    case 17:
        return 1.0f;
    default:
        return 0.0f;
    }
}

// The mirror of rightArrowFactor on columns 1 to 5.
float leftArrowFactor(int column)
{
    switch (column)
    {
    case 1:
    case 2:
        return 1.0f;
    case 3:
        return 0.75f;
    case 4:
        return 0.5f;
    case 5:
        return 0.25f;
    default:
        return 0.0f;
    }
}

// Clamps a string level to [0, 1] for use as an LED's brightness.
float clampedLevel(float level)
{
    if (level >= 1.0f)
        return 1.0f;
    if (level <= 0.0f)
        return 0.0f;
    return level; // not-a-number stays so and lights nothing
}

} // namespace

// The display starts on colour set 0.
CQELTonmiraDisplay::CQELTonmiraDisplay(const CRect& size, CBitmap* background, CBitmap* ledSet0Base,
                                       CBitmap* ledSet0Highlight, CBitmap* ledSet1Base,
                                       CBitmap* ledSet1Highlight)
    : VSTGUI::CView(size),
      background(background), ledBitmaps{ledSet0Base, ledSet0Highlight, ledSet1Base, ledSet1Highlight},
      highlightLed(ledSet0Highlight), baseLed(ledSet0Base)
{
    // A missing first LED leaves an empty cell: nothing is measured from it
    // and every LED draws as nothing.
    if (ledSet0Base)
        cell = CRect(0, 0, ledSet0Base->getWidth(), ledSet0Base->getHeight());
}

CQELTonmiraDisplay::~CQELTonmiraDisplay() = default;

void CQELTonmiraDisplay::SetMeasuredResults(SaltrunLib::tResults& newResults)
{
    // The whole record is copied, so the caller's record may be reused at once.
    std::memcpy(&results, &newResults, sizeof results);
    // A sign-bit flip, so that 0 becomes -0 exactly as a negation would.
    uint32_t needleBits;
    std::memcpy(&needleBits, &results.monoNeedle, sizeof needleBits);
    needleBits ^= 0x80000000u;
    std::memcpy(&results.monoNeedle, &needleBits, sizeof needleBits);
    // Only marks the view for a redraw; the picture is computed in draw.
    invalid();
}

void CQELTonmiraDisplay::SetTunerMode(int mode)
{
    // Read on the next draw; no redraw is requested here.
    viewMode = mode;
}

void CQELTonmiraDisplay::SetColorMode(int mode)
{
    // Mode 0 uses bitmaps 0 and 1; any other mode uses bitmaps 2 and 3.
    const int set = mode == 0 ? 0 : 1;
    baseLed = ledBitmaps[2 * set];
    highlightLed = ledBitmaps[2 * set + 1];
}

void CQELTonmiraDisplay::SetGlobalDrawOffset(const CPoint& offset)
{
    drawOffset = offset;
}

// Worked values: x = 0.5 gives 0.875 - 0.375 = 0.5, x = 0.15 gives 1, and x = 0.16 gives 0.755.
// Not-a-number fails every comparison and reaches the final return.
float CQELTonmiraDisplay::LedIntensity(float x)
{
    if (x < -0.85f)
        return 0.0f;
    // -0.15 itself is on the fading side; +0.15 is still full.
    if (x <= -0.15f)
        return 0.875f + 0.75f * x;
    if (x <= 0.15f)
        return 1.0f;
    if (x <= 0.85f)
        return 0.875f - 0.75f * x;
    return 0.0f;
}

// Shows the chord view only while the chord decision is at least 0.5 and the meter level is at
// most 0.1; otherwise it shows one note.
bool CQELTonmiraDisplay::ShowsSingleNote() const
{
    return results.polyDecision < 0.5f || static_cast<double>(results.meterLevel) > 0.1;
}

void CQELTonmiraDisplay::AdvanceStreamPhase()
{
    // Each draw moves the stream by twice the record's stream value, then wraps the result into
    // [0, 10): phase 1 and value 0.75 give 1 - 1.5 = -0.5, which wraps to 9.5.
    float p = streamPhase - 2.0f * results.streamValue;
    if (p >= kStreamPhasePeriod)
        p = p - kStreamPhasePeriod;
    if (p < 0.0f)
        p = p + kStreamPhasePeriod;
    // The engine keeps word 1 within -1..1, which the one-step corrections
    // above hold in range. Anything else (a far-off value, infinity, not a
    // number, or a sum that rounded up to 10) is wrapped here, so the stream
    // never reads outside its table.
    if (!(p >= 0.0f && p < kStreamPhasePeriod))
    {
        p = std::isfinite(p) ? std::fmod(p, kStreamPhasePeriod) : 0.0f;
        if (p < 0.0f)
            p += kStreamPhasePeriod;
        if (!(p >= 0.0f && p < kStreamPhasePeriod))
            p = 0.0f;
    }
    streamPhase = p;
}

void CQELTonmiraDisplay::DrawLed(CBitmap* bitmap, const CPoint& point, float alpha,
                                 CDrawContext* context) const
{
    if (!bitmap)
        return;
    // The LED takes the cell's size with its top-left at point, so an empty cell gives a
    // zero-sized rectangle.
    CRect rect(cell);
    rect.offset(point.x, point.y);
    bitmap->draw(context, rect, CPoint(0, 0), alpha);
}

void CQELTonmiraDisplay::draw(CDrawContext* context)
{
    if (background)
        background->draw(context, getViewSize(), CPoint(0, 0), 1.0f);

    const CPoint origin = getViewSize().getTopLeft();
    CBitmap* const firstLed = ledBitmaps[0];
    // Half the LED size, so each LED is centred on its arc point; without a first LED, no offset
    // is applied.
    const int halfW = firstLed ? static_cast<int>(firstLed->getWidth() / 2) : 0;
    const int halfH = firstLed ? static_cast<int>(firstLed->getHeight() / 2) : 0;
    const float offsetX = static_cast<float>(drawOffset.x);
    const float offsetY = static_cast<float>(drawOffset.y);

    // Runs once per draw, before any LED reads the phase, so every redraw moves the stream.
    AdvanceStreamPhase();

    const bool singleNote = ShowsSingleNote();
    for (int row = 1; row <= kRows; ++row)
    {
        // Example: row 1, column 9 (angle 0) lands at x = 142 - halfW and y = 350 - 338 - halfH =
        // 12 - halfH, plus the draw offset and the view's top-left.
        const float radius = kOuterRadius - kRowStep * static_cast<float>(row - 1);
        double angle = kFirstColumnAngle;
        for (int column = 1; column <= kColumns; ++column, angle += kColumnAngleStep)
        {
            const float sine = static_cast<float>(std::sin(angle));
            const float cosine = static_cast<float>(std::cos(angle));
            const float x = offsetX + (radius * sine + kArcCentreX - static_cast<float>(halfW));
            const float y = offsetY + (kArcCentreY - radius * cosine - static_cast<float>(halfH));
            const CPoint point(origin.x + static_cast<double>(x), origin.y + static_cast<double>(y));

            // Each LED shows one picture: the chord view when ShowsSingleNote is false, else the
            // stream in view mode 1, else the needle, with its arrows on the middle row.
            if (!singleNote)
                DrawPolyAtPoint(point, row, column, context);
            else if (viewMode == 1)
                DrawStreamAtPoint(point, row, column, context);
            else
            {
                DrawMonoNeedleAtPoint(point, row, column, context);
                if (row == kMiddleRow)
                    DrawMonoNeedleArrowAtPoint(point, row, column, context);
            }
        }
    }

    // The symbol is drawn over the arc, then the view is marked clean.
    DrawNoteSymbol(origin, context);
    setDirty(false);
}

void CQELTonmiraDisplay::DrawNoteSymbol(const CPoint& origin, CDrawContext* context)
{
    uint32_t note;
    // The word's bits are read as an unsigned number, so any value outside 0..11, negative ones
    // included, draws no symbol.
    std::memcpy(&note, &results.noteIndex, sizeof note);
    if (note >= kNotes)
        return;
    const float offsetX = static_cast<float>(drawOffset.x);
    const float offsetY = static_cast<float>(drawOffset.y);
    for (int dot = 0; dot < kSymbolDots; ++dot)
    {
        if (symbolDotsOnOff[note][dot] == 0)
            continue;
        const float x = offsetX + static_cast<float>(symbolDotsX[dot] + kSymbolLeft);
        const float y = offsetY + static_cast<float>(kSymbolTop - symbolDotsY[dot]);
        // Every lit dot is drawn at the record's note level.
        DrawLed(baseLed, CPoint(origin.x + static_cast<double>(x), origin.y + static_cast<double>(y)),
                results.noteLevel, context);
    }
}

void CQELTonmiraDisplay::DrawMonoNeedleAtPoint(const CPoint& point, int row, int column,
                                               CDrawContext* context)
{
    // Guards needleColumnOffset, whose 18 entries are used at indices 1..17.
    if (column < 1 || column > kColumns)
        return;
    // Example: a stored needle of 0.1 gives 5 plus the offset. Column 8 gets 5 - 5.56 = -0.56, or
    // x = -0.1 LED widths, which is full brightness, while column 9 gets x = 0.9 and stays dark.
    // The meter level then scales the result.
    const float needle = 50.0f * results.monoNeedle + needleColumnOffset[column];
    const float alpha = LedIntensity(needle / kNeedleColumnStep) * results.meterLevel;
    // The centre column always uses the highlight bitmap, on every row.
    if (column == kCentreColumn)
    {
        if (alpha > 0.0f)
            DrawLed(highlightLed, point, alpha, context);
        return;
    }
    DrawRedOrGreyDotAtPoint(point, alpha, row, context);
}

void CQELTonmiraDisplay::DrawRedOrGreyDotAtPoint(const CPoint& point, float alpha, int row,
                                                 CDrawContext* context)
{
    // The middle row draws in highlight and the other rows in base; a zero, negative or
    // not-a-number alpha draws nothing.
    if (alpha > 0.0f)
        DrawLed(row == kMiddleRow ? highlightLed : baseLed, point, alpha, context);
}

void CQELTonmiraDisplay::DrawMonoNeedleArrowAtPoint(const CPoint& point, int /*row*/, int column,
                                                    CDrawContext* context)
{
    // Uses the stored, sign-flipped needle. Between -0.15 and -0.05 only the right arrow lights,
    // between 0.05 and 0.15 only the left, within 0.05 both, and farther out neither.
    const double d = results.monoNeedle;
    if (-0.15 < d && d < -0.05)
        DrawRightArrowAtPoint(point, column, context);
    else if (0.05 < d && d < 0.15)
        DrawLeftArrowAtPoint(point, column, context);
    else if (-0.05 <= d && d <= 0.05)
    {
        DrawLeftArrowAtPoint(point, column, context);
        DrawRightArrowAtPoint(point, column, context);
    }
}

void CQELTonmiraDisplay::DrawRightArrowAtPoint(const CPoint& point, int column, CDrawContext* context)
{
    // Brightness is the in-tune level times the column's factor; for example, level 0.8 at column
    // 14 gives 0.4.
    const float factor = rightArrowFactor(column);
    if (factor > 0.0f)
        DrawLed(highlightLed, point, results.inTuneLevel * factor, context);
}

void CQELTonmiraDisplay::DrawLeftArrowAtPoint(const CPoint& point, int column, CDrawContext* context)
{
    const float factor = leftArrowFactor(column);
    if (factor > 0.0f)
        DrawLed(highlightLed, point, results.inTuneLevel * factor, context);
}

void CQELTonmiraDisplay::DrawStreamAtPoint(const CPoint& point, int row, int column, CDrawContext* context)
{
    // Only the middle row shows the stream.
    if (row != kMiddleRow || column < 1 || column > kColumns)
        return;
    // The phase is kept in [0, 10), so the index stays within 0..25.
    const int index = column - 1 + static_cast<int>(std::floor(streamPhase));
    // Example: phase 3.7 makes column 1 read entry 3 and column 17 entry 19, so the pattern shifts
    // one column per whole unit of phase.
    DrawLed(highlightLed, point, streamPattern[index] * results.meterLevel, context);
}

void CQELTonmiraDisplay::DrawPolyAtPoint(const CPoint& point, int row, int column, CDrawContext* context)
{
    // Every third column is a gap, leaving the pairs 1-2, 4-5, 7-8, 10-11, 13-14 and 16-17; column
    // / 3 maps these pairs to strings 0 to 5.
    if (column < 1 || column > kColumns || column % 3 == 0 || row < 1 || row > kRows)
        return;
    const int string = column / 3;
    const float brightness = clampedLevel(results.stringLevel[string]);
    const float v = 50.0f * results.stringDeviation[string];
    // Row 1 lights 50 cents sharp, row 3 in tune, row 5 50 cents flat.
    const float x = (v - 25.0f * static_cast<float>(3 - row)) / 25.0f;
    // Example: deviation 0.5 gives v = 25, so row 2 gets x = 0 (full), while rows 1 and 3 get x =
    // -1 and 1 (dark).
    const float alpha = LedIntensity(x) * brightness;
    DrawRedOrGreyDotAtPoint(point, alpha, row, context);
}
