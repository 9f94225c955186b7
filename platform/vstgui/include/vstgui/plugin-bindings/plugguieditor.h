#pragma once

#include "vstgui/lib/cframe.h"
#include "vstgui/lib/vstguieditorinterface.h"

namespace VSTGUI
{

// The editor's rectangle as a host sees it.
struct ERect
{
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

enum KnobMode : int32_t
{
    kCircularMode = 0,
    kRelativCircularMode = 1,
    kLinearMode = 2,
};

// The bundle the plug-in's resources are in (a CFBundleRef); null when
// unknown. The first editor constructed while it is null records the bundle
// whose Contents/MacOS holds the module this code is linked into; code that
// lies in no bundle (a program) leaves it to be set before an editor is made.
extern void* gBundleRef;

// Glue between a plug-in effect and its editor: the effect pointer, the
// native window the editor is open in, the editor rectangle, the knob mode,
// a millisecond clock and throttled idle calls.
class PluginGUIEditor : public VSTGUIEditorInterface
{
public:
    // Idle calls closer together than this are skipped by doIdleStuff.
    static constexpr uint32_t kIdleRateMs = 10;

    explicit PluginGUIEditor(void* effect);
    ~PluginGUIEditor() override = default;

    // Calls idle() unless the last call through here was less than kIdleRateMs ago.
    void doIdleStuff() override;
    int32_t getKnobMode() const override { return knobMode; }
    bool beginEdit(int32_t index) override;
    bool endEdit(int32_t index) override;

    virtual void setParameter(int index, float value);
    virtual bool getRect(ERect** rect);
    virtual bool open(void* ptr);
    virtual void close();
    virtual void idle() {}
    virtual void draw(ERect* rect);
    virtual void setKnobMode(int mode) { knobMode = mode; }

    // Milliseconds of a monotonic clock.
    virtual uint32_t getTicks() const;

    void* getEffect() const { return effect; }
    void* getSystemWindow() const { return systemWindow; }

protected:
    void* effect;
    void* systemWindow = nullptr;
    ERect rect{0, 0, 0, 0};
    int32_t knobMode = kCircularMode;
    uint32_t lastTicks;
};

} // namespace VSTGUI
