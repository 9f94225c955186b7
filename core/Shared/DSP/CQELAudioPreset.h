// A named list of physical parameter values, in parameter order.
#pragma once

#include <string>
#include <vector>

class CQELAudioPreset
{
public:
    CQELAudioPreset(std::string name, std::vector<float> values, bool builtIn);
    virtual ~CQELAudioPreset();

    std::string name;
    std::vector<float> values;
    bool builtIn = false; // a factory preset that ships with the effect
};
