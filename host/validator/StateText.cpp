/*
 * Reads and edits the parameter list in a state chunk's XML with Boost.PropertyTree. Both public
 * functions parse through readTree, which turns a parse error into nullopt, and then walk the
 * children of PluginState.Parameters. A missing path, a missing Index or Value, or an
 * unconvertible value is caught and also gives nullopt, never an exception.
 */
#include "StateText.h"

#include "TonmiraHostContract.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <cstdlib>
#include <sstream>

namespace tonmira::host::validate
{
namespace
{

using boost::property_tree::ptree;

constexpr char kParametersPath[] = "PluginState.Parameters";

std::optional<ptree> readTree(const std::string& xml)
{
    try
    {
        std::istringstream stream(xml);
        ptree tree;
        boost::property_tree::read_xml(stream, tree);
        return tree;
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

} // namespace

std::optional<std::map<int, double>> stateParameters(const std::string& xml)
{
    const std::optional<ptree> tree = readTree(xml);
    if (!tree)
        return std::nullopt;
    try
    {
        std::map<int, double> values;
        for (const auto& child : tree->get_child(kParametersPath))
            values[child.second.get<int>("Index")] = child.second.get<double>("Value");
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
        // Only the first child whose Index matches is moved and written out; the rest of the tree
        // is written back as parsed.
        for (auto& child : tree->get_child(kParametersPath))
        {
            if (child.second.get<int>("Index") != index)
                continue;
            child.second.put("Value", child.second.get<double>("Value") + delta);
            std::ostringstream out;
            boost::property_tree::write_xml(
                out, *tree, boost::property_tree::xml_writer_make_settings<std::string>(' ', 0));
            return out.str();
        }
    }
    catch (const std::exception&)
    {
    }
    return std::nullopt;
}

int parameterIndex(const std::string& id)
{
    const long index = contract::parameterIndex(id);
    // An index of 0 is reported as -1, just like an unrecognised identifier.
    return index > 0 ? static_cast<int>(index) : -1;
}

} // namespace tonmira::host::validate
