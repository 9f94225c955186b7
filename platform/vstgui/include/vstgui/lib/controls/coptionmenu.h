#pragma once

#include "cparamdisplay.h"

#include <functional>
#include <string>
#include <vector>

namespace VSTGUI
{

class CMenuItem : public CBaseObject
{
public:
    enum Flags
    {
        kNoFlags = 0,
        kDisabled = 1 << 0,
        kTitle = 1 << 1,
        kChecked = 1 << 2,
        kSeparator = 1 << 3
    };

    CMenuItem(UTF8StringPtr title, UTF8StringPtr keycode = nullptr, int32_t keyModifiers = 0,
              CBitmap* icon = nullptr, int32_t flags = kNoFlags);
    CMenuItem(UTF8StringPtr title, int32_t tag);
    CMenuItem(const CMenuItem& item);

    virtual void setTitle(UTF8StringPtr title);
    virtual void setEnabled(bool state = true);
    virtual void setChecked(bool state = true);
    virtual void setIsTitle(bool state = true);
    virtual void setIsSeparator(bool state = true);
    virtual void setTag(int32_t tag);

    bool isEnabled() const { return !(flags & kDisabled); }
    bool isChecked() const { return (flags & kChecked) != 0; }
    bool isTitle() const { return (flags & kTitle) != 0; }
    bool isSeparator() const { return (flags & kSeparator) != 0; }

    UTF8StringPtr getTitle() const { return title.c_str(); }
    int32_t getTag() const { return tag; }

protected:
    ~CMenuItem() override;

    int32_t flags;
    int32_t tag;

private:
    void setFlag(int32_t flag, bool state);

    std::string title;
};

typedef std::vector<OwningPointer<CMenuItem>> CMenuItemList;
typedef CMenuItemList::iterator CMenuItemIterator;
typedef CMenuItemList::const_iterator CConstMenuItemIterator;

// The framework's own addition to VSTGUI's option menu, carried as a patch of
// the library: a custom look for a menu's list, kept with the menu for its
// owner. Unpatched VSTGUI 4.4 has neither this record nor the four members of
// COptionMenu that carry it, so code that must build against the real
// library never names them. The menu keeps the style for its owner and never
// draws it.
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
// title. The value is the current entry's index (separators counted). A click
// opens no list: the program chooses the current entry.
class COptionMenu : public CParamDisplay
{
public:
    COptionMenu();
    COptionMenu(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background = nullptr,
                CBitmap* bgWhenClick = nullptr, const int32_t style = 0);
    COptionMenu(const COptionMenu& menu);
    ~COptionMenu() override;

    // Takes over the caller's reference of item. index -1 appends; returns the
    // item, or null when refused (null item or index out of range).
    virtual CMenuItem* addEntry(CMenuItem* item, int32_t index = -1);
    // A title of "-" makes a separator.
    virtual CMenuItem* addEntry(UTF8StringPtr title, int32_t index = -1,
                                int32_t itemFlags = CMenuItem::kNoFlags);
    virtual CMenuItem* addSeparator(int32_t index = -1);
    virtual CMenuItem* getCurrent() const;
    // Index of the current entry; without countSeparator, among the entries
    // that are no separators. -1 without entries.
    virtual int32_t getCurrentIndex(bool countSeparator = false) const;
    virtual CMenuItem* getEntry(int32_t index) const;
    virtual int32_t getNbEntries() const;
    // index counts separators when countSeparator is true; false when out of range.
    virtual bool setCurrent(int32_t index, bool countSeparator = true);
    virtual bool removeEntry(int32_t index);
    virtual bool removeAllEntry();

    CMenuItemList* getItems() const { return menuItems; }

    // The patch's members (see QELCustomMenuStyle).
    void setCustomMenuStyle(QELCustomMenuStyle style) { customStyle = std::move(style); }
    const QELCustomMenuStyle& getCustomMenuStyle() const { return customStyle; }
    void setCustomStyleEnabled(bool state) { customStyleEnabled = state; }
    bool isCustomStyleEnabled() const { return customStyleEnabled; }
    void setScaleFactor(double factor) { scaleFactor = factor; }
    double getScaleFactor() const { return scaleFactor; }

    void setValue(float val) override;
    void draw(CDrawContext* pContext) override;

    CLASS_METHODS(COptionMenu, CParamDisplay)

protected:
    CMenuItemList* menuItems;
    int32_t currentIndex = 0;
    CBitmap* bgWhenClick;

private:
    void updateMax();

    bool customStyleEnabled = false;
    QELCustomMenuStyle customStyle;
    double scaleFactor = 1.0;
};

} // namespace VSTGUI
