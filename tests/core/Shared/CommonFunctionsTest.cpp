/*
 * Tests the shared helper functions with fixed inputs, including out-of-range, null and NaN ones,
 * and checks exact outputs. The helpers cover time formatting with clamped precision, rounding
 * floats to a number of decimals, text-to-number conversion, and packing four characters into a
 * long and back. The rest cover the largest element of an int array and splitting a path into
 * name, folder, extension and drive.
 */
#include "QELFXCommonFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(FormatTime, MillisecondsWithOneToThreeDigits)
{
    const double ms = 3723456.0; // 1 h 2 min 3.456 s
    EXPECT_EQ(FormatTimeMs(ms, 3), "01:02:03,456");
    // The fraction is truncated, not rounded: 456 ms shown with two digits is ",45".
    EXPECT_EQ(FormatTimeMs(ms, 2), "01:02:03,45");
    EXPECT_EQ(FormatTimeMs(ms, 1), "01:02:03,4");
    // Digit counts are clamped to the range 1..3, so 0 behaves as 1 and 7 behaves as 3.
    EXPECT_EQ(FormatTimeMs(ms, 0), "01:02:03,4"); // clamped
    EXPECT_EQ(FormatTimeMs(ms, 7), "01:02:03,456");
    // Hours are not limited to two digits. A negative time prints as zero.
    EXPECT_EQ(FormatTimeMs(123.0 * 3600000.0 + 5.0, 3), "123:00:00,005");
    EXPECT_EQ(FormatTimeMs(-5.0, 3), "00:00:00,000");
}

TEST(FormatTime, SecondsAndTheirParts)
{
    // Whole seconds are truncated: 3723.9 s shows 03 seconds, not 04.
    EXPECT_EQ(FormatTimeS(3723.9), "01:02:03");
    EXPECT_EQ(FormatTimeS(100.0 * 3600.0 + 61.0), "100:01:01");
    EXPECT_EQ(FormatTimeS(std::nan("")), "00:00:00");

    int h = -1, m = -1, s = -1, ms = -1;
    SecsToHMS(3723.5, h, m, s, ms);
    EXPECT_EQ((std::vector<int>{h, m, s, ms}), (std::vector<int>{1, 2, 3, 500}));
    SecsToHMS(std::numeric_limits<double>::quiet_NaN(), h, m, s, ms); // must not be undefined behaviour
    EXPECT_EQ((std::vector<int>{h, m, s, ms}), (std::vector<int>{0, 0, 0, 0}));
}

TEST(Numbers, RoundToDecimalsAddsTheHalfBeforeTruncating)
{
    struct Case
    {
        float value;
        long decimals;
        float expected;
    };
    // Worked example: -1.26 to 1 decimal gives -12.6, plus 0.5 is -12.1, which truncates toward
    // zero to -12, so the result is -1.2. Negative decimal counts act like 0.
    const Case cases[] = {
        {1.25f, 1, 1.3f},       {-1.26f, 1, -1.2f}, {2.7f, 0, 3.0f}, {-2.7f, 0, -2.0f},
        {0.123456f, 3, 0.123f}, {2.7f, -3, 3.0f},   {1.5f, 60, 1.5f}}; // too many decimals: unchanged
    for (const Case& c : cases)
    {
        float v = c.value;
        roundToNdecimals(v, c.decimals);
        EXPECT_FLOAT_EQ(v, c.expected) << c.value << " to " << c.decimals;
    }
    std::vector<float> values = {1.25f, -1.26f};
    // The vector overload rounds every element in place.
    roundToNdecimals(&values, 1);
    EXPECT_FLOAT_EQ(values[0], 1.3f);
    EXPECT_FLOAT_EQ(values[1], -1.2f);
    // A null vector pointer is ignored.
    roundToNdecimals(nullptr, 1);
}

TEST(Numbers, TextConversions)
{
    // The default precision prints 20 decimals, which exposes the binary value actually stored for
    // 0.1f.
    EXPECT_EQ(FloatToString(0.1f), "0.10000000149011611938");
    EXPECT_EQ(FloatToString(0.5f, 2), "0.50");
    EXPECT_EQ(FloatToString(2.0f, 0), "2");

    const std::pair<const char*, float> cases[] = {
        {"abc", -2.0f}, {"3.5xyz", 3.5f}, {"  7", 7.0f}, {"", -2.0f}, {"-0.25", -0.25f}};
    for (const auto& [text, expected] : cases)
        EXPECT_FLOAT_EQ(StringToFloat(text), expected) << text;

    int hex = 0;
    EXPECT_TRUE(from_string<int>(hex, "ff", std::hex));
    EXPECT_EQ(hex, 255);
}

TEST(Numbers, FourCharacterCodes)
{
    // The first character goes into the lowest byte. Strings shorter than four characters are
    // padded with 'x', and characters after the fourth are ignored.
    EXPECT_EQ(CString2Long("abcd"), 'a' | 'b' << 8 | 'c' << 16 | long('d') << 24);
    EXPECT_EQ(CString2Long("ab"), 'a' | 'b' << 8 | 'x' << 16 | long('x') << 24);
    EXPECT_EQ(CString2Long("abcdef"), CString2Long("abcd"));
    // Characters are taken as unsigned bytes, so 0xFF does not sign-extend into the upper bits of
    // the long.
    EXPECT_EQ(CString2Long("\xFF\xFF\xFF\xFF"), 0xFFFFFFFFL); // higher bits stay zero
    EXPECT_EQ(Long2CString(long('a') << 24 | 'b' << 16 | 'c' << 8 | 'd'), "abcd");
    // Long2CString reads the highest byte first, so it does not invert CString2Long: the round
    // trip reverses the text.
    EXPECT_EQ(Long2CString(CString2Long("abcd")), "dcba");
    EXPECT_EQ(Long2CString(long('a') << 24 | 'b' << 16), "ab"); // a zero byte ends the text
    EXPECT_EQ(Long2CString(0), "");
}

TEST(Numbers, LargestOfArray)
{
    const int values[] = {3, -1, 9, 9, 2};
    EXPECT_EQ(findMaxIntFromArr(values, 5), 9);
    EXPECT_EQ(findMaxIntFromArr(values, 2), 3);
    EXPECT_EQ(findMaxIntFromArr(values + 1, 1), -1);
    // A null array yields 0 whatever the count.
    EXPECT_EQ(findMaxIntFromArr(nullptr, 3), 0);
}

TEST(Paths, PartsOfPaths)
{
    struct Case
    {
        const char* path;
        const char* name;
        const char* folder;
        const char* ext;
        const char* drive;
    };
    // The extension is everything after the last dot in the whole path, even when that dot sits in
    // a folder name. The name stops at a dot only if the dot follows the last separator. The drive
    // is the text before the first separator, or the whole path when there is no separator.
    const Case cases[] = {
        {"/a/b/c.d.txt", "c.d", "/a/b/", "txt", ""},
        {"D:\\dir\\file.txt", "file", "D:\\dir\\", "txt", "D:"},
        {"/a.b/c", "c", "/a.b/", "b/c", ""},
        {"file.txt", "file", "", "txt", "file.txt"},
        {"dir.d/file", "file", "dir.d/", "d/file", "dir.d"},
        {"/Users/x", "x", "/Users/", "", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GetFileName(c.path), c.name) << c.path;
        EXPECT_EQ(GetFilePath(c.path), c.folder) << c.path;
        EXPECT_EQ(GetFileExt(c.path), c.ext) << c.path;
        // IsFilePath is true exactly when GetFileExt finds an extension.
        EXPECT_EQ(IsFilePath(c.path), *c.ext != '\0') << c.path;
        EXPECT_EQ(GetDriveNameFromPath(c.path), c.drive) << c.path;
    }
    // Only the part from the last dot onward is removed. A dot inside a folder name is kept
    // because a later dot exists.
    EXPECT_EQ(CutFileExt("/a/b.c/d.txt"), "/a/b.c/d");
    EXPECT_EQ(CutFileExt("noext"), "noext");
    EXPECT_EQ(ConvertBackslashToSlash("D:\\a\\b/c"), "D:/a/b/c");
}
