/*
 * Tests the Security item calls as they run against a secret store. Without a store set for
 * testing and without a session bus they report errSecNotAvailable, but malformed queries fail
 * with errSecParam first; sessionBusAvailable decides from DBUS_SESSION_BUS_ADDRESS and
 * XDG_RUNTIME_DIR. The SecItemWithStore fixture installs a MemorySecretStore through
 * setSecretStoreForTesting so full add, find, update and delete cycles run and the stored items
 * can be inspected. Queries are built by query from pairs, each value handed over with a reference
 * of its own.
 */
#include "SecItemTesting.h"
#include <Security/Security.h>

#include "SecItemQuery.h"
#include "SecretServiceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using tonmira::security::Attributes;
using tonmira::security::StoredItem;

namespace
{
// Returns a new string with one reference owned by the caller, as query expects for its values.
CFStringRef text(const char* s)
{
    return CFStringCreateWithCString(kCFAllocatorDefault, s, kCFStringEncodingUTF8);
}

// Copies bytes by length, so embedded NUL bytes survive, as the binary account and raw value cases
// need.
CFDataRef data(const std::string& s)
{
    return CFDataCreate(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(s.data()),
                        static_cast<CFIndex>(s.size()));
}

// A query dictionary from key/value pairs; the values are released.
CFMutableDictionaryRef query(std::initializer_list<std::pair<CFStringRef, CFTypeRef>> entries)
{
    // The CFType callbacks make the dictionary retain each value, so releasing right after leaves
    // it the only owner; constants must go in through CFRetain to balance that release.
    CFMutableDictionaryRef d = CFDictionaryCreateMutable(
        kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    for (const auto& [key, value] : entries)
    {
        CFDictionarySetValue(d, key, value);
        CFRelease(value);
    }
    return d;
}

std::string bytesOf(CFTypeRef d)
{
    const auto ref = static_cast<CFDataRef>(d);
    const UInt8* p = CFDataGetBytePtr(ref);
    // Empty data may have no byte pointer, so that case becomes an empty string.
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(CFDataGetLength(ref))) : "";
}

std::string textOf(CFTypeRef s)
{
    return CFStringGetCStringPtr(static_cast<CFStringRef>(s), kCFStringEncodingUTF8);
}

class SecItemWithStore : public testing::Test
{
protected:
    // SetUp routes the item calls to the in-memory store and TearDown clears it, so later tests
    // see the bus path again; memory lives as long as the fixture.
    void SetUp() override { tonmira::security::setSecretStoreForTesting(&memory); }
    void TearDown() override { tonmira::security::setSecretStoreForTesting(nullptr); }

    // Generic-password class, service "svc" and the account as data; each call returns a new
    // dictionary the caller releases.
    CFMutableDictionaryRef itemQuery(const char* account)
    {
        return query({{kSecClass, CFRetain(kSecClassGenericPassword)},
                      {kSecAttrService, text("svc")},
                      {kSecAttrAccount, data(account)}});
    }

    tonmira::security::MemorySecretStore memory;
};

// Unsets the bus address and points the runtime directory at a folder the callers expect to hold
// no bus socket.
void noBus(const std::string& runtimeDir)
{
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
}
} // namespace

TEST(SecItem, NoSessionBusMeansNotAvailableAtOnce)
{
    noBus(testing::TempDir());
    ASSERT_FALSE(tonmira::security::sessionBusAvailable());
    CFMutableDictionaryRef q = query({{kSecClass, CFRetain(kSecClassGenericPassword)},
                                      {kSecAttrService, text("svc")},
                                      {kSecAttrAccount, data("key")},
                                      {kSecValueData, data("secret")}});
    CFMutableDictionaryRef changes = query({{kSecValueData, data("other")}});
    // result starts non-null so the check below shows a failed add resets it to null.
    CFTypeRef result = kCFBooleanTrue;
    EXPECT_EQ(SecItemAdd(q, &result), errSecNotAvailable);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(SecItemCopyMatching(q, nullptr), errSecNotAvailable);
    EXPECT_EQ(SecItemUpdate(q, changes), errSecNotAvailable);
    EXPECT_EQ(SecItemDelete(q), errSecNotAvailable);
    CFRelease(q);
    CFRelease(changes);
}

TEST(SecItem, SessionBusFoundFromTheEnvironment)
{
    // The pid keeps the folder name apart between runs; bind creates the socket file at dir/bus,
    // which the first case finds through XDG_RUNTIME_DIR alone.
    const std::string dir = testing::TempDir() + "secitem-bus-" + std::to_string(getpid());
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    const std::string socketPath = dir + "/bus";
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    struct Case
    {
        const char* busAddress; // null: unset
        const char* runtimeDir;
        bool available;
    };
    // The bound socket is named in the first entry, with a guid key after it and a tcp entry
    // behind a ';', and the case expects it found.
    const std::string pathAddress = "unix:path=" + socketPath + ",guid=1;tcp:host=x";
    const Case cases[] = {
        {nullptr, dir.c_str(), true},
        {pathAddress.c_str(), "", true},
        {"unix:path=/nonexistent/bus", dir.c_str(), false}, // the named bus decides
        {nullptr, "/nonexistent", false},
        {nullptr, "", false},
        {"unix:abstract=/tmp/dbus-x", "", true},
    };
    for (const Case& c : cases)
    {
        if (c.busAddress)
            setenv("DBUS_SESSION_BUS_ADDRESS", c.busAddress, 1);
        else
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        setenv("XDG_RUNTIME_DIR", c.runtimeDir, 1);
        EXPECT_EQ(tonmira::security::sessionBusAvailable(), c.available)
            << (c.busAddress ? c.busAddress : "(unset)") << " / " << c.runtimeDir;
    }
    close(fd);
    unlink(socketPath.c_str());
    rmdir(dir.c_str());
}

TEST(SecItem, MalformedQueriesAreParameterErrors)
{
    noBus(testing::TempDir()); // parameters are checked before the service
    CFMutableDictionaryRef noClass = query({{kSecAttrService, text("svc")}});
    CFMutableDictionaryRef otherClass = query({{kSecClass, text("internet-password")}});
    CFMutableDictionaryRef badAccount =
        query({{kSecClass, CFRetain(kSecClassGenericPassword)}, {kSecAttrAccount, CFRetain(kCFBooleanTrue)}});
    CFMutableDictionaryRef binaryAccount = query(
        {{kSecClass, CFRetain(kSecClassGenericPassword)}, {kSecAttrAccount, data(std::string("a\0b", 3))}});
    CFMutableDictionaryRef textValue =
        query({{kSecClass, CFRetain(kSecClassGenericPassword)}, {kSecValueData, text("not data")}});
    // Null, no class, a class other than generic password, a boolean account, an account with a
    // NUL byte and a value given as text are each refused the same way by add, find and delete.
    for (CFDictionaryRef q :
         {CFDictionaryRef(nullptr), CFDictionaryRef(noClass), CFDictionaryRef(otherClass),
          CFDictionaryRef(badAccount), CFDictionaryRef(binaryAccount), CFDictionaryRef(textValue)})
    {
        EXPECT_EQ(SecItemAdd(q, nullptr), errSecParam);
        EXPECT_EQ(SecItemCopyMatching(q, nullptr), errSecParam);
        EXPECT_EQ(SecItemDelete(q), errSecParam);
        if (q)
            CFRelease(q);
    }
}

TEST(SecItem, QueryIsReadIntoTextAttributes)
{
    CFMutableDictionaryRef q = query({{kSecClass, CFRetain(kSecClassGenericPassword)},
                                      {kSecAttrService, text("com.example.svc")},
                                      {kSecAttrAccount, data("k\xC3\xA9y")},
                                      {kSecAttrGeneric, data("k\xC3\xA9y")},
                                      {kSecAttrAccessGroup, text("ABCDE.group")},
                                      {kSecAttrAccessible, CFRetain(kSecAttrAccessibleAlwaysThisDeviceOnly)},
                                      {kSecValueData, data(std::string("\0\1\2", 3))},
                                      {kSecReturnData, CFRetain(kCFBooleanTrue)},
                                      {kSecMatchLimit, CFRetain(kSecMatchLimitAll)}});
    tonmira::security::ItemQuery read;
    // Account and generic come back as UTF-8 text read from their data, the accessibility setting
    // adds no attribute, and the value keeps its three raw bytes, NUL included.
    ASSERT_EQ(tonmira::security::readQuery(q, true, read), errSecSuccess);
    const Attributes expected = {{"service", "com.example.svc"},
                                 {"account", "k\xC3\xA9y"},
                                 {"generic", "k\xC3\xA9y"},
                                 {"access-group", "ABCDE.group"}};
    EXPECT_EQ(read.attributes, expected);
    ASSERT_TRUE(read.value.has_value());
    EXPECT_EQ(read.value->size(), 3u);
    // returnAttributes stays false when its key is absent, while kSecMatchLimitAll sets matchAll.
    EXPECT_TRUE(read.returnData);
    EXPECT_FALSE(read.returnAttributes);
    EXPECT_TRUE(read.matchAll);
    CFRelease(q);
}

TEST_F(SecItemWithStore, AddFindUpdateDelete)
{
    CFMutableDictionaryRef add = itemQuery("key");
    CFDataRef secret = data("v1");
    CFDictionarySetValue(add, kSecValueData, secret);
    CFRelease(secret);
    EXPECT_EQ(SecItemAdd(add, nullptr), errSecSuccess);
    // A second add with the same service and account is refused as a duplicate.
    EXPECT_EQ(SecItemAdd(add, nullptr), errSecDuplicateItem);
    CFRelease(add);

    CFMutableDictionaryRef find = itemQuery("key");
    CFDictionarySetValue(find, kSecReturnData, kCFBooleanTrue);
    CFTypeRef result = nullptr;
    ASSERT_EQ(SecItemCopyMatching(find, &result), errSecSuccess);
    EXPECT_EQ(bytesOf(result), "v1");
    CFRelease(result);

    CFMutableDictionaryRef changes = query({{kSecValueData, data("v2")}});
    CFMutableDictionaryRef match = itemQuery("key");
    EXPECT_EQ(SecItemUpdate(match, changes), errSecSuccess);
    // find is reused unchanged, so it now returns the updated value.
    ASSERT_EQ(SecItemCopyMatching(find, &result), errSecSuccess);
    EXPECT_EQ(bytesOf(result), "v2");
    CFRelease(result);

    // With kSecReturnAttributes also set, the result becomes a dictionary holding attributes and
    // value together; the account comes back as text although the query gave it as data.
    CFDictionarySetValue(find, kSecReturnAttributes, kCFBooleanTrue);
    ASSERT_EQ(SecItemCopyMatching(find, &result), errSecSuccess);
    ASSERT_EQ(CFGetTypeID(result), CFDictionaryGetTypeID());
    const auto attributes = static_cast<CFDictionaryRef>(result);
    EXPECT_EQ(textOf(CFDictionaryGetValue(attributes, kSecAttrService)), "svc");
    EXPECT_EQ(textOf(CFDictionaryGetValue(attributes, kSecAttrAccount)), "key");
    EXPECT_EQ(bytesOf(CFDictionaryGetValue(attributes, kSecValueData)), "v2");
    CFRelease(result);

    EXPECT_EQ(SecItemDelete(match), errSecSuccess);
    // After the delete every call on the item reports not found, and the failed find leaves result
    // null.
    EXPECT_EQ(SecItemDelete(match), errSecItemNotFound);
    EXPECT_EQ(SecItemCopyMatching(find, &result), errSecItemNotFound);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(SecItemUpdate(match, changes), errSecItemNotFound);
    for (CFTypeRef ref : {CFTypeRef(find), CFTypeRef(changes), CFTypeRef(match)})
        CFRelease(ref);
}

TEST_F(SecItemWithStore, UpdateCanRenameAndMatchAllIsRefused)
{
    CFMutableDictionaryRef add = itemQuery("old");
    CFDataRef secret = data("kept");
    CFDictionarySetValue(add, kSecValueData, secret);
    CFRelease(secret);
    ASSERT_EQ(SecItemAdd(add, nullptr), errSecSuccess);
    CFMutableDictionaryRef rename = query({{kSecAttrAccount, data("new")}});
    // Changes carrying a new account rename the item in place: the store still holds one item,
    // with the new account and the old secret.
    ASSERT_EQ(SecItemUpdate(add, rename), errSecSuccess);
    ASSERT_EQ(memory.items.size(), 1u);
    EXPECT_EQ(memory.items[0].attributes.at("account"), "new");
    EXPECT_EQ(std::string(memory.items[0].secret.begin(), memory.items[0].secret.end()), "kept");

    CFDictionarySetValue(add, kSecMatchLimit, kSecMatchLimitAll);
    // Asking for every match is refused as unimplemented, even though one item matches.
    EXPECT_EQ(SecItemCopyMatching(add, nullptr), errSecUnimplemented);
    CFRelease(add);
    CFRelease(rename);
}
