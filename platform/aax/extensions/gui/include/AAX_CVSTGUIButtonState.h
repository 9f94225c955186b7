#pragma once

// A mouse event's buttons and keys in both words: the view layer's button
// state and the host's modifier word (AAX_EModifiers), which also carries
// the keys the host reports held.

#include "AAX_Enums.h"

#include "vstgui/lib/cbuttonstate.h"

#include <cstdint>

class AAX_IViewContainer;

class AAX_CVSTGUIButtonState
{
public:
    // Alt -> Option, Apple -> Control, Control -> Command, Shift -> Shift,
    // the right button -> SecondaryButton, and whatever the container's
    // GetModifiers reports (a null container adds nothing).
    AAX_CVSTGUIButtonState(const VSTGUI::CButtonState& inState, AAX_IViewContainer* inContainer);

    uint32_t AsAAX() const { return mAAXModifiers; }
    VSTGUI::CButtonState AsVST() const { return mVSTButtonState; }

private:
    uint32_t mAAXModifiers = AAX_eModifiers_None;
    VSTGUI::CButtonState mVSTButtonState;
};
