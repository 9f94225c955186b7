#include "VSTGUI_ContentView.h"

VSTGUI_ContentView::VSTGUI_ContentView(void* /*inSystemWindow*/, AAX_IEffectParameters* inParameters,
                                       VSTGUI::VSTGUIEditorInterface* inEditor)
    : VSTGUI::CFrame(VSTGUI::CRect(0, 0, 0, 0), inEditor), mParameters(inParameters)
{
}
