/*
 * Wraps a std::string behind the AAX_IString interface, turning null C strings into empty ones and
 * clamping out-of-range positions. Number formatting and parsing use the classic locale, so
 * decimals use a point whatever the process locale.
 */
#include "AAX_CString.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <locale>
#include <sstream>

AAX_CString::AAX_CString(const char* inString) : mString(inString != nullptr ? inString : "") {}

AAX_CString::AAX_CString(std::string inString) : mString(std::move(inString)) {}

AAX_CString::AAX_CString(const AAX_IString& other) : mString(other.Get()) {}

void AAX_CString::Set(const char* iString)
{
    mString = iString != nullptr ? iString : "";
}

AAX_IString& AAX_CString::operator=(const AAX_IString& iOther)
{
    if (&iOther != this)
        mString = iOther.Get();
    return *this;
}

AAX_IString& AAX_CString::operator=(const char* iString)
{
    Set(iString);
    return *this;
}

AAX_CString& AAX_CString::operator=(const AAX_CString& other)
{
    mString = other.mString;
    return *this;
}

AAX_CString& AAX_CString::operator=(AAX_CString&& other) noexcept
{
    mString = std::move(other.mString);
    return *this;
}

AAX_CString& AAX_CString::operator=(const std::string& other)
{
    mString = other;
    return *this;
}

AAX_CString& AAX_CString::Erase(uint32_t pos, uint32_t n)
{
    // A position at or past the end changes nothing; an n beyond the end is clipped by
    // std::string::erase.
    if (pos < mString.size())
        mString.erase(pos, n);
    return *this;
}

AAX_CString& AAX_CString::Append(const AAX_CString& str)
{
    mString += str.mString;
    return *this;
}

AAX_CString& AAX_CString::Append(const char* str)
{
    if (str != nullptr)
        mString += str;
    return *this;
}

AAX_CString& AAX_CString::AppendNumber(double number, int32_t precision)
{
    std::ostringstream text;
    // Fixed notation: 3.14159 with precision 2 appends 3.14, and a negative precision acts as 0,
    // appending 3.
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(precision < 0 ? 0 : precision) << number;
    mString += text.str();
    return *this;
}

AAX_CString& AAX_CString::AppendNumber(int32_t number)
{
    mString += std::to_string(number);
    return *this;
}

AAX_CString& AAX_CString::AppendHex(int32_t number, int32_t width)
{
    char digits[16];
    // Width is clamped to 0..8 and the value read as unsigned, so 255 with width 4 gives 00ff and
    // -1 gives ffffffff. Sixteen bytes hold the 8 digits and the terminator.
    std::snprintf(digits, sizeof digits, "%0*x", width < 0 ? 0 : (width > 8 ? 8 : width),
                  static_cast<unsigned>(number));
    mString += digits;
    return *this;
}

AAX_CString& AAX_CString::Insert(const AAX_CString& str, uint32_t pos)
{
    // A position past the end appends.
    mString.insert(pos < mString.size() ? pos : mString.size(), str.mString);
    return *this;
}

AAX_CString& AAX_CString::Replace(uint32_t pos, uint32_t n, const char* str)
{
    // A pos equal to the size is allowed and appends str.
    if (pos <= mString.size())
        mString.replace(pos, n, str != nullptr ? str : "");
    return *this;
}

uint32_t AAX_CString::FindFirst(const char* str) const
{
    const size_t at = str != nullptr ? mString.find(str) : std::string::npos;
    // Not found and a null str both give kInvalidIndex.
    return at == std::string::npos ? kInvalidIndex : static_cast<uint32_t>(at);
}

uint32_t AAX_CString::FindLast(const char* str) const
{
    const size_t at = str != nullptr ? mString.rfind(str) : std::string::npos;
    return at == std::string::npos ? kInvalidIndex : static_cast<uint32_t>(at);
}

bool AAX_CString::ToDouble(double* outValue) const
{
    if (outValue == nullptr)
        return false;
    std::istringstream text(mString);
    text.imbue(std::locale::classic());
    double value = 0.0;
    // Reads a leading number and ignores what follows: 12abc gives 12, while empty text fails.
    // Infinite or NaN results are rejected next.
    text >> value;
    if (text.fail() || !std::isfinite(value))
        return false;
    *outValue = value;
    return true;
}

bool AAX_CString::ToInteger(int32_t* outValue) const
{
    if (outValue == nullptr)
        return false;
    std::istringstream text(mString);
    text.imbue(std::locale::classic());
    int32_t value = 0;
    // 3.7 gives 3, as reading stops at the point; a value outside int32 sets the fail flag and
    // returns false.
    text >> value;
    if (text.fail())
        return false;
    *outValue = value;
    return true;
}

void AAX_CString::SubString(uint32_t pos, uint32_t n, AAX_IString* outputStr) const
{
    if (outputStr == nullptr)
        return;
    // A start past the end yields an empty string; n is clipped to what remains.
    outputStr->Set(pos < mString.size() ? mString.substr(pos, n).c_str() : "");
}

AAX_CString& AAX_CString::operator+=(char c)
{
    mString += c;
    return *this;
}

AAX_CString operator+(AAX_CString lhs, const AAX_CString& rhs)
{
    lhs += rhs;
    return lhs;
}

AAX_CString operator+(AAX_CString lhs, const char* rhs)
{
    lhs += rhs;
    return lhs;
}
