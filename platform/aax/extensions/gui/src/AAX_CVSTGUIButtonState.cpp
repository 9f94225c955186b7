#include "AAX_CVSTGUIButtonState.h"

#include "AAX_Errors.h"
#include "AAX_IViewContainer.h"

AAX_CVSTGUIButtonState::AAX_CVSTGUIButtonState(const VSTGUI::CButtonState& inState,
                                               AAX_IViewContainer* inContainer)
    : mVSTButtonState(inState)
{
    struct Mapping
    {
        int32_t vst;
        uint32_t aax;
    };
    static constexpr Mapping kMappings[] = {
        {VSTGUI::kAlt, AAX_eModifiers_Option},
        {VSTGUI::kApple, AAX_eModifiers_Control},
        {VSTGUI::kControl, AAX_eModifiers_Command},
        {VSTGUI::kShift, AAX_eModifiers_Shift},
        {VSTGUI::kRButton, AAX_eModifiers_SecondaryButton},
    };
    for (const Mapping& mapping : kMappings)
    {
        if ((inState & mapping.vst) != 0)
            mAAXModifiers |= mapping.aax;
    }
    uint32_t held = 0;
    if (inContainer != nullptr && inContainer->GetModifiers(&held) == AAX_SUCCESS)
        mAAXModifiers |= held;
}
