/*
 * Keeps controls in a map ordered by tag, with one cursor for walking it. Registering takes no
 * reference, while removal, replacement and destruction release them. RemoveControl moves the
 * cursor off an entry it erases, so a walk can go on.
 */
#include "CQELCtrlSetInterface.h"

#include <set>

// On the empty map begin() equals end(), and inserting does not move it, so GetNextControl returns
// null until Reset is called.
CQELCtrlSetInterface::CQELCtrlSetInterface() : cursor(controls.begin()) {}

CQELCtrlSetInterface::~CQELCtrlSetInterface()
{
    // A control registered under two tags is destroyed only once.
    std::set<VSTGUI::CControl*> released;
    for (auto& [tag, control] : controls)
    {
        if (control && released.insert(control).second)
        {
            // Every reference is dropped, not just one, so the control is destroyed even when
            // views still hold it.
            for (int32_t count = control->getNbReference(); count > 0; --count)
                control->forget();
        }
        control = nullptr;
    }
}

void CQELCtrlSetInterface::AddControl(long tag, VSTGUI::CControl* control)
{
    const auto it = controls.find(tag);
    if (it == controls.end())
    {
        controls.emplace(tag, control);
        return;
    }
    // Registering the same control again must not release the one reference
    // that keeps it alive.
    if (it->second == control)
        return;
    // A null entry has nothing to release.
    if (it->second)
        it->second->forget();
    it->second = control;
}

void CQELCtrlSetInterface::RemoveControl(long tag)
{
    const auto it = controls.find(tag);
    if (it == controls.end())
        return;
    if (it->second)
        it->second->forget();
    // Keep a walk in progress valid.
    if (cursor == it)
        ++cursor;
    controls.erase(it);
}

void CQELCtrlSetInterface::Reset()
{
    cursor = controls.begin();
}

VSTGUI::CControl* CQELCtrlSetInterface::GetNextControl(long& tag)
{
    if (cursor == controls.end())
        return nullptr;
    tag = cursor->first;
    // Post-increment returns this entry's control and moves the cursor to the next tag.
    return (cursor++)->second;
}

VSTGUI::CControl* CQELCtrlSetInterface::GetControl(long tag) const
{
    const auto it = controls.find(tag);
    return it == controls.end() ? nullptr : it->second;
}

long CQELCtrlSetInterface::GetLastControlId() const
{
    // std::map sorts tags ascending, so the last entry has the highest: tags 3, 7 and 12 give 12.
    return controls.empty() ? -1 : controls.rbegin()->first;
}
