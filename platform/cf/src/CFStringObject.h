#pragma once

#include "CFObject.h"

#include <string>

namespace tonmira::cf
{
class StringObject final : public TypedObject<StringObject>
{
public:
    // `text` must be valid UTF-8.
    StringObject(std::string text, CFIndex utf16Length) : text(std::move(text)), utf16Length(utf16Length) {}

    bool equals(const Object& other) const override
    {
        return text == static_cast<const StringObject&>(other).text;
    }
    CFHashCode hash() const override { return std::hash<std::string>()(text); }

    const std::string text;
    const CFIndex utf16Length;
};

// The UTF-8 text of a string reference; null when it is not a string.
const std::string* utf8Of(CFStringRef string);

// A new string (one reference) from UTF-8 bytes; null when they are not
// valid UTF-8.
CFStringRef makeString(const std::string& utf8);
} // namespace tonmira::cf
