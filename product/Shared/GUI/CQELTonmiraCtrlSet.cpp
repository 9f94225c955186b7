/*
 * Builds the tuner's controls, keeps them in step with parameter changes and turns clicks on the
 * settings page into parameter writes. The constructor creates each control, registers it under
 * its tag and gives it to the main container, then builds the settings page and applies defaults,
 * in that order. The editor's idle calls CustomIdle, which gates UpdateTunerDisplay.
 * UpdateTunerDisplay pulls the engine's result record through the controller into resultBuffer and
 * forwards it to the display. Parameter changes arrive in CustomSetParameter, and clicks arrive in
 * CustomValueChanged, which routes radio-row tags through RadioButtonParameter and SendParameter.
 */
#include "CQELTonmiraCtrlSet.h"

#include "CQELGuiEditor.h"
#include "QELPluginMessages.h"
#include "QELTonmiraAudioParameters.h"
#include "TonmiraEditorNumbering.h"

#include "vstgui/lib/controls/cbuttons.h"
#include "vstgui/lib/controls/cmoviebitmap.h"

#include <cstring>

using namespace VSTGUI;
using namespace TonmiraEditor;

CQELTonmiraCtrlSet::CQELTonmiraCtrlSet(IControlListener* listener, Qelvaro::IQELSDKController* controller,
                                       CQELGUIContainerInterface* resources,
                                       IQELParamInfoInterface* paramInfo, long unused)
    : CQELTonmiraCtrlBaseSet(listener, controller, resources, paramInfo, unused),
      resultBuffer(new float[kResultWords]())
{
    // The bitmap holds the button's two states stacked, so the control is half the picture tall; a
    // 40 x 60 bitmap gives a 40 x 30 button at (344, 95).
    const CPoint mute = BitmapSize(kBmpMute);
    auto* muteButton = new COnOffButton(CRect(344, 95, 344 + mute.x, 95 + mute.y / 2), listener,
                                        static_cast<int32_t>(kTagMute), Bitmap(kBmpMute), 0);
    AddControl(kTagMute, muteButton);
    mainContainer->addView(muteButton);

    const CPoint settings = BitmapSize(kBmpSettings);
    // Same stacked layout; the half height is also passed as the height of one picture.
    auto* settingsButton =
        new CKickButton(CRect(307, 32, 307 + settings.x, 32 + settings.y / 2), listener,
                        static_cast<int32_t>(kTagSettings), settings.y / 2, Bitmap(kBmpSettings));
    AddControl(kTagSettings, settingsButton);
    mainContainer->addView(settingsButton);

    // A kick button without a bitmap: an invisible 123 x 18 click area that reports kTagAbout to
    // the listener.
    auto* aboutArea =
        new CKickButton(CRect(315, 220, 438, 238), listener, static_cast<int32_t>(kTagAbout), nullptr);
    AddControl(kTagAbout, aboutArea);
    mainContainer->addView(aboutArea);

    // Each indicator's bitmap holds one frame per choice, stacked, and the control shows the frame
    // of its value. They get no listener, so they only display.
    const struct
    {
        long tag;
        long bitmap;
        int frames;
        CPoint topLeft;
    } indicators[] = {
        {kTagInstrumentIndicator, kBmpInstrumentIndicator, 2, CPoint(27, 161)},
        {kTagDropIndicator, kBmpDropIndicator, kDropTuningChoices, CPoint(275, 215)},
        {kTagReferenceIndicator, kBmpReferenceIndicator, kReferenceChoices, CPoint(255, 231)},
    };
    for (const auto& i : indicators)
    {
        const CPoint size = BitmapSize(i.bitmap);
        // Example: a 60-pixel-tall bitmap with 3 frames gives 20-pixel frames.
        const CCoord frameHeight = size.y / i.frames;
        auto* indicator =
            new CMovieBitmap(CRect(i.topLeft, CPoint(size.x, frameHeight)), nullptr,
                             static_cast<int32_t>(i.tag), i.frames, frameHeight, Bitmap(i.bitmap));
        // Longer rows take the choice index itself as the value, so the maximum becomes the last
        // index; four choices give 0..3. Two-frame indicators keep the control's default range.
        if (i.frames > 2)
            indicator->setMax(static_cast<float>(i.frames - 1));
        AddControl(i.tag, indicator);
        mainContainer->addView(indicator);
    }

    // owned() adopts the creating reference, so the SharedPointer adds none of its own.
    display = owned(new CQELTonmiraDisplay(CRect(2, 16, 312, 197), nullptr, Bitmap(kBmpLedSet0Base),
                                           Bitmap(kBmpLedSet0Highlight), Bitmap(kBmpLedSet1Base),
                                           Bitmap(kBmpLedSet1Highlight)));
    // The container holds one reference, the set another.
    display->remember();
    mainContainer->addView(display);
    display->setMouseEnabled(false);
    display->SetGlobalDrawOffset(CPoint(13, 6));

    // Defaults come last, so setDefaultControlsValues reaches every control registered above.
    InitSettingsContainer();
    setDefaultControlsValues();
}

// The SharedPointer drops the set's reference to the display, and resultBuffer frees whatever
// array it holds at that moment.
CQELTonmiraCtrlSet::~CQELTonmiraCtrlSet() = default;

void CQELTonmiraCtrlSet::CustomIdle()
{
    // While the overlay is shown, the display is not refreshed and the gate's clock does not move.
    if (instanceInvalid)
        return;
    const uint32_t now = GetTicks();
    // 0 means there is no frame clock (see GetTicks), so nothing is timed.
    if (now == 0)
        return;
    // Unsigned subtraction keeps the interval right across a clock wrap: lastTick 4294967290 and
    // now 34 give 40, which opens the gate.
    if (static_cast<uint32_t>(now - lastTick) < kRefreshIntervalMs)
        return;
    lastTick = now;
    // skipNextRefresh starts true, so the gate's first opening after construction only stamps
    // lastTick; the first refresh comes one interval later.
    if (skipNextRefresh)
    {
        skipNextRefresh = false;
        return;
    }
    UpdateTunerDisplay();
}

void CQELTonmiraCtrlSet::UpdateTunerDisplay()
{
    if (!controller)
        return;
    // The controller receives the array's address and may hand back a different one, so ownership
    // is released for the call and retaken from whatever pointer comes back.
    float* buffer = resultBuffer.release();
    const long delivered = controller->GetCustomFloatData(0, &buffer, resultCount, resultCount);
    resultBuffer.reset(buffer);
    // Only a delivery of exactly one record's word count is used; any other count, or a null
    // array, keeps the display's last picture.
    if (delivered != kResultWords || !display || !resultBuffer)
        return;
    SaltrunLib::tResults record;
    // The words are copied into a typed record rather than cast, so the float array is never read
    // through another type.
    std::memcpy(&record, resultBuffer.get(), sizeof record);
    display->SetMeasuredResults(record);
}

void CQELTonmiraCtrlSet::CustomSetParameter(long index, float value)
{
    // Computed once for the two-choice parameters; the longer rows convert the value themselves.
    const int upper = Qelvaro::TwoChoiceIndex(value);
    switch (index)
    {
    case Qelvaro::kSelectInstrument:
        SelectRadioButton(kTagInstrumentRow, 2, upper);
        if (CControl* indicator = GetControl(kTagInstrumentIndicator))
        {
            indicator->setValue(static_cast<float>(upper));
            indicator->invalid();
        }
        break;
    case Qelvaro::kDisplayMode:
        SelectRadioButton(kTagDisplayModeRow, 2, upper);
        // The display treats 1 as the stream view and anything else as the needle.
        display->SetTunerMode(upper);
        break;
    case Qelvaro::kDropTuning:
    {
        const int choice = Qelvaro::DropTuningChoice(value);
        SelectRadioButton(kTagDropTuningRow, kDropTuningChoices, choice);
        if (CControl* indicator = GetControl(kTagDropIndicator))
        {
            indicator->setValue(static_cast<float>(choice));
            indicator->invalid();
        }
        break;
    }
    case Qelvaro::kReferenceFrequency:
    {
        const int choice = Qelvaro::QELTonmiraAudioParameters::GetReferenceFrequencyIndex(value);
        SelectRadioButton(kTagReferenceRow, kReferenceChoices, choice);
        if (CControl* indicator = GetControl(kTagReferenceIndicator))
        {
            indicator->setValue(static_cast<float>(choice));
            indicator->invalid();
        }
        break;
    }
    case Qelvaro::kColorSet:
        SelectRadioButton(kTagColorSetRow, 2, upper);
        display->SetColorMode(upper);
        break;
    case Qelvaro::kInstanceActive:
        // Only exactly 1 counts as the active instance; any other value shows the overlay.
        handleInstanceValidityInfo(value == 1.0f);
        break;
    default:
        break;
    }
}

// Each row owns a run of count tags starting at firstTag; a tag maps to the first row whose run
// contains it, with k its position in the run.
bool CQELTonmiraCtrlSet::RadioButtonParameter(long tag, long& parameter, float& value) const
{
    const struct
    {
        long firstTag;
        int count;
        long parameter;
    } rows[] = {
        {kTagInstrumentRow, 2, Qelvaro::kSelectInstrument},
        {kTagDisplayModeRow, 2, Qelvaro::kDisplayMode},
        {kTagDropTuningRow, kDropTuningChoices, Qelvaro::kDropTuning},
        {kTagReferenceRow, kReferenceChoices, Qelvaro::kReferenceFrequency},
        {kTagColorSetRow, 2, Qelvaro::kColorSet},
    };
    for (const auto& row : rows)
    {
        const long k = tag - row.firstTag;
        if (k < 0 || k >= row.count)
            continue;
        // Example: with four choices, k = 2 sends 5 / 8 = 0.625, which lies inside that button's
        // band [0.5, 0.75).
        parameter = row.parameter;
        // Two-choice rows send 0 and 1; longer rows the middle of each
        // choice's band, (2k + 1) / (2 x count).
        value = row.count == 2 ? static_cast<float>(k)
                               : static_cast<float>(2 * k + 1) / static_cast<float>(2 * row.count);
        return true;
    }
    // The tag belongs to no radio row.
    return false;
}

void CQELTonmiraCtrlSet::SendParameter(long parameter, float value)
{
    // Sends through the editor when the listener is one, otherwise straight to the controller;
    // with neither, the value is dropped.
    if (auto* editor = dynamic_cast<CQELGuiEditor*>(listener))
        editor->setValueToSKDController(parameter, value);
    else if (controller)
        controller->setParamNormalized(parameter, value);
}

bool CQELTonmiraCtrlSet::CustomValueChanged(CControl* control)
{
    if (!control)
        return false;
    const long tag = control->getTag();
    // For the OK and settings tags only a press acts, yet both press and release return true.
    const bool pressed = control->getValueNormalized() == 1.0f;
    if (tag == kTagOk)
    {
        // The preset is saved only when a press on OK closes the page.
        if (pressed)
        {
            settingsContainer->setVisible(false);
            if (controller)
                controller->SendMessage(Qelvaro::kSaveTonmiraDefaultPresetMessage);
        }
        return true;
    }
    if (tag == kTagSettings)
    {
        if (pressed)
            settingsContainer->setVisible(true);
        return true;
    }
    long parameter = 0;
    float value = 0.0f;
    // Any tag that is neither a page button nor in a radio row returns false.
    if (!RadioButtonParameter(tag, parameter, value))
        return false;
    SendParameter(parameter, value);
    return true;
}
