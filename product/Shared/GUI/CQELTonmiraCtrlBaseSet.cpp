/*
 * Builds the tuner editor's base control set. A main view is sized to and painted with the
 * background bitmap, and a hidden settings page holds an OK button and rows of on/off buttons. A
 * grey overlay covers everything while the instance is invalid, and helpers set fonts and colours.
 * Every control is registered under its tag with AddControl, then reached with GetControl or
 * walked with Reset and GetNextControl. Bitmaps come from the resources, so a null resources
 * object gives null bitmaps of size 0×0.
 */
#include "CQELTonmiraCtrlBaseSet.h"

#include "TonmiraEditorNumbering.h"

#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/cbuttons.h"

#include <cmath>
#include <cstring>

using namespace VSTGUI;
using namespace TonmiraEditor;

namespace
{
const CColor kOverlayColor(0x96, 0x96, 0x96, 0xdc);
constexpr const char* kOneInstanceText = "You can run only one instance of Tonmira";
} // namespace

// The trailing long is ignored, and owned() gives the set the only reference to its default font.
CQELTonmiraCtrlBaseSet::CQELTonmiraCtrlBaseSet(IControlListener* listener,
                                               Qelvaro::IQELSDKController* controller,
                                               CQELGUIContainerInterface* resources,
                                               IQELParamInfoInterface* paramInfo, long /*unused*/)
    : resources(resources), font(owned(new CFontDesc("Arial", 11, kNormalFace))), controller(controller),
      listener(listener), paramInfo(paramInfo)
{
    // 0×0 when there are no resources or no such bitmap, so the main view then has no area.
    const CPoint size = BitmapSize(kBmpMainBackground);
    mainContainer = new CViewContainer(CRect(0, 0, size.x, size.y));
    mainContainer->setBackground(Bitmap(kBmpMainBackground));
    // Every walk over the controls in this file calls Reset before its first GetNextControl.
    Reset();
}

CQELTonmiraCtrlBaseSet::~CQELTonmiraCtrlBaseSet()
{
    // A frame still holding the main view lets go of it without releasing:
    // the set holds the reference it created the view with.
    if (auto* parent = dynamic_cast<CViewContainer*>(mainContainer->getParentView()))
        parent->removeView(mainContainer, false);

    // The tag map releases every control for good when it goes (after this
    // destructor); take them out of their containers first, keeping the
    // reference each container held, so that nothing points at them then.
    Reset();
    long tag = 0;
    // GetNextControl returns null after the last control and leaves tag holding the tag of the
    // control it returns.
    while (CControl* control = GetNextControl(tag))
    {
        if (auto* parent = dynamic_cast<CViewContainer*>(control->getParentView()))
            parent->removeView(control, false);
    }

    textLabels.clear();
    // The rest of the view tree: the display, the pages and the overlay.
    mainContainer->forget();
}

// Does nothing in the base set, and neither does setColoredControlsColor.
void CQELTonmiraCtrlBaseSet::CustomSetParameter(long /*index*/, float /*value*/) {}

bool CQELTonmiraCtrlBaseSet::CustomValueChanged(CControl* /*control*/)
{
    // The base set handles no control change itself.
    return false;
}

void CQELTonmiraCtrlBaseSet::setColoredControlsColor(CColor& /*color*/) {}

CPoint CQELTonmiraCtrlBaseSet::BitmapSize(long number) const
{
    const CBitmap* bitmap = Bitmap(number);
    return bitmap ? CPoint(bitmap->getWidth(), bitmap->getHeight()) : CPoint(0, 0);
}

CBitmap* CQELTonmiraCtrlBaseSet::Bitmap(long number) const
{
    return resources ? resources->GetBitmap(number) : nullptr;
}

void CQELTonmiraCtrlBaseSet::setDefaultControlsValues()
{
    if (!paramInfo)
        return;
    Reset();
    long tag = 0;
    // A control whose tag has no audio parameter keeps its current default.
    while (CControl* control = GetNextControl(tag))
    {
        if (const CQELAudioParameter* parameter = paramInfo->GetAudioParameter(tag))
            control->setDefaultValue(static_cast<float>(parameter->defaultControlValue));
    }
}

void CQELTonmiraCtrlBaseSet::InitSettingsContainer()
{
    // Covers the whole main view and stays hidden until shown.
    settingsContainer = new CViewContainer(mainContainer->getViewSize());
    settingsContainer->setBackground(Bitmap(kBmpSettingsBackground));
    settingsContainer->setVisible(false);
    mainContainer->addView(settingsContainer);

    const CPoint ok = BitmapSize(kBmpOk);
    // Each bitmap stacks two states, so the button is half its height, for example 20 high at
    // (420, 237) for a 40-high bitmap.
    auto* okButton = new CKickButton(CRect(420, 237, 420 + ok.x, 237 + ok.y / 2), listener,
                                     static_cast<int32_t>(kTagOk), ok.y / 2, Bitmap(kBmpOk));
    AddControl(kTagOk, okButton);
    settingsContainer->addView(okButton);

    // Each row's tags and bitmaps run consecutively from its first, starting at x 153 with 8
    // between buttons.
    AddSWButtons(2, kTagInstrumentRow, kBmpInstrumentRow, 76, 153, 8);
    AddSWButtons(2, kTagDisplayModeRow, kBmpDisplayModeRow, 102, 153, 8);
    AddSWButtons(kDropTuningChoices, kTagDropTuningRow, kBmpDropTuningRow, 128, 153, 8);
    AddSWButtons(kReferenceChoices, kTagReferenceRow, kBmpReferenceRow, 155, 153, 8);
    AddSWButtons(2, kTagColorSetRow, kBmpColorSetRow, 180, 153, 8);
}

void CQELTonmiraCtrlBaseSet::AddSWButtons(int count, int firstTag, int firstBitmap, int y, int x, int gap)
{
    if (count < 1)
        return;
    // Each button starts after the previous one's width plus the gap, so widths 30 and 40 put
    // buttons at x 153, 191 and 239.
    int offset = 0;
    for (int i = 0; i < count; ++i)
    {
        const CPoint size = BitmapSize(firstBitmap + i);
        const CRect rect(x + offset, y, x + offset + size.x, y + size.y / 2);
        auto* button = new COnOffButton(rect, listener, firstTag + i, Bitmap(firstBitmap + i), 0);
        AddControl(firstTag + i, button);
        settingsContainer->addView(button);
        offset = static_cast<int>(offset + size.x + gap);
    }
}

void CQELTonmiraCtrlBaseSet::SelectRadioButton(long firstTag, int count, int selected)
{
    for (int i = 0; i < count; ++i)
    {
        CControl* button = GetControl(firstTag + i);
        if (!button)
            continue;
        // The selected button shows on and ignores clicks, so it cannot be switched off. A
        // selected value outside 0..count-1 leaves every button off and clickable, and tags
        // without a control are skipped.
        button->setValueNormalized(i == selected ? 1.0f : 0.0f);
        button->setMouseEnabled(i != selected);
        button->invalid();
    }
}

void CQELTonmiraCtrlBaseSet::handleInstanceValidityInfo(bool valid)
{
    // Repeated calls with the same value change nothing but this flag, so the overlay exists at
    // most once.
    instanceInvalid = !valid;
    if (valid && instanceOverlay)
    {
        // true releases the overlay and its label.
        mainContainer->removeView(instanceOverlay, true);
        instanceOverlay = nullptr;
    }
    else if (!valid && !instanceOverlay)
    {
        const CRect area = mainContainer->getViewSize();
        instanceOverlay = new CViewContainer(area);
        instanceOverlay->setTransparency(false);
        instanceOverlay->setBackgroundColor(kOverlayColor);

        // A band 16 high across the middle, 10 in from each side.
        const CCoord margin = std::trunc(area.getHeight() / 2) - 8;
        auto* text =
            new CTextLabel(CRect(area.left + 10, area.top + margin, area.right - 10, area.bottom - margin),
                           kOneInstanceText);
        text->setTransparency(true);
        text->setFont(owned(new CFontDesc("Arial", 12, kBoldFace)));
        text->setFontColor(CColor(0xff, 0xff, 0xff, 0xff));
        instanceOverlay->addView(text);
        mainContainer->addView(instanceOverlay);
    }
}

uint32_t CQELTonmiraCtrlBaseSet::GetTicks()
{
    // Ticks come from the mute control's frame, and are 0 while there is no mute control or it is
    // in no frame.
    const CControl* mute = GetControl(kTagMute);
    const CFrame* frame = mute ? mute->getFrame() : nullptr;
    return frame ? frame->getTicks() : 0;
}

void CQELTonmiraCtrlBaseSet::setTextEditProps(CTextEdit* edit)
{
    if (!edit)
        return;
    edit->setFont(font);
    edit->setFontColor(fontColor);
    edit->setTransparency(true);
    edit->setStyle(kNoFrame);
}

void CQELTonmiraCtrlBaseSet::setGlobalFontAndColor(CFontDesc* newFont, CColor color)
{
    // Only the colour is kept. The new font reaches existing parameter displays only, while later
    // AddTextLabel and setTextEditProps calls still use the set's own font.
    fontColor = color;
    Reset();
    long tag = 0;
    while (CControl* control = GetNextControl(tag))
    {
        if (auto* display = dynamic_cast<CParamDisplay*>(control))
        {
            display->setFont(newFont);
            display->setFontColor(color);
        }
    }
}

void CQELTonmiraCtrlBaseSet::setTextLabelProps(CTextLabel* label, CFontDesc* labelFont, CColor& color,
                                               int horizontalAlign)
{
    if (!label)
        return;
    label->setFont(labelFont);
    label->setFontColor(color);
    label->setHoriAlign(static_cast<CHoriTxtAlign>(horizontalAlign));
    label->setTransparency(true);
    label->setStyle(kNoFrame);
}

CTextLabel* CQELTonmiraCtrlBaseSet::AddTextLabel(const CRect& rect, const char* text, const char* tooltip)
{
    auto* label = new CTextLabel(rect, text);
    setTextLabelProps(label, font, fontColor, kRightText);
    // The attribute length counts the terminating null.
    if (tooltip)
        label->setAttribute(kCViewTooltipAttribute, static_cast<uint32_t>(std::strlen(tooltip) + 1), tooltip);
    // The label is added to no container here; the caller places it.
    textLabels.push_back(label);
    return label;
}

void CQELTonmiraCtrlBaseSet::setControlFontProps(CControl* control)
{
    // Controls that are not parameter displays are left unchanged.
    if (auto* display = dynamic_cast<CParamDisplay*>(control))
    {
        display->setFont(font);
        display->setFontColor(fontColor);
    }
}
