// What tests need to drive a plug-in through the AAX layer's host side: an
// instance of the component for a stem format at a rate, and planar audio
// buffers with their channel pointers.
#pragma once

#include "aaxhost/HostError.h"
#include "aaxhost/Instance.h"
#include "aaxhost/Module.h"

#include <memory>
#include <vector>

namespace aax_host_support
{

inline std::unique_ptr<tonmira::aaxhost::Instance> makeInstance(tonmira::aaxhost::Module& module,
                                                                AAX_EStemFormat stem, double rate = 48000.0)
{
    const auto component = module.findComponent(stem);
    if (!component)
        throw tonmira::aaxhost::HostError("the plug-in has no component for that stem format");
    tonmira::aaxhost::InstanceSettings settings;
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

} // namespace aax_host_support
