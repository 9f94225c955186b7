// A mix-in for controls that let the host handle the mouse gestures on their
// parameter (modifier clicks, automation touch) and show the host's
// highlight. The AAX editor binds every control that carries it to its
// parameter's identifier and the host's view container; no control of the
// tuner carries it.
#pragma once

#include "AAX.h"
#include "AAX_CEffectGUI_VST.h"
#include "AAX_Enums.h"

#include "vstgui/lib/cpoint.h"
#include "vstgui/lib/cview.h"

#include <cstdint>

class AAX_IViewContainer;

class CQEL_AAX_Control
{
public:
    CQEL_AAX_Control() = default;
    virtual ~CQEL_AAX_Control() = default;

    // Stored; nothing in this product draws it.
    virtual void setHighlightInfo(AAX_CBoolean isHighlighted, AAX_EHighlightColor color);
    // The host's handling of the gesture: handled when the host took it,
    // not handled (the view layer goes on) when it did not, or before the
    // control is bound to a container and an identifier.
    virtual VSTGUI::CMouseEventResult AAX_onMouseDown(VSTGUI::CPoint& where, const uint32_t& modifiers);
    virtual VSTGUI::CMouseEventResult AAX_onMouseUp(VSTGUI::CPoint& where, const uint32_t& modifiers);
    // Only while the left button is down.
    virtual VSTGUI::CMouseEventResult AAX_onMouseMoved(VSTGUI::CPoint& where,
                                                       const AAX_CVSTGUIButtonState& state);

    void SetViewContainer(AAX_IViewContainer* container) { viewContainer = container; }
    // An empty identifier is stored as none.
    void SetParamID(const char* id);
    const char* GetParamID() const { return paramID; }

    AAX_IViewContainer* viewContainer = nullptr;
    const char* paramID = nullptr; // not owned
    uint8_t isHighlighted = 0;
    AAX_EHighlightColor highlightColor = AAX_eHighlightColor_Blue;
};
