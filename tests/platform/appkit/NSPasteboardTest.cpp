/*
 * Tests of the process-wide general pasteboard. It starts with no text, takes text only under a
 * declared string type, lets other threads read it, and on each declareTypes clears the text and
 * raises the change count.
 */
#include <AppKit/NSPasteboard.h>

#include <gtest/gtest.h>

#include <thread>

namespace
{

using tonmira::appkit::NSPasteboard;
using tonmira::appkit::NSStringPboardType;

TEST(GeneralPasteboard, StartsWithoutText)
{
    const NSPasteboard& board = NSPasteboard::generalPasteboard();
    EXPECT_FALSE(board.canReadString());
    EXPECT_TRUE(board.readStrings().empty());
    // An empty board gives an empty optional, not an empty string.
    EXPECT_FALSE(board.readFirstString());
}

TEST(GeneralPasteboard, DeclaredStringTypeCarriesTextToEveryReader)
{
    NSPasteboard& board = NSPasteboard::generalPasteboard();
    EXPECT_EQ(&board, &NSPasteboard::generalPasteboard());
    // declareTypes returns the new change count, kept as the baseline for the checks below.
    const long count = board.declareTypes({NSStringPboardType});
    // Contains non-ASCII bytes, which must come back unchanged.
    const std::string xml = "<PluginState>\n  <Parameters>\xc3\xa9</Parameters>\n</PluginState>\n";
    ASSERT_TRUE(board.setString(xml, NSStringPboardType));

    // Read from another thread, as any part of the process could.
    std::optional<std::string> seen;
    // The join comes before the check, so seen is fully written before it is compared.
    std::thread([&] { seen = NSPasteboard::generalPasteboard().readFirstString(); }).join();
    EXPECT_EQ(seen, xml);
    EXPECT_TRUE(board.canReadString());
    EXPECT_EQ(board.readStrings(), std::vector<std::string>{xml});

    // Declaring again clears the text and counts a change.
    EXPECT_EQ(board.declareTypes({NSStringPboardType}), count + 1);
    EXPECT_FALSE(board.canReadString());
    EXPECT_EQ(board.changeCount(), count + 1);
}

TEST(GeneralPasteboard, TextGoesOnlyUnderADeclaredStringType)
{
    NSPasteboard& board = NSPasteboard::generalPasteboard();
    EXPECT_FALSE(board.setString("never declared", NSStringPboardType));
    board.declareTypes({"com.example.other"});
    EXPECT_FALSE(board.setString("wrong type", NSStringPboardType));
    EXPECT_FALSE(board.setString("not text", "com.example.other"));
    EXPECT_FALSE(board.canReadString());

    board.declareTypes({NSStringPboardType});
    EXPECT_TRUE(board.setString("", NSStringPboardType)); // empty text is still text
    EXPECT_TRUE(board.canReadString());
    // Unlike the empty board, this gives an engaged optional that holds an empty string.
    EXPECT_EQ(board.readFirstString(), "");
}

} // namespace
