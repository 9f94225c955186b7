#include "AAX_CEffectGUI_VST.h"

VSTGUI_ContentView::VSTGUI_ContentView(void* pSystemWindow, AAX_IEffectParameters* pParams,
                                       VSTGUI::VSTGUIEditorInterface* pEditor)
    : VSTGUI::CFrame(VSTGUI::CRect(0, 0, 0, 0), pEditor), mEffectParameters(pParams)
{
    // The SDK's content view opens itself: a GUI that opens it again is
    // refused, as the view layer refuses any frame that is open already.
    open(pSystemWindow, VSTGUI::PlatformType::kNSView);
}

VSTGUI_ContentView::~VSTGUI_ContentView() = default;

void VSTGUI_ContentView::setParameters(AAX_IEffectParameters* inParameters)
{
    mEffectParameters = inParameters;
}

AAX_IEffectParameters* VSTGUI_ContentView::getParameters()
{
    return mEffectParameters;
}
