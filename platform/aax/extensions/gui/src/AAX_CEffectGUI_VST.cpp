/*
 * Ties the AAX GUI calls to a view-layer frame in mViewComponent: the frame exists only for an
 * NSView container, Draw invalidates it whole, GetViewSize reads it, and DeleteViewContainer
 * closes and forgets it.
 */
#include "AAX_CEffectGUI_VST.h"

#include "AAX_Errors.h"

#include "vstgui/plugin-bindings/plugguieditor.h"

AAX_CEffectGUI_VST::AAX_CEffectGUI_VST() = default;

AAX_CEffectGUI_VST::~AAX_CEffectGUI_VST()
{
    // The qualified call runs this class's version, closing any frame still open.
    AAX_CEffectGUI_VST::DeleteViewContainer();
}

AAX_Result AAX_CEffectGUI_VST::GetViewSize(AAX_Point* oEffectViewSize) const
{
    if (oEffectViewSize == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    if (mViewComponent != nullptr)
    {
        // AAX_Point takes the vertical size first, so a frame 400 wide and 300 high reports (300,
        // 400).
        VSTGUI::CRect size;
        mViewComponent->getSize(size);
        *oEffectViewSize =
            AAX_Point(static_cast<float>(size.getHeight()), static_cast<float>(size.getWidth()));
        return AAX_SUCCESS;
    }
    // The glue's rectangle accessor is not const, though it only reads.
    auto* const editor = dynamic_cast<PluginGUIEditor*>(const_cast<AAX_CEffectGUI_VST*>(this));
    ERect* rect = nullptr;
    if (editor != nullptr && editor->getRect(&rect) && rect != nullptr)
        *oEffectViewSize = AAX_Point(static_cast<float>(rect->bottom - rect->top),
                                     static_cast<float>(rect->right - rect->left));
    // With neither a frame nor a rectangle, success is still returned and *oEffectViewSize keeps
    // what the caller put there.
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
    // Cleared so that Draw does nothing and GetViewSize falls back to the glue's rectangle.
    mViewComponent = nullptr;
}
