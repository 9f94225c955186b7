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
    {
        NSAutoreleasePool* pool = [NSAutoreleasePool new];
        [static_cast<NSView*>(parent) setFrameSize:NSMakeSize(width, height)];
        [pool release];
    }
    return true;
}
