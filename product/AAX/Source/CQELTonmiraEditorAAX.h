// The tuner's effect GUI in an AAX host: one object that is both the AAX
// layer's GUI on the view layer and the tuner editor. It makes the editor's
// controller and attaches the editor to the effect's bridge when the host
// makes its view contents, builds its frame in the host's native view when
// the host attaches a view container, closes it when the host detaches it,
// and turns the host's parameter notices into editor refreshes.
#pragma once

#include "AAX_CEffectGUI_VST.h"
#include "CQELAAXParamsIDsConverter.h"
#include "CQELTonmiraGUIEditor.h"

#include <memory>

class CQELTonmiraEditorAAX final : public AAX_CEffectGUI_VST, public CQELTonmiraGUIEditor
{
public:
    // The GUI factory the description registers.
    static AAX_IEffectGUI* AAX_CALLBACK Create();

    CQELTonmiraEditorAAX();
    // Closes a view still open, or detaches the editor from the effect.
    ~CQELTonmiraEditorAAX() override;

    // Detaches the editor from the effect's bridge while the data model is
    // still held, also when no view was ever attached, then the base's.
    AAX_Result Uninitialize() override;
    // "par<k>" for k from 1 to 10 marks index k for the next refresh; any
    // other identifier (the master bypass) is ignored. Any thread.
    AAX_Result ParameterUpdated(AAX_CParamID id) override;
    // Passed to the control of the identifier's index when it carries
    // CQEL_AAX_Control.
    AAX_Result SetControlHighlightInfo(AAX_CParamID id, AAX_CBoolean isHighlighted,
                                       AAX_EHighlightColor color) override;

    IQEL_AAXParamsIDsConverter* GetConverter() const { return converter.get(); }

protected:
    // The frame's size, or before the frame exists the editor's rectangle:
    // the size the frame takes when it opens, which the host needs to make
    // its view.
    AAX_Result GetViewSize(AAX_Point* oEffectViewSize) const override;
    void CreateViewContents() override;
    void CreateEffectView(void* parentView) override;
    void DeleteViewContainer() override;
    // The host's view container takes the editor's new size.
    bool hostViewTakesSize(VSTGUI::CCoord width, VSTGUI::CCoord height) override;

private:
    // The editor as the bridge and the controller know it.
    CQELGuiEditor* Editor() { return this; }
    void DetachFromEffect();

    std::unique_ptr<CQELAAXParamsIDsConverter> converter;
};
