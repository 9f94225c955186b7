/*
 * Bundles are folders holding Contents/Info.plist. Every lookup, creation and registration goes
 * through bundleFor, which resolves the folder to its canonical path and returns the single
 * BundleObject kept for it in a process-wide registry, reading the identifier and executable name
 * from Info.plist only the first time. The registry's mutex guards its list and the registry holds
 * one reference per bundle, so the Get functions hand out borrowed pointers while CFBundleCreate
 * adds one for the caller. The main bundle is located from /proc/self/exe and registered before
 * any identifier search.
 */
#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFBundleRegistry.h>

#include "CFMutableRef.h"
#include "CFObject.h"
#include "CFStringObject.h"

#include <plist/plist.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace tonmira::cf
{
namespace
{

// Info.plist files are small; anything larger is not one.
constexpr std::streamsize kLargestInfoPlist = 4 * 1024 * 1024;

class BundleObject final : public TypedObject<BundleObject>
{
public:
    BundleObject(std::string path, CFStringRef identifier, std::string executable)
        : path(std::move(path)), identifier(identifier), executable(std::move(executable))
    {
    }
    ~BundleObject() override { CFRelease(identifier); }

    const std::string path;       // absolute, without trailing "/"
    const CFStringRef identifier; // owned, may be null
    const std::string executable; // "CFBundleExecutable"; empty when none
};

bool isFolder(const std::string& path)
{
    struct stat info
    {
    };
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder as an absolute path without trailing "/" (symbolic links resolved).
std::optional<std::string> canonicalFolder(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    // realpath allocates with malloc, hence std::free; it fails for a missing path, so a folder
    // that does not exist gives nullopt.
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
    if (!resolved || !isFolder(resolved.get()))
        return std::nullopt;
    return std::string(resolved.get());
}

// The keys of <folder>/Contents/Info.plist (XML or binary) that bundles use.
struct InfoKeys
{
    std::string identifier; // "CFBundleIdentifier"
    std::string executable; // "CFBundleExecutable"
};

std::string stringItem(plist_t dict, const char* key)
{
    // A missing key or a value of another type gives an empty string, which callers treat as
    // absent.
    const plist_t item = plist_dict_get_item(dict, key);
    if (item == nullptr || plist_get_node_type(item) != PLIST_STRING)
        return {};
    char* value = nullptr;
    plist_get_string_val(item, &value);
    const std::unique_ptr<char, decltype(&std::free)> text(value, &std::free);
    return value != nullptr ? std::string(value) : std::string();
}

InfoKeys readInfoKeys(const std::string& folder)
{
    // Opened at the end so tellg gives the size. A missing or unreadable file gives empty keys,
    // and the bundle is still registered, with no identifier or executable.
    std::ifstream file(folder + "/Contents/Info.plist", std::ios::binary | std::ios::ate);
    if (!file)
        return {};
    // Sized by the file, not by the limit: zeroing megabytes for every
    // bundle costs a host more than reading it.
    const std::streamoff size = file.tellg();
    if (size <= 0 || size > kLargestInfoPlist)
        return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    file.seekg(0);
    file.read(&bytes[0], size);
    // gcount trims the buffer when fewer bytes arrive than tellg reported.
    const std::streamsize length = file.gcount();
    if (length <= 0)
        return {};
    bytes.resize(static_cast<size_t>(length));

    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    // Frees the parsed tree on every return; root starts null, so a parse that yields no tree is
    // rejected by the check below.
    const std::unique_ptr<void, decltype(&plist_free)> owner(root, &plist_free);
    if (root == nullptr || plist_get_node_type(root) != PLIST_DICT)
        return {};
    return {stringItem(root, "CFBundleIdentifier"), stringItem(root, "CFBundleExecutable")};
}

// Every bundle made or registered in this process, in that order; each entry
// holds one reference.
struct Registry
{
    std::mutex mutex;
    std::vector<BundleObject*> bundles;
};

Registry& registry()
{
    static Registry* const instance = new Registry; // lives as long as the bundles it hands out
    return *instance;
}

// The registered bundle of the folder, made when new; null when no folder.
BundleObject* bundleFor(const std::string& path)
{
    // The canonical form makes "b", "./b/" and a symbolic link to b share one registry entry.
    const auto folder = canonicalFolder(path);
    if (!folder)
        return nullptr;
    Registry& known = registry();
    const std::lock_guard<std::mutex> lock(known.mutex);
    for (BundleObject* bundle : known.bundles)
    {
        if (bundle->path == *folder)
            return bundle;
    }
    // Info.plist is read with the lock held, so two threads asking for the same new folder cannot
    // both create a bundle for it.
    InfoKeys keys = readInfoKeys(*folder);
    const CFStringRef identifier = keys.identifier.empty() ? nullptr : makeString(keys.identifier.c_str());
    // The new object's first reference is the one the registry holds.
    BundleObject* const bundle = make<BundleObject>(*folder, identifier, std::move(keys.executable));
    known.bundles.push_back(bundle);
    return bundle;
}

std::string mainBundlePath()
{
    // readlink writes no terminator; the zeroed buffer and the returned length bound the text.
    std::vector<char> buffer(PATH_MAX + 1, '\0');
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), PATH_MAX);
    if (length <= 0)
        return ".";
    std::string program(buffer.data(), static_cast<size_t>(length));
    // Example: "/opt/App/Contents/Linux/app" gives folder "/opt/App/Contents/Linux"; above is
    // "/opt/App/Contents", which ends in "Contents", so the bundle is "/opt/App". A program
    // outside that layout gives its own folder, and "/app" gives "/".
    std::string folder = program.substr(0, program.rfind('/'));
    // <bundle>/Contents/<platform>/<program>
    const size_t platform = folder.rfind('/');
    if (platform != std::string::npos)
    {
        const std::string above = folder.substr(0, platform);
        const size_t contents = above.rfind('/');
        if (contents != std::string::npos && above.substr(contents + 1) == "Contents")
            return above.substr(0, contents);
    }
    return folder.empty() ? "/" : folder;
}

CFURLRef folderURL(const std::string& path)
{
    // Made as a directory so the URL ends in "/", which lets relative names such as
    // "Contents/Resources/" resolve beneath the folder instead of replacing its last component.
    return CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.data()),
                                                   static_cast<CFIndex>(path.size()), true);
}

} // namespace

bool registerBundle(const std::string& path)
{
    // Registration puts the bundle in the list CFBundleGetBundleWithIdentifier searches, kept
    // alive by the registry's reference.
    return bundleFor(path) != nullptr;
}

} // namespace tonmira::cf

using namespace tonmira::cf;

CFTypeID CFBundleGetTypeID(void)
{
    return BundleObject::staticTypeID();
}

CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef bundleURL)
{
    if (bundleURL == nullptr)
        return nullptr;
    std::vector<UInt8> path(PATH_MAX + 1, 0);
    // Resolved against the base so a relative URL yields a full path; a non-file URL or a path
    // longer than PATH_MAX gives null.
    if (!CFURLGetFileSystemRepresentation(bundleURL, true, path.data(), static_cast<CFIndex>(path.size())))
        return nullptr;
    BundleObject* const bundle = bundleFor(reinterpret_cast<const char*>(path.data()));
    if (bundle == nullptr)
        return nullptr;
    bundle->retain(); // the caller's reference; the registry keeps its own
    return toMutableRef<CFBundleRef>(bundle);
}

CFBundleRef CFBundleGetMainBundle(void)
{
    // The lookup runs once per process; a null result is kept.
    static BundleObject* const main = bundleFor(mainBundlePath());
    return toMutableRef<CFBundleRef>(main);
}

CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID)
{
    const std::string* const wanted = utf8Of(bundleID);
    if (wanted == nullptr)
        return nullptr;
    // Called before taking the lock: bundleFor locks the same non-recursive mutex, so registering
    // the main bundle while holding it would deadlock.
    CFBundleGetMainBundle(); // known from the start, as on the platform
    Registry& known = registry();
    const std::lock_guard<std::mutex> lock(known.mutex);
    for (BundleObject* bundle : known.bundles)
    {
        // Bundles without an identifier are skipped; the first match in registration order wins.
        const std::string* const identifier = utf8Of(bundle->identifier);
        if (identifier != nullptr && *identifier == *wanted)
            return toMutableRef<CFBundleRef>(bundle);
    }
    return nullptr;
}

CFStringRef CFBundleGetIdentifier(CFBundleRef bundleRef)
{
    const BundleObject* const bundle = as<BundleObject>(bundleRef);
    return bundle != nullptr ? bundle->identifier : nullptr;
}

CFURLRef CFBundleCopyBundleURL(CFBundleRef bundleRef)
{
    const BundleObject* const bundle = as<BundleObject>(bundleRef);
    return bundle != nullptr ? folderURL(bundle->path) : nullptr;
}

CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundleRef)
{
    const BundleObject* const bundle = as<BundleObject>(bundleRef);
    if (bundle == nullptr)
        return nullptr;
    const CFURLRef base = folderURL(bundle->path);
    const CFStringRef relative = CFSTR("Contents/Resources/");
    const CFURLRef resources = CFURLCreateWithString(nullptr, relative, base);
    // The relative URL keeps its own reference to the base, so the local one can be dropped.
    CFRelease(base);
    return resources;
}

CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundleRef)
{
    const BundleObject* const bundle = as<BundleObject>(bundleRef);
    // A name that leaves Contents/MacOS/ names no executable of this bundle.
    if (bundle == nullptr || bundle->executable.empty() ||
        bundle->executable.find('/') != std::string::npos || bundle->executable == "." ||
        bundle->executable == "..")
        return nullptr;
    const std::string path = bundle->path + "/Contents/MacOS/" + bundle->executable;
    struct stat info
    {
    };
    // stat follows symbolic links, so a link to a regular file is accepted; a missing file or a
    // folder gives null.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    return CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.data()),
                                                   static_cast<CFIndex>(path.size()), false);
}
