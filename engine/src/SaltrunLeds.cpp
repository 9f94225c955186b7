// LED image of the panel model: a 5 x 17 matrix, a 4 x 5 dot character
// display and a sharp sign, each LED dimmed in 81 steps held as two bit planes
// of eight words (active low: a cleared bit is a lit time slot).
#include "SaltrunDisplay.h"

#include <algorithm>

namespace SaltrunLib
{

std::uint32_t unpackedLedData[kLedWords] = {};

namespace
{
constexpr int kColumns = 17;
constexpr int kRows = 5;
constexpr int kMaxBrightness = 80;
constexpr int kLowerDisplayFirst = 85;
constexpr int kSharpFirst = 105;
constexpr int kIdleBrightness = 8;

// LED number to its word bank and bit; bank b owns words 16b .. 16b + 15.
struct LedAddress
{
    int bank;
    std::uint32_t bit;
};
constexpr LedAddress leds(int led)
{
    return {led / 32, 1u << (led % 32)};
}

struct DimmingMap
{
    std::uint8_t step[96];
};
// Brightness 0..80 to a dimming step 0..80: red is linear, green is
// perceived brighter so it rises more slowly, the hard map more so.
constexpr DimmingMap makeMap(int curve)
{
    DimmingMap m{};
    for (int b = 0; b < 96; ++b)
    {
        const int x = std::min(b, kMaxBrightness);
        const int square = x * x / kMaxBrightness;
        m.step[b] = static_cast<std::uint8_t>(curve == 0 ? x : (curve == 1 ? (x + square) / 2 : square));
    }
    return m;
}
constexpr DimmingMap dimmingMapRed = makeMap(0);
constexpr DimmingMap dimmingMapGreen = makeMap(1);
constexpr DimmingMap dimmingMapGreenHard = makeMap(2);

// Letters A..G as 4 x 5 dots, row by row.
constexpr std::uint32_t glyph(const char* dots)
{
    std::uint32_t mask = 0;
    for (int i = 0; i < 20; ++i)
        if (dots[i] == '#')
            mask |= 1u << i;
    return mask;
}
constexpr std::uint32_t Characters[7] = {glyph(".##.#..######..##..#"), glyph("###.#..####.#..####."),
                                         glyph(".####...#...#....###"), glyph("###.#..##..##..####."),
                                         glyph("#####...###.#...####"), glyph("#####...###.#...#..."),
                                         glyph(".####...#.###..#.###")};
// Note mod 12 to its letter (0 = A) and whether it needs the sharp sign.
constexpr int kNoteLetter[12] = {2, 2, 3, 3, 4, 5, 5, 6, 6, 0, 0, 1};
constexpr bool kNoteSharp[12] = {false, true,  false, true,  false, false,
                                 true,  false, true,  false, true,  false};

void setMatrix(int row, int column, int brightness)
{
    if (row >= 0 && row < kRows && column >= 0 && column < kColumns)
        setLedLowLevel(row * kColumns + column, brightness);
}

int scaled(float level, int amount)
{
    return static_cast<int>(level * static_cast<float>(amount) + 0.5f);
}
} // namespace

bool ledIsGreen(int led)
{
    return led == 8 || led == 25 || led == 76 || (led >= 34 && led <= 50);
}

void setLedDataBits(int led, int step)
{
    if (led < 0 || led >= kLedCount)
        return;
    step = std::clamp(step, 0, kMaxBrightness);
    const LedAddress address = leds(led);
    const int counts[2] = {step / 9, step % 9};
    for (int plane = 0; plane < 2; ++plane)
        for (int j = 0; j < 8; ++j)
        {
            std::uint32_t& word = unpackedLedData[address.bank * 16 + plane * 8 + j];
            word = j < counts[plane] ? (word & ~address.bit) : (word | address.bit);
        }
}

int ledStep(int led)
{
    if (led < 0 || led >= kLedCount)
        return 0;
    const LedAddress address = leds(led);
    int counts[2] = {0, 0};
    for (int plane = 0; plane < 2; ++plane)
        for (int j = 0; j < 8; ++j)
            counts[plane] += (unpackedLedData[address.bank * 16 + plane * 8 + j] & address.bit) ? 0 : 1;
    return counts[0] * 9 + counts[1];
}

void setLedLowLevel(int led, int brightness, bool hardGreen)
{
    const int b = std::clamp(brightness, 0, kMaxBrightness);
    const DimmingMap& map =
        hardGreen ? dimmingMapGreenHard : (ledIsGreen(led) ? dimmingMapGreen : dimmingMapRed);
    setLedDataBits(led, map.step[b]);
}

void clearTunerDisplay()
{
    // Step 0 for every LED: all bits of the LEDs' banks set in both planes.
    for (int bank = 0; bank * 32 < kLedCount; ++bank)
    {
        const int ledsInBank = std::min(kLedCount - bank * 32, 32);
        const std::uint32_t bits = ledsInBank == 32 ? 0xFFFFFFFFu : (1u << ledsInBank) - 1u;
        for (int j = 0; j < 16; ++j)
            unpackedLedData[bank * 16 + j] |= bits;
    }
}

void setMonoTunerNeedle(int position, float level)
{
    // Column position / 81 fades in as the previous column fades out.
    const int column = position / 81;
    const int remainder = position % 81;
    for (int row = 0; row < kRows; ++row)
    {
        setMatrix(row, column, scaled(level, remainder));
        setMatrix(row, column - 1, scaled(level, kMaxBrightness - remainder));
    }
}

void setDisplayPoly(int slot, int position, float level)
{
    const int offset = std::clamp(position - 81, 0, 4 * 81);
    const int row = offset / 81;
    const int remainder = offset % 81;
    for (int column = 3 * slot; column <= 3 * slot + 1; ++column)
    {
        const int upper = row * kColumns + column;
        setLedLowLevel(upper, scaled(level, kMaxBrightness - remainder), true);
        if (row + 1 < kRows)
            setLedLowLevel(upper + kColumns, scaled(level, remainder), true);
    }
}

void setArrows(int level, int kind)
{
    constexpr int kFlatArrow = 2 * kColumns + 6;
    constexpr int kSharpArrow = 2 * kColumns + 10;
    if (kind == 1 || kind == 2)
        setLedLowLevel(kFlatArrow, level);
    if (kind == 1 || kind == 3)
        setLedLowLevel(kSharpArrow, level);
}

void writeCharLowerDisplay(int letter, int brightness)
{
    const std::uint32_t mask = (letter >= 0 && letter < 7) ? Characters[letter] : 0u;
    for (int i = 0; i < 20; ++i)
        setLedLowLevel(kLowerDisplayFirst + i, (mask >> i) & 1u ? brightness : 0);
}

void show_cross(int brightness)
{
    for (int led = kSharpFirst; led < kLedCount; ++led)
        setLedLowLevel(led, brightness);
}

void hide_cross()
{
    show_cross(0);
}

void showIdleSign()
{
    for (int led : {98, 99, 102, 103})
        setLedLowLevel(led, kIdleBrightness);
}

void showNote(float level)
{
    const int note = monoDispSweetParam.note % 12;
    const int brightness = scaled(level, kMaxBrightness);
    writeCharLowerDisplay(kNoteLetter[note], brightness);
    if (kNoteSharp[note])
        show_cross(brightness);
    else
        hide_cross();
}

} // namespace SaltrunLib
