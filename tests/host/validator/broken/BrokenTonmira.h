// A Tonmira module broken in one way at a time, for the validator's tests:
// the real binding behind proxies that break one rule. The environment
// variable TONMIRA_BROKEN_RULE names the rule when the module registers;
// without it the module is the real one.
#pragma once

#include <string_view>

namespace broken
{

enum class Fault
{
    None,
    MeterOrder,      // the stereo component lists its output meters first
    Leak,            // every instance's plug-in object is kept alive
    HostReference,   // the module keeps a reference to each instance's controller
    OddBlockTail,    // the last frame of a block not a multiple of 8 comes out 0
    StuckParameter,  // "par4" ignores the host's updates
    BypassMeter,     // bypassed, the output meters keep their held value
    ChunkSize,       // the state chunk's size is reported one byte long
    AcceptMalformed, // a refused state chunk is reported as loaded
    NaNMeter,        // a NaN sample goes into the input meter
    SecondMutes,     // an inactive instance mutes instead of passing audio through
    LoadGlitch,      // after a state load the next blocks come out silent
    ViewLeftOpen,    // the GUI leaves its frame in the host's view when the host closes it
    OpenGlitch,      // after the GUI opens its view the next blocks come out silent
    IgnoredUpdate,   // the GUI ignores the host's ParameterUpdated for "par3"
    SharedEditor,    // every GUI hands the host's updates to the GUI opened last
};

inline constexpr struct
{
    std::string_view name;
    Fault fault;
} kFaultNames[] = {
    {"meter-order", Fault::MeterOrder},
    {"leak", Fault::Leak},
    {"host-reference", Fault::HostReference},
    {"odd-block-tail", Fault::OddBlockTail},
    {"stuck-parameter", Fault::StuckParameter},
    {"bypass-meter", Fault::BypassMeter},
    {"chunk-size", Fault::ChunkSize},
    {"accept-malformed", Fault::AcceptMalformed},
    {"nan-meter", Fault::NaNMeter},
    {"second-mutes", Fault::SecondMutes},
    {"load-glitch", Fault::LoadGlitch},
    {"view-left-open", Fault::ViewLeftOpen},
    {"open-glitch", Fault::OpenGlitch},
    {"ignored-update", Fault::IgnoredUpdate},
    {"shared-editor", Fault::SharedEditor},
};

inline constexpr char kFaultVariable[] = "TONMIRA_BROKEN_RULE";

} // namespace broken
