// The framework editor: VSTGUI plug-in editor glue that talks to the effect
// only through a Qelvaro::IQELSDKController. It listens to all its controls,
// turns their changes into normalised parameter changes and edit gestures,
// and refreshes controls from the effect on a run-loop timer: notifications
// only flag a parameter (UpdateView), the next idle() reads the flagged
// values and hands them to setParameter.
//
// Built twice: for the Audio Unit view bundle (TONMIRA_EDITOR_FOR_AU_VIEW)
// open() leaves EditorAttached to the view, and the destructor leaves the
// controller to the view that owns it. A program holds one of the two
// builds (QELEditorBuild.h).
#pragma once

#include "CQELCtrlSetInterface.h"
#include "CQELTimer.h"
#include "IQELParamInfoInterface.h"
#include "IQELSDKController.h"
#include "QELEditorBuild.h"

#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/controls/icontrollistener.h"
#include "vstgui/plugin-bindings/plugguieditor.h"

#include <boost/property_tree/ptree.hpp>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace VSTGUI
{
class CViewContainer;
}

class CQELGuiEditor : public PluginGUIEditor, public VSTGUI::IControlListener
{
public:
    // Control tags of the framework's clipboard buttons.
    static constexpr long kClipboardCopyTag = 2000;
    static constexpr long kClipboardPasteTag = 2001;

    CQELGuiEditor(void* effect, long numParams);
    // Destroys the parameter info and the controller when still set (the
    // Audio Unit build leaves the controller); leaves the control sets to the
    // derived editor that made them.
    ~CQELGuiEditor() override;
    CQELGuiEditor(const CQELGuiEditor&) = delete;
    CQELGuiEditor& operator=(const CQELGuiEditor&) = delete;

    // Empty here; the product editor moves the value to its controls.
    void setParameter(int32_t index, float value) override;
    bool getRect(ERect** rect) override;
    // Marks the editor open, keeps parent as the system window, starts the
    // timer, then calls EditorAttached (not in the Audio Unit build).
    bool open(void* parent) override;
    void close() override;
    // Refreshes every flagged parameter from the controller.
    void idle() override;

    void valueChanged(VSTGUI::CControl* control) override;
    int32_t controlModifierClicked(VSTGUI::CControl* control, VSTGUI::CButtonState button) override;
    void controlBeginEdit(VSTGUI::CControl* control) override;
    void controlEndEdit(VSTGUI::CControl* control) override;

    virtual void ProcessMessage(std::string& message);
    virtual void ProcessCustomData(const void* data, int size);
    // Copies the state tree to the clipboard when its PluginInfo's Action is
    // "Clipboard".
    virtual void ProcessPropertyTree(boost::property_tree::ptree& tree);
    // Asks for a refresh of parameter index at the next idle(); the value is
    // not used (idle reads the current one). Safe from any thread.
    virtual void UpdateView(int index, double value);
    virtual void EditorAttached();
    virtual std::uint64_t QELGetTicks();

    // Through the parameter info's parameter of index; value unchanged
    // without one.
    virtual double ConvertControlValueToPhys(long index, double value);
    virtual double ConvertPhysValueToControl(long index, double value);

    virtual bool openHelp(bool state);
    virtual bool openAboutBox(bool state);

    // The frame's zoom factor; 0.0 without a frame.
    virtual double getZoom();
    virtual void setMaxZoom(float maxZoomFactor);
    // Zooms the frame and resizes the window to the background bitmap's size
    // times the factor; rolls the zoom back when the resize is refused.
    virtual void zoomPluginWindow(float zoomFactor);
    void zoomPluginWindow(float zoomFactor, VSTGUI::CViewContainer* container);

    // The product editor builds its resources here.
    virtual void init() = 0;

    int setValueToSKDController(long tag, float value);
    // Resizes the frame and the editor rectangle; false without a frame, for
    // a size the frame or the rectangle cannot hold, or when the host's view
    // refuses it (then everything is put back).
    bool resizePluginWindow(VSTGUI::CRect newSize);

    IQELParamInfoInterface* paramInfo = nullptr;
    bool isOpen = false;
    long numParams;
    float maxZoom = 2.0f;
    Qelvaro::IQELSDKController* controller = nullptr;
    std::map<long, CQELCtrlSetInterface*> ctrlSets;
    CQELCtrlSetInterface* currentCtrlSet = nullptr;
    VSTGUI::CBitmap* backgroundBitmap = nullptr;
    std::unique_ptr<CQELTimer> timer;

protected:
    // The host's view container takes the new window size (in pixels).
    // False when the host refuses; an editor without such a container has
    // nothing to ask and agrees.
    virtual bool hostViewTakesSize(VSTGUI::CCoord width, VSTGUI::CCoord height);

    std::atomic<bool> anyDirty{true};
    std::unique_ptr<std::atomic<bool>[]> dirtyFlags;
};
