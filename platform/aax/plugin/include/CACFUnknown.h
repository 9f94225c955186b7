#pragma once

// The reference counting of the plug-in side's interface objects, as the
// component framework has it: an object starts without references (the
// host's QueryInterface after the factory takes the first one), is deleted
// with its last one, and the module counts its live objects, which
// ACFCanUnloadNow reports.

#include "acfbaseapi.h"
#include "acfresult.h"

#include <atomic>

class CACFUnknown
{
public:
    CACFUnknown();
    CACFUnknown(const CACFUnknown&) = delete;
    CACFUnknown& operator=(const CACFUnknown&) = delete;
    virtual ~CACFUnknown();

    // The module's objects alive now.
    static acfUInt32 GetActiveObjectCount();

protected:
    virtual acfUInt32 InternalAddRef();
    // Deletes the object with its last reference; the count left.
    virtual acfUInt32 InternalRelease();

private:
    std::atomic<acfUInt32> m_cRef{0};
};
