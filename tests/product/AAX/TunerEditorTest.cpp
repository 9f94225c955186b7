// The tuner's AAX editor object as the AAX layer's host side runs it: made
// by the effect's GUI factory, opened in the host's view (offscreen here),
// told of every host parameter change, closed and opened again, and its
// controls' mouse gestures and highlight passed to and from the host.
#include "TunerHost.h"

#include "AAX_CEffectGUI_VST.h"
#include "AAX_IViewContainer.h"
#include "CQELAudioPlugInAAX.h"
#include "CQELTonmiraEditorAAX.h"
#include "CQEL_AAX_Control.h"
#include "NotAView.h"
#include "TonmiraEditorTestSupport.h"

#include "PlainControl.h"
#include "vstgui/lib/controls/ccontrol.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace
{

using namespace tuner_host;
using ::testing::Contains;
using ::testing::Not;

// A control that lets the host handle its mouse gestures.
class HostedControl final : public tonmira_test::PlainControl, public CQEL_AAX_Control
{
public:
    HostedControl() : PlainControl(VSTGUI::CRect(0, 0, 10, 10)) {}
};

struct TunerEditor : LinkedTuner
{
    static void SetUpTestSuite() { editor_test::useBundle(TONMIRA_AAX_BUNDLE_DIR); }

    void SetUp() override
    {
        LinkedTuner::SetUp();
        instance = makeInstance(*module, AAX_eStemFormat_Mono);
        gui = instance->createGUI();
    }
    void TearDown() override
    {
        gui.reset();
        instance.reset();
        LinkedTuner::TearDown();
    }

    CQELTonmiraEditorAAX& editor() { return dynamic_cast<CQELTonmiraEditorAAX&>(gui->gui()); }
    CQELTonmiraGUIEditor& tunerEditor() { return editor(); }
    VSTGUI::CControl* control(long tag) { return editor().GetTunerCtrlSet()->GetControl(tag); }
    float shown(long tag) { return control(tag)->getValueNormalized(); }
    CQELAudioPlugInAAX& effect() { return dynamic_cast<CQELAudioPlugInAAX&>(instance->parameters()); }
    CQELGuiEditor* bridgedEditor() { return effect().GetEditorMessage()->getEditor(); }
    // The host's view without a window: the frame renders offscreen.
    void open() { gui->open(nullptr, AAX_eViewContainer_Type_NSView); }
    std::vector<std::string> updatedIDs() const
    {
        std::vector<std::string> ids;
        for (const GUIParameterUpdate& update : gui->parameterUpdates())
            ids.push_back(update.parameterID);
        return ids;
    }

    std::unique_ptr<Instance> instance;
    std::unique_ptr<EffectGUI> gui;
};

TEST_F(TunerEditor, OpensInTheHostsViewAtItsSizeShowingTheHostsValues)
{
    ASSERT_NE(instance->effect().procPointer(kAAX_ProcPtrID_Create_EffectGUI), nullptr);
    // Made and initialised: controller and bridge in place, no frame yet.
    EXPECT_NE(tunerEditor().controller, nullptr);
    EXPECT_EQ(bridgedEditor(), &tunerEditor());
    EXPECT_EQ(tunerEditor().getFrame(), nullptr);
    EXPECT_EQ(gui->viewSize().horz, 470.0f) << "the size the editor asks for before its view exists";
    EXPECT_EQ(gui->viewSize().vert, 260.0f);

    ASSERT_EQ(instance->setParameter("par1", 1.0), AAX_SUCCESS); // bass
    open();
    ASSERT_NE(tunerEditor().getFrame(), nullptr);
    EXPECT_EQ(gui->viewSize().horz, 470.0f);
    editor().idle();
    EXPECT_EQ(shown(16), 1.0f) << "bass selected";
    EXPECT_EQ(control(38)->getValue(), 1.0f) << "the bass picture";
    EXPECT_EQ(editor().GetTunerCtrlSet()->GetInstanceOverlay(), nullptr) << "the active instance";
}

TEST_F(TunerEditor, AFrameThatCannotOpenInTheHostsViewIsGivenBackAndTheEditorStaysClosed)
{
    const NotAView notAView;
    gui->open(notAView.object(), AAX_eViewContainer_Type_NSView);
    EXPECT_EQ(tunerEditor().getFrame(), nullptr) << "no frame in a parent that is no view";
    EXPECT_EQ(gui->viewSize().horz, 470.0f) << "the editor's own size";
    gui->close();

    open();
    EXPECT_NE(tunerEditor().getFrame(), nullptr) << "opens in a view that can take it";
}

TEST_F(TunerEditor, ParameterUpdatedMarksIndicesOneToTenOnly)
{
    open();
    editor().idle();
    ASSERT_EQ(shown(19), 1.0f) << "drop tuning E";
    // The host's value changed without a notice: only a notice makes the
    // editor look.
    ASSERT_EQ(effect().UpdateParameterNormalizedValue("par3", 0.5, AAX_eUpdateSource_Unspecified),
              AAX_SUCCESS);
    for (const char* ignored : {"MasterBypassID", "", "par0", "par11", "Par3", "par3 "})
    {
        EXPECT_EQ(editor().ParameterUpdated(ignored), AAX_SUCCESS) << ignored;
        editor().idle();
        EXPECT_EQ(shown(19), 1.0f) << ignored;
    }
    EXPECT_EQ(editor().ParameterUpdated(nullptr), AAX_SUCCESS);
    EXPECT_EQ(editor().ParameterUpdated("par3"), AAX_SUCCESS);
    editor().idle();
    EXPECT_EQ(shown(22), 1.0f) << "drop D, read from the effect";
    EXPECT_EQ(shown(19), 0.0f);
}

TEST_F(TunerEditor, EveryHostParameterChangeReachesTheOpenEditor)
{
    open();
    editor().idle();
    gui->clearRecords();
    instance->clearAutomationEvents();

    // Automation.
    ASSERT_EQ(instance->setParameter("par2", 1.0), AAX_SUCCESS);
    editor().idle();
    EXPECT_EQ(shown(18), 1.0f) << "the stream view";

    // The editor's own settings row: a request the host answers and reports.
    editor().valueChanged(control(16));
    EXPECT_DOUBLE_EQ(valueOf(*instance, "par1"), 1.0);
    std::vector<AutomationEvent::Kind> kinds;
    for (const AutomationEvent& event : instance->automationEvents())
        if (event.parameterID == "par1")
            kinds.push_back(event.kind);
    EXPECT_THAT(kinds, Contains(AutomationEvent::Kind::SetRequest));
    editor().idle();
    EXPECT_EQ(shown(16), 1.0f);

    // A loaded chunk: the host tells the editor of every parameter.
    ASSERT_EQ(instance->setParameter("par5", 1.0), AAX_SUCCESS);
    Chunk saved;
    ASSERT_EQ(instance->saveChunk('stch', saved), AAX_SUCCESS);
    ASSERT_EQ(instance->setParameter("par5", 0.0), AAX_SUCCESS);
    editor().idle();
    ASSERT_EQ(shown(36), 1.0f);
    gui->clearRecords();
    ASSERT_EQ(instance->loadChunk(saved), AAX_SUCCESS);
    EXPECT_THAT(updatedIDs(), Contains("par5"));
    EXPECT_THAT(updatedIDs(), Contains("MasterBypassID"));
    editor().idle();
    EXPECT_EQ(shown(37), 1.0f) << "the second colour set, from the chunk";

    // The mute is no host parameter: straight to the plug-in object, back
    // through the bridge, and the host hears nothing of it.
    gui->clearRecords();
    instance->clearAutomationEvents();
    control(7)->setValueNormalized(1.0f);
    editor().valueChanged(control(7));
    EXPECT_DOUBLE_EQ(valueOf(*instance, "par7"), 1.0);
    EXPECT_TRUE(instance->automationEvents().empty());
    EXPECT_TRUE(gui->parameterUpdates().empty());
    effect().GetPlugIn()->SetPlugInParameter(7, 0.0f);
    EXPECT_EQ(effect().SetParameterNormalizedValue("par7", 1.0), AAX_SUCCESS);
    control(7)->setValueNormalized(0.0f);
    editor().idle();
    EXPECT_EQ(shown(7), 1.0f) << "the bridge flagged the mute";

    // Closed: the host tells it nothing more.
    gui->close();
    gui->clearRecords();
    ASSERT_EQ(instance->setParameter("par2", 0.0), AAX_SUCCESS);
    EXPECT_TRUE(gui->parameterUpdates().empty());
}

TEST_F(TunerEditor, ClosesAndOpensAgain)
{
    for (int cycle = 0; cycle < 3; ++cycle)
    {
        SCOPED_TRACE(cycle);
        open();
        VSTGUI::CFrame* const frame = tunerEditor().getFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(control(7)->getFrame(), frame) << "the controls are in the new frame";
        ASSERT_EQ(instance->setParameter("par4", cycle / 10.0), AAX_SUCCESS);
        editor().idle();
        EXPECT_EQ(shown(25 + cycle), 1.0f) << "the reference follows the host";
        gui->close();
        EXPECT_EQ(tunerEditor().getFrame(), nullptr);
        EXPECT_FALSE(tunerEditor().isOpen);
        EXPECT_EQ(bridgedEditor(), nullptr) << "the bridge lets go of the closed editor";
    }
}

TEST_F(TunerEditor, AGUIGoneWithoutItsViewLeavesTheEffectNothingOfIt)
{
    EXPECT_EQ(bridgedEditor(), &tunerEditor());
    gui.reset(); // never opened
    EXPECT_EQ(bridgedEditor(), nullptr);
    // The bridge's way to the editor: nothing to reach, nothing reached.
    EXPECT_EQ(effect().SetParameterNormalizedValue("par7", 1.0), AAX_SUCCESS);

    gui = instance->createGUI();
    open();
    gui.reset(); // destroyed while open
    EXPECT_EQ(bridgedEditor(), nullptr);
    EXPECT_EQ(effect().SetParameterNormalizedValue("par7", 0.0), AAX_SUCCESS);
}

TEST_F(TunerEditor, HostedControlsGiveTheirGesturesToTheHostAndShowItsHighlight)
{
    // No control of the tuner carries the mix-in: one is added for the test.
    auto* const hosted = new HostedControl;
    editor().GetTunerCtrlSet()->AddControl(5, hosted);
    open();
    EXPECT_STREQ(hosted->GetParamID(), "par5");
    ASSERT_NE(hosted->viewContainer, nullptr);

    EXPECT_EQ(gui->setHighlight("par5", true, AAX_eHighlightColor_Red), AAX_SUCCESS);
    EXPECT_EQ(hosted->isHighlighted, 1);
    EXPECT_EQ(hosted->highlightColor, AAX_eHighlightColor_Red);
    EXPECT_EQ(gui->setHighlight("par4", true, AAX_eHighlightColor_Red), AAX_SUCCESS) << "no such control";
    EXPECT_EQ(gui->setHighlight("MasterBypassID", true, AAX_eHighlightColor_Red), AAX_SUCCESS);

    VSTGUI::CPoint where;
    uint32_t plain = 0;
    EXPECT_EQ(hosted->AAX_onMouseDown(where, plain), VSTGUI::kMouseEventNotHandled) << "the control goes on";
    EXPECT_TRUE(instance->isTouched("par5"));
    EXPECT_EQ(
        hosted->AAX_onMouseMoved(where, AAX_CVSTGUIButtonState(VSTGUI::kLButton, hosted->viewContainer)),
        VSTGUI::kMouseEventNotHandled);
    EXPECT_EQ(hosted->AAX_onMouseUp(where, plain), VSTGUI::kMouseEventNotHandled);
    EXPECT_FALSE(instance->isTouched("par5"));

    // Option-click: the host sets the default and takes the whole gesture.
    ASSERT_EQ(instance->setParameter("par5", 1.0), AAX_SUCCESS);
    uint32_t option = AAX_eModifiers_Option;
    EXPECT_EQ(hosted->AAX_onMouseDown(where, option), VSTGUI::kMouseEventHandled);
    EXPECT_DOUBLE_EQ(valueOf(*instance, "par5"), 0.0);
    EXPECT_EQ(
        hosted->AAX_onMouseMoved(where, AAX_CVSTGUIButtonState(VSTGUI::kLButton, hosted->viewContainer)),
        VSTGUI::kMouseEventHandled);
    EXPECT_EQ(hosted->AAX_onMouseUp(where, option), VSTGUI::kMouseEventHandled);

    // Without the left button, or without an identifier, the host is not asked.
    const size_t asked = gui->containerRequests().size();
    EXPECT_EQ(
        hosted->AAX_onMouseMoved(where, AAX_CVSTGUIButtonState(VSTGUI::kRButton, hosted->viewContainer)),
        VSTGUI::kMouseEventNotHandled);
    hosted->SetParamID("");
    EXPECT_EQ(hosted->GetParamID(), nullptr);
    EXPECT_EQ(hosted->AAX_onMouseDown(where, option), VSTGUI::kMouseEventNotHandled);
    EXPECT_EQ(gui->containerRequests().size(), asked);
}

TEST_F(TunerEditor, TheHostsViewTakesANewSizeOrTheEditorKeepsItsOwn)
{
    open();
    ASSERT_TRUE(tunerEditor().resizePluginWindow(VSTGUI::CRect(0, 0, 300, 200)));
    ASSERT_FALSE(gui->containerRequests().empty());
    const ViewContainerRequest asked = gui->containerRequests().back();
    EXPECT_EQ(asked.kind, ViewContainerRequest::Kind::SetViewSize);
    EXPECT_EQ(asked.size.horz, 300.0f);
    EXPECT_EQ(asked.size.vert, 200.0f);
    EXPECT_EQ(gui->viewSize().horz, 300.0f);

    gui->setResizeHandler([](const AAX_Point&) { return false; });
    EXPECT_FALSE(tunerEditor().resizePluginWindow(VSTGUI::CRect(0, 0, 200, 100)));
    EXPECT_EQ(gui->viewSize().horz, 300.0f) << "refused: the frame keeps its size";
}

} // namespace
