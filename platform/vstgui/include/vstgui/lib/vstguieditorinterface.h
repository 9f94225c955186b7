#pragma once

#include "vstgui/lib/crect.h"

namespace VSTGUI
{

class CFrame;

// What a frame asks of the editor that owns it.
class VSTGUIEditorInterface
{
public:
    virtual ~VSTGUIEditorInterface() = default;

    virtual void doIdleStuff() {}
    virtual int32_t getKnobMode() const { return -1; }
    virtual bool beginEdit(int32_t index)
    {
        (void)index;
        return false;
    }
    virtual bool endEdit(int32_t index)
    {
        (void)index;
        return false;
    }
    // Asked before the frame changes size; false refuses the change.
    virtual bool beforeSizeChange(const CRect& newSize, const CRect& oldSize)
    {
        (void)newSize;
        (void)oldSize;
        return true;
    }
    virtual CFrame* getFrame() const { return frame; }

protected:
    VSTGUIEditorInterface() = default;

    CFrame* frame = nullptr;
};

} // namespace VSTGUI
