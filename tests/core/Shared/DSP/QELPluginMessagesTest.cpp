/*
 * Pins the string protocol between plug-in and editor. Message keys have fixed lengths, preset
 * lists are sent as payloads of algorithm and preset names and parsed back, replies are a key
 * followed by their value, and request helpers find a key and read the text or number after it.
 * Round trips check that MakePresetListPayload and ParsePresetListPayload agree, and the odd-entry
 * cases fix how the parser splits malformed payloads.
 */
#include "QELPluginMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Qelvaro::QELPresetListEntry;

TEST(MessageKeys, KeepTheirExactLengths)
{
    // Receivers read arguments from the position equal to the key's length.
    EXPECT_EQ(Qelvaro::KeyLength(Qelvaro::kSetSelectedPresetNumberMessage), 27u);
    EXPECT_EQ(Qelvaro::KeyLength(Qelvaro::kSetPresetSaveMessage), 17u);
    EXPECT_EQ(Qelvaro::KeyLength(Qelvaro::kSetPresetAsSaveAsMessage), 21u);
    EXPECT_EQ(Qelvaro::KeyLength(Qelvaro::kSetZoomFactorMessage), 15u);
    EXPECT_EQ(Qelvaro::KeyLength(Qelvaro::kSaveTonmiraDefaultPresetMessage), 15u);
    EXPECT_EQ(Qelvaro::KeyLength(Qelvaro::kPluginStateToGUIMessage), 16u);
    // A save-as message must not be taken for a save.
    EXPECT_EQ(std::string(Qelvaro::kSetPresetAsSaveAsMessage).find(Qelvaro::kSetPresetSaveMessage),
              std::string::npos);
}

TEST(PresetListPayload, TwoPresetsOfOneAlgorithm)
{
    // Each entry is "<CQELPRESET>", then the algorithm name inside an info block, then the preset
    // name. No separator follows the last entry.
    const std::string payload = Qelvaro::MakePresetListPayload(Qelvaro::kSetFactoryPresetsMessage,
                                                               {"Tonmira", "Tonmira"}, {"Default", "Drop D"});
    EXPECT_EQ(payload, "CQELSetFactoryPresetsMessage"
                       "<CQELPRESET><CQELPRESETINFO>Tonmira</CQELPRESETINFO>Default"
                       "<CQELPRESET><CQELPRESETINFO>Tonmira</CQELPRESETINFO>Drop D");
    const std::vector<QELPresetListEntry> expected = {{"Tonmira", "Default"}, {"Tonmira", "Drop D"}};
    EXPECT_EQ(Qelvaro::ParsePresetListPayload(payload), expected);
}

TEST(PresetListPayload, EmptyListIsTheBareKey)
{
    // An empty list is the key alone, and parsing the bare key yields no entries.
    EXPECT_EQ(Qelvaro::MakePresetListPayload(Qelvaro::kSetUserPresetsMessage, {}, {}),
              "CQELSetUserPresetsMessage");
    EXPECT_TRUE(Qelvaro::ParsePresetListPayload("CQELSetUserPresetsMessage").empty());
}

// Entries are split at each "<CQELPRESET>". An info block counts only when it is closed directly
// at the start of its entry, and anything else stays in the name.
TEST(PresetListPayload, OddEntriesParseWithoutLosingText)
{
    struct Case
    {
        std::string payload;
        std::vector<QELPresetListEntry> entries;
    };
    const Case cases[] = {
        // Names with blanks and characters of the tags survive.
        {"K<CQELPRESET><CQELPRESETINFO>A</CQELPRESETINFO>My <Preset> 2", {{"A", "My <Preset> 2"}}},
        // Entries without info block, with an unclosed one, or empty.
        {"K<CQELPRESET>Plain<CQELPRESET><CQELPRESETINFO>Open<CQELPRESET>",
         {{"", "Plain"}, {"", "<CQELPRESETINFO>Open"}, {"", ""}}},
        // An info block belongs to its own entry only.
        {"K<CQELPRESET>First<CQELPRESET><CQELPRESETINFO>B</CQELPRESETINFO>Second",
         {{"", "First"}, {"B", "Second"}}},
        // An algorithm name missing for a name gives an empty one.
        {Qelvaro::MakePresetListPayload("K", {"A"}, {"x", "y"}), {{"A", "x"}, {"", "y"}}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Qelvaro::ParsePresetListPayload(c.payload), c.entries) << c.payload;
    }
}

TEST(EditorReplies, CarryTheirReplyKeyAndPayload)
{
    // The factory and user replies use their list key with the same payload format, and an empty
    // list is again just the key.
    EXPECT_EQ(Qelvaro::MakeFactoryPresetsReply({"Tonmira"}, {"Default"}),
              "CQELSetFactoryPresetsMessage<CQELPRESET><CQELPRESETINFO>Tonmira</CQELPRESETINFO>Default");
    EXPECT_EQ(Qelvaro::MakeFactoryPresetsReply({}, {}), "CQELSetFactoryPresetsMessage");
    // An info list shorter than the names leaves the rest without info.
    EXPECT_EQ(Qelvaro::MakeUserPresetsReply({"A"}, {"x", "y"}),
              "CQELSetUserPresetsMessage<CQELPRESET><CQELPRESETINFO>A</CQELPRESETINFO>x"
              "<CQELPRESET><CQELPRESETINFO></CQELPRESETINFO>y");
    // Numbers are appended in decimal, with the sign kept for negatives.
    EXPECT_EQ(Qelvaro::MakeSelectedPresetNumberReply(12), "CQELSetSelectedPresetNumber12");
    EXPECT_EQ(Qelvaro::MakeSelectedPresetNumberReply(-1), "CQELSetSelectedPresetNumber-1");
    EXPECT_EQ(Qelvaro::MakeParameterTextReply("Drop Tuning: 3.0 Db"),
              "CQELSetParameterTextMessageDrop Tuning: 3.0 Db");
    EXPECT_EQ(Qelvaro::MakeParameterTextReply(""), "CQELSetParameterTextMessage");
}

// The argument is all text after the first occurrence of the key. Its leading number is read, and
// a missing number gives 0.
TEST(EditorRequests, ArgumentsFollowTheFirstOccurrenceOfTheKey)
{
    const char* key = Qelvaro::kSetSelectedPresetNumberMessage;
    struct Case
    {
        std::string message;
        bool hasKey;
        std::string argument;
        long number;
    };
    const Case cases[] = {
        {"CQELSetSelectedPresetNumber2", true, "2", 2},
        // Other text before the key does not matter to the controllers.
        {"xyCQELSetSelectedPresetNumber 7tail", true, " 7tail", 7},
        {"CQELSetSelectedPresetNumber", true, "", 0},
        {"CQELSetSelectedPresetNumberB", true, "B", 0},
        {"CQELSetSelectedPresetNumber-3CQELSetSelectedPresetNumber5", true, "-3CQELSetSelectedPresetNumber5",
         -3},
        {"CQELGetSelectedPresetNumber", false, "", 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Qelvaro::MessageHasKey(c.message, key), c.hasKey) << c.message;
        EXPECT_EQ(Qelvaro::MessageArgument(c.message, key), c.argument) << c.message;
        EXPECT_EQ(Qelvaro::MessageNumberArgument(c.message, key), c.number) << c.message;
    }
}

} // namespace
