#pragma once

#include "ctextlabel.h"

#include <functional>

namespace VSTGUI
{

// A text label whose text the program sets and the listener hears about. A
// click opens no text field: the text changes only when the program sets it.
class CTextEdit : public CTextLabel
{
public:
    CTextEdit(const CRect& size, IControlListener* listener, int32_t tag, UTF8StringPtr txt = nullptr,
              CBitmap* background = nullptr, const int32_t style = 0);
    CTextEdit(const CTextEdit& textEdit);

    // Turns typed text into a value; false keeps the value.
    typedef std::function<bool(UTF8StringPtr txt, float& result, CTextEdit* textEdit)> StringToValueFunction;
    void setStringToValueFunction(const StringToValueFunction& stringToValueFunc);
    void setStringToValueFunction(StringToValueFunction&& stringToValueFunc);

    virtual void setImmediateTextChange(bool state);
    bool getImmediateTextChange() const { return immediateTextChange; }

    CLASS_METHODS(CTextEdit, CParamDisplay)

protected:
    ~CTextEdit() override;

    StringToValueFunction stringToValueFunction;
    bool immediateTextChange = false;
};

} // namespace VSTGUI
