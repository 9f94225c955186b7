#pragma once

// The GUI of one instance as an AAX host runs it. Made by the effect's GUI
// factory and initialised with the instance's services (CreateViewContents);
// open() gives it a view container around the host's native view (an NSView*)
// and close() takes it away again, as often as the host likes. While it is
// open the host tells it of every change of a host parameter, whatever made
// it (the GUI itself, automation, a loaded chunk), on the thread that made
// the change, and hands it highlight information. The view container passes
// the GUI's mouse gestures on parameters to the host's automation: a mouse
// down touches the parameter, a mouse up releases it, and a mouse down with
// Option held sets it to its default (the host takes that gesture).
//
// All calls on one thread, the host's GUI thread; the GUI must not outlive
// its instance.

#include "AAX.h"
#include "AAX_Enums.h"
#include "AAX_Errors.h"
#include "AAX_GUITypes.h"
#include "AAX_IEffectGUI.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tonmira::aaxhost
{

class InstanceServices;

// A parameter change the host told the open GUI of, and the GUI's answer.
struct GUIParameterUpdate
{
    std::string parameterID;
    AAX_Result result = AAX_SUCCESS;
};

// What the GUI asked of the host's view container.
struct ViewContainerRequest
{
    enum class Kind
    {
        MouseDown,
        MouseDrag,
        MouseUp,
        MouseEnter,
        MouseExit,
        SetViewSize
    };
    Kind kind;
    std::string parameterID; // empty for SetViewSize
    uint32_t modifiers = 0;
    AAX_Point size; // SetViewSize only
    AAX_Result result = AAX_SUCCESS;
};

class EffectGUI
{
public:
    // Closes the view, then Uninitialize and Release.
    ~EffectGUI();
    EffectGUI(const EffectGUI&) = delete;
    EffectGUI& operator=(const EffectGUI&) = delete;

    AAX_IEffectGUI& gui();

    // GetViewSize; (0, 0) when the GUI reports none.
    AAX_Point viewSize() const;

    // SetViewContainer with a container of the given type around the native
    // view. Throws HostError when the GUI is open already or refuses.
    void open(void* nativeView, AAX_EViewContainer_Type type = AAX_eViewContainer_Type_NSView);
    // SetViewContainer(null); nothing when not open.
    void close();
    bool isOpen() const;

    AAX_Result timerWakeup();
    AAX_Result setHighlight(const std::string& parameterID, bool highlighted, AAX_EHighlightColor color);
    // The keys the host reports held (GetModifiers), AAX_EModifiers bits.
    void setHeldModifiers(uint32_t modifiers);
    // Asked when the GUI wants its view resized; false refuses. Without a
    // handler every size is taken.
    void setResizeHandler(std::function<bool(const AAX_Point& size)> handler);

    // What the host told the GUI and what the GUI asked of the host, oldest
    // first (the oldest are dropped beyond a few thousand).
    std::vector<GUIParameterUpdate> parameterUpdates() const;
    std::vector<ViewContainerRequest> containerRequests() const;
    void clearRecords();

    struct State; // the layer's own

private:
    friend class Instance;
    EffectGUI(InstanceServices& services, AAX_IEffectGUI* gui);
    std::unique_ptr<State> state_;
};

} // namespace tonmira::aaxhost
