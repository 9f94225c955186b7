/*
 * Tests the container's static lookups of top-level keys in a property list, given as a file path.
 * The same dictionary is written as XML and, through libplist, as a binary file, and every case
 * runs against both. Integer lookups accept integers, reals truncated toward zero, booleans, and
 * strings by their leading number. String lookups accept only strings. A failed lookup writes 0 or
 * an empty string to its output.
 */
#include "CQELGUIContainerInterface.h"

#include "EditorTestSupport.h"

#include <plist/plist.h>

#include <gtest/gtest.h>

#include <string>

using editor_test::TempFolder;

namespace
{

// Huge does not fit in an int, and Nested is a dictionary, not a value.
const char kPlistXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>Width</key><integer>884</integer>
    <key>Offset</key><integer>-5</integer>
    <key>Huge</key><integer>5000000000</integer>
    <key>Scale</key><real>3.7</real>
    <key>Enabled</key><true/>
    <key>Name</key><string>Tonmira</string>
    <key>Count</key><string>42 strings</string>
    <key>Words</key><string>many</string>
    <key>Nested</key><dict><key>Inner</key><integer>1</integer></dict>
</dict>
</plist>
)";

// The same property list as XML and as binary.
struct PlistFiles : ::testing::Test
{
    PlistFiles()
    {
        xml = folder.write("Info.plist", kPlistXml).string();
        plist_t root = nullptr;
        // sizeof minus one leaves the terminating null out of the parsed length.
        plist_from_xml(kPlistXml, sizeof kPlistXml - 1, &root);
        char* bin = nullptr;
        uint32_t length = 0;
        // libplist allocates the binary buffer, so it is released with plist_to_bin_free after
        // being copied into the file.
        plist_to_bin(root, &bin, &length);
        binary = folder.write("Binary.plist", std::string(bin, length)).string();
        plist_to_bin_free(bin);
        plist_free(root);
    }

    TempFolder folder;
    std::string xml;
    std::string binary;
};

TEST_F(PlistFiles, ReadsIntegersFromBothFormats)
{
    struct Case
    {
        const char* key;
        bool found;
        int value;
    };
    // Scale 3.7 truncates to 3 and Enabled true reads as 1.
    const Case cases[] = {
        {"Width", true, 884},  {"Offset", true, -5}, {"Scale", true, 3},
        {"Enabled", true, 1},  {"Count", true, 42}, // a string's leading number
        {"Words", true, 0},                         // a string without one
        {"Huge", false, 0},                         // no int holds it
        {"Nested", false, 0},                       // not a value
        {"Missing", false, 0}, {"", false, 0},
    };
    for (const std::string& file : {xml, binary})
        for (const Case& c : cases)
        {
            // The sentinel shows the output is overwritten even on failure, where it becomes 0.
            int value = 12345;
            EXPECT_EQ(CQELGUIContainerInterface::GetIntValueFromPlistKey(file, c.key, value), c.found)
                << file << " " << c.key;
            EXPECT_EQ(value, c.value) << file << " " << c.key;
        }
}

TEST_F(PlistFiles, ReadsOnlyStringsAsText)
{
    for (const std::string& file : {xml, binary})
    {
        std::string value = "stale";
        EXPECT_TRUE(CQELGUIContainerInterface::GetStringValueFromPlistKey(file, "Name", value)) << file;
        EXPECT_EQ(value, "Tonmira");
        for (const char* key : {"Width", "Nested", "Missing", ""})
        {
            value = "stale";
            EXPECT_FALSE(CQELGUIContainerInterface::GetStringValueFromPlistKey(file, key, value)) << key;
            // A failed string lookup clears the output instead of leaving the stale text.
            EXPECT_EQ(value, "");
        }
    }
}

TEST_F(PlistFiles, BadFilesGiveNothing)
{
    // Cases: an empty path, a missing file, a folder, an empty file, XML cut off after 200
    // characters, a root array instead of a dictionary, and a binary header followed by garbage.
    const std::string files[] = {
        "",
        (folder.path / "missing.plist").string(),
        folder.path.string(), // a folder
        folder.write("empty.plist", "").string(),
        folder.write("broken.plist", std::string(kPlistXml, 200)).string(),
        folder.write("array.plist", "<plist version=\"1.0\"><array><integer>1</integer></array></plist>")
            .string(),
        folder.write("garbage.plist", "bplist00\x01\x02garbage").string(),
    };
    for (const std::string& file : files)
    {
        int number = 7;
        EXPECT_FALSE(CQELGUIContainerInterface::GetIntValueFromPlistKey(file, "Width", number)) << file;
        EXPECT_EQ(number, 0);
        std::string text = "stale";
        EXPECT_FALSE(CQELGUIContainerInterface::GetStringValueFromPlistKey(file, "Name", text)) << file;
        EXPECT_EQ(text, "");
    }
}

} // namespace
