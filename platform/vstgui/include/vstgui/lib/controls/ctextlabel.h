/*
 * Declares a CParamDisplay subclass that holds one UTF8String. setText replaces the string,
 * getText returns it by const reference, and draw is overridden to show it.
 */
#pragma once

#include "../cstring.h"
#include "cparamdisplay.h"

namespace VSTGUI
{

// Shows a fixed text instead of the value.
class CTextLabel : public CParamDisplay
{
public:
    CTextLabel(const CRect& size, UTF8StringPtr txt = nullptr, CBitmap* background = nullptr,
               const int32_t style = 0);
    CTextLabel(const CTextLabel& textLabel);

    virtual void setText(UTF8StringPtr txt);
    // The reference points into the label's own member, so it reflects any later setText.
    virtual const UTF8String& getText() const;

    void draw(CDrawContext* pContext) override;

    CLASS_METHODS(CTextLabel, CParamDisplay)

protected:
    ~CTextLabel() override;

    UTF8String text;
};

} // namespace VSTGUI
