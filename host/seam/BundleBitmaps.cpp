/*
 * Checks that a bundle's Contents/Resources folder directly holds at least one regular PNG file,
 * and throws EditorError naming the bundle otherwise.
 */
#include "BundleBitmaps.h"

#include "EditorSession.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace tonmira::host
{
namespace
{
namespace fs = std::filesystem;

bool isPng(const fs::path& file)
{
    std::string extension = file.extension().string();
    // Lowercases the extension so .PNG and .Png also count.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return extension == ".png";
}
} // namespace

void requireBundleBitmaps(const std::string& bundlePath, const std::string& what)
{
    const fs::path resources = fs::path(bundlePath) / "Contents" / "Resources";
    std::error_code error;
    // Any iteration error, a missing folder among them, stops the scan and leads to the throw;
    // subfolders are not searched.
    for (fs::directory_iterator entry(resources, error), end; !error && entry != end; entry.increment(error))
        if (isPng(entry->path()) && entry->is_regular_file(error))
            return;
    throw EditorError(what + " '" + bundlePath +
                      "' holds no bitmaps in Contents/Resources, so its editor cannot be shown");
}

} // namespace tonmira::host
