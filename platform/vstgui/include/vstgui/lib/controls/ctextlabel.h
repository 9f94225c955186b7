#pragma once

#include "vstgui/lib/controls/cparamdisplay.h"

namespace VSTGUI
{

// Shows a fixed text instead of the value.
class CTextLabel : public CParamDisplay
{
public:
    CTextLabel(const CRect& size, UTF8StringPtr text = nullptr, CBitmap* background = nullptr,
               int32_t style = 0);
    CTextLabel(const CTextLabel& other) = default;

    CView* newCopy() const override { return new CTextLabel(*this); }
    void draw(CDrawContext* context) override;

    virtual void setText(const UTF8String& newText);
    virtual const UTF8String& getText() const { return text; }

private:
    UTF8String text;
};

} // namespace VSTGUI
