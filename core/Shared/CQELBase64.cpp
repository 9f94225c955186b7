/*
 * Converts bytes to standard base64 text and back. The encoder packs each three bytes into a
 * 24-bit group and emits four 6-bit alphabet characters, padding a one- or two-byte tail with "=".
 * The decoder reverses this through indexOf, gathering four characters into three bytes and
 * stopping at the first character outside the alphabet.
 */
#include "CQELBase64.h"

namespace
{
constexpr char base64_chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Position in the alphabet, or -1.
int indexOf(char c)
{
    // Maps by ranges instead of searching base64_chars, so the ranges must match the table's
    // order: 'A'..'Z' 0-25, 'a'..'z' 26-51, digits 52-61.
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
} // namespace

std::string base64_encode(const unsigned char* bytes, std::uint32_t count)
{
    std::string out;
    if (bytes == nullptr || count == 0)
        return out;
    // Four characters for every started group of three bytes: 5 bytes give (5 + 2) / 3 * 4 = 8.
    out.reserve((static_cast<size_t>(count) + 2) / 3 * 4);
    std::uint32_t i = 0;
    for (; i + 3 <= count; i += 3)
    {
        // Example: bytes 0x4D 0x61 0x6E give group 0x4D616E, and the shifts 18, 12, 6, 0 pick
        // indexes 19, 22, 5, 46, which is "TWFu".
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6)
            out += base64_chars[(group >> shift) & 0x3F];
    }
    const std::uint32_t rest = count - i;
    if (rest > 0)
    {
        // Missing bytes count as zero bits: one leftover byte gives two characters and "==", two
        // give three characters and one "=".
        const std::uint32_t group = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += base64_chars[(group >> 18) & 0x3F];
        out += base64_chars[(group >> 12) & 0x3F];
        out += rest == 2 ? base64_chars[(group >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

std::string base64_decode(const std::string& encoded)
{
    std::string out;
    std::uint32_t group = 0;
    int held = 0;
    for (const char c : encoded)
    {
        const int value = indexOf(c);
        if (value < 0)
            break; // "=" or a foreign character ends the data
        // Each character adds 6 bits, so four of them fill the 24 bits of three bytes.
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (++held == 4)
        {
            out += static_cast<char>((group >> 16) & 0xFF);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            held = 0;
        }
    }
    // Two or three leftover characters carry one or two bytes; one carries none.
    if (held == 2)
    {
        // Two characters hold 12 bits, of which the top 8 are the byte; three hold 18 bits,
        // shifted by 10 and 2 for the two bytes.
        out += static_cast<char>((group >> 4) & 0xFF);
    }
    else if (held == 3)
    {
        out += static_cast<char>((group >> 10) & 0xFF);
        out += static_cast<char>((group >> 2) & 0xFF);
    }
    return out;
}
