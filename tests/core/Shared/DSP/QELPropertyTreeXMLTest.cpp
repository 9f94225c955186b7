/*
 * Checks that the property-tree XML reader and writer round-trip a tree with its values and
 * sibling order intact. It also checks that the reader refuses malformed, over-deep, oversized or
 * NUL-bearing text and leaves the caller's tree untouched when it does. The depth limit sits
 * between 64 nested elements, which are accepted, and 65, which are refused. Tag-like text inside
 * comments, CDATA, processing instructions, declarations and attribute values must not count
 * toward that depth. A read option keeps decoded NUL characters, and QELXMLReadLimits caps the
 * text size and the node count.
 */
#include "QELPropertyTreeXML.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using boost::property_tree::ptree;

// Builds depth nested empty elements, so depth 2 gives "<a><a></a></a>"; the tests use 64 and 65
// to sit on either side of the nesting limit.
std::string Nested(std::size_t depth)
{
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
    {
        text += "<a>";
    }
    for (std::size_t i = 0; i < depth; ++i)
    {
        text += "</a>";
    }
    return text;
}

TEST(PropertyTreeXML, RoundTripKeepsValuesAndOrder)
{
    ptree tree;
    tree.put("PluginState.PluginInfo.Name", "Tonmira");
    tree.put("PluginState.PluginInfo.Zoom", 1.25f);
    tree.add("PluginState.Parameters.Par2.Value", "0.5");
    tree.add("PluginState.Parameters.Par1.Value", " spaced ");
    std::string text;
    ASSERT_TRUE(Qelvaro::WritePropertyTreeXML(tree, text, 0));
    // rfind with start position 0 can only match at the very beginning, so this checks that the
    // declaration is the prefix of the text.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);

    ptree read;
    ASSERT_TRUE(Qelvaro::ReadPropertyTreeXML(text, read));
    // Equality compares the stored strings, so the float put above and the padded " spaced " value
    // must come back with exactly the same text.
    EXPECT_EQ(read, tree);
    // Par2 was added before Par1 and is still first, so siblings keep their insertion order and
    // are not sorted.
    EXPECT_EQ(read.get_child("PluginState.Parameters").begin()->first, "Par2");
}

TEST(PropertyTreeXML, RefusesBadTextAndLeavesTheTreeAlone)
{
    // The NUL case is built with an explicit length of 8 so its embedded "\0" byte survives, where
    // a plain literal would end at it.
    const std::string bad[] = {
        "",
        "<PluginState><Name>x</PluginState>",
        "<PluginState>",
        "not xml",
        std::string("<a>\0</a>", 8),
        Nested(65),
        Nested(100000),
        // Decoded NUL characters could not be written back as XML.
        "<a>x&#0;y</a>",
        "<a><b c='&#x0;'/></a>",
    };
    for (const std::string& text : bad)
    {
        ptree tree;
        // A prefilled key makes both clearing and partial filling show up in the equality check
        // below.
        tree.put("kept", 1);
        const ptree before = tree;
        // Only 80 characters are printed because Nested(100000) is 700000 bytes long.
        EXPECT_FALSE(Qelvaro::ReadPropertyTreeXML(text, tree)) << text.substr(0, 80);
        EXPECT_EQ(tree, before);
    }
}

TEST(PropertyTreeXML, DecodedNulIsKeptOnlyWhenAsked)
{
    ptree tree;
    ASSERT_TRUE(Qelvaro::ReadPropertyTreeXML("<a>x&#0;y</a>", tree, Qelvaro::QELXMLReadLimits(),
                                             Qelvaro::QELXMLNulText::Keep));
    // The decoded NUL sits between x and y, so the expected value is built with an explicit length
    // of 3.
    EXPECT_EQ(tree.get<std::string>("a"), std::string("x\0y", 3));
    // Keeping it lifts no other refusal.
    EXPECT_FALSE(Qelvaro::ReadPropertyTreeXML(Nested(65), tree, Qelvaro::QELXMLReadLimits(),
                                              Qelvaro::QELXMLNulText::Keep));
    EXPECT_FALSE(Qelvaro::ReadPropertyTreeXML(std::string("<a>\0</a>", 8), tree, Qelvaro::QELXMLReadLimits(),
                                              Qelvaro::QELXMLNulText::Keep));
}

TEST(PropertyTreeXML, MarkupThatIsNoElementDoesNotCountAsNesting)
{
    // Tags inside comments, CDATA, declarations and attribute values are text.
    std::string inert;
    for (int i = 0; i < 100; ++i)
    {
        // Each repetition holds four tag-like strings, so 100 of them would reach a depth of 400,
        // far past 64, if any of them were counted.
        inert += "<!-- <a> --><![CDATA[<b>]]><?pi <c> ?><e x='<d>'/>";
    }
    ptree tree;
    EXPECT_TRUE(Qelvaro::ReadPropertyTreeXML("<!DOCTYPE r [<!ELEMENT r ANY>]><r>" + inert + "</r>", tree));
    // 64 levels is the deepest accepted, one below the refused Nested(65).
    EXPECT_TRUE(Qelvaro::ReadPropertyTreeXML(Nested(64), tree));
}

TEST(PropertyTreeXML, LimitsOnSizeAndNodeCount)
{
    Qelvaro::QELXMLReadLimits limits;
    limits.maxTextBytes = 20;
    limits.maxNodes = 3;
    ptree tree;
    // This text is 17 bytes, inside the 20-byte cap, and stays within the node cap; adding the y
    // attribute below is enough to pass the node cap.
    EXPECT_TRUE(Qelvaro::ReadPropertyTreeXML("<a><b x='1'/></a>", tree, limits));
    EXPECT_FALSE(Qelvaro::ReadPropertyTreeXML("<a><b x='1' y='2'/></a>", tree, limits));
    // 3 + 20 + 4 = 27 bytes, which is past the 20-byte cap.
    EXPECT_FALSE(Qelvaro::ReadPropertyTreeXML("<a>" + std::string(20, ' ') + "</a>", tree, limits));
}

} // namespace
