/*
 * Checks the base64 encoder and decoder against the standard test vectors, round-trips every byte
 * value, and pins down how decoding ends early on padding, whitespace or any character outside the
 * standard alphabet.
 */
#include "CQELBase64.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Adapts a std::string to the pointer-and-length form of base64_encode. The length is narrowed to
// 32 bits, so only inputs shorter than that range are encoded in full.
std::string encode(const std::string& bytes)
{
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<std::uint32_t>(bytes.size()));
}
} // namespace

TEST(Base64, EncodesTheStandardVectors)
{
    const std::pair<std::string, std::string> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"},
                                                         {"\xFB\xFF", "+/8="}};
    for (const auto& [plain, encoded] : cases)
    {
        EXPECT_EQ(encode(plain), encoded) << plain;
        EXPECT_EQ(base64_decode(encoded), plain) << encoded;
    }
    // A null pointer with a nonzero length yields an empty string instead of being read.
    EXPECT_EQ(base64_encode(nullptr, 4), "");
}

TEST(Base64, EveryByteValueRoundTrips)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    // 254, 255 and 256 bytes leave 2, 0 and 1 bytes after the last full three-byte group. The
    // encoded text therefore ends in one '=', no padding and two '=' respectively.
    for (size_t length : {254u, 255u, 256u}) // all three tail lengths
        EXPECT_EQ(base64_decode(encode(bytes.substr(0, length))), bytes.substr(0, length)) << length;
}

TEST(Base64, DecodingStopsAtTheFirstForeignCharacter)
{
    // Decoding never reports an error. It returns the whole bytes that come before the first
    // character it does not accept, and padding counts as the end of the data.
    const std::pair<std::string, std::string> cases[] = {
        {"Zm9vYg", "foob"},                         // unpadded decodes like padded
        {"Zm9vYmE", "fooba"},  {"Zm9vY", "foo"},    // a single leftover character carries nothing
        {"Zm9v\nYmFy", "foo"},                      // line break ends the data
        {"Zm9v YmFy", "foo"},  {"Zm9v-_Fy", "foo"}, // URL-safe alphabet is foreign
        {"Zg==Zm8=", "f"},                          // nothing after the padding
        {"\xC3\xA9Zm9v", ""},
    };
    for (const auto& [encoded, plain] : cases)
        EXPECT_EQ(base64_decode(encoded), plain) << encoded;
}
