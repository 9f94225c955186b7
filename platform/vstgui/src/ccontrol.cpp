#include "vstgui/lib/controls/ccontrol.h"

#include "vstgui/lib/cframe.h"

#include <cmath>

namespace VSTGUI
{

CControl::CControl(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background)
    : CView(size), tag(tag), listener(listener)
{
    setBackground(background);
}

CControl::CControl(const CControl& other)
    : CView(other), value(other.value), vmin(other.vmin), vmax(other.vmax), defaultValue(other.defaultValue),
      oldValue(other.oldValue), tag(other.tag), listener(other.listener)
{
}

void CControl::setValue(float val)
{
    // Not-a-number is taken as the minimum.
    if (std::isnan(val))
        val = vmin;
    value = val;
    bounceValue();
}

void CControl::setValueNormalized(float val)
{
    if (std::isnan(val) || val < 0.f)
        val = 0.f;
    else if (val > 1.f)
        val = 1.f;
    setValue(vmin + val * getRange());
}

float CControl::getValueNormalized() const
{
    const float range = getRange();
    if (range == 0.f)
        return 0.f;
    return (value - vmin) / range;
}

void CControl::setMin(float val)
{
    vmin = val;
    bounceValue();
}

void CControl::setMax(float val)
{
    vmax = val;
    bounceValue();
}

bool CControl::bounceValue()
{
    if (value > vmax)
    {
        value = vmax;
        return true;
    }
    if (value < vmin)
    {
        value = vmin;
        return true;
    }
    return false;
}

void CControl::setTag(int32_t val)
{
    if (listener)
        listener->controlTagWillChange(this);
    tag = val;
    if (listener)
        listener->controlTagDidChange(this);
}

void CControl::valueChanged()
{
    if (listener)
        listener->valueChanged(this);
}

void CControl::beginEdit()
{
    if (++editing != 1)
        return;
    if (listener)
        listener->controlBeginEdit(this);
    if (CFrame* frame = getFrame())
        frame->beginEdit(tag);
}

void CControl::endEdit()
{
    if (editing == 0 || --editing != 0)
        return;
    if (CFrame* frame = getFrame())
        frame->endEdit(tag);
    if (listener)
        listener->controlEndEdit(this);
}

bool CControl::offerModifierClick(const CButtonState& buttons)
{
    if (!listener || !(buttons & (kShift | kControl | kAlt | kApple | kRButton)))
        return false;
    return listener->controlModifierClicked(this, buttons) != 0;
}

} // namespace VSTGUI
