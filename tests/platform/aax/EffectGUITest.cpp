// The GUI base: what it asks of the host and in which order it calls the
// hooks a view toolkit fills in; and its extension on the view layer: the
// effect view in an NSView container, its size, and mouse events in the
// host's modifier word.

#include "AAX_CEffectGUI.h"
#include "AAX_CEffectGUI_VST.h"
#include "AAX_IViewContainer.h"
#include "PlugInFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{

using namespace plugin_fixture;
using ::testing::ElementsAre;

// A host view container held on the stack: it answers only the view container interface and counts
// the references taken and given back, so a test can check that everything was released. All mouse
// handlers accept their calls.
class Container final : public IACFUnknown, public AAX_IViewContainer
{
public:
    ACFRESULT QueryInterface(const acfIID& iid, void** out) override
    {
        *out = nullptr;
        if (iid != IID_IAAXViewContainerV1)
            return ACF_E_NOINTERFACE;
        *out = static_cast<AAX_IViewContainer*>(this);
        // A successful query counts as a reference, as AddRef does.
        ++references;
        return ACF_OK;
    }
    acfUInt32 AddRef() override { return static_cast<acfUInt32>(++references); }
    acfUInt32 Release() override { return static_cast<acfUInt32>(--references); }

    int32_t GetType() override { return type; }
    // Points at view by default, so a test can compare the pointer the GUI reports with
    // &container.view; one test sets it to null.
    void* GetPtr() override { return nativeView; }
    // Reports the keys the host holds; the button-state tests merge these with the buttons of the
    // view layer.
    AAX_Result GetModifiers(uint32_t* held) override
    {
        *held = heldModifiers;
        return AAX_SUCCESS;
    }
    AAX_Result SetViewSize(AAX_Point&) override { return AAX_SUCCESS; }
    AAX_Result HandleParameterMouseDown(AAX_CParamID, uint32_t) override { return AAX_SUCCESS; }
    AAX_Result HandleParameterMouseDrag(AAX_CParamID, uint32_t) override { return AAX_SUCCESS; }
    AAX_Result HandleParameterMouseUp(AAX_CParamID, uint32_t) override { return AAX_SUCCESS; }
    AAX_Result HandleParameterMouseEnter(AAX_CParamID, uint32_t) override { return AAX_SUCCESS; }
    AAX_Result HandleParameterMouseExit(AAX_CParamID, uint32_t) override { return AAX_SUCCESS; }
    AAX_Result HandleMultipleParametersMouseDown(const AAX_CParamID*, uint32_t, uint32_t) override
    {
        return AAX_SUCCESS;
    }
    AAX_Result HandleMultipleParametersMouseDrag(const AAX_CParamID*, uint32_t, uint32_t) override
    {
        return AAX_SUCCESS;
    }
    AAX_Result HandleMultipleParametersMouseUp(const AAX_CParamID*, uint32_t, uint32_t) override
    {
        return AAX_SUCCESS;
    }

    int view = 0;
    void* nativeView = &view;
    int references = 0;
    AAX_EViewContainer_Type type = AAX_eViewContainer_Type_NSView;
    uint32_t heldModifiers = 0;
};

// Records in calls each hook the base invokes, in order, so one list shows the whole sequence.
class RecordingGUI final : public AAX_CEffectGUI
{
public:
    AAX_Result ParameterUpdated(AAX_CParamID id) override
    {
        calls.push_back(std::string("updated ") + id);
        return AAX_SUCCESS;
    }

    std::vector<std::string> calls;

protected:
    void CreateViewContents() override
    {
        // "?" would show that the effect parameters were not reachable when the contents were
        // made.
        calls.push_back(GetEffectParameters() != nullptr ? "contents" : "?");
    }
    void CreateViewContainer() override
    {
        // "?" would show that the container's type was not known to be NSView when the container
        // was made.
        calls.push_back(GetViewContainerType() == AAX_eViewContainer_Type_NSView ? "container" : "?");
    }
    void DeleteViewContainer() override { calls.push_back("delete"); }
};

TEST(EffectGUI, AttachesToTheHostsViewAndGivesEverythingBack)
{
    ControllerHost modelHost;
    auto* model = new Effect; // made without references, as a factory makes it
    model->AddRef();          // ours
    ASSERT_EQ(model->Initialize(&modelHost), AAX_SUCCESS);
    // A second host built on the model gives the GUI a controller that reaches the data model.
    ControllerHost host(*model);
    Container container;
    auto* gui = new RecordingGUI;
    gui->AddRef();

    // A null host is refused, and the GUI stays uninitialized until the real host comes.
    EXPECT_EQ(gui->Initialize(nullptr), AAX_ERROR_NOT_INITIALIZED);
    ASSERT_EQ(gui->Initialize(&host), AAX_SUCCESS);
    EXPECT_EQ(gui->GetController(), &host.controller);
    ASSERT_EQ(gui->SetViewContainer(&container), AAX_SUCCESS);
    EXPECT_EQ(gui->GetViewContainerPtr(), &container.view);
    {
        Effect notAContainer;
        // An Effect does not answer the view container interface, so attaching it fails and the
        // earlier container stays attached.
        EXPECT_EQ(gui->SetViewContainer(&notAContainer), AAX_ERROR_NULL_OBJECT);
        EXPECT_EQ(gui->GetViewContainerPtr(), &container.view) << "the attached view stays";
    }
    // Another container in its place: the old view goes first.
    Container other;
    // The expected calls show the sequence: contents once at Initialize; then, for each container,
    // "container" followed by one update per parameter; "delete" before the next container and
    // again at Uninitialize.
    ASSERT_EQ(gui->SetViewContainer(&other), AAX_SUCCESS);
    // The first container got back every reference the GUI took.
    EXPECT_EQ(container.references, 0);
    ASSERT_EQ(gui->Uninitialize(), AAX_SUCCESS);
    const std::vector<std::string> updates = {"updated MasterBypassID", "updated mode", "updated drive",
                                              "updated gain", "updated trim"};
    std::vector<std::string> expected = {"contents", "container"};
    expected.insert(expected.end(), updates.begin(), updates.end());
    expected.insert(expected.end(), {"delete", "container"});
    expected.insert(expected.end(), updates.begin(), updates.end());
    expected.push_back("delete");
    EXPECT_EQ(gui->calls, expected);
    // After Uninitialize, neither the host nor the second container has references left.
    EXPECT_EQ(host.references, 0);
    EXPECT_EQ(other.references, 0);
    EXPECT_EQ(gui->GetViewContainer(), nullptr);

    gui->Release();
    model->Uninitialize();
    EXPECT_EQ(model->Release(), 0u) << "the GUI gave the data model back";
}

// A GUI on the view layer whose effect view is a content view of a fixed
// size, made as the SDK's examples make theirs: the content view opens itself.
class ContentGUI final : public AAX_CEffectGUI_VST
{
public:
    void* shownIn = nullptr;
    int viewsMade = 0;
    bool openedAgain = true;
    // Exposes mViewComponent, the frame that CreateEffectView sets.
    VSTGUI::CFrame* frame() const { return mViewComponent; }
    using AAX_CEffectGUI_VST::Draw;
    using AAX_CEffectGUI_VST::GetViewSize;

protected:
    void CreateViewContents() override {}
    // Records the parent, counts the views made, and sizes the view at 320 by 200, which
    // GetViewSize reports later. The second open is expected to return false because constructing
    // the view already opened it.
    void CreateEffectView(void* parent) override
    {
        shownIn = parent;
        ++viewsMade;
        auto* const view = new VSTGUI_ContentView(parent, GetEffectParameters());
        openedAgain = view->open(parent, VSTGUI::PlatformType::kNSView);
        view->setSize(320, 200);
        mViewComponent = view;
    }
};

// The SDK's own effect view: an empty grey content view.
class DefaultGUI final : public AAX_CEffectGUI_VST
{
public:
    // Does not override CreateEffectView, so the base makes its own grey content view.
    VSTGUI::CFrame* frame() const { return mViewComponent; }

protected:
    void CreateViewContents() override {}
};

TEST(EffectGUIVST, MakesItsViewOnlyInAnNSViewOpenedAsItIsMadeAndReportsItsSize)
{
    ControllerHost modelHost;
    auto* model = new Effect;
    model->AddRef();
    ASSERT_EQ(model->Initialize(&modelHost), AAX_SUCCESS);
    ControllerHost host(*model);
    auto* gui = new ContentGUI;
    gui->AddRef();
    ASSERT_EQ(gui->Initialize(&host), AAX_SUCCESS);

    // Preset to -1 so that an unchanged value shows GetViewSize wrote nothing.
    AAX_Point size(-1.0f, -1.0f);
    EXPECT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
    EXPECT_EQ(size.horz, -1.0f) << "no view: nothing to report";
    EXPECT_EQ(gui->GetViewSize(nullptr), AAX_ERROR_NULL_ARGUMENT);

    Container window;
    // An HWND container does not make a view on this layer.
    window.type = AAX_eViewContainer_Type_HWND;
    ASSERT_EQ(gui->SetViewContainer(&window), AAX_SUCCESS);
    EXPECT_EQ(gui->viewsMade, 0) << "not a view this layer opens in";
    // Detaching with a null container succeeds.
    ASSERT_EQ(gui->SetViewContainer(nullptr), AAX_SUCCESS);

    Container view;
    view.nativeView = nullptr; // a host view without a window: the frame renders offscreen
    ASSERT_EQ(gui->SetViewContainer(&view), AAX_SUCCESS);
    ASSERT_EQ(gui->viewsMade, 1);
    ASSERT_NE(gui->frame(), nullptr);
    EXPECT_NE(gui->frame()->getPlatformFrame(), nullptr) << "open once made";
    EXPECT_FALSE(gui->openedAgain) << "an open frame is not opened again";
    EXPECT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
    EXPECT_EQ(size.horz, 320.0f);
    EXPECT_EQ(size.vert, 200.0f);
    // Draw with a null argument still succeeds.
    EXPECT_EQ(gui->Draw(nullptr), AAX_SUCCESS);
    ASSERT_EQ(gui->Uninitialize(), AAX_SUCCESS);
    // Uninitialize gave back every reference to the container.
    EXPECT_EQ(view.references, 0);
    size = AAX_Point(-1.0f, -1.0f);
    gui->GetViewSize(&size);
    EXPECT_EQ(size.horz, -1.0f) << "the view went with the container";
    gui->Release();

    auto* standard = new DefaultGUI;
    standard->AddRef();
    ASSERT_EQ(standard->Initialize(&host), AAX_SUCCESS);
    // The same container is used again for the standard GUI after the first GUI has given it back.
    ASSERT_EQ(standard->SetViewContainer(&view), AAX_SUCCESS);
    ASSERT_NE(standard->frame(), nullptr);
    EXPECT_NE(standard->frame()->getPlatformFrame(), nullptr);
    EXPECT_EQ(standard->frame()->getBackgroundColor(), VSTGUI::kGreyCColor);
    standard->Release();

    model->Uninitialize();
    EXPECT_EQ(model->Release(), 0u);
}

// Each case maps view-layer buttons plus the keys the host holds into the host's modifier word,
// and back into a view-layer state. The cases show that kApple becomes Control, kControl becomes
// Command, kAlt becomes Option and kRButton becomes SecondaryButton. For example, kLButton with
// Command and SecondaryButton held gives kLButton | kControl | kRButton.
TEST(EffectGUIVST, ButtonStatesCarryTheKeysInTheHostsWord)
{
    const struct
    {
        int32_t buttons;
        uint32_t held;
        uint32_t expected;
        int32_t view;
    } cases[] = {
        {VSTGUI::kLButton, 0, AAX_eModifiers_None, VSTGUI::kLButton},
        {VSTGUI::kLButton | VSTGUI::kAlt, 0, AAX_eModifiers_Option, VSTGUI::kLButton | VSTGUI::kAlt},
        {VSTGUI::kApple, 0, AAX_eModifiers_Control, VSTGUI::kApple},
        {VSTGUI::kControl, 0, AAX_eModifiers_Command, VSTGUI::kControl},
        {VSTGUI::kShift, 0, AAX_eModifiers_Shift, VSTGUI::kShift},
        {VSTGUI::kRButton, 0, AAX_eModifiers_SecondaryButton, VSTGUI::kRButton},
        {VSTGUI::kLButton | VSTGUI::kAlt, AAX_eModifiers_Shift, AAX_eModifiers_Option | AAX_eModifiers_Shift,
         VSTGUI::kLButton | VSTGUI::kAlt | VSTGUI::kShift},
        {VSTGUI::kLButton, AAX_eModifiers_Command | AAX_eModifiers_SecondaryButton,
         AAX_eModifiers_Command | AAX_eModifiers_SecondaryButton,
         VSTGUI::kLButton | VSTGUI::kControl | VSTGUI::kRButton},
    };
    for (const auto& c : cases)
    {
        Container container;
        container.heldModifiers = c.held;
        // The state reads the keys the container holds, on top of the buttons it is given.
        const AAX_CVSTGUIButtonState state(c.buttons, &container);
        EXPECT_EQ(state.AsAAX(), c.expected) << c.buttons;
        EXPECT_EQ(state.AsVST()(), c.view) << "the view layer's state with the host's keys";
    }
    // With no container, only the buttons count.
    EXPECT_EQ(AAX_CVSTGUIButtonState(VSTGUI::kShift, nullptr).AsAAX(), AAX_eModifiers_Shift);
}

} // namespace
