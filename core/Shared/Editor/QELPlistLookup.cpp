// The property-list lookups of the resource store, on libplist (XML and
// binary property lists).
#include "CQELGUIContainerInterface.h"

#include "QELReadWholeFile.h"

#include <plist/plist.h>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace
{

struct PlistDeleter
{
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// The top-level dictionary of the file; null for an unreadable file, one
// libplist cannot parse, or a top level of another kind.
PlistPtr ReadDictionary(const std::string& path)
{
    std::vector<char> data;
    if (!QELReadWholeFile(path, data) || data.empty() || data.size() > std::numeric_limits<uint32_t>::max())
        return nullptr;
    plist_t root = nullptr;
    plist_from_memory(data.data(), static_cast<uint32_t>(data.size()), &root);
    PlistPtr owned(root);
    if (!root || plist_get_node_type(root) != PLIST_DICT)
        return nullptr;
    return owned;
}

std::optional<std::string> StringOf(plist_t node)
{
    char* text = nullptr;
    plist_get_string_val(node, &text);
    if (!text)
        return std::nullopt;
    std::string result(text);
    std::free(text);
    return result;
}

// A string's leading integer, read the way a number in text is: spaces, a
// sign and digits; 0 when it has none.
std::optional<long long> IntegerOfText(const std::string& text)
{
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE)
        return std::nullopt;
    return end == text.c_str() ? 0 : value;
}

std::optional<long long> IntegerOf(plist_t node)
{
    switch (plist_get_node_type(node))
    {
    case PLIST_UINT:
    {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // Stored as 64 bits: negative integers come back in two's complement.
        return static_cast<long long>(value);
    }
    case PLIST_REAL:
    {
        double value = 0;
        plist_get_real_val(node, &value);
        if (!(value > -9.2e18 && value < 9.2e18))
            return std::nullopt;
        return static_cast<long long>(value);
    }
    case PLIST_BOOLEAN:
    {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value ? 1 : 0;
    }
    case PLIST_STRING:
        if (const auto text = StringOf(node))
            return IntegerOfText(*text);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

bool CQELGUIContainerInterface::GetIntValueFromPlistKey(const std::string& plistPath, const std::string& key,
                                                        int& value)
{
    value = 0;
    if (plistPath.empty() || key.empty())
        return false;
    const PlistPtr dictionary = ReadDictionary(plistPath);
    if (!dictionary)
        return false;
    const plist_t node = plist_dict_get_item(dictionary.get(), key.c_str());
    if (!node)
        return false;
    const auto integer = IntegerOf(node);
    // A value an int cannot hold is refused rather than cut to another number.
    if (!integer || *integer < std::numeric_limits<int>::min() || *integer > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(*integer);
    return true;
}

bool CQELGUIContainerInterface::GetStringValueFromPlistKey(const std::string& plistPath,
                                                           const std::string& key, std::string& value)
{
    value.clear();
    if (plistPath.empty() || key.empty())
        return false;
    const PlistPtr dictionary = ReadDictionary(plistPath);
    if (!dictionary)
        return false;
    const plist_t node = plist_dict_get_item(dictionary.get(), key.c_str());
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return false;
    const auto text = StringOf(node);
    if (!text)
        return false;
    value = *text;
    return true;
}
