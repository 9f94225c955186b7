#pragma once

#include "../vstgui.h"

// The editor's rectangle as a host sees it.
struct ERect
{
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

// Glue between a plug-in effect and its editor: the effect pointer, the
// native window the editor is open in, the editor rectangle, the knob mode,
// a millisecond clock and throttled idle calls.
class PluginGUIEditor : public VSTGUIEditorInterface
{
public:
    PluginGUIEditor(void* pEffect);
    virtual ~PluginGUIEditor();

    virtual void setParameter(int32_t index, float value)
    {
        (void)index;
        (void)value;
    }
    virtual bool getRect(ERect** ppRect);
    virtual bool open(void* ptr);
    virtual void close() { systemWindow = nullptr; }
    virtual void idle() {}
    virtual void draw(ERect* pRect);

    // Milliseconds of Core Foundation's clock.
    uint32_t getTicks();
    // Calls idle() unless the last call through here was less than 10 ms ago.
    virtual void doIdleStuff();

    void* getEffect() { return effect; }

    virtual int32_t setKnobMode(int32_t val);
    virtual int32_t getKnobMode() const { return knobMode; }

    virtual void beginEdit(int32_t index) { (void)index; }
    virtual void endEdit(int32_t index) { (void)index; }

protected:
    ERect rect;
    void* effect;
    void* systemWindow;

private:
    uint32_t lLastTicks;
    bool inIdleStuff;
    int32_t knobMode;
};
