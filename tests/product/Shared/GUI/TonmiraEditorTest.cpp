// The tuner editor with its control set, headless on an offscreen frame with
// the product bitmaps and a fake controller: layout, the settings page, the
// parameter refresh, the display refresh gate, the one-instance overlay, the
// about splash, the shared resource container and the preset messages.
#include "TonmiraEditorTestSupport.h"

#include "CAboutView.h"

#include "vstgui/lib/controls/cmoviebitmap.h"

#include <filesystem>
#include <map>
#include <set>
#include <unistd.h>

using namespace editor_test;
using namespace VSTGUI;
namespace fs = std::filesystem;

namespace
{

class TunerEditorFixture : public ::testing::Test
{
protected:
    // Every test in this fixture starts from the product bundle's bitmaps.
    void SetUp() override { useBundle(TONMIRA_AAX_BUNDLE_DIR); }
};

bool isSelected(const OpenEditor& e, long tag)
{
    // A selected radio button holds value 1 and has its mouse input turned off, so clicking it
    // again sends nothing.
    CControl* button = e.control(tag);
    return button->getValueNormalized() == 1.0f && !button->getMouseEnabled();
}

// Tags of the selected buttons among [first, first + count).
std::vector<long> selected(const OpenEditor& e, long first, int count)
{
    std::vector<long> tags;
    for (long tag = first; tag < first + count; ++tag)
        if (isSelected(e, tag))
            tags.push_back(tag);
    return tags;
}

// Lets the effect report a value, then lets the editor's timer pick it up.
void report(OpenEditor& e, long index, double value)
{
    // The fake controller is given the value first, so any later read of the parameter agrees with
    // what UpdateView was told.
    e.controller->values[index] = value;
    e.editor->UpdateView(static_cast<int>(index), value);
    e.tick();
}

} // namespace

TEST_F(TunerEditorFixture, LaysOutEveryControlFromItsBitmap)
{
    // Here the mute is tag 7, the settings button is tag 13, OK is tag 14 and the about area is
    // tag 41. The frame takes the main background's size, 470 x 260.
    OpenEditor e;
    CRect frameSize;
    e.frame->getSize(frameSize);
    EXPECT_EQ(frameSize, CRect(0, 0, 470, 260)) << "the main background's size";

    const struct
    {
        long tag;
        CRect rect;
    } controls[] = {
        {7, CRect(344, 95, 420, 135)},   {13, CRect(307, 32, 457, 56)},   {41, CRect(315, 220, 438, 238)},
        {38, CRect(27, 161, 91, 177)},   {39, CRect(275, 215, 311, 231)}, {40, CRect(255, 231, 311, 247)},
        {14, CRect(420, 237, 460, 257)}, {15, CRect(153, 76, 217, 96)},   {16, CRect(225, 76, 289, 96)},
        {18, CRect(225, 102, 289, 122)}, {19, CRect(153, 128, 183, 148)}, {24, CRect(343, 128, 373, 148)},
        {25, CRect(153, 155, 173, 175)}, {35, CRect(433, 155, 453, 175)}, {36, CRect(153, 180, 257, 200)},
        {37, CRect(265, 180, 369, 200)},
    };
    for (const auto& c : controls)
    {
        ASSERT_NE(e.control(c.tag), nullptr) << "tag " << c.tag;
        EXPECT_EQ(e.control(c.tag)->getViewSize(), c.rect) << "tag " << c.tag;
    }
    // Tags run up to 41. The display takes no mouse input, the settings page starts hidden and
    // tooltips are off.
    EXPECT_EQ(e.set().GetLastControlId(), 41);
    EXPECT_EQ(e.set().GetDisplay()->getViewSize(), CRect(2, 16, 312, 197));
    EXPECT_FALSE(e.set().GetDisplay()->getMouseEnabled());
    EXPECT_FALSE(e.set().GetSettingsContainer()->isVisible());
    EXPECT_FALSE(StandInFrameAccess::tooltipsEnabled(*e.frame));
}

TEST_F(TunerEditorFixture, SettingsRowsSendTheirChoicesAndOkSavesTheDefaults)
{
    // Tag 13 opens the settings page. Each row button then sends exactly one parameter set.
    OpenEditor e;
    e.clickControl(13);
    ASSERT_TRUE(e.set().GetSettingsContainer()->isVisible());

    const struct
    {
        long tag;
        long parameter;
        double value;
    } rows[] = {
        {16, 1, 1.0},        {15, 1, 0.0},        {18, 2, 1.0},       {19, 3, 1.0f / 12},
        {22, 3, 7.0f / 12},  {24, 3, 11.0f / 12}, {25, 4, 1.0f / 22}, {30, 4, 11.0f / 22},
        {35, 4, 21.0f / 22}, {37, 5, 1.0},        {36, 5, 0.0},
    };
    for (const auto& r : rows)
    {
        e.controller->sets.clear();
        e.clickControl(r.tag);
        ASSERT_EQ(e.controller->sets.size(), 1u) << "tag " << r.tag;
        EXPECT_EQ(e.controller->sets[0], (FakeController::ParamSet{r.parameter, r.value})) << "tag " << r.tag;
    }
    // Choosing settings alone saves nothing; only OK sends the save message.
    EXPECT_TRUE(e.controller->messages.end() ==
                std::find(e.controller->messages.begin(), e.controller->messages.end(), "SaveTMDefPreset"));

    e.controller->sets.clear();
    // OK closes the page, sends SaveTMDefPreset once and sets no parameter.
    e.clickControl(14);
    EXPECT_FALSE(e.set().GetSettingsContainer()->isVisible());
    EXPECT_EQ(std::count(e.controller->messages.begin(), e.controller->messages.end(), "SaveTMDefPreset"), 1);
    EXPECT_TRUE(e.controller->sets.empty()) << "the settings buttons are no parameters";
}

TEST_F(TunerEditorFixture, OkReleasedAloneDoesNothingButIsHandled)
{
    // OK at value 0 (released) is reported as handled but neither saves nor closes the page.
    // Controls outside the settings page are not handled by the set.
    OpenEditor e;
    e.clickControl(13);
    CControl* ok = e.control(14);
    ok->setValue(0.0f);
    EXPECT_TRUE(e.set().CustomValueChanged(ok));
    EXPECT_TRUE(e.set().GetSettingsContainer()->isVisible());
    EXPECT_TRUE(e.controller->messages.end() ==
                std::find(e.controller->messages.begin(), e.controller->messages.end(), "SaveTMDefPreset"));
    EXPECT_FALSE(e.set().CustomValueChanged(e.control(7))) << "the mute button goes on to the editor";
}

// A reported value picks button floor(value × n), with 1.0 kept on the last button. For example,
// 0.5 for index 4 with 11 buttons gives floor(5.5) = 5, which is tag 30, and indicator 40 shows 5.
// Indices 2 and 5 have no indicator.
TEST_F(TunerEditorFixture, ReportedParametersMoveRadioRowsAndIndicators)
{
    // The drop tuning's buttons split where the tuner does: the
    // single-precision 5/6 lies below its last edge, so it is C.
    const struct
    {
        long index;
        double value;
        long firstTag;
        int count;
        long selectedTag;
        long indicator;
        float indicatorValue;
    } cases[] = {
        {1, 0.5, 15, 2, 16, 38, 1},       {1, 0.4999, 15, 2, 15, 38, 0},      {3, 0.1666, 19, 6, 19, 39, 0},
        {3, 1.0 / 6.0, 19, 6, 20, 39, 1}, {3, 1.0, 19, 6, 24, 39, 5},         {4, 0.5, 25, 11, 30, 40, 5},
        {4, 1.0, 25, 11, 35, 40, 10},     {4, 0.0, 25, 11, 25, 40, 0},        {2, 1.0, 17, 2, 18, 0, 0},
        {5, 0.7, 36, 2, 37, 0, 0},        {3, 5.0f / 6.0f, 19, 6, 23, 39, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("parameter " + std::to_string(c.index) + " = " + std::to_string(c.value));
        OpenEditor e;
        report(e, c.index, c.value);
        EXPECT_EQ(selected(e, c.firstTag, c.count), std::vector<long>{c.selectedTag});
        if (c.indicator)
        {
            EXPECT_EQ(e.control(c.indicator)->getValue(), c.indicatorValue);
        }
    }
    OpenEditor e;
    // The indicator's value 1 (bass) is normalized to 1, its second image.
    report(e, 1, 0.5);
    // Of the indicator's two images, the value's (rounded) picks the second.
    EXPECT_EQ(e.control(38)->getValueNormalized(), 1.0f) << "the bass frame";
}

TEST_F(TunerEditorFixture, MuteFollowsTheEffectAndSendsItsValue)
{
    OpenEditor e;
    // The mute follows a reported 1. A click then toggles it and sends 0 for index 7.
    report(e, 7, 1.0);
    EXPECT_EQ(e.control(7)->getValueNormalized(), 1.0f);
    e.controller->sets.clear();
    e.clickControl(7);
    ASSERT_FALSE(e.controller->sets.empty());
    EXPECT_EQ(e.controller->sets.back(), (FakeController::ParamSet{7, 0.0}));
}

TEST_F(TunerEditorFixture, OpenReadsParametersOneToNineButNeverZero)
{
    // Opening reads indices 1 to 9 here. The Audio Unit build reads 0 to 8.
    OpenEditor e;
    e.controller->asked.clear();
    e.tick();
    const std::set<long> asked(e.controller->asked.begin(), e.controller->asked.end());
    EXPECT_EQ(asked, (std::set<long>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_NE(std::find(e.controller->messages.begin(), e.controller->messages.end(),
                        "CQELGetFactoryPresetsMessage"),
              e.controller->messages.end())
        << "the editor asks for the preset list when it opens";
}

// A tick of 40 ms is the first opening of the gate, which is skipped. Openings then come 40 ms
// apart: at 80 ms comes the first call, and ten 20 ms ticks up to 280 ms add openings at 120, 160,
// 200, 240 and 280, giving 6 calls.
TEST_F(TunerEditorFixture, DisplayRefreshesAtMostOncePer40MsAfterSkippingTheFirstOpening)
{
    OpenEditor e;
    e.controller->queueRecord(display_test::needle(0.0f));
    e.tick(40); // the gate opens for the first time: only clears its flag
    EXPECT_EQ(e.controller->customDataCalls, 0);
    e.tick(20);
    EXPECT_EQ(e.controller->customDataCalls, 0) << "20 ms after the last opening";
    e.tick(20);
    EXPECT_EQ(e.controller->customDataCalls, 1);
    for (int i = 0; i < 10; ++i)
        e.tick(20);
    EXPECT_EQ(e.controller->customDataCalls, 6) << "one refresh per two ticks";
}

TEST_F(TunerEditorFixture, DisplayShowsTheRecordsInTheSelectedColours)
{
    // Three ticks pass the skipped first opening, so the queued record is drawn. Mode 0 shows the
    // high LEDs green and the base LEDs red.
    OpenEditor e;
    SaltrunLib::tResults r = display_test::withNote(display_test::needle(0.0f), 9);
    r.noteLevel = 1.0f;
    e.controller->queueRecord(r);
    for (int i = 0; i < 3; ++i)
        e.tick();
    e.render();
    EXPECT_EQ(colourName(ledPixel(e, 1, 9)), "green");
    EXPECT_EQ(colourName(ledPixel(e, 3, 1)), "green") << "in-tune arrow";
    EXPECT_EQ(colourName(ledPixel(e, 1, 8)), "dark");
    EXPECT_EQ(colourName(dotPixel(e, 13, 0)), "red") << "the note symbol A";

    // Index 5 set to 1 switches the pairs, so the base LEDs draw yellow and the high LEDs draw
    // blue.
    report(e, 5, 1.0); // "Yellow & Blue"
    e.tick();
    e.render();
    EXPECT_EQ(colourName(ledPixel(e, 1, 9)), "blue");
    EXPECT_EQ(colourName(dotPixel(e, 13, 0)), "yellow");

    // A chord: first string 50 cents sharp, second in tune.
    e.controller->answers.clear();
    e.controller->queueRecord(
        []
        {
            SaltrunLib::tResults c = display_test::record({{2, 1.0f}});
            c.stringDeviation[0] = 1.0f;
            c.stringLevel[0] = c.stringLevel[1] = 1.0f;
            return c;
        }());
    e.tick();
    e.tick();
    e.render();
    EXPECT_EQ(colourName(ledPixel(e, 1, 1)), "yellow");
    EXPECT_EQ(colourName(ledPixel(e, 3, 4)), "blue");
    EXPECT_EQ(colourName(ledPixel(e, 1, 9)), "dark");
}

TEST_F(TunerEditorFixture, StreamViewFollowsTheDisplayModeParameter)
{
    OpenEditor e;
    // Index 2 set to 1 selects the stream view. At phase 0, columns 6–9 read pattern indices 5–8,
    // which are all 1.
    report(e, 2, 1.0);
    e.controller->queueRecord(display_test::record({{1, 0.0f}, {3, 1.0f}}));
    for (int i = 0; i < 3; ++i)
        e.tick();
    e.render();
    // Phase 0: the pattern lights columns 6-9 of the middle row fully.
    for (int column : {6, 7, 8, 9})
        EXPECT_EQ(colourName(ledPixel(e, 3, column)), "green") << column;
    for (int column : {1, 2, 11, 12})
        EXPECT_EQ(colourName(ledPixel(e, 3, column)), "dark") << column;
    EXPECT_EQ(colourName(ledPixel(e, 1, 9)), "dark") << "no needle";
}

TEST_F(TunerEditorFixture, AnAnswerOfAnyOtherLengthKeepsTheLastPicture)
{
    OpenEditor e;
    // The 18-word and 1-word answers are queued after the needle record. Neither may replace the
    // picture already drawn.
    e.controller->queueRecord(display_test::needle(0.0f));
    e.controller->answers.push_back(std::vector<float>(18, 0.0f));
    e.controller->answers.push_back(std::vector<float>(1, 0.0f));
    for (int i = 0; i < 3; ++i)
        e.tick();
    e.render();
    ASSERT_EQ(colourName(ledPixel(e, 2, 9)), "green");
    for (int i = 0; i < 6; ++i)
        e.tick();
    // At least three calls after the first drawing mean the odd-length answers were fetched, yet
    // the needle stays.
    EXPECT_GE(e.controller->customDataCalls, 3);
    e.render();
    EXPECT_EQ(colourName(ledPixel(e, 2, 9)), "green");
}

TEST_F(TunerEditorFixture, InactiveInstanceShowsTheOverlayAndPausesTheDisplay)
{
    OpenEditor e;
    // Index 9 below 1 marks the instance inactive. The overlay is added as the main container's
    // last view, so it draws on top.
    report(e, 9, 0.9999);
    CViewContainer* overlay = e.set().GetInstanceOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(e.set().GetMainViewContainer()->getView(e.set().GetMainViewContainer()->getNbViews() - 1),
              overlay)
        << "on top of everything";
    auto* text = dynamic_cast<CTextLabel*>(overlay->getView(0));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->getText(), "You can run only one instance of Tonmira");
    EXPECT_EQ(text->getViewSize(), CRect(10, 122, 460, 138));

    e.controller->queueRecord(display_test::needle(0.0f));
    // While the overlay shows, six ticks make no refresh call at all.
    for (int i = 0; i < 6; ++i)
        e.tick();
    EXPECT_EQ(e.controller->customDataCalls, 0) << "the refresh pauses";
    e.render();
    const CColor grey = e.offscreen().getPixel(5, 5);
    EXPECT_NEAR(grey.red, 0x96, 40);
    EXPECT_NEAR(grey.green, 0x96, 40);

    e.controller->sets.clear();
    // A click on the mute's position reaches the overlay, not the button.
    e.clickControl(7);
    EXPECT_TRUE(e.controller->sets.empty()) << "the overlay takes the clicks";

    // A second report below 1 keeps the same overlay object. A report of 1 removes it, and the
    // refresh starts again.
    report(e, 9, 0.9999);
    EXPECT_EQ(e.set().GetInstanceOverlay(), overlay) << "a repeated report changes nothing";
    report(e, 9, 1.0);
    EXPECT_EQ(e.set().GetInstanceOverlay(), nullptr);
    for (int i = 0; i < 4; ++i)
        e.tick();
    EXPECT_GE(e.controller->customDataCalls, 1) << "the refresh resumes";
}

TEST_F(TunerEditorFixture, AboutAreaOpensTheSplashAndAClickClosesIt)
{
    OpenEditor e;
    // Tag 41 opens the splash as the frame's modal view, covering the whole 470 x 260 with the
    // version text.
    e.clickControl(41);
    ASSERT_TRUE(e.editor->IsSplashShown());
    auto* about = dynamic_cast<CAboutView*>(e.frame->getModalView());
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->getText(), "Version " TONMIRA_VERSION);
    EXPECT_EQ(about->getViewSize(), CRect(0, 0, 470, 260));

    e.controller->sets.clear();
    // Any click closes the splash and is not passed on to the control beneath it.
    e.click(CPoint(380, 110)); // over the mute button, but the splash is on top
    EXPECT_FALSE(e.editor->IsSplashShown());
    EXPECT_EQ(e.frame->getModalView(), nullptr);
    EXPECT_TRUE(e.controller->sets.empty());

    e.clickControl(41);
    EXPECT_TRUE(e.editor->IsSplashShown()) << "it opens again";
}

TEST_F(TunerEditorFixture, ARefusedSplashSessionLeavesTheEditorWorking)
{
    // On a frame that was never opened, ShowAboutSplash returns false. Parameter updates and sends
    // still work.
    OpenEditor e(false); // a frame that was never opened refuses modal views
    EXPECT_FALSE(e.editor->ShowAboutSplash());
    EXPECT_FALSE(e.editor->IsSplashShown());
    report(e, 7, 1.0);
    EXPECT_EQ(e.control(7)->getValueNormalized(), 1.0f);
    e.editor->valueChanged(e.control(7));
    EXPECT_EQ(e.controller->sets.back(), (FakeController::ParamSet{7, 1.0}));
}

TEST_F(TunerEditorFixture, AboutReleaseAndSplashOpeningReportsDoNothing)
{
    OpenEditor e;
    CControl* about = e.control(41);
    // The about area at value 0 (released) opens nothing. The splash at value 1 keeps the splash
    // open.
    about->setValue(0.0f);
    e.editor->valueChanged(about);
    EXPECT_FALSE(e.editor->IsSplashShown());
    ASSERT_TRUE(e.editor->ShowAboutSplash());
    auto splash = owned(new CSplashScreen(CRect(0, 0, 1, 1), nullptr, 42, nullptr));
    splash->setValue(1.0f);
    e.editor->valueChanged(splash);
    EXPECT_TRUE(e.editor->IsSplashShown()) << "value 1 does not close it";
    EXPECT_TRUE(e.controller->sets.empty());
}

TEST_F(TunerEditorFixture, EditorsShareOneContainerThatTheLastDeletes)
{
    // Editors share one static container, counted by instanceCounter. The last editor destroyed
    // deletes it and clears the pointer, and the next editor loads a new one.
    auto first = std::make_unique<CQELTonmiraGUIEditor>(nullptr);
    CQELTonmiraGUIContainer* shared = CQELTonmiraGUIEditor::GUIContainer;
    ASSERT_NE(shared, nullptr);
    CBitmap* background = shared->GetBitmap(200);
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(shared->allBitmapsLoadedSuccessfully());

    auto second = std::make_unique<CQELTonmiraGUIEditor>(nullptr);
    EXPECT_EQ(CQELTonmiraGUIEditor::GUIContainer, shared);
    EXPECT_EQ(shared->GetBitmap(200), background) << "not loaded again";
    EXPECT_EQ(CQELTonmiraGUIEditor::instanceCounter, 2);

    first.reset();
    EXPECT_EQ(CQELTonmiraGUIEditor::GUIContainer, shared);
    second.reset();
    EXPECT_EQ(CQELTonmiraGUIEditor::GUIContainer, nullptr);
    EXPECT_EQ(CQELTonmiraGUIEditor::instanceCounter, 0);

    auto third = std::make_unique<CQELTonmiraGUIEditor>(nullptr);
    EXPECT_NE(CQELTonmiraGUIEditor::GUIContainer, nullptr) << "a later editor makes a new one";
}

TEST_F(TunerEditorFixture, EditorDestroyedWhileOpenLeavesTheFrameUsable)
{
    bool controllerDestroyed = false;
    // The editor deletes its controller, and the flag shows it. Destroying it with the splash open
    // must take its views out of the frame, which can still render and close afterwards.
    auto editor = std::make_unique<CQELTonmiraGUIEditor>(nullptr);
    editor->controller = new FakeController(&controllerDestroyed);
    editor->InitControlSet(0);
    auto* frame = new CFrame(CRect(0, 0, 470, 260), nullptr);
    OffscreenFrameConfig config;
    openFrame(*frame, config);
    editor->open(frame);
    ASSERT_TRUE(editor->ShowAboutSplash());
    editor.reset();
    EXPECT_TRUE(controllerDestroyed);
    EXPECT_EQ(frame->getNbViews(), 0u) << "the set took its views out of the frame";
    static_cast<OffscreenPlatformFrame*>(frame->getPlatformFrame())->renderNow();
    frame->close();
}

TEST_F(TunerEditorFixture, ReopeningAfterCloseShowsTheSameControls)
{
    // After close the editor has no frame. Reopening on another frame reuses the same control
    // objects and puts the main container back as a child.
    OpenEditor e;
    CControl* mute = e.control(7);
    e.editor->close();
    EXPECT_EQ(e.editor->getFrame(), nullptr);
    auto* frame = new CFrame(CRect(0, 0, 10, 10), nullptr);
    e.editor->open(frame);
    e.frame = frame;
    EXPECT_EQ(e.control(7), mute);
    EXPECT_TRUE(frame->isChild(e.set().GetMainViewContainer()));
}

TEST(TonmiraEditorResources, MissingBitmapsAreNotMeasuredAndDrawNothing)
{
    // A copy of the bundle without the LEDs of colour set 0, the mute
    // button and the main background.
    const fs::path bundle =
        fs::temp_directory_path() / ("tonmira-missing-" + std::to_string(getpid()) + ".bundle");
    fs::remove_all(bundle);
    fs::copy(TONMIRA_AAX_BUNDLE_DIR, bundle, fs::copy_options::recursive);
    for (const char* name : {"bmp00161.png", "bmp00162.png", "bmp00100.png", "bmp00200.png"})
        fs::remove(bundle / "Contents" / "Resources" / name);
    useBundle(bundle.c_str());

    OpenEditor e;
    // Bitmap 201 still loads. With background 200 missing, getRect reports zero size, and the
    // mute, lacking bitmap 100, gets an empty rect.
    EXPECT_FALSE(CQELTonmiraGUIEditor::GUIContainer->allBitmapsLoadedSuccessfully());
    EXPECT_NE(CQELTonmiraGUIEditor::GUIContainer->GetBitmap(201), nullptr);
    ERect* r = nullptr;
    e.editor->getRect(&r);
    EXPECT_EQ(r->right, 0) << "no background, no size";
    EXPECT_TRUE(e.control(7)->getViewSize().isEmpty());

    // Each render below runs with missing bitmaps. Nothing is asserted beyond the renders
    // finishing.
    e.frame->setSize(470, 260);
    e.controller->queueRecord(display_test::withNote(display_test::needle(0.0f), 3));
    for (int i = 0; i < 4; ++i)
        e.tick();
    e.render();
    report(e, 9, 0.0);
    e.render();
    e.editor->ShowAboutSplash();
    e.render();
    fs::remove_all(bundle);
}

TEST(TonmiraEditorResources, NoBundleAtAllStillMakesAWorkingEditor)
{
    VSTGUI::gBundleRef = nullptr;
    OpenEditor e;
    // With no bundle every listed bitmap is null. The editor has zero size, yet the display keeps
    // fetching records.
    EXPECT_FALSE(CQELTonmiraGUIEditor::GUIContainer->allBitmapsLoadedSuccessfully());
    for (const long number : TonmiraEditor::kEditorBitmaps)
        EXPECT_EQ(CQELTonmiraGUIEditor::GUIContainer->GetBitmap(number), nullptr) << "bitmap " << number;
    ERect* r = nullptr;
    e.editor->getRect(&r);
    EXPECT_EQ(r->right, 0) << "no background, no size";
    EXPECT_EQ(r->bottom, 0);
    ASSERT_NE(e.set().GetDisplay(), nullptr);

    e.controller->queueRecord(display_test::needle(0.0f));
    for (int i = 0; i < 4; ++i)
        e.tick();
    EXPECT_GE(e.controller->customDataCalls, 1) << "the display still reads the tuner's records";
    e.render();

    // Because the editor has zero size, the click on tag 41 reaches no control.
    e.clickControl(41);
    EXPECT_FALSE(e.editor->IsSplashShown()) << "an editor of no size takes no click";
    EXPECT_TRUE(e.controller->sets.empty());
}

TEST_F(TunerEditorFixture, PresetListMessagesAreParsedAndNumbered)
{
    OpenEditor e;
    CQELTonmiraGUIEditor& ed = *e.editor;
    auto send = [&ed](std::string message) { ed.ProcessMessage(message); };
    const std::string info = "<CQELPRESETINFO>Tuner</CQELPRESETINFO>";

    // Entries split at each <CQELPRESET>, and the text after the closing info tag is the name.
    send("CQELSetFactoryPresetsMessage<CQELPRESET>" + info + "Default<CQELPRESET>" + info + "Drop D" +
         "<CQELPRESET>" + info + "Bass<CQELPRESET>" + info + "Open G<CQELPRESET>" + info + "Half down");
    EXPECT_EQ(ed.factoryPresetNames,
              (std::vector<std::string>{"Default", "Drop D", "Bass", "Open G", "Half down"}));

    // User presets take 5 plus their position. The repeated "Mine" keeps 5 but still uses up 7, so
    // "Studio" gets 8.
    send("CQELSetUserPresetsMessage<CQELPRESET>" + info + "Mine<CQELPRESET>" + info + "Live" +
         "<CQELPRESET>" + info + "Mine<CQELPRESET>" + info + "Studio");
    EXPECT_EQ(ed.userPresets, (std::map<std::string, int>{{"Mine", 5}, {"Live", 6}, {"Studio", 8}}))
        << "numbered after the factory presets; a repeated name keeps its first number";

    send("CQELSetUserPresetsMessage<CQELPRESET>A<CQELPRESET>" + info + "B");
    EXPECT_EQ(ed.userPresets, (std::map<std::string, int>{{"A", 5}, {"B", 6}}))
        << "an entry without an info block keeps its name";

    // A message naming both lists is treated as a user list, and the factory list keeps its five
    // names.
    send("CQELSetFactoryPresetsMessage CQELSetUserPresetsMessage<CQELPRESET>" + info + "Only");
    EXPECT_EQ(ed.userPresets, (std::map<std::string, int>{{"Only", 5}})) << "handled as a user list";
    EXPECT_EQ(ed.factoryPresetNames.size(), 5u);

    // Text without any entry empties the factory list. An info block that is never closed still
    // yields one entry.
    send("CQELSetFactoryPresetsMessage no presets");
    EXPECT_TRUE(ed.factoryPresetNames.empty());
    send("CQELSetUserPresetsMessage<CQELPRESET><CQELPRESETINFO>never closed");
    EXPECT_EQ(ed.userPresets.size(), 1u);

    const struct
    {
        const char* message;
        int number;
    } selections[] = {
        {"CQELSetSelectedPresetNumber12", 12}, {"CQELSetSelectedPresetNumberx", 0},
        {"CQELSetSelectedPresetNumber", 0},    {"CQELSetSelectedPresetNumber-3", -3},
        {"CQELSetSelectedPresetNumber 7", 7},
    };
    for (const auto& s : selections)
    {
        // Resetting to 99 before each message shows that unreadable numbers give 0. Leading spaces
        // and a minus sign are read.
        ed.selectedPresetNumber = 99;
        send(s.message);
        EXPECT_EQ(ed.selectedPresetNumber, s.number) << s.message;
    }
    ed.selectedPresetNumber = 4;
    // The selection prefix is only read at the start of a message, and unknown messages are
    // ignored.
    send("DSP2GUIString CQELSetSelectedPresetNumber12");
    send("SomethingElse");
    EXPECT_EQ(ed.selectedPresetNumber, 4) << "ignored";
}

TEST_F(TunerEditorFixture, MessagesAreNoticesWithTheirTitleAndText)
{
    OpenEditor e;
    const struct
    {
        int kind;
        const char* line;
    } cases[] = {
        {0, "caution alert: Tonmira: Settings not saved | the folder “Préférences” is read-only\n"},
        {1, "stop alert: Tonmira: Settings not saved | the folder “Préférences” is read-only\n"},
    };
    // Kind 0 prints a caution alert and kind 1 a stop alert. Each line is the title, a colon, then
    // the text with its newline shown as " | ".
    for (const auto& c : cases)
    {
        testing::internal::CaptureStderr();
        e.editor->ShowMessage("Tonmira", "Settings not saved\nthe folder “Préférences” is read-only", c.kind);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line) << "kind " << c.kind;
    }
}
