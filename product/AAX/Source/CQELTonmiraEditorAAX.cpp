/*
 * Joins the AAX GUI layer to the tuner editor. CreateViewContents makes the controller and points
 * the effect's bridge at this editor. CreateEffectView builds the frame, binds each host-aware
 * control to its "par<k>" identifier and the view container, and opens the editor.
 * DeleteViewContainer, Uninitialize and the destructor undo the attachment, and one converter maps
 * identifiers to indices throughout.
 */
#include "CQELTonmiraEditorAAX.h"

#include "AAX_Errors.h"
#include "AAX_IViewContainer.h"
#include "CQELAAXController.h"
#include "CQELAudioPlugInAAX.h"
#include "CQELMainAAXView.h"
#include "CQEL_AAX_Control.h"

namespace
{

// Identifiers "par1" to "par10": the editor's parameters.
constexpr int kConvertedParameters = 10;

} // namespace

AAX_IEffectGUI* AAX_CALLBACK CQELTonmiraEditorAAX::Create()
{
    return new CQELTonmiraEditorAAX;
}

CQELTonmiraEditorAAX::CQELTonmiraEditorAAX()
    : CQELTonmiraGUIEditor(nullptr),
      converter(std::make_unique<CQELAAXParamsIDsConverter>(kConvertedParameters))
{
}

CQELTonmiraEditorAAX::~CQELTonmiraEditorAAX()
{
    // A view still open is closed through DeleteViewContainer, which also detaches the editor;
    // otherwise only the detach is needed.
    if (mViewComponent)
        DeleteViewContainer();
    else
        DetachFromEffect();
}

AAX_Result CQELTonmiraEditorAAX::Uninitialize()
{
    DetachFromEffect();
    return AAX_CEffectGUI_VST::Uninitialize();
}

void CQELTonmiraEditorAAX::DetachFromEffect()
{
    auto* const effect = dynamic_cast<CQELAudioPlugInAAX*>(GetEffectParameters());
    // Cleared only while the bridge still points at this editor, so a bridge already handed to
    // another editor is left alone.
    if (effect && effect->GetEditorMessage() && effect->GetEditorMessage()->getEditor() == Editor())
        effect->setPtrToEditor(nullptr);
}

void CQELTonmiraEditorAAX::CreateViewContents()
{
    auto* const effect = dynamic_cast<CQELAudioPlugInAAX*>(GetEffectParameters());
    // The editor owns its controller.
    delete controller;
    controller = new Qelvaro::CQELAAXController(effect, Editor(), converter.get());
    if (effect)
        effect->setPtrToEditor(Editor());
    InitControlSet(0);
}

void CQELTonmiraEditorAAX::CreateEffectView(void* parentView)
{
    // The content view opens itself in the host's view as it is made; one
    // that could not open there shows nothing and is given back.
    auto* const view = new CQELMainAAXView(parentView, GetEffectParameters(),
                                           static_cast<CQELTonmiraGUIEditor*>(this), GetViewContainer());
    if (view->getPlatformFrame() == nullptr)
    {
        view->forget();
        return;
    }
    // Set only for an opened frame, so GetViewSize and the destructor treat a failed open as no
    // view at all.
    mViewComponent = view;
    if (currentCtrlSet)
    {
        // Reset starts the walk; each GetNextControl call writes the control's tag into tag, and
        // the loop ends on a null control.
        currentCtrlSet->Reset();
        long tag = 0;
        while (VSTGUI::CControl* control = currentCtrlSet->GetNextControl(tag))
        {
            if (auto* const hosted = dynamic_cast<CQEL_AAX_Control*>(control))
            {
                // The tag is the control's index mapped back to its identifier, so a control with
                // tag 3 is bound to "par3".
                hosted->SetParamID(converter->GetIDFromInt(static_cast<int>(tag)));
                hosted->SetViewContainer(GetViewContainer());
            }
        }
    }
    CQELTonmiraGUIEditor::open(view);
}

void CQELTonmiraEditorAAX::DeleteViewContainer()
{
    if (auto* const effect = dynamic_cast<CQELAudioPlugInAAX*>(GetEffectParameters()))
        effect->setPtrToEditor(nullptr);
    // The editor's close releases the frame.
    CQELTonmiraGUIEditor::close();
    // Cleared after closing, so GetViewSize falls back to the editor's rectangle and the
    // destructor does not close a second time.
    mViewComponent = nullptr;
}

AAX_Result CQELTonmiraEditorAAX::GetViewSize(AAX_Point* oEffectViewSize) const
{
    if (oEffectViewSize == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    // Once the frame exists the base answers from it; before that AAX_Point is filled vertical
    // extent first, height before width.
    if (mViewComponent != nullptr)
        return AAX_CEffectGUI_VST::GetViewSize(oEffectViewSize);
    // The editor's rectangle: the size its frame takes when it opens.
    *oEffectViewSize =
        AAX_Point(static_cast<float>(rect.bottom - rect.top), static_cast<float>(rect.right - rect.left));
    return AAX_SUCCESS;
}

AAX_Result CQELTonmiraEditorAAX::ParameterUpdated(AAX_CParamID id)
{
    const int index = converter->GetIntFromID(id);
    // Only a positive index reaches UpdateView, so identifiers outside "par<k>" change nothing.
    if (index > 0)
        UpdateView(index, 0.0);
    return AAX_SUCCESS;
}

AAX_Result CQELTonmiraEditorAAX::SetControlHighlightInfo(AAX_CParamID id, AAX_CBoolean isHighlighted,
                                                         AAX_EHighlightColor color)
{
    VSTGUI::CControl* const control =
        currentCtrlSet ? currentCtrlSet->GetControl(converter->GetIntFromID(id)) : nullptr;
    if (auto* const hosted = dynamic_cast<CQEL_AAX_Control*>(control))
        hosted->setHighlightInfo(isHighlighted, color);
    return AAX_SUCCESS;
}

bool CQELTonmiraEditorAAX::hostViewTakesSize(VSTGUI::CCoord width, VSTGUI::CCoord height)
{
    AAX_IViewContainer* const container = GetViewContainer();
    // Without a container no host view can refuse the size, so it is accepted; otherwise the
    // host's answer decides, height first.
    if (!container)
        return true;
    AAX_Point size(static_cast<float>(height), static_cast<float>(width));
    return container->SetViewSize(size) == AAX_SUCCESS;
}
