/*
 * Reads and inspects plug-in state XML with Boost property trees. Every reader first cuts the text
 * at its first NUL and yields none when the rest does not parse. notAState checks a text's form,
 * which is non-blank XML with a PluginState holding PluginInfo or Parameters. stateParameters
 * reads the Parameters list and withParameterMoved edits it. stateNotTaken compares a given state
 * with the plug-in's own states before and after a load, to tell whether the whole of it was
 * taken.
 */
#include "StateText.h"

#include "AAX_Errors.h"
#include "TonmiraHostContract.h"
#include "TonmiraPlugin.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace tonmira::host
{
namespace
{

using boost::property_tree::ptree;

constexpr char kStateElement[] = "PluginState";
constexpr char kParametersPath[] = "PluginState.Parameters";
constexpr char kInfoPath[] = "PluginState.PluginInfo";

// The text up to a NUL, as the plug-in reads a chunk.
std::optional<ptree> readTree(const std::string& xml)
{
    try
    {
        // A text without a NUL is read whole, since find returns npos and substr then keeps
        // everything.
        std::istringstream stream(xml.substr(0, xml.find('\0')));
        ptree tree;
        boost::property_tree::read_xml(stream, tree);
        return tree;
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

// The name of the first element of a document; empty when it has none
// (only comments).
std::string firstElementName(const ptree& document)
{
    for (const auto& child : document)
        if (child.first.rfind('<', 0) != 0) // not <xmlcomment> or <xmlattr>
            return child.first;
    return {};
}

// What keeps the text from being a state of the plug-in's form.
std::optional<std::string> stateLack(const std::string& xml)
{
    // Blankness is judged on the same NUL-cut text the reader sees, so whitespace followed by a
    // NUL counts as empty.
    if (xml.substr(0, xml.find('\0')).find_first_not_of(" \t\r\n") == std::string::npos)
        return "it is empty";
    const std::optional<ptree> tree = readTree(xml);
    if (!tree)
        return "it is not XML";
    const auto state = tree->get_child_optional(kStateElement);
    if (!state)
    {
        const std::string root = firstElementName(*tree);
        return std::string("it holds no ") + kStateElement +
               (root.empty() ? "" : " (its root element is <" + root + ">)");
    }
    // Either section is enough; a PluginState holding only other children fails.
    if (!tree->get_child_optional(kInfoPath) && !tree->get_child_optional(kParametersPath))
        return std::string("its ") + kStateElement + " holds neither PluginInfo nor Parameters";
    return std::nullopt;
}

// Six significant digits, as a stream writes a double.
std::string numberText(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

std::optional<std::string> notAState(const std::string& xml)
{
    const std::optional<std::string> lack = stateLack(xml);
    if (!lack)
        return std::nullopt;
    // The reason follows describeResult's text for the malformed-chunk code, e.g. "AAX error
    // <code> (malformed chunk): it is not XML".
    return describeResult(AAX_ERROR_MALFORMED_CHUNK) + ": " + *lack;
}

std::optional<std::map<int, double>> stateParameters(const std::string& xml)
{
    const std::optional<ptree> tree = readTree(xml);
    if (!tree)
        return std::nullopt;
    try
    {
        std::map<int, double> values;
        // get_child throws when the list is missing, which the catch turns into none; a child
        // lacking Index or Value also makes the whole result none, and a repeated Index keeps its
        // last value.
        for (const auto& child : tree->get_child(kParametersPath))
        {
            const auto index = child.second.get_optional<int>("Index");
            const auto value = child.second.get_optional<double>("Value");
            if (!index || !value)
                return std::nullopt;
            values[*index] = *value;
        }
        return values;
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

std::optional<std::string> withParameterMoved(const std::string& xml, int index, double delta)
{
    std::optional<ptree> tree = readTree(xml);
    if (!tree)
        return std::nullopt;
    try
    {
        // Only the first child with the matching index is changed; a child without an Index ends
        // the search with none, even if the target comes later.
        for (auto& child : tree->get_child(kParametersPath))
        {
            const auto ownIndex = child.second.get_optional<int>("Index");
            if (!ownIndex)
                return std::nullopt;
            if (*ownIndex != index)
                continue;
            const auto value = child.second.get_optional<double>("Value");
            if (!value)
                return std::nullopt;
            child.second.put("Value", *value + delta);
            std::ostringstream out;
            // The tree is written back without indentation.
            boost::property_tree::write_xml(
                out, *tree, boost::property_tree::xml_writer_make_settings<std::string>(' ', 0));
            return out.str();
        }
    }
    catch (const std::exception&)
    {
    }
    // This is also reached when no child has the index or the Parameters list is missing.
    return std::nullopt;
}

int parameterIndex(const std::string& id)
{
    const long index = contract::parameterIndex(id);
    // Example: "par3" gives 3; any non-positive index from the contract becomes -1.
    return index > 0 ? static_cast<int>(index) : -1;
}

std::optional<std::string> stateNotTaken(const std::string& given, const std::string& before,
                                         const std::string& after)
{
    const std::optional<ptree> tree = readTree(given);
    const std::optional<ptree> own = readTree(before);
    const std::optional<ptree> now = readTree(after);
    // If any of the three texts cannot be read, the result is none, because the host cannot tell.
    if (!tree || !own || !now)
        return std::nullopt;
    const std::string ownName = own->get<std::string>(std::string(kInfoPath) + ".Name", "");
    // The name check runs only when the given state has PluginInfo; a state with Parameters alone
    // is judged by its values.
    if (const auto info = tree->get_child_optional(kInfoPath))
    {
        const auto name = info->get_optional<std::string>("Name");
        if (!name)
            return "it names no plug-in (its PluginInfo has no Name), so the plug-in took none of it";
        if (*name != ownName)
            return "it is the state of '" + *name + "', not of " + ownName +
                   ", so the plug-in took none of it";
    }
    const auto parameters = tree->get_child_optional(kParametersPath);
    if (!parameters)
        return std::nullopt;
    // Each index in the after-state is mapped to its value and name; entries without an Index are
    // left out.
    std::map<int, std::pair<double, std::string>> held; // index -> value, name
    if (const auto heldParameters = now->get_child_optional(kParametersPath))
        for (const auto& child : *heldParameters)
            if (const auto index = child.second.get_optional<int>("Index"))
                held[*index] = {child.second.get<double>("Value", 0.0),
                                child.second.get<std::string>("Name", "")};

    // Entries are checked in document order, and only the first shortfall is reported.
    for (const auto& child : *parameters)
    {
        const auto index = child.second.get_optional<int>("Index");
        if (!index)
            return "its parameter entry '" + child.first + "' has no index, so the plug-in took neither it " +
                   "nor the entries after it";
        const auto found = held.find(*index);
        const std::string id = contract::parameterID(*index);
        if (found == held.end())
            return "it carries " + id + ", a parameter the plug-in does not have";
        const std::string named = id + " (" + found->second.second + ")";
        const std::string text = child.second.get<std::string>("Value", "");
        char* end = nullptr;
        // strtod reads a leading number as the plug-in does, so "0.5abc" counts as 0.5; only a
        // text with no leading number, or NaN, is refused.
        const double value = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || std::isnan(value))
            return "the plug-in did not take " + named + ": its value '" + text + "' is not a number";
        // The given value is clamped to 0..1 and compared within 1e-6. Example: a given 1.7
        // against a held 1.0 matches, while a given 0.4 against a held 0.3 is reported.
        if (std::fabs(found->second.first - std::clamp(value, 0.0, 1.0)) > 1e-6)
            return "the plug-in did not take " + named + " (it holds " + numberText(found->second.first) +
                   ", the state gives '" + text + "')";
    }
    return std::nullopt;
}

} // namespace tonmira::host
