/*
 * Writes a user notice to stderr as one line, "level alert: header: message", rather than showing
 * a dialog. The timeout, the three URLs and the last string are ignored. levelName picks the word
 * from the alert level in flags, and oneLine turns each text into a single line. The result is 0
 * when the line was written and flushed, otherwise -1.
 */
#include <CoreFoundation/CFUserNotification.h>

#include "CFStringObject.h"

#include <cstdio>
#include <string>

namespace
{
const char* levelName(CFOptionFlags flags)
{
    // The alert level sits in the two lowest bits of the flags; any other value reads as plain.
    switch (flags & 3)
    {
    case kCFUserNotificationStopAlertLevel:
        return "stop";
    case kCFUserNotificationNoteAlertLevel:
        return "note";
    case kCFUserNotificationCautionAlertLevel:
        return "caution";
    default:
        return "plain";
    }
}

// The text on one line: trailing line breaks dropped, inner ones as " | ".
std::string oneLine(CFStringRef string)
{
    const std::string* text = tonmira::cf::utf8Of(string);
    if (text == nullptr)
        return {};
    std::string line = *text;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    std::string out;
    for (size_t i = 0; i < line.size(); ++i)
    {
        // A CR directly before an LF is skipped so that the pair makes one separator: "a\r\nb\n"
        // becomes "a | b".
        if (line[i] == '\r' && i + 1 < line.size() && line[i + 1] == '\n')
            continue;
        if (line[i] == '\n' || line[i] == '\r')
            out += " | ";
        else
            out += line[i];
    }
    return out;
}
} // namespace

SInt32 CFUserNotificationDisplayNotice(CFTimeInterval, CFOptionFlags flags, CFURLRef, CFURLRef, CFURLRef,
                                       CFStringRef alertHeader, CFStringRef alertMessage, CFStringRef)
{
    const std::string line = std::string(levelName(flags)) + " alert: " + oneLine(alertHeader) + ": " +
                             oneLine(alertMessage) + "\n";
    // The flush result is checked too, so a write error is reported as -1.
    const bool written = std::fputs(line.c_str(), stderr) >= 0 && std::fflush(stderr) == 0;
    return written ? 0 : -1;
}
