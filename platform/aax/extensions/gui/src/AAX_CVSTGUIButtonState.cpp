#include "AAX_CEffectGUI_VST.h"

#include "AAX_Errors.h"
#include "AAX_IViewContainer.h"

namespace
{

// The view layer's key bits and the host's modifier bits that stand for the
// same key (the view layer's Control is the Mac's Command key).
struct KeyMapping
{
    int32_t vst;
    uint32_t aax;
};
constexpr KeyMapping kKeys[] = {
    {VSTGUI::kAlt, AAX_eModifiers_Option},
    {VSTGUI::kApple, AAX_eModifiers_Control},
    {VSTGUI::kControl, AAX_eModifiers_Command},
    {VSTGUI::kShift, AAX_eModifiers_Shift},
    {VSTGUI::kRButton, AAX_eModifiers_SecondaryButton},
};

uint32_t HostModifiers(const VSTGUI::CButtonState& buttons, AAX_IViewContainer* container)
{
    uint32_t modifiers = AAX_eModifiers_None;
    for (const KeyMapping& key : kKeys)
    {
        if ((buttons & key.vst) != 0)
            modifiers |= key.aax;
    }
    // The host's key handling may keep keys from the view: the host's own
    // word counts too.
    uint32_t held = 0;
    if (container != nullptr && container->GetModifiers(&held) == AAX_SUCCESS)
        modifiers |= held;
    return modifiers;
}

VSTGUI::CButtonState ViewButtons(const VSTGUI::CButtonState& buttons, uint32_t modifiers)
{
    VSTGUI::CButtonState state(buttons);
    for (const KeyMapping& key : kKeys)
    {
        if ((modifiers & key.aax) != 0)
            state |= key.vst;
    }
    return state;
}

} // namespace

AAX_CVSTGUIButtonState::AAX_CVSTGUIButtonState(const VSTGUI::CButtonState& inButtonState,
                                               AAX_IViewContainer* inViewContainer)
    : mModifiers(HostModifiers(inButtonState, inViewContainer)),
      mButtonState(ViewButtons(inButtonState, mModifiers))
{
}
