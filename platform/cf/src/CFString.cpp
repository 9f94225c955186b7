/*
 * Keeps each CF string as its UTF-8 text together with its UTF-16 length, both settled once in
 * makeString, which rejects invalid UTF-8. Conversions support only UTF-8 and Mac OS Roman: the
 * 128-entry table maps the high Mac OS Roman bytes to code points, read forward when creating and
 * searched backward when extracting. Constant strings are interned in a table that lives for the
 * process and are made immortal.
 */
#include <CoreFoundation/CFString.h>

#include "CFStringObject.h"

#include <climits>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

using namespace tonmira::cf;

namespace
{
// Unicode code points of the Mac OS Roman bytes 0x80 to 0xFF.
constexpr UInt16 kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

// No range check: any value from 0x10000 up takes four bytes. Example: 0xE9 gives 0xC3 0xA9, the
// top bits 3 after 0xC0 and the low six bits 0x29 after 0x80.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80)
    {
        out += static_cast<char>(cp);
    }
    else if (cp < 0x800)
    {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes the code point at `pos`, advancing pos; nothing for truncated,
// malformed, overlong or surrogate sequences.
std::optional<char32_t> nextCodePoint(const std::string& s, size_t& pos)
{
    // Caller must keep pos below s.size(); pos moves only on success.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80)
    {
        ++pos;
        return lead;
    }
    // Lead bytes 0x80 to 0xBF and 0xF8 upward match no branch and fail.
    if ((lead & 0xE0) == 0xC0)
    {
        extra = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        extra = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        extra = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    }
    else
    {
        return std::nullopt;
    }
    if (pos + static_cast<size_t>(extra) >= s.size())
        return std::nullopt;
    for (int i = 1; i <= extra; ++i)
    {
        const unsigned char next = byte(pos + static_cast<size_t>(i));
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Example: 0xC0 0x80 decodes to 0, below the two-byte minimum 0x80, so the overlong form
    // fails; 0xED 0xA0 0x80 decodes to 0xD800, a surrogate, and fails too.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

// UTF-16 length of valid UTF-8, or nothing when it is not valid.
std::optional<CFIndex> utf16Length(const std::string& utf8)
{
    CFIndex units = 0;
    size_t pos = 0;
    while (pos < utf8.size())
    {
        const std::optional<char32_t> cp = nextCodePoint(utf8, pos);
        if (!cp)
            return std::nullopt;
        // Code points from 0x10000 need a surrogate pair, so a four-byte sequence counts 2 units
        // and shorter ones 1. Empty text gives 0.
        units += *cp >= 0x10000 ? 2 : 1;
    }
    return units;
}

std::optional<std::string> macRomanFromUtf8(const std::string& utf8)
{
    std::string out;
    size_t pos = 0;
    while (pos < utf8.size())
    {
        const char32_t cp = *nextCodePoint(utf8, pos);
        if (cp < 0x80)
        {
            out += static_cast<char>(cp);
            continue;
        }
        int code = -1;
        // Its index i in the table gives byte 0x80 + i; a code point with no entry makes the whole
        // conversion fail.
        for (int i = 0; i < 128; ++i)
        {
            if (kMacRomanHigh[i] == cp)
                code = 0x80 + i;
        }
        if (code < 0)
            return std::nullopt;
        out += static_cast<char>(code);
    }
    return out;
}

// ASCII bytes read the same in UTF-8 and Mac OS Roman, which lets CFStringGetCStringPtr hand out
// the UTF-8 buffer for either.
bool isAscii(const std::string& text)
{
    for (const char c : text)
    {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}
} // namespace

namespace tonmira::cf
{
const std::string* utf8Of(CFStringRef string)
{
    const StringObject* object = as<StringObject>(string);
    // The pointer is into the string object and stays valid while it is alive.
    return object != nullptr ? &object->text : nullptr;
}

CFStringRef makeString(const std::string& utf8)
{
    const std::optional<CFIndex> length = utf16Length(utf8);
    // Invalid UTF-8 gives null; otherwise the new string holds one reference for the caller.
    if (!length)
        return nullptr;
    return toRef<CFStringRef>(make<StringObject>(utf8, *length));
}
} // namespace tonmira::cf

CFTypeID CFStringGetTypeID(void)
{
    return StringObject::staticTypeID();
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* cStr, CFStringEncoding encoding)
{
    if (cStr == nullptr)
        return nullptr;
    if (encoding == kCFStringEncodingUTF8)
        return makeString(cStr);
    if (encoding != kCFStringEncodingMacRoman)
        return nullptr;
    std::string utf8;
    for (const char* p = cStr; *p != '\0'; ++p)
    {
        const auto byte = static_cast<unsigned char>(*p);
        // Bytes below 0x80 are code points as they are; each higher byte maps through the table,
        // so every Mac OS Roman input converts.
        appendUtf8(utf8, byte < 0x80 ? char32_t(byte) : char32_t(kMacRomanHigh[byte - 0x80]));
    }
    return makeString(utf8);
}

CFStringRef CFStringCreateCopy(CFAllocatorRef, CFStringRef string)
{
    // The copy is the same object retained once more; a non-string gives null.
    return as<StringObject>(string) != nullptr ? static_cast<CFStringRef>(CFRetain(string)) : nullptr;
}

CFIndex CFStringGetLength(CFStringRef string)
{
    const StringObject* object = as<StringObject>(string);
    return object != nullptr ? object->utf16Length : 0;
}

CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding)
{
    // Negative lengths give kCFNotFound, as do encodings other than UTF-8 and Mac OS Roman.
    if (length < 0)
        return kCFNotFound;
    switch (encoding)
    {
    // Example: 10 units need at most 30 bytes; the guard returns kCFNotFound when the product
    // would not fit.
    case kCFStringEncodingUTF8:
        // A UTF-16 unit takes at most 3 bytes; a surrogate pair (2 units) 4.
        return length > LONG_MAX / 3 ? CFIndex(kCFNotFound) : length * 3;
    case kCFStringEncodingMacRoman:
        return length;
    default:
        return kCFNotFound;
    }
}

const char* CFStringGetCStringPtr(CFStringRef string, CFStringEncoding encoding)
{
    const std::string* text = utf8Of(string);
    if (text == nullptr)
        return nullptr;
    // Points into the stored UTF-8 text, valid while the string lives; for Mac OS Roman only when
    // the text is all ASCII.
    if (encoding == kCFStringEncodingUTF8 || (encoding == kCFStringEncodingMacRoman && isAscii(*text)))
        return text->c_str();
    return nullptr;
}

Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize, CFStringEncoding encoding)
{
    const std::string* text = utf8Of(string);
    if (text == nullptr || buffer == nullptr || bufferSize < 1)
        return false;
    std::optional<std::string> encoded;
    if (encoding == kCFStringEncodingUTF8)
        encoded = *text;
    else if (encoding == kCFStringEncodingMacRoman)
        encoded = macRomanFromUtf8(*text);
    // The text plus its NUL must fit: "abc" needs bufferSize at least 4. An unsupported encoding
    // leaves encoded empty; on failure nothing is written.
    if (!encoded || static_cast<CFIndex>(encoded->size()) >= bufferSize)
        return false;
    std::memcpy(buffer, encoded->c_str(), encoded->size() + 1);
    return true;
}

CFStringRef TonmiraCFStringMakeConstant(const char* cStr)
{
    // Never destroyed: constants may be used until the very end of the process.
    static std::mutex* const mutex = new std::mutex;
    static auto* const table = new std::unordered_map<std::string, CFStringRef>;
    if (cStr == nullptr)
        return nullptr;
    // The lock covers both lookup and insert, so racing threads get the same reference for the
    // same text.
    const std::lock_guard<std::mutex> lock(*mutex);
    const auto found = table->find(cStr);
    if (found != table->end())
        return found->second;
    const CFStringRef made = makeString(cStr);
    // Immortal, so callers' retain and release do nothing to the shared constant.
    if (made != nullptr)
        asMutable<StringObject>(made)->makeImmortal();
    // Invalid UTF-8 stores null too, so later calls return null without decoding again.
    table->emplace(cStr, made);
    return made;
}
