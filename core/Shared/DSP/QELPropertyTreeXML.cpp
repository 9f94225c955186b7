#include "QELPropertyTreeXML.h"

#include <boost/property_tree/xml_parser.hpp>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace Qelvaro
{

namespace
{

bool StartsWith(const std::string& text, std::size_t pos, const char* prefix)
{
    return text.compare(pos, std::strlen(prefix), prefix) == 0;
}

bool IsXMLSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Position just after `terminator` at or after `pos`; npos when missing.
std::size_t SkipPast(const std::string& text, std::size_t pos, const char* terminator)
{
    const std::size_t found = text.find(terminator, pos);
    return found == std::string::npos ? std::string::npos : found + std::strlen(terminator);
}

// A document type declaration ends at the first '>' outside its brackets;
// other "<!" markup ends at the first '>'.
std::size_t SkipDeclaration(const std::string& text, std::size_t pos)
{
    int brackets = 0;
    for (; pos < text.size(); ++pos)
    {
        const char c = text[pos];
        if (c == '[')
        {
            ++brackets;
        }
        else if (c == ']' && brackets > 0)
        {
            --brackets;
        }
        else if (c == '>' && brackets == 0)
        {
            return pos + 1;
        }
    }
    return std::string::npos;
}

struct ScanResult
{
    std::size_t maxDepth = 0;
    std::size_t nodes = 0;
};

// Follows the markup the way the parser splits it (comments, CDATA,
// processing instructions, declarations, quoted attribute values) and
// measures element nesting and the number of elements and attributes. It
// does not validate: malformed text is left for the parser to refuse.
ScanResult ScanMarkup(const std::string& text)
{
    ScanResult result;
    std::size_t depth = 0;
    std::size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string::npos)
    {
        if (StartsWith(text, pos, "<!--"))
        {
            pos = SkipPast(text, pos + 4, "-->");
        }
        else if (StartsWith(text, pos, "<![CDATA["))
        {
            pos = SkipPast(text, pos + 9, "]]>");
        }
        else if (StartsWith(text, pos, "<?"))
        {
            pos = SkipPast(text, pos + 2, "?>");
        }
        else if (StartsWith(text, pos, "<!DOCTYPE") && pos + 9 < text.size() && IsXMLSpace(text[pos + 9]))
        {
            pos = SkipDeclaration(text, pos + 9);
        }
        else if (StartsWith(text, pos, "<!"))
        {
            pos = SkipPast(text, pos + 2, ">");
        }
        else if (StartsWith(text, pos, "</"))
        {
            depth = depth > 0 ? depth - 1 : 0;
            pos = SkipPast(text, pos + 2, ">");
        }
        else
        {
            ++result.nodes;
            char quote = 0;
            bool selfClosing = false;
            for (++pos; pos < text.size(); ++pos)
            {
                const char c = text[pos];
                if (quote != 0)
                {
                    quote = c == quote ? 0 : quote;
                }
                else if (c == '"' || c == '\'')
                {
                    quote = c;
                }
                else if (c == '=')
                {
                    ++result.nodes;
                }
                else if (c == '>')
                {
                    selfClosing = text[pos - 1] == '/';
                    break;
                }
            }
            if (!selfClosing)
            {
                ++depth;
                result.maxDepth = std::max(result.maxDepth, depth);
            }
        }
        if (pos == std::string::npos)
        {
            break;
        }
    }
    return result;
}

// A character reference to NUL ("&#0;") is no XML character, yet the parser
// decodes it into the text. Recursion depth is bounded by the nesting limit
// checked before parsing.
bool HoldsNul(const boost::property_tree::ptree& tree)
{
    if (tree.data().find('\0') != std::string::npos)
    {
        return true;
    }
    for (const auto& child : tree)
    {
        if (child.first.find('\0') != std::string::npos || HoldsNul(child.second))
        {
            return true;
        }
    }
    return false;
}

} // namespace

bool ReadPropertyTreeXML(const std::string& text, boost::property_tree::ptree& out,
                         const QELXMLReadLimits& limits, QELXMLNulText nulText)
{
    if (text.size() > limits.maxTextBytes)
    {
        return false;
    }
    const ScanResult scan = ScanMarkup(text);
    if (scan.maxDepth > limits.maxDepth || scan.nodes > limits.maxNodes)
    {
        return false;
    }
    try
    {
        std::istringstream stream(text);
        boost::property_tree::ptree tree;
        boost::property_tree::read_xml(stream, tree);
        // A text without any element is no XML document.
        if (tree.empty() || (nulText == QELXMLNulText::Refuse && HoldsNul(tree)))
        {
            return false;
        }
        out.swap(tree);
        return true;
    }
    catch (const boost::property_tree::xml_parser_error&)
    {
        return false;
    }
}

bool WritePropertyTreeXML(const boost::property_tree::ptree& tree, std::string& out, int indentCount)
{
    try
    {
        std::ostringstream stream;
        boost::property_tree::write_xml(stream, tree,
                                        boost::property_tree::xml_writer_make_settings<std::string>(
                                            ' ', static_cast<std::size_t>(indentCount), "utf-8"));
        if (!stream)
        {
            return false;
        }
        out = stream.str();
        return true;
    }
    catch (const boost::property_tree::ptree_error&)
    {
        return false;
    }
}

} // namespace Qelvaro
