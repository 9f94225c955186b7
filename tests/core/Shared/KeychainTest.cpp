/*
 * Tests the keychain wrapper: the query dictionary built for a key, and insert, find, update and
 * remove against an in-memory secret store installed for testing. It also checks the lines printed
 * on failure, behaviour with no secret service, and the cached bundle seed ID. The fixture
 * installs a MemorySecretStore before creating a wrapper for one service with no group, and
 * removes the store after the wrapper is freed.
 */
#include "QELFXCommonFunctions.h"

#include "SecItemTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// _bundleSeedID keeps its answer for the life of the process; each test case
// runs in a process of its own.

namespace
{
// Account values come back as CFData and other attributes as CFString; this reads either kind as
// text.
std::string textOf(const void* value)
{
    if (CFGetTypeID(value) == CFDataGetTypeID())
    {
        const auto data = static_cast<CFDataRef>(value);
        return std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(data)),
                           static_cast<size_t>(CFDataGetLength(data)));
    }
    return CFStringGetCStringPtr(static_cast<CFStringRef>(value), kCFStringEncodingUTF8);
}

// Returns a new CFData that the caller releases.
CFDataRef data(const std::string& s)
{
    return CFDataCreate(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(s.data()),
                        static_cast<CFIndex>(s.size()));
}

class Keychain : public testing::Test
{
protected:
    void SetUp() override
    {
        // The store is installed before the wrapper exists, so every wrapper call goes to it.
        tonmira::security::setSecretStoreForTesting(&store);
        wrapper = ZEBCKeychainWrapperCreateWithServiceAndGroup(CFSTR("com.example.tuner"), nullptr);
    }
    void TearDown() override
    {
        // Teardown runs in reverse order: the wrapper goes before the store is removed.
        ZEBCKeychainWrapperDealloc(wrapper);
        tonmira::security::setSecretStoreForTesting(nullptr);
    }

    tonmira::security::MemorySecretStore store;
    ZEBCKeychainWrapper wrapper{};
};
} // namespace

// A query holds the generic-password class, the key as both UTF-8 account data and generic
// attribute, the service, an always-this-device-only access setting and, only when given, the
// access group, six entries in all.
TEST(KeychainQuery, PreparedForTheKey)
{
    CFStringRef service = CFStringCreateWithCString(kCFAllocatorDefault, "svc", kCFStringEncodingUTF8);
    ZEBCKeychainWrapper grouped = ZEBCKeychainWrapperCreateWithServiceAndGroup(service, CFSTR("TEAM.group"));
    EXPECT_EQ(CFGetRetainCount(service), 2); // the wrapper holds a copy

    CFMutableDictionaryRef query = _prepareDict(grouped, CFSTR("licence-k\xC3\xA9y"));
    EXPECT_TRUE(CFEqual(CFDictionaryGetValue(query, kSecClass), kSecClassGenericPassword));
    EXPECT_EQ(CFGetTypeID(CFDictionaryGetValue(query, kSecAttrAccount)), CFDataGetTypeID());
    EXPECT_EQ(textOf(CFDictionaryGetValue(query, kSecAttrAccount)), "licence-k\xC3\xA9y");
    EXPECT_EQ(textOf(CFDictionaryGetValue(query, kSecAttrGeneric)), "licence-k\xC3\xA9y");
    EXPECT_EQ(textOf(CFDictionaryGetValue(query, kSecAttrService)), "svc");
    EXPECT_TRUE(
        CFEqual(CFDictionaryGetValue(query, kSecAttrAccessible), kSecAttrAccessibleAlwaysThisDeviceOnly));
    EXPECT_EQ(textOf(CFDictionaryGetValue(query, kSecAttrAccessGroup)), "TEAM.group");
    EXPECT_EQ(CFDictionaryGetCount(query), 6);
    CFRelease(query);

    // Dealloc releases the wrapper's hold on the service, bringing its count back to 1.
    ZEBCKeychainWrapperDealloc(grouped);
    EXPECT_EQ(CFGetRetainCount(service), 1);
    ZEBCKeychainWrapper ungrouped = ZEBCKeychainWrapperCreateWithServiceAndGroup(service, nullptr);
    query = _prepareDict(ungrouped, CFSTR("k"));
    EXPECT_FALSE(CFDictionaryContainsKey(query, kSecAttrAccessGroup));
    CFRelease(query);
    ZEBCKeychainWrapperDealloc(ungrouped);
    CFRelease(service);
}

TEST_F(Keychain, InsertFindUpdateRemove)
{
    CFDataRef v1 = data("v1");
    CFDataRef v2 = data("v2");
    testing::internal::CaptureStdout();
    // Stdout is captured to show that a successful insert prints nothing.
    EXPECT_EQ(ZEBCKeychainWrapperInsert(wrapper, CFSTR("key"), v1), errSecSuccess);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ""); // success logs nothing

    // found starts as v2, so reading v1 proves Find wrote it; the caller releases what Find
    // returns.
    CFDataRef found = v2;
    ASSERT_EQ(ZEBCKeychainWrapperFind(wrapper, CFSTR("key"), &found), errSecSuccess);
    EXPECT_EQ(textOf(found), "v1");
    CFRelease(found);

    EXPECT_EQ(ZEBCKeychainWrapperUpdate(wrapper, CFSTR("key"), v2), errSecSuccess);
    ASSERT_EQ(ZEBCKeychainWrapperFind(wrapper, CFSTR("key"), &found), errSecSuccess);
    EXPECT_EQ(textOf(found), "v2");
    CFRelease(found);
    // With a null output pointer Find only checks that the item exists.
    EXPECT_EQ(ZEBCKeychainWrapperFind(wrapper, CFSTR("key"), nullptr), errSecSuccess);

    EXPECT_EQ(ZEBCKeychainWrapperRemove(wrapper, CFSTR("key")), errSecSuccess);
    EXPECT_TRUE(store.items.empty());
    CFRelease(v1);
    CFRelease(v2);
}

// Each failed call prints one line naming the operation, the key and the numeric status, in call
// order; a failed Find also sets its output to null.
TEST_F(Keychain, FailuresAreLoggedWithTheirStatus)
{
    CFDataRef v = data("v");
    ASSERT_EQ(ZEBCKeychainWrapperInsert(wrapper, CFSTR("key"), v), errSecSuccess);
    testing::internal::CaptureStdout();
    EXPECT_EQ(ZEBCKeychainWrapperInsert(wrapper, CFSTR("key"), v), errSecDuplicateItem);
    EXPECT_EQ(ZEBCKeychainWrapperUpdate(wrapper, CFSTR("other"), v), errSecItemNotFound);
    EXPECT_EQ(ZEBCKeychainWrapperRemove(wrapper, CFSTR("other")), errSecItemNotFound);
    CFDataRef found = v;
    EXPECT_EQ(ZEBCKeychainWrapperFind(wrapper, CFSTR("other"), &found), errSecItemNotFound);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ZebrithAUKit|ZEBCKeychainWrapper: Unable to add item with key = key | error = -25299\n"
              "ZebrithAUKit|ZEBCKeychainWrapper: Unable to update item with key = other | error = -25300\n"
              "ZebrithAUKit|ZEBCKeychainWrapper: Unable to remove item with key = other | error = -25300\n"
              "ZebrithAUKit|ZEBCKeychainWrapper: Unable to find item with key = other | error = -25300\n");
    CFRelease(v);
}

TEST(KeychainWithoutService, EveryOperationReportsNotAvailable)
{
    // With no session bus address and a runtime folder that has no bus in it, no secret service
    // can be reached, so each call returns errSecNotAvailable and _bundleSeedID gives null.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", testing::TempDir().c_str(), 1);
    ZEBCKeychainWrapper wrapper = ZEBCKeychainWrapperCreateWithServiceAndGroup(CFSTR("svc"), nullptr);
    CFDataRef v = data("v");
    testing::internal::CaptureStdout();
    EXPECT_EQ(ZEBCKeychainWrapperInsert(wrapper, CFSTR("k"), v), errSecNotAvailable);
    EXPECT_EQ(ZEBCKeychainWrapperFind(wrapper, CFSTR("k"), nullptr), errSecNotAvailable);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ZebrithAUKit|ZEBCKeychainWrapper: Unable to add item with key = k | error = -25291\n"
              "ZebrithAUKit|ZEBCKeychainWrapper: Unable to find item with key = k | error = -25291\n");
    EXPECT_EQ(_bundleSeedID(), nullptr);
    CFRelease(v);
    ZEBCKeychainWrapperDealloc(wrapper);
}

// The seed is the part of a stored bundleSeedID item's access group before the first dot. It is
// cached, so clearing the store changes nothing and the message prints once.
TEST_F(Keychain, BundleSeedIsTheAccessGroupPrefixFoundOnce)
{
    store.items.push_back(
        {{{"account", "bundleSeedID"}, {"service", ""}, {"access-group", "ABCDE12345.com.example"}}, {}});
    testing::internal::CaptureStdout();
    CFStringRef seed = _bundleSeedID();
    store.items.clear();
    EXPECT_EQ(_bundleSeedID(), seed); // kept, not looked up again
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ZebrithAUKit|ZEBCKeychainWrapper: bundleSeedID = ABCDE12345\n");
    ASSERT_NE(seed, nullptr);
    EXPECT_EQ(textOf(seed), "ABCDE12345");
}

// With no such item, _bundleSeedID adds one with account bundleSeedID and an empty service, and
// prints nothing.
TEST_F(Keychain, BundleSeedItemIsAddedWhenMissing)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(_bundleSeedID(), nullptr); // the new item has no access group to split
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(store.items.size(), 1u);
    EXPECT_EQ(store.items[0].attributes.at("account"), "bundleSeedID");
    EXPECT_EQ(store.items[0].attributes.at("service"), "");
}
