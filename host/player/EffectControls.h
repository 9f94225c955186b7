// What the options do to the effect besides its tuner settings, as a host's
// user would through the host: host parameters set before or while playing,
// the bypass, the track name, the state saved and loaded, the parameter
// list.
#pragma once

#include "HostOptions.h"
#include "StagedFile.h"
#include "TunerEffect.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tonmira::host
{

// The bypass through the host's parameter for it.
void bypass(TunerEffect& effect);

// The state file's text; EffectError when it cannot be read or is larger
// than any state (16 MiB).
std::string readStateFile(const std::string& path);

// One line per host parameter: identifier, name, value, value text, and
// what the value selects (a tuner choice; the bypass off or bypassed).
void printParameterList(TunerEffect& effect, std::FILE* out);

// The state written after the run: appears under its name on commit only.
class StateOutput
{
public:
    // Throws std::system_error when the file cannot be made.
    explicit StateOutput(const std::string& path);
    void write(const std::string& text);
    void commit();

private:
    StagedFile staged;
    std::string text;
};

} // namespace tonmira::host
