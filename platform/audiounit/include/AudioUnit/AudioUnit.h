#pragma once

// Umbrella header of the Audio Unit layer.
#include <AudioUnit/AUComponent.h>
#include <AudioUnit/AudioUnitProperties.h>
