#pragma once

#include "vstgui/lib/cview.h"
#include "vstgui/lib/icontrollistener.h"

namespace VSTGUI
{

// A view with a value in [min, max], a tag and a listener told of changes.
class CControl : public CView
{
public:
    CControl(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
             CBitmap* background = nullptr);
    CControl(const CControl& other);
    ~CControl() override = default;

    // Clamped to [min, max]; does not redraw or tell the listener.
    virtual void setValue(float val);
    virtual float getValue() const { return value; }
    // 0..1 over [min, max]; 0 when the range is empty.
    virtual void setValueNormalized(float val);
    virtual float getValueNormalized() const;

    virtual void setMin(float val);
    virtual float getMin() const { return vmin; }
    virtual void setMax(float val);
    virtual float getMax() const { return vmax; }
    float getRange() const { return vmax - vmin; }

    virtual void setDefaultValue(float val) { defaultValue = val; }
    virtual float getDefaultValue() const { return defaultValue; }

    virtual void setOldValue(float val) { oldValue = val; }
    virtual float getOldValue() const { return oldValue; }

    // Tells the listener before and after the tag changes.
    virtual void setTag(int32_t val);
    virtual int32_t getTag() const { return tag; }

    virtual void setListener(IControlListener* newListener) { listener = newListener; }
    IControlListener* getListener() const { return listener; }

    // Tells the listener of the current value.
    virtual void valueChanged();
    // Edit gestures, nested: only the outermost pair reaches the listener and
    // the frame's editor.
    virtual void beginEdit();
    virtual void endEdit();
    bool isEditing() const { return editing > 0; }

    // Brings the value back into [min, max]; true when it had to change.
    virtual bool bounceValue();

    // A click with modifiers or the right button is offered to the listener's
    // controlModifierClicked first; true when it took the click.
    bool offerModifierClick(const CButtonState& buttons);

protected:
    float value = 0.f;
    float vmin = 0.f;
    float vmax = 1.f;
    float defaultValue = 0.5f;
    float oldValue = 1.f;
    int32_t tag;
    int32_t editing = 0;
    IControlListener* listener;
};

} // namespace VSTGUI
