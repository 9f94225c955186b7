/*
 * Reads option text as numbers or names and wraps judgements as CLI11 validators, where an empty
 * judgement means the text is taken. numberFrom, wholeNumberFrom, choiceOf and nameOf then rewrite
 * the text into the form the option is read from: the exact number, the whole number, the choice's
 * index, or the name as listed. keepingTheText runs a validator without letting its rewrite reach
 * the option. A refusal's message is the part that follows the option's name.
 */
#include "OptionValues.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tonmira::host::commandline
{
namespace
{

// Seventeen significant digits are enough for the text to read back as the same double, so the
// option gets exactly the number that was judged; 0.1, for example, becomes 0.10000000000000001.
std::string exactText(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The index of the name the text is, in any case.
std::optional<std::size_t> indexOf(const std::vector<std::string>& names, const std::string& text)
{
    // The first match wins, so of two names that differ only in case, the earlier one's index is
    // returned.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (lowered(text) == lowered(names[i]))
            return i;
    return std::nullopt;
}

} // namespace

std::optional<double> readNumber(const std::string& text)
{
    // strtod skips leading white space, so " 1" would otherwise pass. On empty text it stops at
    // the terminator, so "" would read as 0.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())))
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // errno refuses out-of-range text such as "1e400". The end check refuses trailing text such as
    // "1x". isfinite refuses the "inf" and "nan" that strtod accepts.
    if (errno != 0 || *end != '\0' || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long> readWholeNumber(const std::string& text)
{
    const std::optional<double> value = readNumber(text);
    // "3.0" and "1e3" pass the floor test. The 1e15 bound is well under 2^53, so each accepted
    // value is an exact whole double when it is cast.
    if (!value || std::floor(*value) != *value || std::fabs(*value) > 1e15)
        return std::nullopt;
    return static_cast<long>(*value);
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string joined(const std::vector<std::string>& names, const std::string& separator)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : separator) + name;
    return text;
}

std::string alternatives(const std::vector<std::string>& names)
{
    // Any count other than two, including one or none, reads "one of ...".
    if (names.size() == 2)
        return names[0] + " or " + names[1];
    return "one of " + joined(names, ", ");
}

CLI::Validator judgedBy(std::function<std::string(std::string&)> judge)
{
    // The empty description adds nothing to the option's help text.
    return CLI::Validator(std::move(judge), "");
}

CLI::Validator numberFrom(const std::string& takes, std::function<bool(double)> accepts)
{
    return judgedBy(
        [takes, accepts](std::string& text) -> std::string
        {
            const std::optional<double> value = readNumber(text);
            if (!value || !accepts(*value))
                return "takes " + takes + ", not '" + text + "'";
            text = exactText(*value); // what the option's number is read from
            return {};
        });
}

CLI::Validator wholeNumberFrom(const std::string& takes, long lowest, long highest)
{
    return judgedBy(
        [takes, lowest, highest](std::string& text) -> std::string
        {
            const std::optional<long> value = readWholeNumber(text);
            // Both bounds are inclusive.
            if (!value || *value < lowest || *value > highest)
                return "takes " + takes + ", not '" + text + "'";
            // Gives the canonical text: "1e3" becomes "1000" and "3.0" becomes "3".
            text = std::to_string(*value);
            return {};
        });
}

CLI::Validator keepingTheText(CLI::Validator validator)
{
    // The cast picks the const overload of the validator's call, which judges a copy, so the
    // caller's text stays as the command line gave it.
    return judgedBy([validator](std::string& text) -> std::string
                    { return validator(static_cast<const std::string&>(text)); });
}

CLI::Validator choiceOf(const std::vector<std::string>& names)
{
    return judgedBy(
        [names](std::string& text) -> std::string
        {
            const std::optional<std::size_t> index = indexOf(names, text);
            if (!index)
                return "takes " + alternatives(names) + ", not '" + text + "'";
            // For names {E, Eb, D}, "eb" becomes "1".
            text = std::to_string(*index);
            return {};
        });
}

CLI::Validator nameOf(const std::vector<std::string>& names, const std::string& takes)
{
    return judgedBy(
        [names, takes](std::string& text) -> std::string
        {
            const std::optional<std::size_t> index = indexOf(names, text);
            if (!index)
                return "takes " + takes + ", not '" + text + "'";
            // "eb" becomes "Eb", the spelling in the list.
            text = names[*index];
            return {};
        });
}

} // namespace tonmira::host::commandline
