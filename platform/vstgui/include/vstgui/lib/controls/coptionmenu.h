#pragma once

#include "vstgui/lib/controls/cparamdisplay.h"

#include <memory>
#include <vector>

namespace VSTGUI
{

class CMenuItem : public CBaseObject
{
public:
    enum Flags : int32_t
    {
        kNoFlags = 0,
        kDisabled = 1 << 0,
        kTitle = 1 << 1,
        kChecked = 1 << 2,
        kSeparator = 1 << 3,
    };

    explicit CMenuItem(const UTF8String& title, int32_t flags = kNoFlags, int32_t tag = -1)
        : title(title), flags(flags), tag(tag)
    {
    }

    const UTF8String& getTitle() const { return title; }
    void setTitle(const UTF8String& newTitle) { title = newTitle; }
    int32_t getTag() const { return tag; }
    void setTag(int32_t newTag) { tag = newTag; }
    bool isSeparator() const { return (flags & kSeparator) != 0; }
    bool isEnabled() const { return (flags & kDisabled) == 0; }
    bool isChecked() const { return (flags & kChecked) != 0; }
    bool isTitle() const { return (flags & kTitle) != 0; }
    void setEnabled(bool state) { setFlag(kDisabled, !state); }
    void setChecked(bool state) { setFlag(kChecked, state); }

private:
    void setFlag(int32_t flag, bool state) { flags = state ? (flags | flag) : (flags & ~flag); }

    UTF8String title;
    int32_t flags;
    int32_t tag;
};

// Custom look of an option menu's list: kept with the menu for the menu's
// owner; nothing on this machine draws it.
struct QELCustomMenuStyle
{
    int32_t fontSize = 20;
    std::string fontName = "Times New Roman";
    int32_t fontStyle = 2;
    CColor color1{0, 0, 0, 255};
    CColor color2{255, 255, 255, 255};
    CColor color3{255, 255, 255, 255};
    CColor color4{255, 255, 255, 255};
    CColor color5{0, 0, 0, 255};
    CColor color6{255, 255, 255, 255};
    bool flag = true;
};

// A list of entries with one current entry, shown as the current entry's
// title. The value is the current entry's index (separators counted).
class COptionMenu : public CParamDisplay
{
public:
    COptionMenu();
    COptionMenu(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background = nullptr,
                CBitmap* backgroundWhenClicked = nullptr, int32_t style = 0);
    COptionMenu(const COptionMenu& other);
    ~COptionMenu() override;

    CView* newCopy() const override { return new COptionMenu(*this); }
    void draw(CDrawContext* context) override;

    // Takes over the caller's reference of item. index -1 appends; returns the
    // item, or null when refused (null item or index out of range).
    CMenuItem* addEntry(CMenuItem* item, int32_t index = -1);
    // A title of "-" makes a separator.
    CMenuItem* addEntry(const UTF8String& title, int32_t index = -1, int32_t itemFlags = CMenuItem::kNoFlags);
    CMenuItem* addSeparator(int32_t index = -1);
    bool removeEntry(int32_t index);
    bool removeAllEntry();
    int32_t getNbEntries() const { return static_cast<int32_t>(entries.size()); }
    CMenuItem* getEntry(int32_t index) const;

    // Index of the current entry; without countSeparator, among the entries
    // that are no separators. -1 without entries.
    int32_t getCurrentIndex(bool countSeparator = false) const;
    CMenuItem* getCurrent() const { return getEntry(currentIndex); }
    // index counts separators when countSeparator is true; false when out of range.
    bool setCurrent(int32_t index, bool countSeparator = true);
    void setValue(float val) override;

    void setCustomMenuStyle(QELCustomMenuStyle style) { *customStyle = std::move(style); }
    const QELCustomMenuStyle& getCustomMenuStyle() const { return *customStyle; }
    void setCustomStyleEnabled(bool state) { customStyleEnabled = state; }
    bool isCustomStyleEnabled() const { return customStyleEnabled; }
    void setScaleFactor(double factor) { scaleFactor = factor; }
    double getScaleFactor() const { return scaleFactor; }

private:
    void updateMax();

    std::vector<SharedPointer<CMenuItem>> entries;
    int32_t currentIndex = -1;
    SharedPointer<CBitmap> backgroundWhenClicked;
    bool customStyleEnabled = false;
    std::unique_ptr<QELCustomMenuStyle> customStyle;
    double scaleFactor = 1.0;
};

} // namespace VSTGUI
