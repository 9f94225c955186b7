#pragma once

// The view layer's frame as an AAX plug-in's effect view: created with an
// empty rectangle for its editor, it keeps the instance's data model. The GUI
// that makes it opens it in the host's native view.

#include "vstgui/lib/cframe.h"

class AAX_IEffectParameters;

class VSTGUI_ContentView : public VSTGUI::CFrame
{
public:
    // inSystemWindow is the host's view the GUI opens the frame in.
    explicit VSTGUI_ContentView(void* inSystemWindow, AAX_IEffectParameters* inParameters = nullptr,
                                VSTGUI::VSTGUIEditorInterface* inEditor = nullptr);

    void setParameters(AAX_IEffectParameters* inParameters) { mParameters = inParameters; }
    AAX_IEffectParameters* getParameters() const { return mParameters; }

private:
    AAX_IEffectParameters* mParameters;
};
