// The tuner's AAX plug-in as a host drives it, in this program: registered
// from the entry points linked in (the same code the module holds) or loaded
// from the built bundle, its instances fed with planar audio.
#pragma once

#include "AAX_Errors.h"
#include "AaxHostSupport.h"
#include "TempConfigFolder.h"
#include "aaxhost/HostError.h"
#include "aaxhost/HostString.h"
#include "aaxhost/Instance.h"
#include "aaxhost/LinkedEntryPoints.h"
#include "aaxhost/Module.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tuner_host
{

using namespace tonmira::aaxhost;

using aax_host_support::Buffers;
using aax_host_support::makeInstance;

// The data model's value of an identifier, host parameter or not.
inline double valueOf(Instance& instance, const char* id)
{
    double value = -1.0;
    EXPECT_EQ(instance.parameters().GetParameterNormalizedValue(id, &value), AAX_SUCCESS) << id;
    return value;
}

// The plug-in registered from the code linked into this program; each test
// gets a configuration folder of its own for the stored default preset.
struct LinkedTuner : ::testing::Test
{
    void SetUp() override { module = Module::fromEntryPoints(linkedEntryPoints(), "Tonmira"); }
    void TearDown() override { module->unload(); }

    preset_test::TempConfigFolder config;
    std::shared_ptr<Module> module;
};

} // namespace tuner_host
