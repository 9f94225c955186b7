// The parameter values in the state chunk's XML ("PluginState.Parameters",
// each child with its "Index" and "Value"): what the plug-in object holds,
// as far as a host can see it.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace tonmira::host::validate
{

// Index -> value; none when the text holds no such list.
std::optional<std::map<int, double>> stateParameters(const std::string& xml);

// The same text with the value of parameter `index` moved by `delta`; none
// when the text holds no such parameter.
std::optional<std::string> withParameterMoved(const std::string& xml, int index, double delta);

// "par3" -> 3; -1 for an identifier of another form.
int parameterIndex(const std::string& id);

} // namespace tonmira::host::validate
