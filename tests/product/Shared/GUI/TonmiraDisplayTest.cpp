// The tuner display: which LEDs of the arc and which dots of the note symbol
// light, how brightly and in which colour, for the three pictures; checked at
// the LED positions the arc's geometry gives.
#include "DisplayTestSupport.h"
#include "StandInImages.h"
#include "vstgui-standin/offscreenframe.h"

#include <cairo.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

using namespace display_test;

namespace
{

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// kBase and kHigh are the LED bitmap numbers that colour mode 0 gives the arc's and the symbol's
// base and high LEDs; the colours test expects 163 and 164 for every other mode.
constexpr int kBase = 161;
constexpr int kHigh = 162;

// Columns of the six strings' pairs in the chord view.
constexpr std::array<std::array<int, 2>, 6> kStringColumns = {
    {{1, 2}, {4, 5}, {7, 8}, {10, 11}, {13, 14}, {16, 17}}};

// Word 2 is set to 1, and word 3 stays at zero, which the picture test shows selects the chord
// picture. Then the six strings' deviation and level are filled in, with index s standing for
// string s.
SaltrunLib::tResults chord(const std::array<float, 6>& deviation, const std::array<float, 6>& level)
{
    SaltrunLib::tResults r = record({{2, 1.0f}});
    for (int s = 0; s < 6; ++s)
    {
        r.stringDeviation[s] = deviation[s];
        r.stringLevel[s] = level[s];
    }
    return r;
}

// What a draw shows at one arc LED: the bitmap and alpha of its visible draws.
std::string describe(const std::vector<LedDraw>& draws)
{
    // Each visible draw adds "led@alpha " with std::to_string's six decimals, so two draws at one
    // spot still compare as a single string. Draws with zero alpha are skipped, so an empty result
    // means the spot is dark.
    std::string text;
    for (const LedDraw& d : draws)
        if (d.alpha > 0)
            text += std::to_string(d.led) + "@" + std::to_string(d.alpha) + " ";
    return text;
}

// Counts draws with positive alpha over the whole log, both arc and symbol, so any stray lit LED
// anywhere changes the count.
size_t visibleDraws(const std::vector<LedDraw>& log)
{
    size_t count = 0;
    for (const LedDraw& d : log)
        count += d.alpha > 0;
    return count;
}

} // namespace

// The cases pin a linear fade of 0.75 per unit: 0.5 gives 0.5 and ±0.85 gives 0.2375, and
// everything past 0.85 is dark. Full brightness holds near zero, from -0.1 up to at least 0.15,
// while -0.15 already fades to 0.7625. Infinities and NaN give 0.
TEST(TonmiraDisplayIntensity, FadesOverOneNeighbourAndIgnoresNotANumber)
{
    const struct
    {
        float x;
        float expected;
    } cases[] = {
        {-0.86f, 0.0f}, {-0.85f, 0.2375f}, {-0.5f, 0.5f}, {-0.15f, 0.7625f}, {-0.1f, 1.0f},
        {0.0f, 1.0f},   {0.15f, 1.0f},     {0.5f, 0.5f},  {0.85f, 0.2375f},  {0.86f, 0.0f},
        {kInf, 0.0f},   {-kInf, 0.0f},     {kNaN, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CQELTonmiraDisplay::LedIntensity(c.x), c.expected) << "x = " << c.x;
}

// The row is 3 minus twice the deviation: -1 gives row 5, 0 gives row 3 and 1 gives row 1. Only
// row 3, the in-tune row, uses the high LED. A deviation of 0.25 falls midway between rows 2 and
// 3, so it lights both at half the level. The level 1.7 is clamped to 1.
TEST(TonmiraDisplayChord, EachStringLightsTheRowOfItsDeviationInItsPairOfColumns)
{
    RecordingDisplay d;
    // Strings from 50 cents flat to 50 cents sharp, and one between two rows.
    d.draw(chord({-1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 0.25f}, {1, 1, 1.7f, 1, 0.5f, 1}));

    const struct
    {
        int string;
        int row;
        int led;
        float alpha;
    } expected[] = {
        {0, 5, kBase, 1.0f}, {1, 4, kBase, 1.0f}, {2, 3, kHigh, 1.0f}, {3, 2, kBase, 1.0f},
        {4, 1, kBase, 0.5f}, {5, 2, kBase, 0.5f}, {5, 3, kHigh, 0.5f},
    };
    // The expected map holds one entry for each lit (row, column); both columns of a string's pair
    // get the same text.
    std::map<std::pair<int, int>, std::string> want;
    for (const auto& e : expected)
        for (int column : kStringColumns[e.string])
            want[{e.row, column}] = std::to_string(e.led) + "@" + std::to_string(e.alpha) + " ";

    std::map<std::pair<int, int>, std::string> got;
    // The whole visible arc is compared, not only the expected spots, so any extra lit LED fails
    // the test.
    for (const auto& [where, draws] : d.visibleArc())
        got[where] = describe(draws);
    EXPECT_EQ(got, want);
}

// All six strings are in tune (row 3, high LED). A level at or below zero, or NaN, stays dark, 3
// is clamped to 1, and 0.25 passes through unchanged.
TEST(TonmiraDisplayChord, LevelsAreClampedAndNegativeOrMissingLevelsStayDark)
{
    RecordingDisplay d;
    d.draw(chord({0, 0, 0, 0, 0, 0}, {-0.2f, 0.0f, kNaN, 1.0f, 3.0f, 0.25f}));
    const float alphas[6] = {0, 0, 0, 1, 1, 0.25f};
    for (int s = 0; s < 6; ++s)
        for (int column : kStringColumns[s])
            EXPECT_EQ(describe(d.at(3, column)),
                      alphas[s] > 0 ? std::to_string(kHigh) + "@" + std::to_string(alphas[s]) + " " : "")
                << "string " << s;
    // Columns 3, 9 and 15 lie between the pairs of columns 1–2 and 4–5, 7–8 and 10–11, 13–14 and
    // 16–17.
    EXPECT_EQ(describe(d.at(3, 3)) + describe(d.at(3, 9)) + describe(d.at(3, 15)), "")
        << "the columns between pairs stay dark";
}

// The needle's second argument sets the bar's brightness (0.8) over rows 1–5 of centre column 9.
// The third argument scales both arrows on row 3, which fade 1, 1, 0.75, 0.5, 0.25 from the outer
// ends inward.
TEST(TonmiraDisplayNeedle, InTuneLightsTheCentreColumnAndBothArrows)
{
    RecordingDisplay d;
    d.draw(needle(0.0f, 0.8f, 0.6f));

    std::map<std::pair<int, int>, std::string> want;
    for (int row = 1; row <= 5; ++row)
        want[{row, 9}] = std::to_string(kHigh) + "@" + std::to_string(0.8f) + " ";
    const float left[5] = {1, 1, 0.75f, 0.5f, 0.25f};
    for (int i = 0; i < 5; ++i)
    {
        // Mirrored: i = 0 gives columns 1 and 17, and i = 4 gives columns 5 and 13.
        want[{3, 1 + i}] = std::to_string(kHigh) + "@" + std::to_string(0.6f * left[i]) + " ";
        want[{3, 17 - i}] = std::to_string(kHigh) + "@" + std::to_string(0.6f * left[i]) + " ";
    }
    std::map<std::pair<int, int>, std::string> got;
    for (const auto& [where, draws] : d.visibleArc())
        got[where] = describe(draws);
    EXPECT_EQ(got, want);
}

// The bar's column is 9 plus word 0 times ten, rounded: 0.1 gives 10, and 0.4444 gives 13.44,
// which rounds to 13. So a word 0 of 1 stands for 50 cents.
TEST(TonmiraDisplayNeedle, SharpMovesTheBarRightAndFlatMovesItLeft)
{
    const struct
    {
        float word0;
        int column;
        const char* arrow; // the side whose arrow shows
    } cases[] = {
        {0.1f, 10, "right"},      // a little sharp: one column right, right arrow
        {-0.1f, 8, "left"},       // a little flat
        {0.4444444f, 13, "none"}, // 22 cents sharp: four columns right, no arrow
        {-0.4444444f, 5, "none"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("word 0 = " + std::to_string(c.word0));
        RecordingDisplay d;
        d.draw(needle(c.word0));
        for (int row = 1; row <= 5; ++row)
        {
            // Row 3 of the bar uses the high LED, and the other rows use the base LED, as in the
            // chord view.
            const int led = row == 3 ? kHigh : kBase;
            EXPECT_EQ(describe(d.at(row, c.column)), std::to_string(led) + "@" + std::to_string(1.0f) + " ")
                << "row " << row;
        }
        // Every lit spot off the bar's column must be an arrow LED on row 3. Columns 13 and up
        // belong to the right arrow, and each arrow has five LEDs.
        int arrows = 0;
        for (const auto& [where, draws] : d.visibleArc())
            if (where.second != c.column)
            {
                ++arrows;
                EXPECT_EQ(where.first, 3) << "only the arrows light other columns";
                EXPECT_EQ(where.second >= 13 ? "right" : "left", std::string(c.arrow)) << where.second;
            }
        EXPECT_EQ(arrows, std::string(c.arrow) == "none" ? 0 : 5);
    }
}

// The left arrow shows only for word 0 strictly between -0.15 and 0.05, and the right arrow only
// strictly between -0.05 and 0.15. The floats 0.05f and 0.15f widen to doubles just past those
// decimal bounds, and so do their negatives, so they fall outside. NaN lights neither arrow.
TEST(TonmiraDisplayNeedle, ArrowsFollowTheDeviationBoundsInDoublePrecision)
{
    const struct
    {
        float word0;
        bool left;
        bool right;
    } cases[] = {
        {0.0499f, true, true},  {-0.0499f, true, true}, {0.0501f, false, true}, {-0.1499f, true, false},
        {0.1499f, false, true}, {-0.15f, false, false}, {0.15f, false, false},  {0.05f, false, true},
        {-0.05f, true, false},  {kNaN, false, false},
    };
    for (const auto& c : cases)
    {
        RecordingDisplay d;
        d.draw(needle(c.word0, 0.0f, 1.0f));
        // The bar's level is 0, so the bar stays dark. Columns 1 and 17 of row 3 are the arrows'
        // outermost LEDs.
        EXPECT_EQ(!d.at(3, 1).empty(), c.left) << "word 0 = " << c.word0;
        EXPECT_EQ(!d.at(3, 17).empty(), c.right) << "word 0 = " << c.word0;
    }
}

// The single-note picture is drawn only when word 2 is below 0.5 or word 3 is at least 0.1. NaN
// fails both comparisons, so a NaN in either word gives the chord picture. For example, (1.0, 0.1)
// gives a single note, but the next float below 0.1 gives a chord.
TEST(TonmiraDisplayPicture, ChordOrSingleNoteIsDecidedByWordsTwoAndThree)
{
    const float belowTenth = std::nextafter(0.1f, 0.0f);
    const struct
    {
        float word2;
        float word3;
        bool chord;
    } cases[] = {
        {0.5f, 0.05f, true},      {0.4999f, 0.0f, false}, {0.4999f, 1.0f, false}, {1.0f, 0.1f, false},
        {1.0f, belowTenth, true}, {kNaN, kNaN, true},     {1.0f, kNaN, true},
    };
    for (const auto& c : cases)
    {
        // Chord strings all 50 cents sharp (row 1); single note in tune with
        // the arrows lit, which show whatever the meter holds.
        SaltrunLib::tResults r = chord({1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1});
        r.polyDecision = c.word2;
        r.meterLevel = c.word3;
        r.inTuneLevel = 1.0f;
        RecordingDisplay d;
        d.draw(r);
        // Row 1, column 1 lights only in the chord picture (string 0 is 50 cents sharp). Row 3,
        // column 1 lights only as the single note's left arrow.
        EXPECT_EQ(!d.at(1, 1).empty(), c.chord) << c.word2 << ", " << c.word3;
        EXPECT_EQ(!d.at(3, 1).empty(), !c.chord) << c.word2 << ", " << c.word3;
    }
}

namespace
{
// The pattern the stream scrolls, by index from the phase's whole part.
float streamAt(int index)
{
    // The period has ten values and repeats three times. From index 30 on, the stream is dark. For
    // example, column 17 at whole phase 9 reads index 25, which is period[5] = 1.
    const float period[10] = {0, 0, 0, 0, 0.5f, 1, 1, 1, 1, 0.5f};
    return index < 30 ? period[index % 10] : 0.0f;
}

// For each of the 17 columns of the middle row, takes the brightest high-LED draw, so the result
// does not depend on draw order or on dark draws.
std::string streamRow(RecordingDisplay& d)
{
    std::string text;
    for (int column = 1; column <= 17; ++column)
    {
        float alpha = 0;
        for (const LedDraw& draw : d.at(3, column))
            if (draw.led == kHigh)
                alpha = std::max(alpha, draw.alpha);
        text += std::to_string(alpha) + " ";
    }
    return text;
}

// Column c shows the pattern at index c - 1 plus the whole phase, scaled by the meter level. With
// whole phases below 10 the index stays at 25 or below, so the dark tail is never reached.
std::string expectedStream(int wholePhase, float meter)
{
    std::string text;
    for (int column = 1; column <= 17; ++column)
        text += std::to_string(streamAt(column - 1 + wholePhase) * meter) + " ";
    return text;
}
} // namespace

TEST(TonmiraDisplayStream, PhaseAdvancesByTwiceWordOneOncePerDrawAndWraps)
{
    RecordingDisplay d;
    d.display->SetTunerMode(1);
    // Phase after each draw: 0, 9.5, 0.5, 0.2, 9.2, 5.2 (word 1 = -3 moves it on by 6).
    const struct
    {
        float word1;
        int wholePhase;
    } steps[] = {{0.0f, 0}, {0.25f, 9}, {-0.5f, 0}, {0.15f, 0}, {0.5f, 9}, {-3.0f, 5}};
    for (const auto& s : steps)
    {
        // Word 3 (0.8) is the meter level that scales the whole pattern.
        d.draw(record({{1, s.word1}, {3, 0.8f}}));
        EXPECT_EQ(streamRow(d), expectedStream(s.wholePhase, 0.8f)) << "word 1 = " << s.word1;
        for (const auto& [where, draws] : d.visibleArc())
            EXPECT_EQ(where.first, 3) << "only the middle row streams";
    }
    // A host redraw without a new record moves the stream on too.
    d.redraw();
    // The redraw reuses the last word 1 of -3. It moves 5.2 on by 6 to 11.2, which wraps to 1.2,
    // so the whole phase is 1.
    EXPECT_EQ(streamRow(d), expectedStream(1, 0.8f));
}

TEST(TonmiraDisplayStream, AnyWordOneKeepsTheStreamInsideItsPattern)
{
    RecordingDisplay d;
    d.display->SetTunerMode(1);
    // Includes huge, infinite and NaN words. After each of three draws, the row must equal the
    // pattern at one of the ten whole phases, so the phase never leaves [0, 10).
    for (float word1 : {6.0f, -6.0f, 1e30f, -1e30f, kInf, -kInf, kNaN, 4.99f, -4.99f, 1e-9f, -1e-9f})
    {
        for (int i = 0; i < 3; ++i)
        {
            d.draw(record({{1, word1}, {3, 1.0f}}));
            bool matches = false;
            for (int whole = 0; whole < 10; ++whole)
                matches = matches || streamRow(d) == expectedStream(whole, 1.0f);
            EXPECT_TRUE(matches) << "word 1 = " << word1 << ": " << streamRow(d);
        }
    }
}

TEST(TonmiraDisplaySymbol, DrawsTheLetterOfEachNoteWithTheSharpMark)
{
    // Letters on the 4 x 5 dot grid, top row first.
    const struct
    {
        const char* name;
        std::array<const char*, 5> rows;
        bool sharp;
    } notes[12] = {
        {"C", {".###", "#...", "#...", "#...", ".###"}, false},
        {"C#", {".###", "#...", "#...", "#...", ".###"}, true},
        {"D", {"###.", "#..#", "#..#", "#..#", "###."}, false},
        {"D#", {"###.", "#..#", "#..#", "#..#", "###."}, true},
        {"E", {"####", "#...", "###.", "#...", "####"}, false},
        {"F", {"####", "#...", "###.", "#...", "#..."}, false},
        {"F#", {"####", "#...", "###.", "#...", "#..."}, true},
        {"G", {".###", "#...", "#.##", "#..#", ".###"}, false},
        {"G#", {".###", "#...", "#.##", "#..#", ".###"}, true},
        {"A", {".##.", "#..#", "####", "#..#", "#..#"}, false},
        {"A#", {".##.", "#..#", "####", "#..#", "#..#"}, true},
        {"B", {"###.", "#..#", "###.", "#..#", "###."}, false},
    };
    for (int note = 0; note < 12; ++note)
    {
        SCOPED_TRACE(notes[note].name);
        RecordingDisplay d;
        // Word 4 (0.7) is the symbol's brightness, and every lit dot carries it as its alpha.
        d.draw(withNote(record({{4, 0.7f}}), note));
        size_t expectedDots = 0;
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 4; ++column)
            {
                const bool lit = notes[note].rows[row][column] == '#';
                // Dots are 13 units apart, with columns going right and later rows at more
                // negative y offsets.
                const auto draws = d.atDot(13 * column, -13 * row);
                expectedDots += lit;
                ASSERT_EQ(draws.size(), lit ? 1u : 0u) << "row " << row << " column " << column;
                if (lit)
                {
                    EXPECT_EQ(draws[0].led, kBase);
                    EXPECT_FLOAT_EQ(draws[0].alpha, 0.7f);
                    EXPECT_EQ(draws[0].rect.getWidth(), kLedSize);
                }
            }
        // The sharp mark is a 2 x 2 block of dots at x 60 and 73 and y 0 and 13, drawn only for
        // the five sharp notes.
        for (int dx : {60, 73})
            for (int dy : {0, 13})
            {
                EXPECT_EQ(d.atDot(dx, dy).size(), notes[note].sharp ? 1u : 0u);
                expectedDots += notes[note].sharp;
            }
        EXPECT_EQ(visibleDraws(d.log), expectedDots) << "a zero record lights nothing on the arc";
    }
}

TEST(TonmiraDisplaySymbol, NoteIndexOutsideTheScaleDrawsNoSymbol)
{
    // Note indices outside 0 to 11 draw nothing at all, not even on the arc.
    for (std::int32_t note : {12, -1, std::numeric_limits<std::int32_t>::max(), 0x7fc00000})
    {
        RecordingDisplay d;
        d.draw(withNote(record({{4, 1.0f}}), note));
        EXPECT_EQ(visibleDraws(d.log), 0u) << note;
    }
}

// Mode 0 selects the pair 161/162, and any other value, including 7 and -1, selects 163/164.
// String 0 at 0.5 lights row 2 with the base LED, string 1 in tune lights row 3, column 4 with the
// high LED, and note 0 (C) lights dot (0, -13).
TEST(TonmiraDisplayColours, ColourModeSelectsTheLedPairForArcAndSymbol)
{
    const struct
    {
        int mode;
        int base;
        int high;
    } cases[] = {{0, 161, 162}, {1, 163, 164}, {7, 163, 164}, {-1, 163, 164}};
    for (const auto& c : cases)
    {
        RecordingDisplay d;
        d.display->SetColorMode(c.mode);
        SaltrunLib::tResults r = withNote(chord({0.5f, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}), 0);
        r.noteLevel = 1.0f;
        d.draw(r);
        EXPECT_EQ(d.at(2, 1).at(0).led, c.base) << "mode " << c.mode;
        EXPECT_EQ(d.at(3, 4).at(0).led, c.high) << "mode " << c.mode;
        EXPECT_EQ(d.atDot(0, -13).at(0).led, c.base) << "mode " << c.mode;
    }
    // Switching to mode 1 and back to 0 must restore the first pair.
    RecordingDisplay d;
    d.display->SetColorMode(1);
    d.display->SetColorMode(0);
    d.draw(chord({0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d.at(3, 1).at(0).led, kHigh) << "back to set 0";
}

// Both tuner modes are checked, with an all-zero record and a record whose every word is NaN.
TEST(TonmiraDisplayRecords, ZeroAndNotANumberRecordsDrawNothingVisible)
{
    float nanWords[SaltrunLib::kResultWords];
    for (float& w : nanWords)
        w = kNaN;
    SaltrunLib::tResults nanRecord;
    // The memcpy copies the floats byte for byte, so it relies on tResults being laid out as
    // kResultWords floats.
    std::memcpy(&nanRecord, nanWords, sizeof nanRecord);

    for (int mode : {0, 1})
        for (const SaltrunLib::tResults& r : {record({}), nanRecord})
        {
            RecordingDisplay d;
            d.display->SetTunerMode(mode);
            d.draw(r);
            for (const LedDraw& draw : d.log)
                EXPECT_FALSE(draw.alpha > 0) << "mode " << mode << " led " << draw.led;
        }
}

// Renders a real frame offscreen, with solid red base LEDs, solid green high LEDs and a dark
// panel, and reads the pixel at the centre of each LED.
TEST(TonmiraDisplayPixels, RenderedArcShowsTheColoursAtTheLedPositions)
{
    const CColor red(255, 0, 0), green(0, 255, 0), panel(10, 10, 10);
    auto solid = [](const CColor& c)
    {
        const auto bitmap = tonmira_test::newImage(kLedSize, kLedSize);
        cairo_t* cr = cairo_create(bitmap->getSurface());
        tonmira_test::setSourceColor(cr, CColor(c.red, c.green, c.blue));
        cairo_paint(cr);
        cairo_destroy(cr);
        return owned(new CBitmap(bitmap));
    };
    auto base = solid(red), high = solid(green);
    // The frame is released by close() at the end, so it is not deleted here.
    auto* frame = new CFrame(CRect(0, 0, 320, 200), nullptr); // close() releases it
    frame->setBackgroundColor(panel);
    OffscreenFrameConfig config;
    ASSERT_TRUE(openFrame(*frame, config));
    // The same red and green bitmaps are passed for both pairs.
    auto* display = new CQELTonmiraDisplay(kDisplayRect, nullptr, base, high, base, high);
    display->SetGlobalDrawOffset(kDrawOffset);
    frame->addView(display);
    auto& offscreen = static_cast<OffscreenPlatformFrame&>(*frame->getPlatformFrame());

    // Samples the middle of the LED square whose top-left corner is given, away from its edges.
    auto pixelAt = [&](const CPoint& topLeft)
    {
        return offscreen.getPixel(static_cast<int>(topLeft.x + kLedSize / 2),
                                  static_cast<int>(topLeft.y + kLedSize / 2));
    };

    // In tune, note 9 is the A, with full brightness for the bar, the arrows and the symbol.
    SaltrunLib::tResults r = withNote(needle(0.0f), 9);
    r.noteLevel = 1.0f;
    display->SetMeasuredResults(r);
    offscreen.renderNow();
    EXPECT_EQ(pixelAt(ledTopLeft(1, 9)), green) << "centre column, outer row";
    EXPECT_EQ(pixelAt(ledTopLeft(5, 9)), green) << "centre column, inner row";
    EXPECT_EQ(pixelAt(ledTopLeft(3, 1)), green) << "left arrow";
    EXPECT_EQ(pixelAt(ledTopLeft(3, 17)), green) << "right arrow";
    EXPECT_EQ(pixelAt(ledTopLeft(1, 8)), panel);
    EXPECT_EQ(pixelAt(ledTopLeft(2, 1)), panel);
    EXPECT_EQ(pixelAt(dotTopLeft(13, 0)), red) << "top of the A";
    // The A's top row is ".##.", so dot column 0 of that row stays at the panel colour.
    EXPECT_EQ(pixelAt(dotTopLeft(0, 0)), panel) << "the A's rounded corner";

    r = chord({1, 0, -1, 0, 0, 0}, {1, 1, 1, 0, 0, 0});
    display->SetMeasuredResults(r);
    // The second render must show the chord only. No needle or symbol pixel may be left over from
    // the first picture.
    offscreen.renderNow(false);
    // String 0 at deviation 1 lights row 1 with the red base LED. String 1 in tune lights row 3,
    // column 4 green. String 2 at -1 lights row 5 of its pair, columns 7–8.
    EXPECT_EQ(pixelAt(ledTopLeft(1, 1)), red) << "first string 50 cents sharp";
    EXPECT_EQ(pixelAt(ledTopLeft(3, 4)), green) << "second string in tune";
    EXPECT_EQ(pixelAt(ledTopLeft(5, 8)), red) << "third string 50 cents flat";
    EXPECT_EQ(pixelAt(ledTopLeft(1, 9)), panel) << "the needle is gone";
    EXPECT_EQ(pixelAt(dotTopLeft(13, 0)), panel) << "the chord record carries no symbol";
    frame->close();
}
