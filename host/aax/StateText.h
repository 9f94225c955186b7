// The state chunk's XML as a host reads it: whose state it is
// ("PluginState.PluginInfo.Name") and its parameter values
// ("PluginState.Parameters", each child with its "Index" and "Value"), what
// the plug-in object holds as far as a host can see it.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace tonmira::host
{

// Why the text is no state of the plug-in, said as the plug-in refuses a
// chunk it cannot read ("AAX error -20026 (malformed chunk): ...") with what
// the text lacks: it is empty or not XML, it holds no PluginState, or its
// PluginState holds neither PluginInfo nor Parameters. The plug-in itself
// refuses only text that is not XML and takes any other tree without a
// word. None for a state as the plug-in saves one, also without the sections
// its reader does without (any of PluginInfo, Parameters and DSPChunk, as
// long as one of the first two is there).
std::optional<std::string> notAState(const std::string& xml);

// Index -> value; none when the text holds no such list.
std::optional<std::map<int, double>> stateParameters(const std::string& xml);

// The same text with the value of parameter `index` moved by `delta`; none
// when the text holds no such parameter.
std::optional<std::string> withParameterMoved(const std::string& xml, int index, double delta);

// "par3" -> 3; -1 for an identifier of another form.
int parameterIndex(const std::string& id);

// Why a plug-in did not take the whole of a state it accepted: `given` is
// another plug-in's state, or a parameter it carries does not hold the value
// given (after the plug-in's own reading: a leading number, clamped to
// 0..1). `before` and `after` are the plug-in's own states around the load.
// None when it took all, or when the host cannot read `given` to tell.
std::optional<std::string> stateNotTaken(const std::string& given, const std::string& before,
                                         const std::string& after);

} // namespace tonmira::host
