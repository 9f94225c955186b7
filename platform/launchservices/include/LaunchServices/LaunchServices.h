#pragma once

// Umbrella header of the Launch Services layer.
#include <LaunchServices/LSOpen.h>
