/*
 * Exercises the core object model and the string, data and dictionary types: retain counts move
 * with CFRetain and CFRelease, null is accepted by the basic calls, equality and hashing go by
 * value rather than address, CFSTR constants are shared and outlive extra releases, and strings
 * are created from and converted to byte encodings with validation. Each test releases what it
 * creates, so a leak or double free shows under the address sanitizer.
 */
#include <CoreFoundation/CoreFoundation.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
// Returns a new string holding one reference, which the caller must release.
CFStringRef utf8(const char* text)
{
    return CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
}
} // namespace

TEST(CFBase, RetainAndReleaseCountReferences)
{
    CFStringRef s = utf8("abc");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(CFGetRetainCount(s), 1);
    EXPECT_EQ(CFRetain(s), s);
    EXPECT_EQ(CFGetRetainCount(s), 2);
    CFRelease(s);
    EXPECT_EQ(CFGetRetainCount(s), 1);
    CFRelease(s); // last reference: freed (ASan reports a leak or a double free otherwise)

    // Null passes through: retain returns null, release does nothing and the count reads 0.
    EXPECT_EQ(CFRetain(nullptr), nullptr);
    CFRelease(nullptr);
    EXPECT_EQ(CFGetRetainCount(nullptr), 0);
}

TEST(CFBase, TypesAreDistinctAndEqualityIsByValue)
{
    CFStringRef a = utf8("key");
    CFStringRef b = utf8("key");
    const UInt8 bytes[] = {'k', 'e', 'y'};
    CFDataRef d = CFDataCreate(kCFAllocatorDefault, bytes, 3);
    EXPECT_EQ(CFGetTypeID(a), CFStringGetTypeID());
    EXPECT_EQ(CFGetTypeID(d), CFDataGetTypeID());
    EXPECT_NE(CFStringGetTypeID(), CFDataGetTypeID());
    EXPECT_NE(CFBooleanGetTypeID(), CFDictionaryGetTypeID());
    // Two creations of the same text give two objects, so the addresses differ while CFEqual and
    // CFHash agree.
    EXPECT_NE(a, b);
    EXPECT_TRUE(CFEqual(a, b));
    EXPECT_EQ(CFHash(a), CFHash(b));
    EXPECT_FALSE(CFEqual(a, d)); // same bytes, different types
    EXPECT_FALSE(CFEqual(a, nullptr));
    CFRelease(a);
    CFRelease(b);
    CFRelease(d);
}

TEST(CFBase, ConstantsAreInternedAndImmortal)
{
    CFStringRef first = CFSTR("Tonmira");
    // The same literal yields the same object both times.
    EXPECT_EQ(CFSTR("Tonmira"), first);
    // Released twice more than it was ever retained, the constant must still read back its text
    // just below.
    CFRelease(first);
    CFRelease(first);
    EXPECT_STREQ(CFStringGetCStringPtr(first, kCFStringEncodingUTF8), "Tonmira");
    EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
    EXPECT_FALSE(CFBooleanGetValue(kCFBooleanFalse));
    // kCFBooleanTrue likewise stays usable after a stray release.
    CFRelease(kCFBooleanTrue);
    EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
}

TEST(CFString, CreationValidatesAndCountsUtf16Units)
{
    // One row per input: its bytes and encoding, whether creation should succeed, the expected
    // length in UTF-16 units and the expected UTF-8 text.
    struct Case
    {
        const char* bytes;
        CFStringEncoding encoding;
        bool valid;
        CFIndex length;
        const char* utf8;
    };
    const Case cases[] = {
        {"Tonmira", kCFStringEncodingUTF8, true, 7, "Tonmira"},
        {"", kCFStringEncodingUTF8, true, 0, ""},
        {"caf\xC3\xA9", kCFStringEncodingUTF8, true, 4, "caf\xC3\xA9"},
        {"\xF0\x9D\x84\x9E", kCFStringEncodingUTF8, true, 2, "\xF0\x9D\x84\x9E"}, // outside the BMP
        {"\xC3\x28", kCFStringEncodingUTF8, false, 0, nullptr},                   // bad continuation
        {"\xE2\x82", kCFStringEncodingUTF8, false, 0, nullptr},                   // truncated
        {"\xC0\xAF", kCFStringEncodingUTF8, false, 0, nullptr},                   // overlong "/"
        {"\xED\xA0\x80", kCFStringEncodingUTF8, false, 0, nullptr},               // surrogate
        {"caf\x8E", kCFStringEncodingMacRoman, true, 4, "caf\xC3\xA9"},
        {"\xDB\xA5\xF0", kCFStringEncodingMacRoman, true, 3, "\xE2\x82\xAC\xE2\x80\xA2\xEF\xA3\xBF"},
        {"abc", 0x0600, false, 0, nullptr}, // encoding not supported
    };
    // Invalid input gives null and the row is skipped; valid strings must report their UTF-16
    // length and read back as the expected UTF-8 bytes.
    for (const Case& c : cases)
    {
        CFStringRef s = CFStringCreateWithCString(kCFAllocatorDefault, c.bytes, c.encoding);
        EXPECT_EQ(s != nullptr, c.valid) << c.bytes;
        if (s == nullptr)
            continue;
        EXPECT_EQ(CFStringGetLength(s), c.length) << c.bytes;
        EXPECT_STREQ(CFStringGetCStringPtr(s, kCFStringEncodingUTF8), c.utf8);
        CFRelease(s);
    }
    // Null bytes are refused like invalid ones.
    EXPECT_EQ(CFStringCreateWithCString(kCFAllocatorDefault, nullptr, kCFStringEncodingUTF8), nullptr);
}

TEST(CFString, GetCStringEncodesOrRefuses)
{
    CFStringRef s = utf8("Gr\xC3\xBC\xC3\x9F"); // "Grüß", 6 UTF-8 bytes
    char buffer[16];
    // The buffer size counts the terminating zero, so 6 bytes of text need 7.
    EXPECT_FALSE(CFStringGetCString(s, buffer, 6, kCFStringEncodingUTF8)); // no room for the terminator
    ASSERT_TRUE(CFStringGetCString(s, buffer, 7, kCFStringEncodingUTF8));
    EXPECT_STREQ(buffer, "Gr\xC3\xBC\xC3\x9F");
    // Conversion to another encoding happens on request while the string keeps its stored form, as
    // the null pointer below shows.
    ASSERT_TRUE(CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingMacRoman));
    EXPECT_STREQ(buffer, "Gr\x9F\xA7");
    EXPECT_EQ(CFStringGetCStringPtr(s, kCFStringEncodingMacRoman), nullptr); // not stored that way
    CFRelease(s);

    CFStringRef han = utf8("\xE4\xB8\xAD");
    // A character with no MacRoman code makes the conversion report failure.
    EXPECT_FALSE(CFStringGetCString(han, buffer, sizeof buffer, kCFStringEncodingMacRoman));
    CFRelease(han);

    CFStringRef ascii = utf8("plain");
    // ASCII text has the same bytes in MacRoman, so a direct pointer is available.
    EXPECT_STREQ(CFStringGetCStringPtr(ascii, kCFStringEncodingMacRoman), "plain");
    CFRelease(ascii);
}

TEST(CFString, MaximumSizePerEncoding)
{
    // UTF-8 is sized at 3 bytes per UTF-16 unit, so 10 units give 30; MacRoman at 1 byte per unit
    // gives 10.
    EXPECT_EQ(CFStringGetMaximumSizeForEncoding(10, kCFStringEncodingUTF8), 30);
    EXPECT_EQ(CFStringGetMaximumSizeForEncoding(10, kCFStringEncodingMacRoman), 10);
    // An unsupported encoding, a negative length, or a length whose size would overflow all give
    // kCFNotFound; LONG_MAX / 2 times 3 exceeds LONG_MAX.
    EXPECT_EQ(CFStringGetMaximumSizeForEncoding(10, 0x0600), kCFNotFound);
    EXPECT_EQ(CFStringGetMaximumSizeForEncoding(-1, kCFStringEncodingUTF8), kCFNotFound);
    EXPECT_EQ(CFStringGetMaximumSizeForEncoding(LONG_MAX / 2, kCFStringEncodingUTF8), kCFNotFound);
}

TEST(CFString, CopyOfAnImmutableStringIsTheSameObject)
{
    CFStringRef s = utf8("x");
    // Copying an immutable string returns the same object with one more reference, as the count of
    // 2 shows.
    CFStringRef copy = CFStringCreateCopy(kCFAllocatorDefault, s);
    EXPECT_EQ(copy, s);
    EXPECT_EQ(CFGetRetainCount(s), 2);
    CFRelease(copy);
    CFRelease(s);
    EXPECT_EQ(CFStringCreateCopy(kCFAllocatorDefault, nullptr), nullptr);
}

TEST(CFData, CopiesItsBytes)
{
    // The zero in the middle shows the data is length-counted and not ended at a zero byte.
    UInt8 bytes[] = {1, 2, 3, 0, 5};
    CFDataRef d = CFDataCreate(kCFAllocatorDefault, bytes, 5);
    // Changing the source after creation must not show in d, proving the bytes were copied.
    bytes[0] = 9;
    ASSERT_EQ(CFDataGetLength(d), 5);
    EXPECT_EQ(CFDataGetBytePtr(d)[0], 1);
    EXPECT_EQ(CFDataGetBytePtr(d)[4], 5);
    CFRelease(d);

    // A null pointer is accepted with length 0 but refused with length 3.
    CFDataRef empty = CFDataCreate(kCFAllocatorDefault, nullptr, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(CFDataGetLength(empty), 0);
    CFRelease(empty);
    EXPECT_EQ(CFDataCreate(kCFAllocatorDefault, bytes, -1), nullptr);
    EXPECT_EQ(CFDataCreate(kCFAllocatorDefault, nullptr, 3), nullptr);
}

TEST(CFDictionary, TypeCallbacksRetainAndCompareByValue)
{
    // The type callbacks make the dictionary retain keys and values and compare keys with CFEqual
    // and CFHash.
    CFMutableDictionaryRef dict = CFDictionaryCreateMutable(
        kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFStringRef key = utf8("account");
    CFStringRef value = utf8("first");
    CFDictionarySetValue(dict, key, value);
    EXPECT_EQ(CFGetRetainCount(key), 2);
    EXPECT_EQ(CFGetRetainCount(value), 2);

    CFStringRef sameKey = utf8("account");
    // sameKey is a different object with equal text, so the lookup finds the entry by value.
    EXPECT_EQ(CFDictionaryGetValue(dict, sameKey), value);
    EXPECT_TRUE(CFDictionaryContainsKey(dict, sameKey));

    CFStringRef replacement = utf8("second");
    // Setting through an equal key updates the existing entry instead of adding a second.
    CFDictionarySetValue(dict, sameKey, replacement);
    EXPECT_EQ(CFDictionaryGetCount(dict), 1);
    EXPECT_EQ(CFGetRetainCount(value), 1); // the replaced value was released
    EXPECT_EQ(CFDictionaryGetValue(dict, key), replacement);

    CFDictionaryRemoveValue(dict, key);
    EXPECT_EQ(CFDictionaryGetCount(dict), 0);
    EXPECT_EQ(CFDictionaryGetValue(dict, key), nullptr);

    CFDictionarySetValue(dict, key, replacement);
    CFRelease(dict); // releases what it holds
    EXPECT_EQ(CFGetRetainCount(replacement), 1);
    EXPECT_EQ(CFGetRetainCount(key), 1);
    // Each of the four strings now holds only the reference from its creation.
    for (CFTypeRef ref : {CFTypeRef(key), CFTypeRef(sameKey), CFTypeRef(value), CFTypeRef(replacement)})
        CFRelease(ref);
}

TEST(CFDictionary, ImmutableAndPlainPointerDictionaries)
{
    CFStringRef k1 = utf8("a");
    CFStringRef k1Again = utf8("a");
    const void* keys[] = {k1};
    const void* values[] = {kCFBooleanTrue};
    CFDictionaryRef frozen =
        CFDictionaryCreate(kCFAllocatorDefault, keys, values, 1, &kCFTypeDictionaryKeyCallBacks,
                           &kCFTypeDictionaryValueCallBacks);
    // The cast only gets past the type check; the dictionary was made immutable, and the read
    // below shows the value unchanged.
    CFDictionarySetValue(const_cast<CFMutableDictionaryRef>(frozen), k1, kCFBooleanFalse); // refused
    EXPECT_EQ(CFDictionaryGetValue(frozen, k1Again), kCFBooleanTrue);
    CFRelease(frozen);

    int marker = 0;
    // With null callbacks, keys and values are stored as bare pointers.
    CFMutableDictionaryRef plain = CFDictionaryCreateMutable(kCFAllocatorDefault, 0, nullptr, nullptr);
    CFDictionarySetValue(plain, k1, &marker); // not a CF object: must not be retained
    EXPECT_EQ(CFDictionaryGetValue(plain, k1), &marker);
    EXPECT_EQ(CFDictionaryGetValue(plain, k1Again), nullptr); // compared by address
    // k1 was stored as a key but gained no reference.
    EXPECT_EQ(CFGetRetainCount(k1), 1);
    CFRelease(plain);
    CFRelease(k1);
    CFRelease(k1Again);
}
