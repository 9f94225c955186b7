#include "vstgui/plugin-bindings/plugguieditor.h"

#include "monotonicclock.h"

namespace VSTGUI
{

void* gBundleRef = nullptr;

PluginGUIEditor::PluginGUIEditor(void* effect) : effect(effect), lastTicks(monotonicMilliseconds()) {}

void PluginGUIEditor::doIdleStuff()
{
    const uint32_t now = getTicks();
    if (now - lastTicks < kIdleRateMs)
        return;
    lastTicks = now;
    idle();
}

// The effect is opaque to the glue: edit gestures reach it through the
// editor's own listener, not from here.
bool PluginGUIEditor::beginEdit(int32_t index)
{
    (void)index;
    return false;
}

bool PluginGUIEditor::endEdit(int32_t index)
{
    (void)index;
    return false;
}

void PluginGUIEditor::setParameter(int index, float value)
{
    (void)index;
    (void)value;
}

bool PluginGUIEditor::getRect(ERect** outRect)
{
    if (!outRect)
        return false;
    *outRect = &rect;
    return true;
}

bool PluginGUIEditor::open(void* ptr)
{
    systemWindow = ptr;
    return true;
}

void PluginGUIEditor::close()
{
    systemWindow = nullptr;
}

void PluginGUIEditor::draw(ERect* area)
{
    (void)area;
    if (frame)
        frame->invalid();
}

uint32_t PluginGUIEditor::getTicks() const
{
    return monotonicMilliseconds();
}

} // namespace VSTGUI
