#include "vstgui/plugin-bindings/plugguieditor.h"

#include "vstgui/lib/platform/mac/macglobals.h"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFDate.h>
#include <CoreFoundation/CFURL.h>

#include <dlfcn.h>

#include <cmath>
#include <string>

namespace VSTGUI
{

void* gBundleRef = nullptr;

} // namespace VSTGUI

namespace
{

// Idle calls closer together than this are skipped by doIdleStuff.
constexpr uint32_t kIdleRateMs = 10;

// The bundle whose Contents/MacOS holds the module this code is linked into;
// null for code that lies in no bundle (a program).
CFBundleRef bundleHoldingThisCode()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&VSTGUI::gBundleRef), &info) == 0 || info.dli_fname == nullptr)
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

PluginGUIEditor::PluginGUIEditor(void* pEffect)
    : rect{0, 0, 0, 0}, effect(pEffect), systemWindow(nullptr), lLastTicks(getTicks()), inIdleStuff(false),
      knobMode(VSTGUI::kCircularMode)
{
    // Kept for the process: the code it names stays as long as the editors.
    if (!VSTGUI::gBundleRef)
        VSTGUI::gBundleRef = bundleHoldingThisCode();
}

PluginGUIEditor::~PluginGUIEditor() = default;

bool PluginGUIEditor::getRect(ERect** ppRect)
{
    if (!ppRect)
        return false;
    *ppRect = &rect;
    return true;
}

bool PluginGUIEditor::open(void* ptr)
{
    systemWindow = ptr;
    return true;
}

void PluginGUIEditor::draw(ERect* pRect)
{
    (void)pRect;
    if (frame)
        frame->invalid();
}

// The host's clock, as a Mac editor reads the system's: Core Foundation's
// (virtual time when that is on).
uint32_t PluginGUIEditor::getTicks()
{
    return static_cast<uint32_t>(std::llround(CFAbsoluteTimeGetCurrent() * 1000.0));
}

void PluginGUIEditor::doIdleStuff()
{
    if (inIdleStuff)
        return;
    const uint32_t now = getTicks();
    if (now - lLastTicks < kIdleRateMs)
        return;
    lLastTicks = now;
    inIdleStuff = true;
    idle();
    inIdleStuff = false;
}

int32_t PluginGUIEditor::setKnobMode(int32_t val)
{
    knobMode = val;
    return 1;
}
