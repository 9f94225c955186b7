#pragma once

// The GUI base with the view layer, in one header as the SDK has it: the
// content view (the view layer's frame as the effect view, opened in the
// host's native view as it is made), the GUI that makes that view when the
// host attaches a view container of an NSView, and a mouse event's buttons
// and keys in the view layer's and the host's words.
//
// The SDK's header includes the view layer's umbrella header by its bare
// name (vstgui.h, from the view layer's own folder); the stand-in's view
// layer is reached as vstgui/..., so the parts these classes use are
// included instead.

#include "AAX_CEffectGUI.h"

#include "vstgui/lib/cbuttonstate.h"
#include "vstgui/lib/cframe.h"

#include <cstdint>

class VSTGUI_ContentView : public VSTGUI::CFrame
{
public:
    // An empty frame for pEditor, keeping the data model, opened in
    // pSystemWindow (an NSView*; null renders offscreen) as the view layer's
    // NSView frame. Whether it opened shows in getPlatformFrame(): a view it
    // could not open in leaves it closed.
    VSTGUI_ContentView(void* pSystemWindow, AAX_IEffectParameters* pParams = nullptr,
                       VSTGUI::VSTGUIEditorInterface* pEditor = nullptr);
    ~VSTGUI_ContentView() override;

    void setParameters(AAX_IEffectParameters* inParameters);
    AAX_IEffectParameters* getParameters();

private:
    AAX_IEffectParameters* mEffectParameters;
};

class AAX_CEffectGUI_VST : public AAX_CEffectGUI, public VSTGUI::VSTGUIEditorInterface
{
public:
    AAX_CEffectGUI_VST();
    // Closes a frame still held: a GUI that keeps its frame closes it in its
    // own destructor first.
    ~AAX_CEffectGUI_VST() override;

protected:
    // For an NSView container: CreateEffectView with the host's view. Other
    // container types get no view.
    void CreateViewContainer() override;
    // Closes the frame and forgets it.
    void DeleteViewContainer() override;

    // The frame's size; nothing (and success) while there is no frame.
    AAX_Result GetViewSize(AAX_Point* oEffectViewSize) const override;
    // Invalidates the frame, which repaints when the host's view draws.
    AAX_Result Draw(AAX_Rect* iDrawRect) override;

    // Makes the effect view in the host's view and sets mViewComponent: by
    // default an empty grey content view.
    virtual void CreateEffectView(void* inSystemWindow);

protected:
    VSTGUI::CFrame* mViewComponent;
};

class AAX_CVSTGUIButtonState
{
public:
    // The host's word: Alt -> Option, Apple -> Control, Control -> Command,
    // Shift -> Shift, the right button -> SecondaryButton, and whatever the
    // container's GetModifiers reports (a null container adds nothing). The
    // view layer's state gains the keys of the host's word in turn.
    AAX_CVSTGUIButtonState(const VSTGUI::CButtonState& inButtonState, AAX_IViewContainer* inViewContainer);

    const VSTGUI::CButtonState& AsVST() const { return mButtonState; }
    uint32_t AsAAX() const { return mModifiers; }

private:
    AAX_CVSTGUIButtonState() = delete;

    uint32_t mModifiers;
    VSTGUI::CButtonState mButtonState;
};
