#pragma once

#include "vstgui/lib/controls/ctextlabel.h"

namespace VSTGUI
{

// A text label whose text the program sets and the listener hears about. This
// machine has no native text field, so clicks do not open an editor.
class CTextEdit : public CTextLabel
{
public:
    CTextEdit(const CRect& size, IControlListener* listener, int32_t tag, UTF8StringPtr text = nullptr,
              CBitmap* background = nullptr, int32_t style = 0);
    CTextEdit(const CTextEdit& other) = default;

    CView* newCopy() const override { return new CTextEdit(*this); }

    void setPlaceholderString(const UTF8String& text) { placeholder = text; }
    const UTF8String& getPlaceholderString() const { return placeholder; }
    void setImmediateTextChange(bool state) { immediateTextChange = state; }
    bool getImmediateTextChange() const { return immediateTextChange; }

private:
    UTF8String placeholder;
    bool immediateTextChange = false;
};

} // namespace VSTGUI
