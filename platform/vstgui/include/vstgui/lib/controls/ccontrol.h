#pragma once

#include "../cview.h"
#include "icontrollistener.h"

namespace VSTGUI
{

// Style bits of the controls.
enum CControlEnum
{
    kHorizontal = 1 << 0,
    kVertical = 1 << 1,
    kShadowText = 1 << 2,
    kLeft = 1 << 3,
    kRight = 1 << 4,
    kTop = 1 << 5,
    kBottom = 1 << 6,
    k3DIn = 1 << 7,
    k3DOut = 1 << 8,
    kPopupStyle = 1 << 9,
    kCheckStyle = 1 << 10,
    kMultipleCheckStyle,
    kNoTextStyle = 1 << 11,
    kNoDrawStyle = 1 << 12,
    kDoubleClickStyle = 1 << 13,
    kNoFrame = 1 << 14,
    kRoundRectStyle = 1 << 15
};

// A view with a value in [min, max], a tag and a listener told of changes.
class CControl : public CView
{
public:
    CControl(const CRect& size, IControlListener* listener = nullptr, int32_t tag = 0,
             CBitmap* pBackground = nullptr);
    CControl(const CControl& c);

    // Clamped to [min, max]; does not redraw or tell the listener.
    virtual void setValue(float val);
    virtual float getValue() const { return value; }
    // 0..1 over [min, max]; 0 when the range is empty.
    virtual void setValueNormalized(float val);
    virtual float getValueNormalized() const;

    virtual void setMin(float val)
    {
        vmin = val;
        bounceValue();
    }
    virtual float getMin() const { return vmin; }
    virtual void setMax(float val)
    {
        vmax = val;
        bounceValue();
    }
    virtual float getMax() const { return vmax; }
    float getRange() const { return getMax() - getMin(); }

    virtual void setOldValue(float val) { oldValue = val; }
    virtual float getOldValue(void) const { return oldValue; }
    virtual void setDefaultValue(float val) { defaultValue = val; }
    virtual float getDefaultValue(void) const { return defaultValue; }

    // Brings the value back into [min, max].
    virtual void bounceValue();

    // Tells the listener of the current value.
    virtual void valueChanged();
    // Tells the listener before and after the tag changes.
    virtual void setTag(int32_t val);
    virtual int32_t getTag() const { return tag; }

    // Edit gestures, nested: only the outermost pair reaches the listener and
    // the frame's editor.
    virtual void beginEdit();
    virtual void endEdit();
    bool isEditing() const { return editing > 0; }

    virtual IControlListener* getListener() const { return listener; }
    virtual void setListener(IControlListener* l) { listener = l; }

    void draw(CDrawContext* pContext) override = 0;

    CLASS_METHODS_VIRTUAL(CControl, CView)

protected:
    ~CControl() override;

    IControlListener* listener;
    int32_t tag;
    float oldValue = 1.f;
    float defaultValue = 0.5f;
    float value = 0.f;
    float vmin = 0.f;
    float vmax = 1.f;
    int32_t editing = 0;
};

// A control whose bitmap holds several images stacked vertically.
class IMultiBitmapControl
{
public:
    virtual ~IMultiBitmapControl() {}
    virtual void setHeightOfOneImage(const CCoord& height) { heightOfOneImage = height; }
    virtual CCoord getHeightOfOneImage() const { return heightOfOneImage; }
    virtual void setNumSubPixmaps(int32_t numSubPixmaps) { subPixmaps = numSubPixmaps; }
    virtual int32_t getNumSubPixmaps() const { return subPixmaps; }
    // The background's height over the number of images.
    virtual void autoComputeHeightOfOneImage();

protected:
    IMultiBitmapControl() : heightOfOneImage(0), subPixmaps(0) {}

    CCoord heightOfOneImage;
    int32_t subPixmaps;
};

} // namespace VSTGUI
