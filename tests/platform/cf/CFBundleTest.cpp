/*
 * Checks bundle lookup over real folders built in a temporary directory: a bundle registered by
 * path, or opened with CFBundleCreate, can be found by the identifier read from its Info.plist in
 * XML or binary form, and reports its folder, resources and executable paths. A missing or broken
 * Info.plist still gives a bundle but no identifier, and bad arguments give null. The Bundles
 * fixture builds each folder, and pathOf turns returned URLs back into paths for comparison.
 */
#include "TempFolder.h"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFBundleRegistry.h>

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

namespace fs = std::filesystem;

// The identifier is inserted as is, so it must be text that needs no XML escaping.
std::string xmlInfoPlist(const std::string& identifier)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>CFBundleName</key><string>Test</string>"
           "<key>CFBundleIdentifier</key><string>" +
           identifier + "</string></dict></plist>\n";
}

// Encodes the identifier as a binary plist; the result can hold zero bytes, so the string is built
// from pointer and length.
std::string binaryInfoPlist(const std::string& identifier)
{
    plist_t dict = plist_new_dict();
    plist_dict_set_item(dict, "CFBundleIdentifier", plist_new_string(identifier.c_str()));
    char* bytes = nullptr;
    uint32_t length = 0;
    // plist_to_bin allocates the output, which is copied into result before being freed.
    plist_to_bin(dict, &bytes, &length);
    std::string result(bytes, length);
    std::free(bytes);
    plist_free(dict);
    return result;
}

// Returns an empty string when the URL cannot be written as a path in 4096 bytes; true resolves it
// against its base first.
std::string pathOf(CFURLRef url)
{
    char buffer[4096];
    if (!CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8*>(buffer), sizeof buffer))
        return {};
    return buffer;
}

class Bundles : public ::testing::Test
{
protected:
    // A bundle folder; an Info.plist with the given content unless it is empty.
    fs::path makeBundle(const std::string& name, const std::string& infoPlist)
    {
        // Every bundle is made under the fixture's temporary folder.
        const fs::path folder = root_ / name;
        fs::create_directories(folder / "Contents" / "Resources");
        // An empty string means no Info.plist at all, which the broken-plist test relies on.
        if (!infoPlist.empty())
            std::ofstream(folder / "Contents" / "Info.plist", std::ios::binary) << infoPlist;
        return folder;
    }

    tonmira_test::TempFolder folder_{"tonmira-bundles"};
    // Declared after folder_, so the reference binds to a member that is already built.
    const fs::path& root_ = folder_.path;
};

TEST_F(Bundles, RegisteredBundleIsFoundByItsIdentifierWithItsResources)
{
    const fs::path folder = makeBundle("Plug.aaxplugin", xmlInfoPlist("com.example.plug"));
    // Before registration the identifier is unknown.
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("com.example.plug")), nullptr);
    // Registering with a trailing slash and again without must both succeed.
    ASSERT_TRUE(tonmira::cf::registerBundle(folder.string() + "/"));
    EXPECT_TRUE(tonmira::cf::registerBundle(folder.string()));

    CFBundleRef bundle = CFBundleGetBundleWithIdentifier(CFSTR("com.example.plug"));
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(CFEqual(CFBundleGetIdentifier(bundle), CFSTR("com.example.plug")));

    CFURLRef bundleURL = CFBundleCopyBundleURL(bundle);
    // The reported URL has no trailing slash even though registration used one.
    EXPECT_EQ(pathOf(bundleURL), folder.string());
    CFURLRef resources = CFBundleCopyResourcesDirectoryURL(bundle);
    EXPECT_EQ(pathOf(resources), (folder / "Contents" / "Resources").string());
    CFRelease(bundleURL);
    CFRelease(resources);
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("com.example.other")), nullptr);
}

TEST_F(Bundles, CreateReadsBinaryPlistsAndGivesOneObjectPerFolder)
{
    const fs::path folder = makeBundle("View.bundle", binaryInfoPlist("com.example.view"));
    const std::string path = folder.string();
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(path.data()), static_cast<CFIndex>(path.size()), true);
    // Both calls must return one object; each still owes a release, hence the two CFRelease calls.
    CFBundleRef first = CFBundleCreate(nullptr, url);
    CFBundleRef second = CFBundleCreate(nullptr, url);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(CFEqual(CFBundleGetIdentifier(first), CFSTR("com.example.view")));
    // CFBundleCreate alone makes the bundle findable by identifier, without registerBundle.
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("com.example.view")), first);
    CFRelease(first);
    CFRelease(second);
    CFRelease(url);
}

TEST_F(Bundles, MissingOrBrokenInfoPlistLeavesNoIdentifier)
{
    // Three Info.plist cases: none, cut-off XML, and a well-formed plist whose root is an array
    // instead of a dict.
    for (const std::string& content : {std::string(), std::string("<plist><dict><key>x"),
                                       std::string("<plist version=\"1.0\"><array/></plist>")})
    {
        // The content length names each folder, e.g. B0.bundle for the empty case, keeping the
        // three apart.
        const fs::path folder = makeBundle("B" + std::to_string(content.size()) + ".bundle", content);
        const std::string path = folder.string();
        CFURLRef url = CFURLCreateFromFileSystemRepresentation(
            nullptr, reinterpret_cast<const UInt8*>(path.data()), static_cast<CFIndex>(path.size()), true);
        CFBundleRef bundle = CFBundleCreate(nullptr, url);
        // Even without a usable Info.plist the folder still yields a bundle.
        ASSERT_NE(bundle, nullptr) << content;
        EXPECT_EQ(CFBundleGetIdentifier(bundle), nullptr) << content;
        CFRelease(bundle);
        CFRelease(url);
    }
    // A folder that does not exist and an empty path are both refused.
    EXPECT_FALSE(tonmira::cf::registerBundle((root_ / "Missing.bundle").string()));
    EXPECT_FALSE(tonmira::cf::registerBundle(""));
    EXPECT_EQ(CFBundleCreate(nullptr, nullptr), nullptr);
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(nullptr), nullptr);
    EXPECT_EQ(CFBundleCopyResourcesDirectoryURL(nullptr), nullptr);
}

TEST_F(Bundles, ExecutableURLNamesAnExistingProgramInsideContentsMacOS)
{
    struct Case
    {
        const char* name;
        const char* executableKey; // null: no key
        const char* fileCreated;   // under Contents/MacOS, null: none
        bool found;
    };
    // Only Good finds an executable: NoKey lacks CFBundleExecutable, NoFile names a missing file,
    // Escapes names a path leaving Contents/MacOS, and Folder names the Sub directory rather than
    // a file.
    const Case cases[] = {
        {"Good", "Plug", "Plug", true},     {"NoKey", nullptr, "Plug", false},
        {"NoFile", "Plug", nullptr, false}, {"Escapes", "../Info.plist", nullptr, false},
        {"Folder", "Sub", nullptr, false},
    };
    for (const Case& c : cases)
    {
        std::string plist = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
        if (c.executableKey != nullptr)
            plist += std::string("<key>CFBundleExecutable</key><string>") + c.executableKey + "</string>";
        plist += "</dict></plist>";
        const fs::path folder = makeBundle(std::string(c.name) + ".aaxplugin", plist);
        // Sub is made in every case so the Folder case names an existing directory.
        fs::create_directories(folder / "Contents" / "MacOS" / "Sub");
        if (c.fileCreated != nullptr)
            std::ofstream(folder / "Contents" / "MacOS" / c.fileCreated) << "x";
        const std::string path = folder.string();
        CFURLRef url = CFURLCreateFromFileSystemRepresentation(
            nullptr, reinterpret_cast<const UInt8*>(path.data()), static_cast<CFIndex>(path.size()), true);
        CFBundleRef bundle = CFBundleCreate(nullptr, url);
        ASSERT_NE(bundle, nullptr) << c.name;
        CFURLRef executable = CFBundleCopyExecutableURL(bundle);
        EXPECT_EQ(executable != nullptr, c.found) << c.name;
        if (executable != nullptr)
        {
            // The URL must be Contents/MacOS joined with the key's value.
            EXPECT_EQ(pathOf(executable), (folder / "Contents" / "MacOS" / c.executableKey).string());
            CFRelease(executable);
        }
        CFRelease(bundle);
        CFRelease(url);
    }
    EXPECT_EQ(CFBundleCopyExecutableURL(nullptr), nullptr);
}

TEST(MainBundle, IsTheProgramsFolder)
{
    CFBundleRef main = CFBundleGetMainBundle();
    ASSERT_NE(main, nullptr);
    // Repeated calls return the same object.
    EXPECT_EQ(main, CFBundleGetMainBundle());
    CFURLRef url = CFBundleCopyBundleURL(main);
    // The main bundle is the folder holding the running executable, found through /proc/self/exe.
    EXPECT_EQ(pathOf(url), fs::canonical("/proc/self/exe").parent_path().string());
    CFRelease(url);
}

} // namespace
