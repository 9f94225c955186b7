#pragma once

// The interface version this layer follows: 2.9.0. ACFGetSDKVersion reports
// (AAX_SDK_VERSION << 32) + AAX_SDK_CURRENT_REVISION.

#define AAX_SDK_VERSION (0x0209)
#define AAX_SDK_CURRENT_REVISION (20209000)
