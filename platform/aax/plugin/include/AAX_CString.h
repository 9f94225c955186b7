/*
 * Wraps a std::string behind AAX_IString. The interface methods and the extra helpers all work on
 * that one buffer. StdString exposes the buffer for direct edits, such as the truncation done by
 * the display delegates.
 */
#pragma once

// The plug-in side's string: a UTF-8 std::string behind the AAX_IString
// interface, with the helpers parameters and display delegates use.

#include "AAX.h"
#include "AAX_IString.h"

#include <cstdint>
#include <string>

class AAX_CString : public AAX_IString
{
public:
    static constexpr uint32_t kMaxStringLength = 32000;

    AAX_CString() = default;
    AAX_CString(const char* inString);
    AAX_CString(std::string inString);
    AAX_CString(const AAX_CString& other) = default;
    AAX_CString(const AAX_IString& other);
    AAX_CString(AAX_CString&& other) noexcept = default;
    ~AAX_CString() override = default;

    // AAX_IString
    uint32_t Length() const override { return static_cast<uint32_t>(mString.size()); }
    uint32_t MaxLength() const override { return kMaxStringLength; }
    // The pointer stays valid only until the string is next modified or destroyed.
    const char* Get() const override { return mString.c_str(); }
    void Set(const char* iString) override;
    AAX_IString& operator=(const AAX_IString& iOther) override;
    AAX_IString& operator=(const char* iString) override;

    AAX_CString& operator=(const AAX_CString& other);
    AAX_CString& operator=(AAX_CString&& other) noexcept;
    AAX_CString& operator=(const std::string& other);

    const char* CString() const { return mString.c_str(); }
    const std::string& StdString() const { return mString; }
    // This overload hands out the buffer itself, so changes made through it show at once in Length
    // and Get.
    std::string& StdString() { return mString; }

    void Clear() { mString.clear(); }
    bool Empty() const { return mString.empty(); }
    AAX_CString& Erase(uint32_t pos, uint32_t n);
    AAX_CString& Append(const AAX_CString& str);
    AAX_CString& Append(const char* str);
    // Fixed-point with `precision` decimals, in the C locale.
    AAX_CString& AppendNumber(double number, int32_t precision);
    AAX_CString& AppendNumber(int32_t number);
    // Lower-case hexadecimal, zero-padded to `width` digits.
    AAX_CString& AppendHex(int32_t number, int32_t width);
    AAX_CString& Insert(const AAX_CString& str, uint32_t pos);
    AAX_CString& Replace(uint32_t pos, uint32_t n, const char* str);
    // Positions, or kInvalidIndex when not found.
    static constexpr uint32_t kInvalidIndex = 0xFFFFFFFFu;
    uint32_t FindFirst(const char* str) const;
    uint32_t FindLast(const char* str) const;

    // A number at the start of the string (leading blanks skipped); false
    // when there is none or it is out of range.
    bool ToDouble(double* outValue) const;
    bool ToInteger(int32_t* outValue) const;
    void SubString(uint32_t pos, uint32_t n, AAX_IString* outputStr) const;

    bool operator==(const AAX_CString& other) const { return mString == other.mString; }
    bool operator!=(const AAX_CString& other) const { return mString != other.mString; }
    // Comparison is byte-wise. A null C string never compares equal, even to an empty AAX_CString,
    // and != is the exact negation.
    bool operator==(const char* other) const { return other != nullptr && mString == other; }
    bool operator!=(const char* other) const { return !(*this == other); }
    // Ordering is byte-wise lexicographic, as std::string compares.
    bool operator<(const AAX_CString& other) const { return mString < other.mString; }
    bool operator>(const AAX_CString& other) const { return mString > other.mString; }
    // Indexing is unchecked, as with std::string::operator[].
    char& operator[](uint32_t index) { return mString[index]; }
    const char& operator[](uint32_t index) const { return mString[index]; }
    AAX_CString& operator+=(const AAX_CString& str) { return Append(str); }
    AAX_CString& operator+=(const char* str) { return Append(str); }
    AAX_CString& operator+=(char c);

private:
    std::string mString;
};

// The left operand is taken by value, and the right one is appended to it.
AAX_CString operator+(AAX_CString lhs, const AAX_CString& rhs);
AAX_CString operator+(AAX_CString lhs, const char* rhs);
