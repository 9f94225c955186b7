// The tag-to-control map every control set derives from.
//
// The map adds no reference when it registers a control, but it lets go of
// its controls for good: RemoveControl and a replacing AddControl drop one
// reference, and the destructor drops every reference each control still
// has. A control set must therefore be destroyed while its controls are alive.
#pragma once

#include "vstgui/lib/controls/ccontrol.h"

#include <map>

class CQELCtrlSetInterface
{
public:
    CQELCtrlSetInterface();
    ~CQELCtrlSetInterface();
    CQELCtrlSetInterface(const CQELCtrlSetInterface&) = delete;
    CQELCtrlSetInterface& operator=(const CQELCtrlSetInterface&) = delete;

    // Registers control under tag; a control already under that tag is
    // released once and replaced.
    void AddControl(long tag, VSTGUI::CControl* control);
    // Releases the control under tag once and forgets the entry.
    void RemoveControl(long tag);

    // Walking in ascending tag order: Reset, then GetNextControl until it
    // returns null (tag is left alone then).
    void Reset();
    VSTGUI::CControl* GetNextControl(long& tag);

    VSTGUI::CControl* GetControl(long tag) const;
    // The highest tag; -1 when the map is empty.
    long GetLastControlId() const;

private:
    using ControlMap = std::map<long, VSTGUI::CControl*>;

    ControlMap controls;
    ControlMap::iterator cursor;
};
