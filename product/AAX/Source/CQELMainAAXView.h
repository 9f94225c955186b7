// The tuner editor's frame in an AAX host: the effect view, opened in the
// host's native view as it is made, keeping the host's view container.
#pragma once

#include "AAX_CEffectGUI_VST.h"

class AAX_IEffectParameters;
class AAX_IViewContainer;

class CQELMainAAXView : public VSTGUI_ContentView
{
public:
    CQELMainAAXView(void* parentView, AAX_IEffectParameters* effect, VSTGUI::VSTGUIEditorInterface* editor,
                    AAX_IViewContainer* container);

    AAX_IViewContainer* GetViewContainer() const { return viewContainer; }

protected:
    // Views go through their reference count.
    ~CQELMainAAXView() override;

private:
    AAX_IViewContainer* viewContainer;
};
