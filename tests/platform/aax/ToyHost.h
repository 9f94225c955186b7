#pragma once

// Loading the toy module and feeding it audio.

#include "AAX_Errors.h"
#include "ToyGain.h"
#include "aaxhost/HostError.h"
#include "aaxhost/Instance.h"
#include "aaxhost/Module.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace toyhost
{

using namespace tonmira::aaxhost;

inline std::shared_ptr<Module> openToy()
{
    return Module::open(TOY_BUNDLE);
}

inline std::unique_ptr<Instance> makeInstance(Module& module, AAX_EStemFormat stem, double rate = 48000.0)
{
    const auto component = module.findComponent(stem);
    if (!component)
        throw HostError("the toy has no such component");
    InstanceSettings settings;
    settings.sampleRate = rate;
    return module.createInstance(*component, settings);
}

// Planar buffers with their channel pointers.
class Buffers
{
public:
    Buffers(size_t channels, size_t frames, float value = 0.0f)
        : samples_(channels, std::vector<float>(frames, value)), pointers_(channels)
    {
        for (size_t c = 0; c < channels; ++c)
            pointers_[c] = samples_[c].data();
    }
    float* const* out() { return pointers_.data(); }
    const float* const* in() const { return pointers_.data(); }
    std::vector<float>& operator[](size_t channel) { return samples_[channel]; }
    const std::vector<float>& operator[](size_t channel) const { return samples_[channel]; }

private:
    std::vector<std::vector<float>> samples_;
    std::vector<float*> pointers_;
};

template <typename T> T customValue(Instance& instance, AAX_CTypeID id)
{
    T value{};
    uint32_t written = 0;
    EXPECT_EQ(instance.parameters().GetCustomData(id, sizeof value, &value, &written), AAX_SUCCESS);
    EXPECT_EQ(written, sizeof value);
    return value;
}

inline std::string customText(Instance& instance, AAX_CTypeID id)
{
    char text[256] = {};
    uint32_t written = 0;
    EXPECT_EQ(instance.parameters().GetCustomData(id, sizeof text, text, &written), AAX_SUCCESS);
    return std::string(text, written);
}

inline toygain::Coefficients gainsSeen(const Instance& instance)
{
    toygain::Coefficients gains{};
    std::memcpy(&gains, instance.portData(toygain::kGainsField), sizeof gains);
    return gains;
}

} // namespace toyhost
