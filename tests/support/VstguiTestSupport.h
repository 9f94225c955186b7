#pragma once

// Small fixtures shared by the view layer's tests.

#include "OffscreenTestFrame.h"
#include "StandInImages.h"
#include "VstguiPrinting.h"
#include "vstgui/vstgui.h"

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <vector>

namespace vstgui_test
{

using namespace VSTGUI;

// A bitmap of equal-height bands, one colour each, stacked top to bottom.
inline SharedPointer<CBitmap> stackedBitmap(int width, int bandHeight, std::initializer_list<CColor> colors,
                                            double scaleFactor = 1.0)
{
    const int pixelsPerBand = static_cast<int>(bandHeight * scaleFactor);
    const auto platformBitmap =
        tonmira_test::newImage(width * scaleFactor, pixelsPerBand * static_cast<double>(colors.size()));
    platformBitmap->setScaleFactor(scaleFactor);
    cairo_t* cr = cairo_create(platformBitmap->getSurface());
    int top = 0;
    for (const CColor& c : colors)
    {
        tonmira_test::setSourceColor(cr, c);
        cairo_rectangle(cr, 0, top, width * scaleFactor, pixelsPerBand);
        cairo_fill(cr);
        top += pixelsPerBand;
    }
    cairo_destroy(cr);
    return owned(new CBitmap(platformBitmap));
}

inline SharedPointer<CBitmap> solidBitmap(int width, int height, const CColor& color)
{
    return stackedBitmap(width, height, {color});
}

using tonmira_test::OffscreenFrame;

// The colour of a pixel read back from a screen as 0xRRGGBB; transparent
// when none could be read.
inline CColor colourOf(const std::optional<uint32_t>& rgb)
{
    if (!rgb)
        return kTransparentCColor;
    return CColor(static_cast<uint8_t>(*rgb >> 16), static_cast<uint8_t>(*rgb >> 8),
                  static_cast<uint8_t>(*rgb));
}

// Remembers what a control told its listener.
struct RecordingListener : IControlListener
{
    struct Event
    {
        char kind; // 'v' value changed, 'b' begin edit, 'e' end edit, 'm' modifier click
        int32_t tag;
        float value;
        bool operator==(const Event& o) const { return kind == o.kind && tag == o.tag && value == o.value; }
    };

    void valueChanged(CControl* control) override
    {
        events.push_back({'v', control->getTag(), control->getValue()});
    }
    void controlBeginEdit(CControl* control) override
    {
        events.push_back({'b', control->getTag(), control->getValue()});
    }
    void controlEndEdit(CControl* control) override
    {
        events.push_back({'e', control->getTag(), control->getValue()});
    }
    int32_t controlModifierClicked(CControl* control, CButtonState) override
    {
        events.push_back({'m', control->getTag(), control->getValue()});
        return modifierClickResult;
    }

    std::vector<Event> events;
    int32_t modifierClickResult = 0;
};

inline std::ostream& operator<<(std::ostream& out, const RecordingListener::Event& e)
{
    return out << e.kind << '(' << e.tag << ", " << e.value << ')';
}

// A view that reports its destruction, logs the mouse and wheel events it
// gets and answers mouse-downs and wheels as told.
class ProbeView : public CView
{
public:
    ProbeView(const CRect& size, bool* destroyed = nullptr, CMouseEventResult downResult = kMouseEventHandled)
        : CView(size), destroyed(destroyed), downResult(downResult)
    {
    }
    ~ProbeView() override
    {
        if (destroyed)
            *destroyed = true;
    }

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override
    {
        log.push_back({'d', where, buttons});
        return downResult;
    }
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override
    {
        log.push_back({'m', where, buttons});
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override
    {
        log.push_back({'u', where, buttons});
        return kMouseEventHandled;
    }
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override
    {
        log.push_back({axis == kMouseWheelAxisX ? 'x' : 'y', where, buttons, distance});
        return usesWheel;
    }

    struct Entry
    {
        char kind; // 'd' down, 'm' moved, 'u' up, 'x' and 'y' wheel on that axis
        CPoint where;
        CButtonState buttons;
        float distance = 0.f;
    };
    std::vector<Entry> log;
    bool usesWheel = true;

private:
    bool* destroyed;
    CMouseEventResult downResult;
};

// The editor the platform frames' tests show: a panel filling a 160 x 100
// frame, with the mute switch (tag 7, off red, on green) at (20, 20) .. (60, 40).
const CColor kPanelColor(30, 60, 120);
const CColor kSwitchOff(200, 40, 40);
const CColor kSwitchOn(40, 200, 80);

struct PanelWithSwitch
{
    explicit PanelWithSwitch(IControlListener* listener)
        : frame(owned(new CFrame(CRect(0, 0, 160, 100), nullptr))),
          panel(new CViewContainer(CRect(0, 0, 160, 100)))
    {
        panel->setBackgroundColor(kPanelColor);
        frame->addView(panel);
        mute = new COnOffButton(CRect(20, 20, 60, 40), listener, 7,
                                stackedBitmap(40, 20, {kSwitchOff, kSwitchOn}));
        panel->addView(mute);
    }

    SharedPointer<CFrame> frame;
    CViewContainer* panel;
    COnOffButton* mute = nullptr;
};

// The side of a frame its platform frame calls: events in pixels.
inline IPlatformFrameCallback& platformSide(CFrame& frame)
{
    return frame;
}

inline void click(CFrame& frame, CPoint where, CButtonState buttons = kLButton)
{
    CPoint down(where);
    platformSide(frame).platformOnMouseDown(down, buttons);
    CPoint up(where);
    platformSide(frame).platformOnMouseUp(up, buttons);
}

} // namespace vstgui_test
