/*
 * Implements the time, number and four-character-code helpers declared in the header. Every
 * conversion from double to an integer goes through truncateTo, so out-of-range and NaN inputs
 * give fixed results instead of undefined behaviour. Time splitting works on the truncated whole
 * count and takes fractions from the original double. The two rounding functions share one factor
 * computation and leave values untouched when that factor is unusable.
 */
#include "QELFXCommonFunctions.h"

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>

namespace
{
// Truncation toward zero that saturates instead of overflowing; NaN gives 0.
template <typename Int> Int truncateTo(double value)
{
    if (std::isnan(value))
        return 0;
    // Bounds are compared as doubles; for an unsigned Int the minimum is 0, so -3.7 gives 0 where
    // int gives -3.
    if (value <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (value >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

std::string format(const char* pattern, unsigned long a, unsigned long b, unsigned long c)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
    return buffer;
}

void roundValue(float& value, float factor)
{
    value = std::trunc(value * factor + 0.5f) / factor;
}

// 10^decimals as a float truncated to a whole number; 0 when it does not fit
// a float (the values then stay as they are: they cannot carry that many).
float roundingFactor(long decimals)
{
    // Example: decimals 2 gives 100; decimals 39 exceeds the float range, becomes infinite and so
    // yields 0.
    const float factor = std::trunc(std::pow(10.0f, static_cast<float>(decimals < 0 ? 0 : decimals)));
    return std::isfinite(factor) ? factor : 0.0f;
}
} // namespace

void SecsToHMS(double seconds, int& hours, int& minutes, int& secs, int& milliseconds)
{
    // Example: 3725.25 s gives t 3725, hours 1, minutes 62 - 60 = 2, rest 5.25, secs 5 and
    // milliseconds 250.
    const int t = truncateTo<int>(seconds);
    hours = t / 3600;
    minutes = t / 60 - 60 * hours;
    const double rest = seconds - 3600.0 * hours - 60.0 * minutes;
    secs = truncateTo<int>(rest);
    milliseconds = truncateTo<int>((rest - secs) * 1000.0);
}

std::string FormatTimeS(double seconds)
{
    // Negative input saturates to 0, giving "00:00:00".
    const std::uint64_t t = truncateTo<std::uint64_t>(seconds);
    const std::uint64_t hours = t / 3600;
    const std::uint64_t minutes = t / 60 - 60 * hours;
    const std::uint64_t secs = truncateTo<std::uint64_t>(seconds - 3600.0 * hours - 60.0 * minutes);
    return format("%02lu:%02lu:%02lu", hours, minutes, secs);
}

std::string FormatTimeMs(double milliseconds, int digits)
{
    // Example: 3723456 ms gives 1 h, 62 - 60 = 2 min, 3723 - 3600 - 120 = 3 s and fraction 456;
    // two digits print 45, so "01:02:03,45". The fraction is truncated, not rounded.
    const std::uint64_t t = truncateTo<std::uint64_t>(milliseconds);
    const std::uint64_t hours = t / 3600000;
    const std::uint64_t minutes = t / 60000 - 60 * hours;
    const std::uint64_t secs = t / 1000 - 3600 * hours - 60 * minutes;
    const std::uint64_t fraction = t % 1000;
    std::string text = format("%02lu:%02lu:%02lu,", hours, minutes, secs);
    char buffer[8];
    if (digits <= 1)
        std::snprintf(buffer, sizeof buffer, "%01d", static_cast<int>(fraction / 100));
    else if (digits == 2)
        std::snprintf(buffer, sizeof buffer, "%02d", static_cast<int>(fraction / 10));
    else
        std::snprintf(buffer, sizeof buffer, "%03d", static_cast<int>(fraction));
    return text + buffer;
}

int findMaxIntFromArr(const int* values, int count)
{
    if (values == nullptr)
        return 0;
    int largest = values[0];
    for (int i = 1; i < count; ++i)
        largest = values[i] > largest ? values[i] : largest;
    return largest;
}

void roundToNdecimals(std::vector<float>* values, long decimals)
{
    if (values == nullptr)
        return;
    const float factor = roundingFactor(decimals);
    if (factor == 0.0f)
        return;
    for (float& value : *values)
        roundValue(value, factor);
}

void roundToNdecimals(float& value, long decimals)
{
    const float factor = roundingFactor(decimals);
    if (factor != 0.0f)
        roundValue(value, factor);
}

std::string FloatToString(float value)
{
    char buffer[64];
    // Example: 0.1f prints as 0.10000000149011611938, the exact binary value to 20 significant
    // digits.
    std::snprintf(buffer, sizeof buffer, "%.20g", static_cast<double>(value));
    return buffer;
}

std::string FloatToString(float value, unsigned precision)
{
    std::ostringstream stream;
    stream << std::fixed << std::setprecision(static_cast<int>(precision)) << value;
    return stream.str();
}

float StringToFloat(const std::string& text)
{
    float value = 0.0f;
    // A text reading -2 gives the same result as a failed read.
    return from_string<float>(value, text, std::dec) ? value : -2.0f;
}

long CString2Long(const std::string& text)
{
    std::string padded = text.substr(0, 4);
    padded.resize(4, 'x');
    std::uint32_t packed = 0;
    // Walking from the last character down shifts the first character into the lowest byte: "ab"
    // pads to "abxx" and packs as 'x', 'x', 'b', 'a' from the high byte down.
    for (int i = 3; i >= 0; --i)
        packed = (packed << 8) | static_cast<unsigned char>(padded[static_cast<size_t>(i)]);
    return static_cast<long>(packed);
}

std::string Long2CString(long value)
{
    const auto bits = static_cast<std::uint32_t>(static_cast<unsigned long>(value));
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        const char c = static_cast<char>((bits >> shift) & 0xFF);
        // Any bytes below a zero byte are dropped, so 0x41420043 gives "AB".
        if (c == '\0')
            break;
        text += c;
    }
    return text;
}

void doubleEndianLtoB(double*, long) {}

void floatEndianLtoB(float*, long) {}
