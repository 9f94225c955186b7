#pragma once

// Interface identifiers answered by QueryInterface. The values are this
// layer's own: a module built on it talks to a host built on it.
//
// A host's object handed to AAX_IEffectParameters::Initialize (and to the GUI
// and host-processor Initialize) answers the controller, transport,
// automation-delegate and host-processor-delegate identifiers, and the
// effect-parameters identifier with the data model of the same instance. The
// object handed to the entry points answers the collection (during
// registration only), the plug-in definition (IID_IACFPluginDefinition,
// acfbaseapi.h) and the host services; every object answers IID_IACFUnknown
// (acfunknown.h).

#include "acfbasetypes.h"

#define AAX_STANDIN_UID(n)                                                                                   \
    acfUID                                                                                                   \
    {                                                                                                        \
        0x54AA0000u + (n), 0x7A11, 0x4E51,                                                                   \
        {                                                                                                    \
            0x8C, 0x3D, 0x5B, 0x0F, 0x17, 0xA4, 0x62, 0x90                                                   \
        }                                                                                                    \
    }

// Host side.
inline constexpr acfIID IID_IAAXControllerV1 = AAX_STANDIN_UID(1);
inline constexpr acfIID IID_IAAXTransportV1 = AAX_STANDIN_UID(2);
inline constexpr acfIID IID_IAAXAutomationDelegateV1 = AAX_STANDIN_UID(3);
inline constexpr acfIID IID_IAAXHostProcessorDelegateV1 = AAX_STANDIN_UID(4);
inline constexpr acfIID IID_IAAXHostServicesV1 = AAX_STANDIN_UID(5);
inline constexpr acfIID IID_IAAXCollectionV1 = AAX_STANDIN_UID(6);
inline constexpr acfIID IID_IAAXViewContainerV1 = AAX_STANDIN_UID(8);

// Plug-in side.
inline constexpr acfIID IID_IAAXEffectParametersV1 = AAX_STANDIN_UID(100);
inline constexpr acfIID IID_IAAXEffectGUIV1 = AAX_STANDIN_UID(101);
inline constexpr acfIID IID_IAAXHostProcessorV1 = AAX_STANDIN_UID(102);

#undef AAX_STANDIN_UID
