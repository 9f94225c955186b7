/*
 * Keeps each URL as its checked UTF-8 text plus an optional base URL, and splits, resolves and
 * unescapes it only when a file system path is asked for. Every creator goes through makeURL,
 * which stores text only if parse accepts it, so later parses of that text succeed.
 * CFURLGetFileSystemRepresentation runs partsOf, which parses the text and resolves it through the
 * chain of base URLs, then unescapes the path into the caller's buffer. Each URL object holds one
 * reference to its string and one to its base, released when it goes.
 */
#include <CoreFoundation/CFURL.h>

#include <CoreFoundation/CFString.h>

#include "CFStringObject.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>

using namespace tonmira::cf;

namespace
{
class URLObject final : public TypedObject<URLObject>
{
public:
    // Takes over one reference to each argument; makeURL passes a new string and a retained base.
    URLObject(CFStringRef text, CFURLRef base) : text(text), base(base) {}
    ~URLObject() override
    {
        CFRelease(text);
        CFRelease(base);
    }

    bool equals(const Object& other) const override
    {
        const auto& that = static_cast<const URLObject&>(other);
        // Identical bases, including two null ones, match before CFEqual is consulted.
        return CFEqual(text, that.text) && (base == that.base || CFEqual(base, that.base));
    }
    // Only the text is hashed; equal URLs have equal text, so their hashes agree.
    CFHashCode hash() const override { return CFHash(text); }

    const CFStringRef text; // owned
    const CFURLRef base;    // owned, may be null
};

struct Parts
{
    std::optional<std::string> scheme;
    std::optional<std::string> authority;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

bool isAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHex(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isUnreserved(char c)
{
    return isAlpha(c) || isDigit(c) || std::strchr("-._~", c) != nullptr;
}

bool isUrlCharacter(char c)
{
    // std::strchr also finds the terminating zero, so '\0' has to be excluded explicitly; bytes
    // outside ASCII match nothing here, so such text must be percent-escaped.
    return c != '\0' && (isUnreserved(c) || std::strchr(":/?#[]@!$&'()*+,;=%", c) != nullptr);
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    // Only valid for a hex digit; OR-ing 0x20 lowercases an ASCII letter, so 'B' becomes 'b' and
    // gives 11.
    return (c | 0x20) - 'a' + 10;
}

// Splits per RFC 3986 appendix B; nothing when the text is not a URL.
std::optional<Parts> parse(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // This loop guarantees that every '%' is followed by two hex digits, which unescape relies
        // on without checking again.
        if (!isUrlCharacter(text[i]))
            return std::nullopt;
        if (text[i] == '%' && (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])))
            return std::nullopt;
    }
    Parts parts;
    std::string rest = text;
    // The fragment is cut off first and the query second, so a '?' after the '#' stays in the
    // fragment.
    const size_t hash = rest.find('#');
    if (hash != std::string::npos)
    {
        parts.fragment = rest.substr(hash + 1);
        rest.erase(hash);
    }
    const size_t question = rest.find('?');
    if (question != std::string::npos)
    {
        parts.query = rest.substr(question + 1);
        rest.erase(question);
    }
    const size_t colon = rest.find(':');
    // A colon counts only before the first slash (find returns npos when there is none, which is
    // larger): "mailto:x" has a scheme, "a/b:c" is a relative path.
    if (colon != std::string::npos && rest.find('/') > colon)
    {
        const std::string scheme = rest.substr(0, colon);
        // A bad scheme such as "1a:" rejects the whole text rather than reading it as a path.
        if (scheme.empty() || !isAlpha(scheme[0]))
            return std::nullopt;
        for (const char c : scheme)
        {
            if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.')
                return std::nullopt;
        }
        parts.scheme = scheme;
        rest.erase(0, colon + 1);
    }
    if (rest.compare(0, 2, "//") == 0)
    {
        const size_t slash = rest.find('/', 2);
        parts.authority = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
        rest.erase(0, slash == std::string::npos ? rest.size() : slash);
    }
    parts.path = rest;
    return parts;
}

// Works through the path front to back, moving whole segments to the output and letting "/.." drop
// the last one moved: "/a/b/../c/./d" becomes "/a/c/d".
std::string removeDotSegments(std::string input)
{
    std::string output;
    while (!input.empty())
    {
        if (input.compare(0, 3, "../") == 0)
            input.erase(0, 3);
        else if (input.compare(0, 2, "./") == 0)
            input.erase(0, 2);
        else if (input.compare(0, 3, "/./") == 0)
            input.erase(0, 2);
        else if (input == "/.")
            input = "/";
        else if (input.compare(0, 4, "/../") == 0 || input == "/..")
        {
            // "/.." turns into "/", and "/../x" into "/x", keeping the leading slash for the next
            // segment.
            input = input.size() == 3 ? "/" : input.substr(3);
            const size_t last = output.rfind('/');
            // Removes the last output segment together with its slash; an empty output stays
            // empty.
            output.erase(last == std::string::npos ? 0 : last);
        }
        else if (input == "." || input == "..")
            input.clear();
        else
        {
            // Moves one segment with its leading slash but without the slash that ends it.
            const size_t next = input.find('/', input[0] == '/' ? 1 : 0);
            output += input.substr(0, next);
            input.erase(0, next == std::string::npos ? input.size() : next);
        }
    }
    return output;
}

// Resolves a reference against a base (RFC 3986 section 5.2).
Parts resolve(const Parts& base, const Parts& reference)
{
    // A reference with its own scheme ignores the base altogether.
    if (reference.scheme)
    {
        Parts target = reference;
        target.path = removeDotSegments(reference.path);
        return target;
    }
    Parts target;
    target.scheme = base.scheme;
    // The fragment always comes from the reference, in every case below.
    target.fragment = reference.fragment;
    if (reference.authority)
    {
        target.authority = reference.authority;
        target.path = removeDotSegments(reference.path);
        target.query = reference.query;
        return target;
    }
    target.authority = base.authority;
    if (reference.path.empty())
    {
        target.path = base.path;
        target.query = reference.query ? reference.query : base.query;
        return target;
    }
    if (reference.path[0] == '/')
    {
        target.path = removeDotSegments(reference.path);
    }
    else
    {
        std::string merged;
        if (base.authority && base.path.empty())
            merged = "/" + reference.path;
        else
        {
            const size_t last = base.path.rfind('/');
            merged = (last == std::string::npos ? "" : base.path.substr(0, last + 1)) + reference.path;
        }
        target.path = removeDotSegments(merged);
    }
    target.query = reference.query;
    return target;
}

std::optional<Parts> partsOf(const URLObject& url, bool resolveAgainstBase)
{
    // The stored text came from makeString in makeURL, so utf8Of never returns null here.
    std::optional<Parts> parts = parse(*utf8Of(url.text));
    if (!parts || !resolveAgainstBase || url.base == nullptr || parts->scheme)
        return parts;
    const URLObject* base = as<URLObject>(url.base);
    // Resolves the base against its own base first; a base that does not parse leaves the
    // reference unresolved.
    const std::optional<Parts> baseParts = partsOf(*base, true);
    if (!baseParts)
        return parts;
    return resolve(*baseParts, *parts);
}

std::optional<std::string> unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            out += text[i];
            continue;
        }
        // parse has already checked both following characters are hex digits.
        const char byte = static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
        // A decoded zero byte would cut the C string written out by
        // CFURLGetFileSystemRepresentation short.
        if (byte == '\0')
            return std::nullopt;
        out += byte;
        i += 2;
    }
    return out;
}

std::string escapePath(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path)
    {
        // Characters outside these sets become uppercase %XX: a space is "%20", and the UTF-8 byte
        // 0xC3 becomes "%C3".
        if (isUnreserved(c) || std::strchr("/!$&'()*+,;=:@", c) != nullptr)
        {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += hex[byte >> 4];
        out += hex[byte & 0x0F];
    }
    return out;
}

CFURLRef makeURL(const std::string& text, CFURLRef base)
{
    if (!parse(text))
        return nullptr;
    const CFStringRef string = makeString(text);
    if (string == nullptr)
        return nullptr;
    // The retain gives the object its own reference to the base, which ~URLObject releases; the
    // caller receives the one reference to the new URL.
    return toRef<CFURLRef>(make<URLObject>(string, static_cast<CFURLRef>(CFRetain(base))));
}
} // namespace

CFTypeID CFURLGetTypeID(void)
{
    return URLObject::staticTypeID();
}

CFURLRef CFURLCreateWithString(CFAllocatorRef, CFStringRef string, CFURLRef base)
{
    const std::string* text = utf8Of(string);
    if (text == nullptr)
        return nullptr;
    // A base that is not a URL object is dropped, so a URL's base is always a URL or null.
    return makeURL(*text, as<URLObject>(base) != nullptr ? base : nullptr);
}

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* buffer, CFIndex bufLen,
                                                 Boolean isDirectory)
{
    if (buffer == nullptr || bufLen < 1)
        return nullptr;
    std::string path(reinterpret_cast<const char*>(buffer), static_cast<size_t>(bufLen));
    // The bytes end at the first zero, if any.
    path.erase(std::find(path.begin(), path.end(), '\0'), path.end());
    if (path.empty())
        return nullptr;
    // A relative path is joined to the current directory; getcwd failing, for example for a
    // directory name longer than the buffer, gives null.
    if (path[0] != '/')
    {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd) == nullptr)
            return nullptr;
        path = std::string(cwd) + "/" + path;
    }
    if (isDirectory && path.back() != '/')
        path += '/';
    return makeURL("file://" + escapePath(path), nullptr);
}

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef allocator, CFStringRef filePath,
                                       CFURLPathStyle pathStyle, Boolean isDirectory)
{
    const std::string* path = utf8Of(filePath);
    if (path == nullptr || pathStyle != kCFURLPOSIXPathStyle)
        return nullptr;
    return CFURLCreateFromFileSystemRepresentation(allocator, reinterpret_cast<const UInt8*>(path->data()),
                                                   static_cast<CFIndex>(path->size()), isDirectory);
}

CFStringRef CFURLGetString(CFURLRef url)
{
    const URLObject* object = as<URLObject>(url);
    // No reference is added; the URL still owns the string.
    return object != nullptr ? object->text : nullptr;
}

CFURLRef CFURLGetBaseURL(CFURLRef url)
{
    const URLObject* object = as<URLObject>(url);
    return object != nullptr ? object->base : nullptr;
}

Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean resolveAgainstBase, UInt8* buffer,
                                         CFIndex maxBufLen)
{
    const URLObject* object = as<URLObject>(url);
    if (object == nullptr || buffer == nullptr)
        return false;
    const std::optional<Parts> parts = partsOf(*object, resolveAgainstBase != 0);
    if (!parts)
        return false;
    // A URL without a scheme, such as a relative one that stays unresolved, is read as a plain
    // path.
    if (parts->scheme && *parts->scheme != "file")
        return false;
    if (parts->authority && !parts->authority->empty() && *parts->authority != "localhost")
        return false;
    std::optional<std::string> path = unescape(parts->path);
    if (!path || path->empty())
        return false;
    if (path->size() > 1 && path->back() == '/')
        path->pop_back();
    // The buffer must also hold the terminating zero: "/tmp" needs maxBufLen of at least 5.
    if (static_cast<CFIndex>(path->size()) >= maxBufLen)
        return false;
    std::memcpy(buffer, path->c_str(), path->size() + 1);
    return true;
}
