#include "vstgui/lib/controls/coptionmenu.h"

namespace VSTGUI
{

COptionMenu::COptionMenu() : COptionMenu(CRect(), nullptr, -1) {}

COptionMenu::COptionMenu(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                         CBitmap* backgroundWhenClicked, int32_t style)
    : CParamDisplay(size, background, style), backgroundWhenClicked(backgroundWhenClicked),
      customStyle(std::make_unique<QELCustomMenuStyle>())
{
    this->listener = listener;
    this->tag = tag;
    currentIndex = 0;
    updateMax();
}

COptionMenu::COptionMenu(const COptionMenu& other)
    : CParamDisplay(other), entries(other.entries), currentIndex(other.currentIndex),
      backgroundWhenClicked(other.backgroundWhenClicked), customStyleEnabled(other.customStyleEnabled),
      customStyle(std::make_unique<QELCustomMenuStyle>(*other.customStyle)), scaleFactor(other.scaleFactor)
{
}

COptionMenu::~COptionMenu() = default;

void COptionMenu::draw(CDrawContext* context)
{
    drawBack(context);
    if (!(getStyle() & kNoTextStyle))
    {
        if (CMenuItem* item = getCurrent(); item && !item->isSeparator())
            drawPlatformText(context, item->getTitle().data());
    }
    setDirty(false);
}

CMenuItem* COptionMenu::addEntry(CMenuItem* item, int32_t index)
{
    if (!item)
        return nullptr;
    if (index > getNbEntries())
    {
        // Refused; the reference handed over is dropped, not leaked.
        item->forget();
        return nullptr;
    }
    const auto position = index < 0 ? entries.end() : entries.begin() + index;
    entries.insert(position, owned(item));
    updateMax();
    return item;
}

CMenuItem* COptionMenu::addEntry(const UTF8String& title, int32_t index, int32_t itemFlags)
{
    if (title == "-")
        itemFlags |= CMenuItem::kSeparator;
    return addEntry(new CMenuItem(title, itemFlags), index);
}

CMenuItem* COptionMenu::addSeparator(int32_t index)
{
    return addEntry(new CMenuItem("-", CMenuItem::kSeparator), index);
}

bool COptionMenu::removeEntry(int32_t index)
{
    if (index < 0 || index >= getNbEntries())
        return false;
    entries.erase(entries.begin() + index);
    updateMax();
    return true;
}

bool COptionMenu::removeAllEntry()
{
    entries.clear();
    currentIndex = 0;
    updateMax();
    return true;
}

CMenuItem* COptionMenu::getEntry(int32_t index) const
{
    if (index < 0 || index >= getNbEntries())
        return nullptr;
    return entries[static_cast<size_t>(index)];
}

int32_t COptionMenu::getCurrentIndex(bool countSeparator) const
{
    if (entries.empty())
        return -1;
    if (countSeparator)
        return currentIndex;
    int32_t index = 0;
    for (int32_t i = 0; i < currentIndex; ++i)
    {
        if (!entries[static_cast<size_t>(i)]->isSeparator())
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
        for (int32_t i = 0, seen = 0; i < getNbEntries(); ++i)
        {
            if (entries[static_cast<size_t>(i)]->isSeparator())
                continue;
            if (seen++ == index)
            {
                absolute = i;
                break;
            }
        }
    }
    if (absolute < 0 || absolute >= getNbEntries())
        return false;
    currentIndex = absolute;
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
    const int32_t last = std::max(0, getNbEntries() - 1);
    currentIndex = std::max(0, std::min(currentIndex, last));
    CControl::setMax(static_cast<float>(last));
    CControl::setValue(static_cast<float>(currentIndex));
}

} // namespace VSTGUI
