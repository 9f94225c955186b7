/*
 * Supplies the parameter count that TonmiraPlugIn.cpp adds to the engine's result.
 */
#pragma once

constexpr int kTonmiraParameterCount = 5;
