/*
 * Holds UTF-8 text in a std::string that views can compare with C strings and hand back as one; a
 * null pointer counts as empty text.
 */
#pragma once

#include "vstguifwd.h"

#include <string>

namespace VSTGUI
{

// UTF-8 text as the views keep it. Made from a C string only; null reads as
// empty.
class UTF8String
{
public:
    UTF8String(UTF8StringPtr str = nullptr);
    UTF8String(const UTF8String& other);
    UTF8String& operator=(const UTF8String& other);
    UTF8String(UTF8String&& other);
    UTF8String& operator=(UTF8String&& other);

    void set(UTF8StringPtr str);
    // The pointer stays valid only until this string is next changed or destroyed.
    UTF8StringPtr get() const { return string.c_str(); }
    // Counts bytes, not characters, so one multi-byte UTF-8 character adds more than one.
    size_t getByteCount() const { return string.length(); }
    bool empty() const { return string.empty(); }

    // A null pointer compares equal to any empty text.
    bool operator==(UTF8StringPtr str) const { return string == (str ? str : ""); }
    bool operator!=(UTF8StringPtr str) const { return !(*this == str); }
    bool operator==(const std::string& str) const { return string == str; }
    bool operator!=(const std::string& str) const { return string != str; }

    void operator=(UTF8StringPtr str) { set(str); }
    operator UTF8StringPtr() const { return get(); }

private:
    std::string string;
};

} // namespace VSTGUI
