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

// A --set resolved against the effect: the frame at which it applies.
struct TimedSetting
{
    long long frame = 0;
    std::string id;
    double value = 0.0;
    std::string given;
};

// The settings in the order they apply (by time, then as given). UsageError
// for a parameter the effect does not have, and for two options that set one
// parameter before playing: a setting with no time (or 0) and a start option
// or another such setting.
std::vector<TimedSetting> resolveSettings(TunerEffect& effect, const std::vector<ParameterSetting>& settings,
                                          const std::vector<StartOption>& startOptions, int sampleRate);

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
