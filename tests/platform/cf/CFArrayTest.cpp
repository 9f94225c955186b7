/*
 * Checks the array's ownership rules: with the type callbacks each element gains a reference that
 * the array drops when it goes, with a custom release callback each value is handed to it once at
 * the final release, and with no callbacks plain pointers are stored. It also checks index bounds,
 * comparison of two arrays by element value, and refusal of a null value list with a nonzero count
 * or of a negative count.
 */
#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFString.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{

TEST(CFArray, HoldsCFObjectsWithTheirOwnReferences)
{
    CFStringRef a = CFStringCreateWithCString(nullptr, "a", kCFStringEncodingUTF8);
    CFStringRef b = CFStringCreateWithCString(nullptr, "b", kCFStringEncodingUTF8);
    const void* values[] = {a, b};
    CFArrayRef array = CFArrayCreate(nullptr, values, 2, &kCFTypeArrayCallBacks);
    // a was created with one reference; the array's retain callback adds the second.
    EXPECT_EQ(CFGetRetainCount(a), 2);
    ASSERT_EQ(CFArrayGetCount(array), 2);
    EXPECT_EQ(CFArrayGetValueAtIndex(array, 1), b);
    // Index 2 is one past the end and -1 before the start; both read as null.
    EXPECT_EQ(CFArrayGetValueAtIndex(array, 2), nullptr);
    EXPECT_EQ(CFArrayGetValueAtIndex(array, -1), nullptr);

    CFStringRef a2 = CFStringCreateWithCString(nullptr, "a", kCFStringEncodingUTF8);
    const void* sameText[] = {a2, b};
    CFArrayRef equal = CFArrayCreate(nullptr, sameText, 2, &kCFTypeArrayCallBacks);
    // a2 is a different object with the same text as a, so this passes only if elements are
    // compared with CFEqual rather than by address.
    EXPECT_TRUE(CFEqual(array, equal));

    CFRelease(equal);
    CFRelease(array);
    EXPECT_EQ(CFGetRetainCount(a), 1);
    CFRelease(a);
    CFRelease(a2);
    CFRelease(b);
}

// An array made with a release callback owns the records it points to.
std::vector<int> released;
void ReleaseRecord(CFAllocatorRef, const void* value)
{
    released.push_back(*static_cast<const int*>(value));
    delete static_cast<const int*>(value);
}

TEST(CFArray, ReleaseCallbackTakesEveryValueOnceWhenTheArrayGoes)
{
    released.clear();
    // Only the release slot is set: the array takes no reference of its own and hands each value
    // to ReleaseRecord when it goes.
    const CFArrayCallBacks owning = {0, nullptr, ReleaseRecord, nullptr, nullptr};
    const void* values[] = {new int(1), new int(2)};
    CFArrayRef array = CFArrayCreate(nullptr, values, 2, &owning);
    CFRetain(array);
    // Releasing the extra reference leaves one, so nothing is released yet.
    CFRelease(array);
    EXPECT_TRUE(released.empty());
    CFRelease(array);
    // Both values come back in index order, each once.
    EXPECT_EQ(released, (std::vector<int>{1, 2}));
}

TEST(CFArray, PlainPointersAndBadArguments)
{
    int record = 7;
    const void* values[] = {&record};
    // With null callbacks the int is stored as a bare pointer, never retained or released.
    CFArrayRef plain = CFArrayCreate(nullptr, values, 1, nullptr);
    EXPECT_EQ(CFArrayGetValueAtIndex(plain, 0), &record);
    CFRelease(plain);

    EXPECT_EQ(CFArrayCreate(nullptr, nullptr, 1, nullptr), nullptr);
    EXPECT_EQ(CFArrayCreate(nullptr, values, -1, nullptr), nullptr);
    CFArrayRef empty = CFArrayCreate(nullptr, nullptr, 0, &kCFTypeArrayCallBacks);
    EXPECT_EQ(CFArrayGetCount(empty), 0);
    CFRelease(empty);
    // A null array counts as empty.
    EXPECT_EQ(CFArrayGetCount(nullptr), 0);
}

} // namespace
