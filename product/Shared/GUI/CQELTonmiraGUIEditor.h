// The tuner's editor: shares one resource container among all editors of the
// process, builds the tuner's control set, routes control changes and
// parameter refreshes between the set and the controller, shows the about
// splash, and keeps the preset lists the effect reports.
//
// The host binding constructs it, sets its controller, calls
// InitControlSet(0), then open() with the frame it made (the Audio Unit view
// bundle's build makes its own frame in open()).
#pragma once

#include "CQELGuiEditor.h"
#include "CQELTonmiraCtrlSet.h"
#include "CQELTonmiraGUIContainer.h"
#include "TonmiraVersion.h"

#include "vstgui/lib/controls/csplashscreen.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CAboutView;

class CQELTonmiraGUIEditor : public CQELGuiEditor
{
public:
    static constexpr const char* kVersion = tonmira::kVersion;

    explicit CQELTonmiraGUIEditor(void* effect);
    ~CQELTonmiraGUIEditor() override;

    // A refreshed parameter: the control under the same tag (the mute
    // button) and the control set follow it. Needs a frame and a set.
    void setParameter(int32_t index, float value) override;
    bool open(void* frame) override;
    void close() override;
    // Parameter refresh, then the display refresh.
    void idle() override;
    void valueChanged(VSTGUI::CControl* control) override;
    void ProcessMessage(std::string& message) override;
    void ProcessCustomData(const void* data, int size) override;
    // Empty: the product never exports its state to the clipboard.
    void ProcessPropertyTree(boost::property_tree::ptree& tree) override;
    // Asks the effect for its factory presets.
    void EditorAttached() override;
    // The editor's size is the main background's.
    void init() override;

    virtual void InitControlSet(long id);
    virtual void ClearControlSet();

    // Refills a presets menu (tag 11) of the current set; the tuner has none.
    void RebuildPresetsMenus();
    // Shows the about picture as the frame's modal view. False (the splash
    // stays hidden, the editor keeps working) when there is no frame or the
    // frame refuses the modal view.
    bool ShowAboutSplash();
    void HideSplash();
    void GetUserPresets(const std::string& message);
    void GetFactoryPresets(const std::string& message);

    void SetHiDPIFactorfromVST3(float factor);
    // A notice to the user: caution level for kind 0, stop level otherwise.
    void ShowMessage(std::string title, std::string text, int kind);
    std::string getPathToSupportFolder();

    CQELTonmiraCtrlSet* GetTunerCtrlSet() const { return tunerCtrlSet.get(); }
    bool IsSplashShown() const { return aboutView != nullptr; }

    // Shared by every editor of the process; the last editor deletes it.
    static CQELTonmiraGUIContainer* GUIContainer;
    static long instanceCounter;

    std::vector<std::string> factoryPresetNames;
    std::map<std::string, int> userPresets;
    int selectedPresetNumber = 0;
    long ctrlSetId = -1;
    float hiDPIFactor = 1.0f;

private:
    // Kept until the next splash or the editor's end: it reports the click
    // that closes the splash while its own call is still running.
    VSTGUI::SharedPointer<VSTGUI::CSplashScreen> splashScreen;
    CAboutView* aboutView = nullptr;
    std::unique_ptr<CQELTonmiraCtrlSet> tunerCtrlSet;
};
