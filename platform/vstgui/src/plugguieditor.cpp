#include "vstgui/plugin-bindings/plugguieditor.h"

#include "monotonicclock.h"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFURL.h>

#include <dlfcn.h>

#include <string>

namespace VSTGUI
{

void* gBundleRef = nullptr;

namespace
{

// The bundle whose Contents/MacOS holds the module this code is linked into;
// null for code that lies in no bundle (a program).
CFBundleRef bundleHoldingThisCode()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&gBundleRef), &info) == 0 || info.dli_fname == nullptr)
        return nullptr;
    const std::string module = info.dli_fname;
    const std::string marker = "/Contents/MacOS/";
    const std::size_t at = module.rfind(marker);
    if (at == std::string::npos || at == 0 || module.find('/', at + marker.size()) != std::string::npos)
        return nullptr;
    const std::string folder = module.substr(0, at);
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(folder.data()), static_cast<CFIndex>(folder.size()), true);
    if (!url)
        return nullptr;
    CFBundleRef bundle = CFBundleCreate(nullptr, url);
    CFRelease(url);
    return bundle;
}

} // namespace

PluginGUIEditor::PluginGUIEditor(void* effect) : effect(effect), lastTicks(monotonicMilliseconds())
{
    // Kept for the process: the code it names stays as long as the editors.
    if (!gBundleRef)
        gBundleRef = bundleHoldingThisCode();
}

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
