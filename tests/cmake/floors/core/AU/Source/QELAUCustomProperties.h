/*
 * Supplies one compile-time count that HostedAudioUnit.cpp adds to its result.
 */
#pragma once

constexpr int kAudioUnitPropertyCount = 2;
