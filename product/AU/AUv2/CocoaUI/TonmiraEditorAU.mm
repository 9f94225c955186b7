#include "TonmiraEditorAU.h"

#import <AppKit/AppKit.h>

TonmiraEditorAU::TonmiraEditorAU() : CQELTonmiraGUIEditor(nullptr)
{
    // The view chooses the control set (InitControlSet) before it opens the editor.
    currentCtrlSet = nullptr;
}

TonmiraEditorAU::~TonmiraEditorAU() = default;

bool TonmiraEditorAU::hostViewTakesSize(VSTGUI::CCoord width, VSTGUI::CCoord height)
{
    id parent = static_cast<id>(systemWindow);
    if (parent && [parent isKindOfClass:[NSView class]])
        [static_cast<NSView*>(parent) setFrameSize:NSMakeSize(width, height)];
    return true;
}
