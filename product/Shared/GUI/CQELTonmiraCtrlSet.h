// The tuner's control set: the mute and settings buttons, the about area,
// the three picture indicators, the tuner display and the settings page,
// the mapping between parameters and controls, and the display refresh from
// the effect's custom float data channel 0, at most once per 40 ms.
#pragma once

#include "CQELTonmiraCtrlBaseSet.h"
#include "CQELTonmiraDisplay.h"

#include <memory>

class CQELTonmiraCtrlSet final : public CQELTonmiraCtrlBaseSet
{
public:
    static constexpr long kResultWords = SaltrunLib::kResultWords;
    // Shortest time between two display refreshes.
    static constexpr uint32_t kRefreshIntervalMs = 40;

    CQELTonmiraCtrlSet(VSTGUI::IControlListener* listener, Qelvaro::IQELSDKController* controller,
                       CQELGUIContainerInterface* resources, IQELParamInfoInterface* paramInfo, long unused);
    ~CQELTonmiraCtrlSet();
    CQELTonmiraCtrlSet(const CQELTonmiraCtrlSet&) = delete;
    CQELTonmiraCtrlSet& operator=(const CQELTonmiraCtrlSet&) = delete;

    // The refresh gate: refreshes the display when 40 ms have passed since
    // the gate last opened, unless the overlay is shown.
    void CustomIdle() override;
    // Moves radio rows, indicators, the display's view and colours, and the
    // overlay to a parameter's new value.
    void CustomSetParameter(long index, float value) override;
    // Handles the settings page's buttons; false for any other control.
    bool CustomValueChanged(VSTGUI::CControl* control) override;

    // Reads the effect's newest result record and hands it to the display;
    // keeps the last picture unless exactly one whole record arrives.
    void UpdateTunerDisplay();

    CQELTonmiraDisplay* GetDisplay() const { return display; }

private:
    // The parameter a radio-row tag sends, and the value of that button.
    bool RadioButtonParameter(long tag, long& parameter, float& value) const;
    void SendParameter(long parameter, float value);

    // The controller may replace the array by a larger one (new[]/delete[]).
    std::unique_ptr<float[]> resultBuffer;
    long resultCount = kResultWords;
    VSTGUI::SharedPointer<CQELTonmiraDisplay> display;
};
