/*
 * Base behaviour for controls that hold a value: a float kept between vmin and vmax, conversion to
 * and from a 0–1 normalized form, and listener notification when the tag or value changes. A
 * nesting counter brackets edit gestures, so only the outermost begin and end reach the listener
 * and the frame.
 */
#include "vstgui/lib/controls/ccontrol.h"

#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/cframe.h"

#include <cmath>

namespace VSTGUI
{

CControl::CControl(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* pBackground)
    : CView(size), listener(listener), tag(tag)
{
    setBackground(pBackground);
}

CControl::CControl(const CControl& c)
    : CView(c), listener(c.listener), tag(c.tag), oldValue(c.oldValue), defaultValue(c.defaultValue),
      value(c.value), vmin(c.vmin), vmax(c.vmax)
{
}

CControl::~CControl() = default;

void CControl::setValue(float val)
{
    // Not-a-number is taken as the minimum.
    if (std::isnan(val))
        val = vmin;
    value = val;
    // Clamps after every store, so the value never leaves [min, max].
    bounceValue();
}

void CControl::setValueNormalized(float val)
{
    // NaN and negative input map to 0 and input above 1 maps to 1; with min 0 and max 10, an input
    // of 0.25 stores 2.5.
    if (std::isnan(val) || val < 0.f)
        val = 0.f;
    else if (val > 1.f)
        val = 1.f;
    setValue(getMin() + val * getRange());
}

float CControl::getValueNormalized() const
{
    const float range = getRange();
    // A zero range (min equal to max) returns 0 rather than dividing by zero.
    if (range == 0.f)
        return 0.f;
    return (value - getMin()) / range;
}

void CControl::bounceValue()
{
    if (value > getMax())
        value = getMax();
    else if (value < getMin())
        value = getMin();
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
    // Nested calls only raise the count; only the first one notifies the listener and then the
    // frame.
    if (++editing != 1)
        return;
    if (listener)
        listener->controlBeginEdit(this);
    if (CFrame* frame = getFrame())
        frame->beginEdit(tag);
}

void CControl::endEdit()
{
    // An unbalanced call at zero is ignored, and only the call that brings the count back to zero
    // notifies, frame first and listener last, the reverse of beginEdit.
    if (editing == 0 || --editing != 0)
        return;
    if (CFrame* frame = getFrame())
        frame->endEdit(tag);
    if (listener)
        listener->controlEndEdit(this);
}

void IMultiBitmapControl::autoComputeHeightOfOneImage()
{
    // The cast is needed because the interface is not a view itself; a 300-pixel bitmap with 3
    // sub-images gives a height of 100, and zero sub-images leave the height unchanged.
    auto* view = dynamic_cast<CView*>(this);
    const CBitmap* bitmap = view ? view->getBackground() : nullptr;
    if (bitmap && subPixmaps > 0)
        heightOfOneImage = bitmap->getHeight() / subPixmaps;
}

} // namespace VSTGUI
