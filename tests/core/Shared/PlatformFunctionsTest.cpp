/*
 * Tests the platform helpers: opening URLs through a replaceable launcher, mapping and printing
 * alerts, and turning CFStrings into C strings. OpenURL returns true once a well-formed URL
 * reaches the launcher, whatever the launcher returns. It returns false without launching for
 * empty text or characters a URL can't hold.
 */
#include "QELFXCommonFunctions.h"

#include "LSOpenTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(OpenURL, HandsValidURLsToTheOpener)
{
    std::vector<std::vector<std::string>> launched;
    tonmira::launchservices::setLauncherForTesting(
        [&](const std::vector<std::string>& argv)
        {
            launched.push_back(argv);
            return false; // the opener's own result is not reported
        });
    EXPECT_TRUE(OpenURL("https://example.com/manual?page=2"));
    EXPECT_FALSE(OpenURL("https://example.com/with space"));
    EXPECT_FALSE(OpenURL("https://example.com/caf\xC3\xA9")); // read as Mac OS Roman: not URL characters
    EXPECT_FALSE(OpenURL(""));
    // The test launcher is cleared before launched, which it captures, goes out of scope.
    tonmira::launchservices::setLauncherForTesting({});
    ASSERT_EQ(launched.size(), 1u);
    // The URL is the last argument passed to the launcher.
    EXPECT_EQ(launched[0].back(), "https://example.com/manual?page=2");
}

TEST(Alerts, NoticesCarryLevelTitleAndMessage)
{
    // Only type 2 maps to a stop alert; every other value, negatives included, gives a note.
    EXPECT_EQ(resolveAllertType(2), static_cast<CFOptionFlags>(kCFUserNotificationStopAlertLevel));
    for (long type : {0L, 1L, 3L, -2L})
        EXPECT_EQ(resolveAllertType(type), static_cast<CFOptionFlags>(kCFUserNotificationNoteAlertLevel))
            << type;

    // Each alert prints its level, title and message to stderr, and item alerts join their items
    // with " | ".
    testing::internal::CaptureStderr();
    EXPECT_EQ(ShowAllert(nullptr, "Vestrel Tonmira", "You can run only one instance of Tonmira", 2), 0);
    ShowAllert(nullptr, "Title", "Info", 0);
    ShowItemsAllert(nullptr, "Presets", {"first", "second"}, 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "stop alert: Vestrel Tonmira: You can run only one instance of Tonmira\n"
              "note alert: Title: Info\n"
              "stop alert: Presets: first | second\n");
}

TEST(CFStringConversions, CopyAndDirectText)
{
    EXPECT_EQ(QELCFStringCopyUTF8String(nullptr), nullptr);
    EXPECT_EQ(QELGetCStringFromCFString(nullptr), nullptr);

    const char* texts[] = {"", "Tonmira", "Gr\xC3\xBC\xC3\x9F \xF0\x9D\x84\x9E"};
    for (const char* text : texts)
    {
        CFStringRef s = CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
        // The copy is a separate buffer released with free, while the direct pointer belongs to
        // the string and lives only as long as it does.
        char* copy = QELCFStringCopyUTF8String(s);
        ASSERT_NE(copy, nullptr);
        EXPECT_STREQ(copy, text);
        EXPECT_NE(copy, CFStringGetCStringPtr(s, kCFStringEncodingUTF8));
        std::free(copy);

        const char* direct = QELGetCStringFromCFString(s);
        EXPECT_STREQ(direct, text);
        EXPECT_EQ(direct, CFStringGetCStringPtr(s, kCFStringEncodingUTF8)); // not to be freed
        CFRelease(s);
    }
}
