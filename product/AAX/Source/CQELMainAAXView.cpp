/*
 * Builds the effect view in the host's parent view through the base and keeps the host's view
 * container.
 */
#include "CQELMainAAXView.h"

CQELMainAAXView::CQELMainAAXView(void* parentView, AAX_IEffectParameters* effect,
                                 VSTGUI::VSTGUIEditorInterface* editor, AAX_IViewContainer* container)
    : VSTGUI_ContentView(parentView, effect, editor), viewContainer(container)
{
}

CQELMainAAXView::~CQELMainAAXView() = default;
