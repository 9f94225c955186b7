/*
 * Compiles a Boost.Xpressive dynamic regex once, in the constructor, into a shared const Compiled.
 * Copies of a TextPattern therefore share that one compiled expression. Each of matches, search,
 * searchAll and replace runs against it, and groupsOf turns an Xpressive match into the header's
 * Groups.
 */
#include "TextPattern.h"

#include <boost/xpressive/xpressive_dynamic.hpp>

namespace tonmira_test
{
namespace
{

namespace xp = boost::xpressive;

// Entry 0 is the whole match and each later entry is one group in order. A group that took no part
// in the match yields an empty string, so a pattern with two groups always gives three entries.
TextPattern::Groups groupsOf(const xp::smatch& match)
{
    TextPattern::Groups groups;
    for (std::size_t i = 0; i < match.size(); ++i)
        groups.push_back(match[i].str());
    return groups;
}

} // namespace

// As std::regex reads ECMAScript: ^ and $ only at the ends of the text, and
// . not across a line break.
struct TextPattern::Compiled
{
    // Building the regex can throw on a malformed expression, so a bad pattern fails when the
    // TextPattern is constructed, not on first use.
    explicit Compiled(const std::string& expression)
        : regex(xp::sregex::compile(expression, xp::regex_constants::ECMAScript |
                                                    xp::regex_constants::single_line |
                                                    xp::regex_constants::not_dot_newline))
    {
    }
    const xp::sregex regex;
};

TextPattern::TextPattern(const std::string& expression)
    : compiled(std::make_shared<const Compiled>(expression))
{
}

bool TextPattern::matches(const std::string& text) const
{
    // regex_match succeeds only if the expression covers the whole text. Pattern "a+" gives true
    // on "aaa" but false on "aab", whereas search finds "aa" in it.
    return xp::regex_match(text, compiled->regex);
}

std::optional<TextPattern::Groups> TextPattern::search(const std::string& text) const
{
    xp::smatch match;
    if (!xp::regex_search(text, match, compiled->regex))
        return std::nullopt;
    return groupsOf(match);
}

std::vector<TextPattern::Groups> TextPattern::searchAll(const std::string& text) const
{
    std::vector<Groups> all;
    // The iterator steps through successive non-overlapping matches from left to right, and the
    // default-constructed iterator marks the end.
    for (xp::sregex_iterator match(text.begin(), text.end(), compiled->regex), end; match != end; ++match)
        all.push_back(groupsOf(*match));
    return all;
}

std::string TextPattern::replace(const std::string& text, const std::string& replacement) const
{
    return xp::regex_replace(text, compiled->regex, replacement);
}

} // namespace tonmira_test
