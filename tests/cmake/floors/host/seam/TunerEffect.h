/*
 * Declares the seam function and pulls in the engine header it forwards to.
 */
#pragma once

#include "Saltrun.h"

int tunerEffectResult();
