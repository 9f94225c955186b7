/*
 * Forwards a bound control's mouse gestures to the host's view container under the control's
 * parameter identifier, and turns the host's result into the view layer's handled or not handled.
 */
#include "CQEL_AAX_Control.h"

#include "AAX_Errors.h"
#include "AAX_IViewContainer.h"

namespace
{

VSTGUI::CMouseEventResult HostsAnswer(AAX_Result result)
{
    // Any result other than AAX_SUCCESS, errors included, leaves the event to the view layer.
    return result == AAX_SUCCESS ? VSTGUI::kMouseEventHandled : VSTGUI::kMouseEventNotHandled;
}

} // namespace

void CQEL_AAX_Control::setHighlightInfo(AAX_CBoolean highlighted, AAX_EHighlightColor color)
{
    isHighlighted = highlighted;
    highlightColor = color;
}

void CQEL_AAX_Control::SetParamID(const char* id)
{
    // Null and empty both become null, so the mouse handlers then report not handled.
    paramID = id != nullptr && id[0] != '\0' ? id : nullptr;
}

VSTGUI::CMouseEventResult CQEL_AAX_Control::AAX_onMouseDown(VSTGUI::CPoint& /*where*/,
                                                            const uint32_t& modifiers)
{
    if (!viewContainer || !paramID)
        return VSTGUI::kMouseEventNotHandled;
    return HostsAnswer(viewContainer->HandleParameterMouseDown(paramID, modifiers));
}

VSTGUI::CMouseEventResult CQEL_AAX_Control::AAX_onMouseUp(VSTGUI::CPoint& /*where*/,
                                                          const uint32_t& modifiers)
{
    if (!viewContainer || !paramID)
        return VSTGUI::kMouseEventNotHandled;
    return HostsAnswer(viewContainer->HandleParameterMouseUp(paramID, modifiers));
}

VSTGUI::CMouseEventResult CQEL_AAX_Control::AAX_onMouseMoved(VSTGUI::CPoint& /*where*/,
                                                             const AAX_CVSTGUIButtonState& state)
{
    // Moves without the left button down are not drags and stay with the view layer.
    if (!viewContainer || !paramID || (state.AsVST() & VSTGUI::kLButton) == 0)
        return VSTGUI::kMouseEventNotHandled;
    return HostsAnswer(viewContainer->HandleParameterMouseDrag(paramID, state.AsAAX()));
}
