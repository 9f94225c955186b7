/*
 * Test helpers that open the toy module bundle and read values back from an instance. They read
 * custom data through the data model, either typed or as text, and copy the bytes last delivered
 * to the gains port. The readers record gtest failures instead of returning errors, so a failed
 * query still yields a zeroed value.
 */
#pragma once

// Loading the toy module and feeding it audio.

#include "AAX_Errors.h"
#include "AaxHostSupport.h"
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

using aax_host_support::Buffers;
using aax_host_support::makeInstance;

template <typename T> T customValue(Instance& instance, AAX_CTypeID id)
{
    T value{};
    uint32_t written = 0;
    EXPECT_EQ(instance.parameters().GetCustomData(id, sizeof value, &value, &written), AAX_SUCCESS);
    // Fails the test unless the answer fills exactly sizeof(T) bytes.
    EXPECT_EQ(written, sizeof value);
    return value;
}

inline std::string customText(Instance& instance, AAX_CTypeID id)
{
    char text[256] = {};
    uint32_t written = 0;
    EXPECT_EQ(instance.parameters().GetCustomData(id, sizeof text, text, &written), AAX_SUCCESS);
    // Builds the string from the written count rather than a terminator; the request never asks
    // for more than 256 bytes.
    return std::string(text, written);
}

inline toygain::Coefficients gainsSeen(const Instance& instance)
{
    toygain::Coefficients gains{};
    std::memcpy(&gains, instance.portData(toygain::kGainsField), sizeof gains);
    return gains;
}

} // namespace toyhost
