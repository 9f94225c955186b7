/*
 * Stands between a plug-in's effect GUI and the host: one view container is lent to the GUI while
 * it is open, and the GUI's mouse gestures on parameters are turned into automation touch, set and
 * release requests. HostViewContainer holds the native view and answers the GUI; EffectGUI::State
 * owns that container, the plug-in GUI pointer and the shared records. Records of container
 * requests and of parameter updates sent to the GUI sit behind one mutex so they can be read from
 * any thread. Call open before any gesture reaches the container, and close before the GUI is
 * uninitialized.
 */
#include "aaxhost/EffectGUI.h"

#include "AAX_Errors.h"
#include "AAX_IViewContainer.h"
#include "AAX_UIDs.h"
#include "InstanceServices.h"
#include "aaxhost/HostError.h"
#include "acfextras.h"
#include "acfresult.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <set>

namespace tonmira::aaxhost
{

// The host's view container: the native view, the keys held, and the
// parameter gestures handed to the automation.
class HostViewContainer final : public IACFUnknown, public AAX_IViewContainer
{
public:
    explicit HostViewContainer(EffectGUI::State& gui) : gui_(gui) {}

    // Only the container and base interfaces are answered, and each answer takes a reference as
    // the component framework's rules ask. A null out pointer is refused before anything is
    // written.
    ACFRESULT QueryInterface(const acfIID& iid, void** ppOut) override
    {
        if (ppOut == nullptr)
            return ACF_E_UNEXPECTED;
        *ppOut = nullptr;
        if (iid == IID_IAAXViewContainerV1)
            *ppOut = static_cast<AAX_IViewContainer*>(this);
        else if (iid == IID_IACFUnknown)
            *ppOut = static_cast<IACFUnknown*>(this);
        else
            return ACF_E_NOINTERFACE;
        AddRef();
        return ACF_OK;
    }
    // The count is kept for reporting only. The object lives inside State, so reaching zero frees
    // nothing.
    acfUInt32 AddRef() override { return static_cast<acfUInt32>(references_.fetch_add(1) + 1); }
    acfUInt32 Release() override { return static_cast<acfUInt32>(references_.fetch_sub(1) - 1); }

    // Set before SetViewContainer, so the GUI can read the view and its type while it accepts the
    // container. Reset to null on close.
    void show(void* view, AAX_EViewContainer_Type type)
    {
        view_ = view;
        type_ = type;
    }

    int32_t GetType() override { return type_; }
    void* GetPtr() override { return view_; }
    AAX_Result GetModifiers(uint32_t* outModifiers) override;
    AAX_Result SetViewSize(AAX_Point& inSize) override;
    AAX_Result HandleParameterMouseDown(AAX_CParamID inParamID, uint32_t inModifiers) override;
    AAX_Result HandleParameterMouseDrag(AAX_CParamID inParamID, uint32_t inModifiers) override;
    AAX_Result HandleParameterMouseUp(AAX_CParamID inParamID, uint32_t inModifiers) override;
    AAX_Result HandleParameterMouseEnter(AAX_CParamID inParamID, uint32_t inModifiers) override;
    AAX_Result HandleParameterMouseExit(AAX_CParamID inParamID, uint32_t inModifiers) override;
    AAX_Result HandleMultipleParametersMouseDown(const AAX_CParamID* inParamIDs, uint32_t inNumOfParams,
                                                 uint32_t inModifiers) override;
    AAX_Result HandleMultipleParametersMouseDrag(const AAX_CParamID* inParamIDs, uint32_t inNumOfParams,
                                                 uint32_t inModifiers) override;
    AAX_Result HandleMultipleParametersMouseUp(const AAX_CParamID* inParamIDs, uint32_t inNumOfParams,
                                               uint32_t inModifiers) override;

private:
    using Handler = AAX_Result (HostViewContainer::*)(AAX_CParamID, uint32_t);
    // Records a gesture on a parameter with the answer the GUI gets.
    AAX_Result answerGesture(ViewContainerRequest::Kind kind, AAX_CParamID id, uint32_t modifiers,
                             AAX_Result result);
    // Each parameter in turn; taken only when the host took every one.
    AAX_Result eachParameter(Handler handler, const AAX_CParamID* ids, uint32_t count, uint32_t modifiers);

    EffectGUI::State& gui_;
    std::atomic<int32_t> references_{0};
    void* view_ = nullptr;
    AAX_EViewContainer_Type type_ = AAX_eViewContainer_Type_NULL;
};

struct EffectGUI::State final : ParameterUpdateListener
{
    State(InstanceServices& services, AAX_IEffectGUI* gui) : services(services), gui(gui), container(*this) {}

    // Called through the services' GUI listener list while the GUI is open. The GUI is told first,
    // outside the lock, so the lock is never held across plug-in code; only the record is taken
    // under it.
    void parameterUpdated(AAX_CParamID id) override
    {
        const AAX_Result result = gui->ParameterUpdated(id);
        const std::lock_guard<std::mutex> lock(recordsLock);
        keepRecent(updates, GUIParameterUpdate{id != nullptr ? id : "", result});
    }

    void record(ViewContainerRequest request)
    {
        const std::lock_guard<std::mutex> lock(recordsLock);
        keepRecent(requests, std::move(request));
    }

    InstanceServices& services;
    AAX_IEffectGUI* const gui;
    // One container for the GUI's life, shown around each native view the
    // GUI is opened in: the GUI never holds one that is gone.
    HostViewContainer container;
    bool open = false;
    // Written by setHeldModifiers and read by GetModifiers, which can run on different threads.
    std::atomic<uint32_t> heldModifiers{0};
    // Empty means every non-negative size is accepted. Otherwise it may veto a size by returning
    // false.
    std::function<bool(const AAX_Point&)> resizeHandler;
    // Gestures the host took at their mouse down, by parameter.
    std::set<std::string, std::less<>> takenGestures;

    // Guards both deques, and nothing else in State.
    mutable std::mutex recordsLock;
    std::deque<GUIParameterUpdate> updates;
    std::deque<ViewContainerRequest> requests;
};

// --- the view container ---

AAX_Result HostViewContainer::GetModifiers(uint32_t* outModifiers)
{
    if (outModifiers == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outModifiers = gui_.heldModifiers.load();
    return AAX_SUCCESS;
}

AAX_Result HostViewContainer::SetViewSize(AAX_Point& inSize)
{
    AAX_Result result = AAX_SUCCESS;
    // Written as a negation so that a NaN size fails as well. For example, horz -1 or NaN gives
    // AAX_ERROR_INVALID_VIEW_SIZE without the resize handler being asked.
    if (!(inSize.horz >= 0.0f && inSize.vert >= 0.0f))
        result = AAX_ERROR_INVALID_VIEW_SIZE;
    else if (gui_.resizeHandler && !gui_.resizeHandler(inSize))
        result = AAX_ERROR_INVALID_VIEW_SIZE;
    // Every request is recorded with its answer, refused ones included.
    gui_.record({ViewContainerRequest::Kind::SetViewSize, "", 0, inSize, result});
    return result;
}

AAX_Result HostViewContainer::answerGesture(ViewContainerRequest::Kind kind, AAX_CParamID id,
                                            uint32_t modifiers, AAX_Result result)
{
    // A null ID is recorded as an empty string, so the record never holds a null pointer.
    gui_.record({kind, id != nullptr ? id : "", modifiers, {}, result});
    return result;
}

AAX_Result HostViewContainer::HandleParameterMouseDown(AAX_CParamID inParamID, uint32_t inModifiers)
{
    HostAutomation& automation = gui_.services.automation;
    // If the touch is refused, that error goes back to the GUI as it is.
    AAX_Result result = automation.PostTouchRequest(inParamID);
    if (result == AAX_SUCCESS)
    {
        // AAX_ERROR_UNIMPLEMENTED tells the GUI the host did not take the gesture, so the plug-in
        // handles the click itself.
        result = AAX_ERROR_UNIMPLEMENTED; // the plug-in goes on with the click
        double standard = 0.0;
        // An Option-click is taken by the host only if a model is present, its default value can
        // be read and the set request is posted. The parameter is then reset to its default and
        // the gesture is marked taken, so its drag and up are answered by the host too.
        if ((inModifiers & AAX_eModifiers_Option) != 0 && gui_.services.model != nullptr &&
            gui_.services.model->GetParameterDefaultNormalizedValue(inParamID, &standard) == AAX_SUCCESS &&
            automation.PostSetValueRequest(inParamID, standard) == AAX_SUCCESS)
        {
            gui_.takenGestures.insert(inParamID);
            result = AAX_SUCCESS;
        }
    }
    return answerGesture(ViewContainerRequest::Kind::MouseDown, inParamID, inModifiers, result);
}

AAX_Result HostViewContainer::HandleParameterMouseDrag(AAX_CParamID inParamID, uint32_t inModifiers)
{
    // Success only for gestures taken at mouse down. Every other drag is left to the plug-in.
    const bool taken = inParamID != nullptr && gui_.takenGestures.count(std::string_view(inParamID)) != 0;
    return answerGesture(ViewContainerRequest::Kind::MouseDrag, inParamID, inModifiers,
                         taken ? AAX_SUCCESS : AAX_ERROR_UNIMPLEMENTED);
}

AAX_Result HostViewContainer::HandleParameterMouseUp(AAX_CParamID inParamID, uint32_t inModifiers)
{
    // The release is posted whether or not the gesture was taken, pairing the touch posted at
    // mouse down.
    AAX_Result result = gui_.services.automation.PostReleaseRequest(inParamID);
    if (result == AAX_SUCCESS)
    {
        const auto taken = gui_.takenGestures.find(std::string_view(inParamID));
        // The taken mark is erased here, so the next click on this parameter starts untaken.
        result = taken != gui_.takenGestures.end() ? AAX_SUCCESS : AAX_ERROR_UNIMPLEMENTED;
        if (taken != gui_.takenGestures.end())
            gui_.takenGestures.erase(taken);
    }
    return answerGesture(ViewContainerRequest::Kind::MouseUp, inParamID, inModifiers, result);
}

AAX_Result HostViewContainer::HandleParameterMouseEnter(AAX_CParamID inParamID, uint32_t inModifiers)
{
    // Enter and exit are never taken, only recorded.
    return answerGesture(ViewContainerRequest::Kind::MouseEnter, inParamID, inModifiers,
                         AAX_ERROR_UNIMPLEMENTED);
}

AAX_Result HostViewContainer::HandleParameterMouseExit(AAX_CParamID inParamID, uint32_t inModifiers)
{
    return answerGesture(ViewContainerRequest::Kind::MouseExit, inParamID, inModifiers,
                         AAX_ERROR_UNIMPLEMENTED);
}

AAX_Result HostViewContainer::eachParameter(Handler handler, const AAX_CParamID* ids, uint32_t count,
                                            uint32_t modifiers)
{
    // A null array is accepted only with a count of zero.
    if (ids == nullptr && count != 0)
        return AAX_ERROR_NULL_ARGUMENT;
    // An empty list counts as not taken.
    bool allTaken = count != 0;
    for (uint32_t i = 0; i < count; ++i)
        allTaken = (this->*handler)(ids[i], modifiers) == AAX_SUCCESS && allTaken;
    return allTaken ? AAX_SUCCESS : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result HostViewContainer::HandleMultipleParametersMouseDown(const AAX_CParamID* inParamIDs,
                                                                uint32_t inNumOfParams, uint32_t inModifiers)
{
    return eachParameter(&HostViewContainer::HandleParameterMouseDown, inParamIDs, inNumOfParams,
                         inModifiers);
}

AAX_Result HostViewContainer::HandleMultipleParametersMouseDrag(const AAX_CParamID* inParamIDs,
                                                                uint32_t inNumOfParams, uint32_t inModifiers)
{
    return eachParameter(&HostViewContainer::HandleParameterMouseDrag, inParamIDs, inNumOfParams,
                         inModifiers);
}

AAX_Result HostViewContainer::HandleMultipleParametersMouseUp(const AAX_CParamID* inParamIDs,
                                                              uint32_t inNumOfParams, uint32_t inModifiers)
{
    return eachParameter(&HostViewContainer::HandleParameterMouseUp, inParamIDs, inNumOfParams, inModifiers);
}

// --- the GUI ---

EffectGUI::EffectGUI(InstanceServices& services, AAX_IEffectGUI* gui)
    : state_(std::make_unique<State>(services, gui))
{
}

// close runs first, so the GUI lets go of the container and stops getting updates before it is
// uninitialized and released.
EffectGUI::~EffectGUI()
{
    close();
    state_->gui->Uninitialize();
    state_->gui->Release();
}

AAX_IEffectGUI& EffectGUI::gui()
{
    return *state_->gui;
}

AAX_Point EffectGUI::viewSize() const
{
    // A failed query gives a zeroed size, not the plug-in's partial answer.
    AAX_Point size;
    if (state_->gui->GetViewSize(&size) != AAX_SUCCESS)
        return {};
    return size;
}

void EffectGUI::open(void* nativeView, AAX_EViewContainer_Type type)
{
    State& s = *state_;
    if (s.open)
        throw HostError("the GUI is open already");
    // The view is shown before the GUI is handed the container, so the GUI sees it during
    // SetViewContainer.
    s.container.show(nativeView, type);
    const AAX_Result result = s.gui->SetViewContainer(&s.container);
    if (result != AAX_SUCCESS)
    {
        // On refusal the container is emptied again and the GUI stays closed.
        s.container.show(nullptr, AAX_eViewContainer_Type_NULL);
        throw HostError("the GUI refused the view container: " + std::to_string(result), result);
    }
    // Updates are sent only once the GUI has accepted the container.
    s.services.addGUIListener(&s);
    s.open = true;
}

void EffectGUI::close()
{
    State& s = *state_;
    if (!s.open)
        return;
    // No more updates from here on, from any thread.
    s.services.removeGUIListener(&s);
    s.open = false;
    // The GUI drops the container before it is emptied.
    s.gui->SetViewContainer(nullptr);
    s.container.show(nullptr, AAX_eViewContainer_Type_NULL);
    // Gestures still taken from this session are forgotten, so the next open starts with none.
    s.takenGestures.clear();
}

bool EffectGUI::isOpen() const
{
    return state_->open;
}

AAX_Result EffectGUI::timerWakeup()
{
    return state_->gui->TimerWakeup();
}

AAX_Result EffectGUI::setHighlight(const std::string& parameterID, bool highlighted,
                                   AAX_EHighlightColor color)
{
    // The flag is passed to the plug-in as 1 or 0.
    return state_->gui->SetControlHighlightInfo(parameterID.c_str(), highlighted ? 1 : 0, color);
}

void EffectGUI::setHeldModifiers(uint32_t modifiers)
{
    state_->heldModifiers.store(modifiers);
}

void EffectGUI::setResizeHandler(std::function<bool(const AAX_Point& size)> handler)
{
    state_->resizeHandler = std::move(handler);
}

std::vector<GUIParameterUpdate> EffectGUI::parameterUpdates() const
{
    // The records are copied under the lock, so the caller gets a snapshot that later updates do
    // not change.
    const std::lock_guard<std::mutex> lock(state_->recordsLock);
    return {state_->updates.begin(), state_->updates.end()};
}

std::vector<ViewContainerRequest> EffectGUI::containerRequests() const
{
    const std::lock_guard<std::mutex> lock(state_->recordsLock);
    return {state_->requests.begin(), state_->requests.end()};
}

void EffectGUI::clearRecords()
{
    const std::lock_guard<std::mutex> lock(state_->recordsLock);
    state_->updates.clear();
    state_->requests.clear();
}

} // namespace tonmira::aaxhost
