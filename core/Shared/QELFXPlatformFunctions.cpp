/*
 * Implements the helpers that call Core Foundation and Launch Services directly. Strings built
 * here are held in CFHolder, so each is released when its scope ends, also on early returns.
 */
#include "QELFXCommonFunctions.h"

#include "QELCFHolder.h"

#include <LaunchServices/LaunchServices.h>

#include <cstdlib>

namespace
{
using Qelvaro::CFHolder;

CFHolder<CFStringRef> utf8String(const std::string& text)
{
    return CFHolder<CFStringRef>(
        CFStringCreateWithCString(kCFAllocatorDefault, text.c_str(), kCFStringEncodingUTF8));
}
} // namespace

bool OpenURL(const std::string& url)
{
    // The URL text is read as Mac Roman; a text that makes no valid URL leaves target null and
    // gives false.
    const CFHolder<CFStringRef> text(
        CFStringCreateWithCString(kCFAllocatorDefault, url.c_str(), kCFStringEncodingMacRoman));
    if (!text)
        return false;
    const CFHolder<CFURLRef> target(CFURLCreateWithString(kCFAllocatorDefault, text.get(), nullptr));
    if (!target)
        return false;
    LSOpenCFURLRef(target.get(), nullptr);
    return true;
}

CFOptionFlags resolveAllertType(long type)
{
    return type == 2 ? kCFUserNotificationStopAlertLevel : kCFUserNotificationNoteAlertLevel;
}

int ShowAllert(void*, const std::string& title, const std::string& message, long type, long, void (*)(int))
{
    const CFHolder<CFStringRef> header = utf8String(title);
    const CFHolder<CFStringRef> text = utf8String(message);
    // Parent, the unused argument and the callback are ignored; with a timeout of 0 the notice
    // stays up until dismissed.
    return CFUserNotificationDisplayNotice(0, resolveAllertType(type), nullptr, nullptr, nullptr,
                                           header.get(), text.get(), nullptr);
}

void ShowItemsAllert(void* parent, const std::string& title, const std::vector<std::string>& items, long type)
{
    std::string message;
    for (const std::string& item : items)
        message += item + "\n";
    ShowAllert(parent, title, message, type);
}

char* QELCFStringCopyUTF8String(CFStringRef string)
{
    if (string == nullptr)
        return nullptr;
    // The largest UTF-8 size for the string's length; one more byte holds the terminator.
    const CFIndex size = CFStringGetMaximumSizeForEncoding(CFStringGetLength(string), kCFStringEncodingUTF8);
    if (size == kCFNotFound)
        return nullptr;
    char* buffer = static_cast<char*>(std::malloc(static_cast<size_t>(size) + 1));
    if (buffer == nullptr)
        return nullptr;
    // A failed conversion frees the buffer and returns null, so a non-null result always holds the
    // whole string.
    if (!CFStringGetCString(string, buffer, size + 1, kCFStringEncodingUTF8))
    {
        std::free(buffer);
        return nullptr;
    }
    return buffer;
}

const char* QELGetCStringFromCFString(CFStringRef string)
{
    if (string == nullptr)
        return nullptr;
    if (const char* own = CFStringGetCStringPtr(string, kCFStringEncodingUTF8))
        return own;
    return QELCFStringCopyUTF8String(string);
}
