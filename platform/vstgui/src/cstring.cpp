/*
 * Wraps a UTF-8 string; a null pointer, whether given to the constructor or to set, is stored as
 * an empty string.
 */
#include "vstgui/lib/cstring.h"

namespace VSTGUI
{

UTF8String::UTF8String(UTF8StringPtr str) : string(str ? str : "") {}
UTF8String::UTF8String(const UTF8String& other) = default;
UTF8String& UTF8String::operator=(const UTF8String& other) = default;
UTF8String::UTF8String(UTF8String&& other) = default;
UTF8String& UTF8String::operator=(UTF8String&& other) = default;

void UTF8String::set(UTF8StringPtr str)
{
    string = str ? str : "";
}

} // namespace VSTGUI
