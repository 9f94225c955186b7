/*
 * Menu items and a drop-down display control. A CMenuItem keeps a title, a tag and bit flags for
 * disabled, checked, title and separator; its keycode, modifiers and icon are accepted but not
 * kept. COptionMenu owns a list of reference-counted items and a current index. Its control value
 * mirrors that index and its maximum is the last index, and updateMax brings both back in line
 * after each add or remove. Indices may be given either counting separators or skipping them.
 */
#include "vstgui/lib/controls/coptionmenu.h"

#include "paramdisplaytext.h"

#include <algorithm>
#include <cstring>

namespace VSTGUI
{

CMenuItem::CMenuItem(UTF8StringPtr title, UTF8StringPtr keycode, int32_t keyModifiers, CBitmap* icon,
                     int32_t flags)
    : flags(flags), tag(-1), title(title ? title : "")
{
    (void)keycode;
    (void)keyModifiers;
    (void)icon;
}

CMenuItem::CMenuItem(UTF8StringPtr title, int32_t tag) : flags(kNoFlags), tag(tag), title(title ? title : "")
{
}

CMenuItem::CMenuItem(const CMenuItem& item) = default;

CMenuItem::~CMenuItem() = default;

void CMenuItem::setTitle(UTF8StringPtr newTitle)
{
    title = newTitle ? newTitle : "";
}

void CMenuItem::setFlag(int32_t flag, bool state)
{
    // Sets or clears just the given bits and leaves the others untouched.
    flags = state ? (flags | flag) : (flags & ~flag);
}

void CMenuItem::setEnabled(bool state)
{
    // Enabled is stored inverted, as the disabled bit.
    setFlag(kDisabled, !state);
}

void CMenuItem::setChecked(bool state)
{
    setFlag(kChecked, state);
}

void CMenuItem::setIsTitle(bool state)
{
    setFlag(kTitle, state);
}

void CMenuItem::setIsSeparator(bool state)
{
    setFlag(kSeparator, state);
}

void CMenuItem::setTag(int32_t newTag)
{
    tag = newTag;
}

COptionMenu::COptionMenu() : COptionMenu(CRect(), nullptr, -1) {}

COptionMenu::COptionMenu(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                         CBitmap* bgWhenClick, const int32_t style)
    : CParamDisplay(size, background, style), menuItems(new CMenuItemList), bgWhenClick(bgWhenClick)
{
    this->listener = listener;
    this->tag = tag;
    updateMax();
}

COptionMenu::COptionMenu(const COptionMenu& menu)
    : CParamDisplay(menu), menuItems(new CMenuItemList(*menu.menuItems)), currentIndex(menu.currentIndex),
      bgWhenClick(menu.bgWhenClick), customStyleEnabled(menu.customStyleEnabled),
      customStyle(menu.customStyle), scaleFactor(menu.scaleFactor)
{
}

COptionMenu::~COptionMenu()
{
    delete menuItems;
}

void COptionMenu::draw(CDrawContext* pContext)
{
    drawBack(pContext);
    if (!(getStyle() & kNoTextStyle))
    {
        // A separator as the current entry shows no text.
        if (CMenuItem* item = getCurrent(); item && !item->isSeparator())
            drawDisplayText(*this, pContext, item->getTitle());
    }
    setDirty(false);
}

CMenuItem* COptionMenu::addEntry(CMenuItem* item, int32_t index)
{
    if (!item)
        return nullptr;
    // An index equal to the count appends, and so does any negative index.
    if (index > getNbEntries())
    {
        // Refused; the reference handed over is dropped, not leaked.
        item->forget();
        return nullptr;
    }
    const auto position = index < 0 ? menuItems->end() : menuItems->begin() + index;
    // The owning pointer takes over the caller's reference instead of adding one.
    menuItems->insert(position, OwningPointer<CMenuItem>(item));
    updateMax();
    return item;
}

CMenuItem* COptionMenu::addEntry(UTF8StringPtr title, int32_t index, int32_t itemFlags)
{
    // A title of exactly "-" turns the entry into a separator.
    if (title && std::strcmp(title, "-") == 0)
        itemFlags |= CMenuItem::kSeparator;
    return addEntry(new CMenuItem(title, nullptr, 0, nullptr, itemFlags), index);
}

CMenuItem* COptionMenu::addSeparator(int32_t index)
{
    return addEntry(new CMenuItem("-", nullptr, 0, nullptr, CMenuItem::kSeparator), index);
}

bool COptionMenu::removeEntry(int32_t index)
{
    if (index < 0 || index >= getNbEntries())
        return false;
    // Erasing drops the list's reference, and updateMax pulls the current index back if it now
    // lies past the end.
    menuItems->erase(menuItems->begin() + index);
    updateMax();
    return true;
}

bool COptionMenu::removeAllEntry()
{
    menuItems->clear();
    currentIndex = 0;
    updateMax();
    return true;
}

int32_t COptionMenu::getNbEntries() const
{
    return static_cast<int32_t>(menuItems->size());
}

CMenuItem* COptionMenu::getEntry(int32_t index) const
{
    if (index < 0 || index >= getNbEntries())
        return nullptr;
    return (*menuItems)[static_cast<size_t>(index)];
}

CMenuItem* COptionMenu::getCurrent() const
{
    return getEntry(currentIndex);
}

int32_t COptionMenu::getCurrentIndex(bool countSeparator) const
{
    // An empty menu reports -1 either way.
    if (menuItems->empty())
        return -1;
    if (countSeparator)
        return currentIndex;
    // Counts the non-separators before the current entry; for items A, -, B with current index 2
    // the result is 1.
    int32_t index = 0;
    for (int32_t i = 0; i < currentIndex; ++i)
    {
        if (!(*menuItems)[static_cast<size_t>(i)]->isSeparator())
            ++index;
    }
    return index;
}

bool COptionMenu::setCurrent(int32_t index, bool countSeparator)
{
    int32_t absolute = -1;
    if (countSeparator)
        absolute = index;
    else if (index >= 0)
    {
        // Finds the index-th non-separator; for items A, -, B an index of 1 resolves to absolute
        // entry 2.
        for (int32_t i = 0, seen = 0; i < getNbEntries(); ++i)
        {
            if ((*menuItems)[static_cast<size_t>(i)]->isSeparator())
                continue;
            if (seen++ == index)
            {
                absolute = i;
                break;
            }
        }
    }
    // A missing or out-of-range entry returns false and leaves the selection as it was.
    if (absolute < 0 || absolute >= getNbEntries())
        return false;
    currentIndex = absolute;
    // Calls the base setValue so this class's rounding override is not applied again.
    CControl::setValue(static_cast<float>(absolute));
    invalid();
    return true;
}

void COptionMenu::setValue(float val)
{
    // Out-of-range values keep the current entry.
    if (val >= 0.f && val < static_cast<float>(getNbEntries()) - 0.5f)
        currentIndex = static_cast<int32_t>(val + 0.5f);
    CControl::setValue(static_cast<float>(currentIndex));
}

void COptionMenu::updateMax()
{
    // An empty list still gets a maximum of 0 and a current index of 0.
    const int32_t last = std::max(0, getNbEntries() - 1);
    currentIndex = std::max(0, std::min(currentIndex, last));
    CControl::setMax(static_cast<float>(last));
    CControl::setValue(static_cast<float>(currentIndex));
}

} // namespace VSTGUI
