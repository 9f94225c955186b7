/*
 * Moves the name and values into a new preset; the virtual destructor is defaulted.
 */
#include "CQELAudioPreset.h"

#include <utility>

CQELAudioPreset::CQELAudioPreset(std::string name, std::vector<float> values, bool builtIn)
    : name(std::move(name)), values(std::move(values)), builtIn(builtIn)
{
}

CQELAudioPreset::~CQELAudioPreset() = default;
