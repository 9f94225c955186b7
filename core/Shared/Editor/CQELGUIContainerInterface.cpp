/*
 * Loads numbered bitmaps and SVG images from the bundle's resources folder or further folders,
 * keeps them in a map by number, and answers control positions from a table. Bitmap loading drops
 * any old bitmap first, finds the base image with its extension, then adds scale variants trying
 * that extension first. Every failed load clears allLoaded, which nothing here sets back. The
 * destructor releases all references of every stored bitmap.
 */
#include "CQELGUIContainerInterface.h"

#include "QELBundleResources.h"
#include "ZEBSVGGraphics.h"

#include "vstgui/lib/platform/iplatformbitmap.h"
#include "vstgui/lib/platform/mac/macglobals.h"

#include <nanosvg.h>

#include <climits>
#include <cstdio>
#include <iomanip>
#include <locale>
#include <sstream>

using namespace VSTGUI;

namespace
{

// Tried in this order after any preferred extension; the first that loads wins.
const char* const kStandardExtensions[] = {".png", ".bmp", ".jpg", ".pict"};

std::string NumberedName(const char* prefix, long number)
{
    char name[32];
    // %05ld pads with zeros to five digits, so "bmp" with 42 gives "bmp00042"; snprintf cuts off
    // anything beyond the 32-byte buffer.
    std::snprintf(name, sizeof name, "%s%05ld", prefix, number);
    return name;
}

} // namespace

CQELGUIContainerInterface::CQELGUIContainerInterface()
    : resourcesPath(GetBundleResourcesPath(static_cast<CFBundleRef>(gBundleRef)))
{
}

CQELGUIContainerInterface::~CQELGUIContainerInterface()
{
    for (auto& [number, bitmap] : bitmaps)
    {
        if (!bitmap)
            continue;
        // All references go, including ones views still hold, so no bitmap outlives the store.
        for (int32_t count = bitmap->getNbReference(); count > 0; --count)
            bitmap->forget();
        bitmap = nullptr;
    }
}

CBitmap* CQELGUIContainerInterface::GetBitmap(long number) const
{
    const auto it = bitmaps.find(number);
    return it == bitmaps.end() ? nullptr : it->second;
}

void CQELGUIContainerInterface::ReleaseBitmap(long number)
{
    const auto it = bitmaps.find(number);
    if (it == bitmaps.end())
        return;
    if (it->second)
        it->second->forget();
    bitmaps.erase(it);
}

int CQELGUIContainerInterface::LoadBitmapFromResources(long number, bool withoutScaleVariants)
{
    // Released first, so a failed load leaves nothing under number rather than the old bitmap.
    ReleaseBitmap(number);
    const std::string name = NumberedName("bmp", number);

    // Loads name from the resources folder, else from the first further
    // folder that has it.
    const auto loadFromFolders =
        [this](const std::string& fileName, std::string& extension, const std::string& preferred)
    {
        std::string basePath = resourcesPath + fileName;
        SharedPointer<IPlatformBitmap> found = LoadPlatformBitmapFromPath(basePath, extension, preferred);
        // The loop stops at the first folder that yields an image.
        for (auto folder = altResourcesPaths.begin(); !found && folder != altResourcesPaths.end(); ++folder)
        {
            basePath = *folder + fileName;
            found = LoadPlatformBitmapFromPath(basePath, extension, preferred);
        }
        return found;
    };

    std::string extension;
    // With an empty preferred extension only the standard list is tried; extension records which
    // one matched.
    const SharedPointer<IPlatformBitmap> platformBitmap = loadFromFolders(name, extension, std::string());
    if (!platformBitmap)
    {
        allLoaded = false;
        return 1;
    }
    // The new bitmap starts with one reference, which the map takes over below.
    auto* bitmap = new CBitmap(platformBitmap);

    if (!withoutScaleVariants)
    {
        for (double scale : scalesToLookFor)
        {
            const std::string suffix = getSuffixForScale(scale);
            // Without a suffix the plain image would come back as a variant.
            if (suffix.empty())
                continue;
            std::string variantExtension;
            const SharedPointer<IPlatformBitmap> variant =
                loadFromFolders(name + suffix, variantExtension, extension);
            if (!variant)
                continue;
            // A found variant's extension becomes the preferred one for the next scale.
            extension = variantExtension;
            variant->setScaleFactor(scale);
            bitmap->addBitmap(variant);
        }
    }

    // Without a platform image the bitmap's only reference is dropped and the load counts as
    // failed.
    if (!bitmap->getPlatformBitmap())
    {
        bitmap->forget();
        allLoaded = false;
        return 1;
    }
    bitmaps[number] = bitmap;
    return 0;
}

SharedPointer<IPlatformBitmap>
CQELGUIContainerInterface::LoadPlatformBitmapFromPath(std::string& basePath, std::string& foundExtension,
                                                      std::string preferredExtension)
{
    if (!preferredExtension.empty())
    {
        // owned() adopts the reference createFromPath returns, so the shared pointer holds the
        // only one.
        if (auto bitmap = owned(IPlatformBitmap::createFromPath((basePath + preferredExtension).c_str())))
        {
            foundExtension = preferredExtension;
            return bitmap;
        }
    }
    for (const char* extension : kStandardExtensions)
    {
        if (auto bitmap = owned(IPlatformBitmap::createFromPath((basePath + extension).c_str())))
        {
            foundExtension = extension;
            return bitmap;
        }
    }
    return nullptr;
}

std::string CQELGUIContainerInterface::getSuffixForScale(double& scale)
{
    // Written as !(scale > 0) so that NaN also gives an empty suffix.
    if (!(scale > 0))
        return std::string();
    // Classic locale: the host's locale must not turn "0.5" into "0,5".
    std::ostringstream suffix;
    suffix.imbue(std::locale::classic());
    if (scale < 1.0)
    {
        // One decimal below 1: 0.5 gives "#0.5x".
        suffix << '#' << std::fixed << std::setprecision(1) << static_cast<float>(scale) << 'x';
        return suffix.str();
    }
    // Adding 0.5 before truncating rounds to nearest: 1.5 becomes 2.0 and "#2x", 1.4 becomes 1.9
    // and "#1x".
    const double rounded = scale + 0.5;
    // The cast is undefined beyond int's range, so such factors give an empty suffix instead.
    if (!(rounded < static_cast<double>(INT_MAX) + 1.0))
        return std::string();
    suffix << '#' << static_cast<int>(rounded) << 'x';
    return suffix.str();
}

bool CQELGUIContainerInterface::decodeScaleFactorFromName(std::string name, double& scale)
{
    const auto hash = name.rfind('#');
    if (hash == std::string::npos)
        return false;
    // "bmp00042#2x" yields the text "2" between '#' and 'x'.
    const auto x = name.rfind('x');
    if (x == std::string::npos || x < hash)
        return false;
    std::istringstream text(name.substr(hash + 1, x - hash - 1));
    text.imbue(std::locale::classic());
    double value = 0;
    // Only a leading number is needed; text after it is ignored.
    if (!(text >> value))
        return false;
    // scale changes only when a number was read.
    scale = value;
    return true;
}

std::string CQELGUIContainerInterface::removeScaleFactorFromName(std::string name)
{
    const auto hash = name.rfind('#');
    // "bmp00042#2x" gives "bmp00042".
    return hash == std::string::npos ? std::string() : name.substr(0, hash);
}

void CQELGUIContainerInterface::setScalesToLookFor(std::vector<double> scales)
{
    scalesToLookFor = std::move(scales);
}

void CQELGUIContainerInterface::addAltResourcesPath(const std::string& path)
{
    altResourcesPaths.push_back(path);
}

void CQELGUIContainerInterface::setAltResourcesPaths(const std::vector<std::string>& paths)
{
    altResourcesPaths = paths;
}

void CQELGUIContainerInterface::clearAltResourcesPaths()
{
    altResourcesPaths.clear();
}

int CQELGUIContainerInterface::LoadSVGFromResources(long number)
{
    // The image is loaded before the old bitmap is released, so a failure leaves the stored one in
    // place.
    NSVGimage* image = loadNSVGimageFromRes(number);
    if (!image)
    {
        allLoaded = false;
        return 1;
    }
    ReleaseBitmap(number);
    // The new graphics object's initial reference becomes the store's.
    bitmaps[number] = new ZEBSVGGraphics(image, 1.0);
    return 0;
}

NSVGimage* CQELGUIContainerInterface::loadNSVGimageFromRes(long number)
{
    const std::string name = NumberedName("svg", number) + ".svg";
    // The resources folder is tried first, then the further folders in order.
    if (NSVGimage* image = ZEBSVGGraphics::loadSVGFromPath(resourcesPath + name))
        return image;
    for (const std::string& folder : altResourcesPaths)
    {
        if (NSVGimage* image = ZEBSVGGraphics::loadSVGFromPath(folder + name))
            return image;
    }
    return nullptr;
}

QELRect CQELGUIContainerInterface::getPosition(long number) const
{
    if (!positions)
        return QELRect();
    const auto it = positions->positions.find(number);
    // A number without its own entry falls back to the table's default rectangle.
    return it == positions->positions.end() ? positions->defaultPosition : it->second;
}

CPoint CQELGUIContainerInterface::getPositionCPoint(long number) const
{
    const QELRect r = getPosition(number);
    // Only the top-left corner is kept.
    return CPoint(static_cast<CCoord>(r.left), static_cast<CCoord>(r.top));
}

CRect CQELGUIContainerInterface::getPositionCRect(long number) const
{
    const QELRect r = getPosition(number);
    return CRect(static_cast<CCoord>(r.left), static_cast<CCoord>(r.top), static_cast<CCoord>(r.right),
                 static_cast<CCoord>(r.bottom));
}

void CQELGUIContainerInterface::setIsAU(bool au, const char* bundleIdentifier)
{
    isAU = au;
#ifdef TONMIRA_EDITOR_FOR_AU_VIEW
    // isAU is set in every case; the folder changes only in the Audio Unit build and with a
    // non-empty identifier.
    if (!au || !bundleIdentifier || !*bundleIdentifier)
        return;
    CFStringRef identifier =
        CFStringCreateWithCString(kCFAllocatorDefault, bundleIdentifier, kCFStringEncodingUTF8);
    if (!identifier)
        return;
    CFBundleRef bundle = CFBundleGetBundleWithIdentifier(identifier);
    // The identifier is released right after the lookup; the bundle comes from a Get call, so it
    // is not released.
    CFRelease(identifier);
    if (!bundle)
        return;
    const std::string path = GetBundleResourcesPath(bundle);
    // An empty path keeps the previous folder.
    if (!path.empty())
        resourcesPath = path;
#else
    (void)bundleIdentifier;
#endif
}
