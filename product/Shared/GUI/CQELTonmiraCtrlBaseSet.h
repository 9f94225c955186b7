// The tuner's control-set base: the main view container, the set's font and
// colour, the settings page with its rows of radio buttons, the "only one
// instance" overlay and the display's refresh gate.
//
// Views follow the view layer's reference counting: a container takes over
// the reference of each view added to it. The set keeps the creating
// reference of its main container while no frame holds it, and on
// destruction takes every registered control out of its container so that
// the tag map (which releases its controls for good) is the last to let go.
#pragma once

#include "CQELCtrlSetInterface.h"
#include "CQELGUIContainerInterface.h"
#include "IQELParamInfoInterface.h"
#include "IQELSDKController.h"

#include "vstgui/lib/ccolor.h"
#include "vstgui/lib/cfont.h"
#include "vstgui/lib/controls/ctextedit.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/controls/icontrollistener.h"
#include "vstgui/lib/cviewcontainer.h"

#include <cstdint>
#include <vector>

class CQELTonmiraCtrlBaseSet : public CQELCtrlSetInterface
{
public:
    // The last argument is not used.
    CQELTonmiraCtrlBaseSet(VSTGUI::IControlListener* listener, Qelvaro::IQELSDKController* controller,
                           CQELGUIContainerInterface* resources, IQELParamInfoInterface* paramInfo,
                           long unused);
    // Not virtual: the editor destroys its set as the concrete set.
    ~CQELTonmiraCtrlBaseSet();

    // The display refresh, called by the editor's idle; nothing here.
    virtual void CustomIdle() {}
    // A parameter's new value for the set's own controls; nothing here.
    virtual void CustomSetParameter(long index, float value);
    // Whether the set handled the control itself; false here.
    virtual bool CustomValueChanged(VSTGUI::CControl* control);
    virtual void setColoredControlsColor(VSTGUI::CColor& color);
    // Every registered control whose tag has a parameter gets that
    // parameter's default control value as its default.
    virtual void setDefaultControlsValues();

    // Builds the hidden settings page with its OK button and radio rows.
    void InitSettingsContainer();
    // A row of count two-state buttons on the settings page, tags and
    // bitmaps counting up from the first, side by side from (x, y).
    void AddSWButtons(int count, int firstTag, int firstBitmap, int y, int x, int gap);
    // Shows the overlay while the instance is not the active one.
    void handleInstanceValidityInfo(bool valid);
    // The frame's millisecond clock as the mute button sees it; 0 without.
    uint32_t GetTicks();
    VSTGUI::CViewContainer* GetMainViewContainer() { return mainContainer; }

    void setTextEditProps(VSTGUI::CTextEdit* edit);
    // Stores colour as the set's font colour and gives every parameter
    // display of the tag map that font and colour.
    void setGlobalFontAndColor(VSTGUI::CFontDesc* newFont, VSTGUI::CColor color);
    void setTextLabelProps(VSTGUI::CTextLabel* label, VSTGUI::CFontDesc* labelFont, VSTGUI::CColor& color,
                           int horizontalAlign);
    // A transparent right-aligned label in the set's font and colour with an
    // optional tooltip. The caller adds it to a container, which takes the
    // reference it was created with; the set holds one more until it goes.
    VSTGUI::CTextLabel* AddTextLabel(const VSTGUI::CRect& rect, const char* text, const char* tooltip);
    void setControlFontProps(VSTGUI::CControl* control);

    // Observers for the editor.
    VSTGUI::CViewContainer* GetSettingsContainer() const { return settingsContainer; }
    VSTGUI::CViewContainer* GetInstanceOverlay() const { return instanceOverlay; }
    bool IsInstanceInvalid() const { return instanceInvalid; }

protected:
    // Size of a bitmap of the resource container; (0, 0) when it is missing,
    // so that a missing picture makes an empty control instead of a crash.
    VSTGUI::CPoint BitmapSize(long number) const;
    VSTGUI::CBitmap* Bitmap(long number) const;
    // Selects one button of a radio row (disabling it) and frees the others.
    void SelectRadioButton(long firstTag, int count, int selected);

    CQELGUIContainerInterface* resources;
    bool instanceInvalid = false;
    VSTGUI::CColor fontColor{0xd6, 0xd6, 0xd6, 0xff};
    VSTGUI::SharedPointer<VSTGUI::CFontDesc> font;
    VSTGUI::CViewContainer* mainContainer = nullptr;
    VSTGUI::CViewContainer* settingsContainer = nullptr;
    VSTGUI::CViewContainer* instanceOverlay = nullptr;
    Qelvaro::IQELSDKController* controller;
    VSTGUI::IControlListener* listener;
    IQELParamInfoInterface* paramInfo;
    std::vector<VSTGUI::SharedPointer<VSTGUI::CTextLabel>> textLabels;
    uint32_t lastTick = 0;
    bool skipNextRefresh = true;
};
