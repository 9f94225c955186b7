// The GUI base: what it asks of the host and in which order it calls the
// hooks a view toolkit fills in; and its extension on the view layer: the
// effect view in an NSView container, its size, and mouse events in the
// host's modifier word.

#include "AAX_CEffectGUI.h"
#include "AAX_CEffectGUI_VST.h"
#include "AAX_CVSTGUIButtonState.h"
#include "AAX_IViewContainer.h"
#include "PlugInFixture.h"
#include "VSTGUI_ContentView.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{

using namespace plugin_fixture;
using ::testing::ElementsAre;

class Container final : public IACFUnknown, public AAX_IViewContainer
{
public:
    ACFRESULT QueryInterface(const acfIID& iid, void** out) override
    {
        *out = nullptr;
        if (iid != IID_IAAXViewContainerV1)
            return ACF_E_NOINTERFACE;
        *out = static_cast<AAX_IViewContainer*>(this);
        ++references;
        return ACF_OK;
    }
    acfUInt32 AddRef() override { return static_cast<acfUInt32>(++references); }
    acfUInt32 Release() override { return static_cast<acfUInt32>(--references); }

    int32_t GetType() override { return type; }
    void* GetPtr() override { return &view; }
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
    int references = 0;
    AAX_EViewContainer_Type type = AAX_eViewContainer_Type_NSView;
    uint32_t heldModifiers = 0;
};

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
        calls.push_back(GetEffectParameters() != nullptr ? "contents" : "?");
    }
    void CreateViewContainer() override
    {
        calls.push_back(GetViewContainerType() == AAX_eViewContainer_Type_NSView ? "container" : "?");
    }
    void DeleteViewContainer() override { calls.push_back("delete"); }
};

TEST(EffectGUI, AttachesToTheHostsViewAndGivesEverythingBack)
{
    ControllerHost modelHost;
    auto* model = new Effect; // one reference, ours
    ASSERT_EQ(model->Initialize(&modelHost), AAX_SUCCESS);
    ControllerHost host(*model);
    Container container;
    auto* gui = new RecordingGUI;

    EXPECT_EQ(gui->Initialize(nullptr), AAX_ERROR_NOT_INITIALIZED);
    ASSERT_EQ(gui->Initialize(&host), AAX_SUCCESS);
    EXPECT_EQ(gui->GetController(), &host.controller);
    ASSERT_EQ(gui->SetViewContainer(&container), AAX_SUCCESS);
    EXPECT_EQ(gui->GetViewContainerPtr(), &container.view);
    {
        Effect notAContainer;
        EXPECT_EQ(gui->SetViewContainer(&notAContainer), AAX_ERROR_NULL_OBJECT);
        EXPECT_EQ(gui->GetViewContainerPtr(), &container.view) << "the attached view stays";
    }
    // Another container in its place: the old view goes first.
    Container other;
    ASSERT_EQ(gui->SetViewContainer(&other), AAX_SUCCESS);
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
    EXPECT_EQ(host.references, 0);
    EXPECT_EQ(other.references, 0);
    EXPECT_EQ(gui->GetViewContainer(), nullptr);

    gui->Release();
    model->Uninitialize();
    EXPECT_EQ(model->Release(), 0u) << "the GUI gave the data model back";
}

// A GUI on the view layer whose effect view is a content view of a fixed size.
class ContentGUI final : public AAX_CEffectGUI_VST
{
public:
    void* shownIn = nullptr;
    int viewsMade = 0;

protected:
    void CreateViewContents() override {}
    void CreateEffectView(void* parent) override
    {
        shownIn = parent;
        ++viewsMade;
        mViewComponent = new VSTGUI_ContentView(parent, GetEffectParameters());
        mViewComponent->setSize(320, 200);
    }
};

TEST(EffectGUIVST, MakesItsViewOnlyInAnNSViewAndReportsItsSize)
{
    ControllerHost modelHost;
    auto* model = new Effect;
    ASSERT_EQ(model->Initialize(&modelHost), AAX_SUCCESS);
    ControllerHost host(*model);
    auto* gui = new ContentGUI;
    ASSERT_EQ(gui->Initialize(&host), AAX_SUCCESS);

    AAX_Point size(-1.0f, -1.0f);
    EXPECT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
    EXPECT_EQ(size.horz, -1.0f) << "no view and no editor: nothing to report";
    EXPECT_EQ(gui->GetViewSize(nullptr), AAX_ERROR_NULL_ARGUMENT);

    Container window;
    window.type = AAX_eViewContainer_Type_HWND;
    ASSERT_EQ(gui->SetViewContainer(&window), AAX_SUCCESS);
    EXPECT_EQ(gui->viewsMade, 0) << "not a view this layer opens in";
    ASSERT_EQ(gui->SetViewContainer(nullptr), AAX_SUCCESS);

    Container view;
    ASSERT_EQ(gui->SetViewContainer(&view), AAX_SUCCESS);
    EXPECT_EQ(gui->shownIn, &view.view);
    EXPECT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
    EXPECT_EQ(size.horz, 320.0f);
    EXPECT_EQ(size.vert, 200.0f);
    EXPECT_EQ(gui->Draw(nullptr), AAX_SUCCESS);
    ASSERT_EQ(gui->Uninitialize(), AAX_SUCCESS);
    EXPECT_EQ(view.references, 0);
    size = AAX_Point(-1.0f, -1.0f);
    gui->GetViewSize(&size);
    EXPECT_EQ(size.horz, -1.0f) << "the view went with the container";

    gui->Release();
    model->Uninitialize();
    EXPECT_EQ(model->Release(), 0u);
}

TEST(EffectGUIVST, ButtonStatesCarryTheKeysInTheHostsWord)
{
    const struct
    {
        int32_t buttons;
        uint32_t held;
        uint32_t expected;
    } cases[] = {
        {VSTGUI::kLButton, 0, AAX_eModifiers_None},
        {VSTGUI::kLButton | VSTGUI::kAlt, 0, AAX_eModifiers_Option},
        {VSTGUI::kApple, 0, AAX_eModifiers_Control},
        {VSTGUI::kControl, 0, AAX_eModifiers_Command},
        {VSTGUI::kShift, 0, AAX_eModifiers_Shift},
        {VSTGUI::kRButton, 0, AAX_eModifiers_SecondaryButton},
        {VSTGUI::kLButton | VSTGUI::kAlt, AAX_eModifiers_Shift, AAX_eModifiers_Option | AAX_eModifiers_Shift},
    };
    for (const auto& c : cases)
    {
        Container container;
        container.heldModifiers = c.held;
        const AAX_CVSTGUIButtonState state(c.buttons, &container);
        EXPECT_EQ(state.AsAAX(), c.expected) << c.buttons;
        EXPECT_EQ(state.AsVST()(), c.buttons);
    }
    EXPECT_EQ(AAX_CVSTGUIButtonState(VSTGUI::kShift, nullptr).AsAAX(), AAX_eModifiers_Shift);
}

} // namespace
