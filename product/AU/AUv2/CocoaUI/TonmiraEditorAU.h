// The tuner editor as the Audio Unit view bundle builds it: the editor of the
// plug-in with every parameter index and control tag one lower (nine
// parameters), a frame it opens itself inside the view it is given, bitmaps
// from the view bundle's own resources, and a controller it holds but does
// not destroy. Tonmira_CocoaView makes, opens and destroys it.
#pragma once

#include "CQELTonmiraGUIEditor.h"

class TonmiraEditorAU : public CQELTonmiraGUIEditor
{
public:
    // No effect pointer: the editor reaches the effect through its
    // controller only.
    TonmiraEditorAU();
    ~TonmiraEditorAU() override;
    TonmiraEditorAU(const TonmiraEditorAU&) = delete;
    TonmiraEditorAU& operator=(const TonmiraEditorAU&) = delete;

protected:
    // The editor's window is the view it was opened in: a resize sets that
    // view's frame size, which the host follows, and always succeeds.
    bool hostViewTakesSize(VSTGUI::CCoord width, VSTGUI::CCoord height) override;
};
