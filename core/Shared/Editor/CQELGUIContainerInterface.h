// The editor's store of graphic resources: bitmaps found by number in the
// plug-in bundle's resources folder ("bmp%05d" with the first of ".png",
// ".bmp", ".jpg", ".pict" that loads), with optional variants for display
// scale factors ("bmp%05d#2x.png") and further folders to look in; SVG images
// ("svg%05d.svg"); control positions; and values from property-list files.
//
// The store adds no reference when it keeps a bitmap beyond the one it got by
// creating it, but drops every reference a bitmap still has when it is
// destroyed: it must go after every view that uses its bitmaps.
#pragma once

#include "QELEditorBuild.h"
#include "QELRect.h"

#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/cpoint.h"
#include "vstgui/lib/crect.h"

#include <map>
#include <string>
#include <vector>

struct NSVGimage;

class CQELGUIContainerInterface
{
public:
    // The resources folder is the one of the bundle the editor glue recorded
    // (VSTGUI::gBundleRef).
    CQELGUIContainerInterface();
    virtual ~CQELGUIContainerInterface();
    CQELGUIContainerInterface(const CQELGUIContainerInterface&) = delete;
    CQELGUIContainerInterface& operator=(const CQELGUIContainerInterface&) = delete;

    // The derived container loads its resources here.
    virtual void Init() = 0;

    // Null when nothing is stored under number.
    VSTGUI::CBitmap* GetBitmap(long number) const;
    // Loads bitmap number, replacing one stored under it. 0 when loaded, 1
    // when no image was found (then nothing stays stored under number).
    int LoadBitmapFromResources(long number, bool withoutScaleVariants);
    // The first of basePath + preferredExtension (when not empty), then the
    // four standard extensions, that loads; foundExtension tells which. The
    // pointer holds the only reference.
    VSTGUI::SharedPointer<VSTGUI::IPlatformBitmap> LoadPlatformBitmapFromPath(std::string& basePath,
                                                                              std::string& foundExtension,
                                                                              std::string preferredExtension);

    // "#2x" for 2.0 and 1.5, "#1x" for 1.0, "#0.5x" for 0.5; empty for a
    // factor of zero or less, NaN, or one too large to print.
    std::string getSuffixForScale(double& scale);
    // The factor between the last '#' and the last 'x' after it; false when
    // the name has no such part or it is no number.
    bool decodeScaleFactorFromName(std::string name, double& scale);
    // The name before its last '#'; empty when it has none.
    std::string removeScaleFactorFromName(std::string name);

    void setScalesToLookFor(std::vector<double> scales);
    void addAltResourcesPath(const std::string& path);
    void setAltResourcesPaths(const std::vector<std::string>& paths);
    void clearAltResourcesPaths();

    // False once any load has failed.
    bool allBitmapsLoadedSuccessfully() const { return allLoaded; }

    // Loads svg number as a ZEBSVGGraphics, replacing a bitmap stored under
    // number. 0 when loaded, 1 when not (then nothing changes).
    int LoadSVGFromResources(long number);
    // The image of "svg%05d.svg" from the first folder that has a readable
    // one; owned by the caller. Null when none.
    NSVGimage* loadNSVGimageFromRes(long number);

    // The positions table's rectangle; all zero without a table or entry.
    QELRect getPosition(long number) const;
    VSTGUI::CPoint getPositionCPoint(long number) const;
    VSTGUI::CRect getPositionCRect(long number) const;

    // The Audio Unit build also switches to the resources folder of the
    // bundle with that identifier (unchanged when there is none).
    void setIsAU(bool isAU, const char* bundleIdentifier);
    bool getIsAU() const { return isAU; }

    // A value of the top-level dictionary of an XML or binary property list.
    // False (value 0 or empty) for an empty path or key, an unreadable or
    // malformed file, a missing key or a value of another kind.
    static bool GetIntValueFromPlistKey(const std::string& plistPath, const std::string& key, int& value);
    static bool GetStringValueFromPlistKey(const std::string& plistPath, const std::string& key,
                                           std::string& value);

protected:
    // Drops the store's reference of the bitmap under number and the entry.
    void ReleaseBitmap(long number);

    std::map<long, VSTGUI::CBitmap*> bitmaps;
    CQELCtrlPositions* positions = nullptr; // set and owned by the derived container
    std::string resourcesPath;
    bool isAU = false;
    std::vector<double> scalesToLookFor;
    std::vector<std::string> altResourcesPaths;
    bool allLoaded = true;
};
