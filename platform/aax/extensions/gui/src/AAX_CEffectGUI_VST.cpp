#include "AAX_CEffectGUI_VST.h"

#include "AAX_Errors.h"

AAX_CEffectGUI_VST::AAX_CEffectGUI_VST() : mViewComponent(nullptr) {}

AAX_CEffectGUI_VST::~AAX_CEffectGUI_VST()
{
    AAX_CEffectGUI_VST::DeleteViewContainer();
}

AAX_Result AAX_CEffectGUI_VST::GetViewSize(AAX_Point* oEffectViewSize) const
{
    if (oEffectViewSize == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    if (mViewComponent != nullptr)
    {
        VSTGUI::CRect size;
        mViewComponent->getSize(size);
        *oEffectViewSize =
            AAX_Point(static_cast<float>(size.getHeight()), static_cast<float>(size.getWidth()));
    }
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI_VST::Draw(AAX_Rect* /*iDrawRect*/)
{
    if (mViewComponent != nullptr)
        mViewComponent->invalid();
    return AAX_SUCCESS;
}

void AAX_CEffectGUI_VST::CreateViewContainer()
{
    if (GetViewContainerType() == AAX_eViewContainer_Type_NSView)
        CreateEffectView(GetViewContainerPtr());
}

void AAX_CEffectGUI_VST::DeleteViewContainer()
{
    if (mViewComponent != nullptr)
        mViewComponent->close();
    mViewComponent = nullptr;
}

void AAX_CEffectGUI_VST::CreateEffectView(void* inSystemWindow)
{
    auto* const view = new VSTGUI_ContentView(inSystemWindow, GetEffectParameters(), this);
    view->setBackgroundColor(VSTGUI::kGreyCColor);
    mViewComponent = view;
}
