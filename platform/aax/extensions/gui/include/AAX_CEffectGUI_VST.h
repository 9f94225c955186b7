#pragma once

// The GUI base with the view layer: when the host attaches a view container
// of an NSView, the GUI makes its frame (an effect view) in that view; the
// host asks the frame's size, and detaching forgets the frame.

#include "AAX_CEffectGUI.h"

#include "vstgui/lib/cframe.h"

class AAX_CEffectGUI_VST : public AAX_CEffectGUI, public VSTGUI::VSTGUIEditorInterface
{
public:
    AAX_CEffectGUI_VST();
    // Closes a frame still held: a GUI that keeps its frame closes it in its
    // own destructor first.
    ~AAX_CEffectGUI_VST() override;

    // The frame's size. Before the frame exists, a GUI that is also the view
    // layer's plug-in editor reports its editor's rectangle, which is the
    // size its frame takes when it opens; any other reports nothing.
    AAX_Result GetViewSize(AAX_Point* oEffectViewSize) const override;
    // Invalidates the frame, which repaints when the host's view draws.
    AAX_Result Draw(AAX_Rect* iDrawRect) override;

protected:
    // For an NSView container: CreateEffectView with the host's view. Other
    // container types get no view.
    void CreateViewContainer() override;
    // Closes the frame and forgets it.
    void DeleteViewContainer() override;
    // Makes the frame in the host's view and sets mViewComponent.
    virtual void CreateEffectView(void* inSystemWindow) = 0;

    VSTGUI::CFrame* mViewComponent = nullptr;
};
