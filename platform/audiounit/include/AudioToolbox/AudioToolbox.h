#pragma once

// Umbrella header of the AudioToolbox part of the Audio Unit layer.
#include <AudioToolbox/AudioUnitUtilities.h>
#include <AudioUnit/AudioUnit.h>
