/*
 * Checks that a notice becomes one line on standard error, made of the level name, the header and
 * the message, and that the call returns 0.
 */
#include <CoreFoundation/CoreFoundation.h>

#include <gtest/gtest.h>

TEST(CFUserNotification, NoticeIsOneLineOnStandardErrorWithItsLevel)
{
    struct Case
    {
        CFOptionFlags level;
        const char* message;
        const char* line;
    };
    // Each line break, \n or \r\n, becomes " | ", a trailing break adds no empty segment, and an
    // empty message still ends the line right after the header.
    const Case cases[] = {
        {kCFUserNotificationStopAlertLevel, "You can run only one instance of Tonmira",
         "stop alert: Vestrel Tonmira: You can run only one instance of Tonmira\n"},
        {kCFUserNotificationNoteAlertLevel, "first\nsecond\n",
         "note alert: Vestrel Tonmira: first | second\n"},
        {kCFUserNotificationCautionAlertLevel, "a\r\nb", "caution alert: Vestrel Tonmira: a | b\n"},
        {kCFUserNotificationPlainAlertLevel, "", "plain alert: Vestrel Tonmira: \n"},
    };
    for (const Case& c : cases)
    {
        CFStringRef message =
            CFStringCreateWithCString(kCFAllocatorDefault, c.message, kCFStringEncodingUTF8);
        testing::internal::CaptureStderr();
        const SInt32 result = CFUserNotificationDisplayNotice(0, c.level, nullptr, nullptr, nullptr,
                                                              CFSTR("Vestrel Tonmira"), message, nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_EQ(result, 0);
        CFRelease(message);
    }
}
