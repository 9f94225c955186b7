/*
 * Implements the tuner's editor. The first instance creates a resource container that all
 * instances share, and a static counter deletes it with the last one. `init` sizes the editor from
 * the main background bitmap, and `InitControlSet` builds the one control set that `open` puts
 * into the frame. Control changes go through `valueChanged`: the set handles them first, then the
 * presets-menu, about and splash tags are handled here, and anything else goes to the controller.
 * Preset lists arrive as text through `ProcessMessage`, which fills the factory names and the
 * numbered user presets that `RebuildPresetsMenus` turns into menu entries.
 */
#include "CQELTonmiraGUIEditor.h"

#include "CAboutView.h"
#include "CQELTonmiraParamInfo.h"
#include "QELCFHolder.h"
#include "TonmiraEditorNumbering.h"

#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/coptionmenu.h"

#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFUserNotification.h>

#include <algorithm>
#include <sstream>

using namespace VSTGUI;
using namespace TonmiraEditor;
using Qelvaro::CFHolder;

// Created by the first editor constructed; the destructor deletes it when `instanceCounter` falls
// back to zero.
CQELTonmiraGUIContainer* CQELTonmiraGUIEditor::GUIContainer = nullptr;
long CQELTonmiraGUIEditor::instanceCounter = 0;

namespace
{
// `ProcessMessage` searches for these keys anywhere in a message and tests them in its own order,
// so a message holding two keys is handled only by the first that matches.
constexpr const char* kUserPresetsKey = "CQELSetUserPresetsMessage";
constexpr const char* kDspStringKey = "DSP2GUIString";
constexpr const char* kFactoryPresetsKey = "CQELSetFactoryPresetsMessage";
constexpr const char* kSetSelectedPresetKey = "CQELSetSelectedPresetNumber";
constexpr const char* kGetFactoryPresetsMessage = "CQELGetFactoryPresetsMessage";
constexpr const char* kGetUserPresetsMessage = "CQELGetUserPresetsMessage";
constexpr const char* kGetSelectedPresetMessage = "CQELGetSelectedPresetNumber";
const std::string kPresetTag = "<CQELPRESET>";
const std::string kPresetInfoTag = "<CQELPRESETINFO>";
const std::string kPresetInfoEndTag = "</CQELPRESETINFO>";

bool contains(const std::string& text, const char* key)
{
    return text.find(key) != std::string::npos;
}

// The preset names of a list payload, in order: each entry follows a
// "<CQELPRESET>" and starts with an info block, which is skipped. Only an
// info block inside the entry itself is skipped, so that an entry without
// one keeps its name.
std::vector<std::string> presetNames(const std::string& message)
{
    std::vector<std::string> names;
    std::size_t tag = message.find(kPresetTag);
    // Example: "<CQELPRESET><CQELPRESETINFO>x</CQELPRESETINFO>Rock<CQELPRESET>Jazz" yields
    // {"Rock", "Jazz"}; the first name ends at the second tag, and the last name runs to the end
    // of the message.
    while (tag != std::string::npos)
    {
        std::size_t begin = tag + kPresetTag.size();
        std::size_t next = message.find(kPresetTag, begin);
        const std::size_t info = message.find(kPresetInfoTag, begin);
        // `next` may be npos, the largest value, so an info block in the last entry is still
        // skipped.
        if (info != std::string::npos && info < next)
        {
            const std::size_t infoEnd = message.find(kPresetInfoEndTag, info + kPresetInfoTag.size());
            if (infoEnd == std::string::npos)
            {
                names.emplace_back(); // an unterminated info block leaves no name
                break;
            }
            begin = infoEnd + kPresetInfoEndTag.size();
            // The search starts again after the info block, so a tag written inside the block
            // cannot cut the name short.
            next = message.find(kPresetTag, begin);
        }
        names.push_back(message.substr(begin, next == std::string::npos ? std::string::npos : next - begin));
        tag = next;
    }
    return names;
}

CFHolder<CFStringRef> utf8String(const std::string& text)
{
    // `CFStringCreateWithCString` yields null for bytes that are not valid UTF-8, so the holder
    // can be empty.
    return CFHolder<CFStringRef>(CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8));
}
} // namespace

CQELTonmiraGUIEditor::CQELTonmiraGUIEditor(void* effect) : CQELGuiEditor(effect, kNumParams)
{
    if (!GUIContainer)
    {
        GUIContainer = new CQELTonmiraGUIContainer(0);
        // `Init` must run before `init()` below, which reads the background bitmap from the
        // container.
        GUIContainer->Init();
    }
    init();
    ++instanceCounter;
    // The fire time is set only when the base editor made a timer.
    if (timer)
        timer->setFireTime(20);
}

CQELTonmiraGUIEditor::~CQELTonmiraGUIEditor()
{
    HideSplash();
    splashScreen = nullptr;
    // The set is cleared before `paramInfo` is deleted, because the set was built with that
    // pointer.
    ClearControlSet();
    delete paramInfo;
    paramInfo = nullptr;
    backgroundBitmap = nullptr;
    if (--instanceCounter == 0)
    {
        delete GUIContainer;
        GUIContainer = nullptr;
    }
}

void CQELTonmiraGUIEditor::init()
{
    // Without a container or bitmap, `rect` keeps the base editor's values. Otherwise a 400×300
    // bitmap gives right 400 and bottom 300.
    backgroundBitmap = GUIContainer ? GUIContainer->GetBitmap(kBmpMainBackground) : nullptr;
    if (!backgroundBitmap)
        return;
    rect.top = 0;
    rect.left = 0;
    rect.bottom = static_cast<int16_t>(backgroundBitmap->getHeight());
    rect.right = static_cast<int16_t>(backgroundBitmap->getWidth());
}

void CQELTonmiraGUIEditor::InitControlSet(long id)
{
    // The old set goes before its `paramInfo` is deleted, since it still points at it.
    ClearControlSet();
    delete paramInfo;
    ctrlSetId = id;
    paramInfo = new CQELTonmiraParamInfo(id);
    tunerCtrlSet = std::make_unique<CQELTonmiraCtrlSet>(this, controller, GUIContainer, paramInfo, 0);
    // Registered as slot 0 and as the current set, so the base editor reaches the same object that
    // `tunerCtrlSet` owns.
    ctrlSets[0] = tunerCtrlSet.get();
    currentCtrlSet = tunerCtrlSet.get();
}

void CQELTonmiraGUIEditor::ClearControlSet()
{
    if (ctrlSets.empty())
        return;
    currentCtrlSet = nullptr;
    ctrlSets.clear();
    tunerCtrlSet.reset();
}

void CQELTonmiraGUIEditor::setParameter(int32_t index, float value)
{
    // Does nothing before `open` and `InitControlSet`.
    if (!frame || !tunerCtrlSet)
        return;
    // The control's tag equals the parameter index. `invalid()` redraws it, and the custom
    // handling runs whether or not such a control exists.
    if (CControl* control = tunerCtrlSet->GetControl(index))
    {
        control->setValueNormalized(value);
        control->invalid();
    }
    tunerCtrlSet->CustomSetParameter(index, value);
}

bool CQELTonmiraGUIEditor::open(void* parent)
{
#ifdef TONMIRA_EDITOR_FOR_AU_VIEW
    // The view bundle's editor makes its own frame inside the host's view.
    auto* newFrame = new CFrame(CRect(0, 0, rect.right, rect.bottom), this);
    if (!newFrame->open(parent, kNSView))
    {
        // Releases the creating reference of a frame that failed to open.
        newFrame->forget();
        return false;
    }
#else
    // The host binding made the frame and hands it over.
    auto* newFrame = static_cast<CFrame*>(parent);
    if (!newFrame)
        return false;
    newFrame->setSize(rect.right, rect.bottom);
#endif
    if (tunerCtrlSet)
    {
        // Uses one main container if the set has one; otherwise it adds each loose control,
        // walking tags from the start that `Reset` sets.
        if (CViewContainer* main = tunerCtrlSet->GetMainViewContainer())
            newFrame->addView(main);
        else
        {
            tunerCtrlSet->Reset();
            long tag = 0;
            while (CControl* control = tunerCtrlSet->GetNextControl(tag))
                newFrame->addView(control);
        }
    }
    // Stored before the loop so that `UpdateView` finds a frame; without a controller every value
    // starts at 0.
    frame = newFrame;
    frame->enableTooltips(false);
    for (long index = kFirstPushedParam; index < numParams; ++index)
        UpdateView(static_cast<int>(index), controller ? controller->GetParamNormalized(index) : 0.0);
    return CQELGuiEditor::open(parent);
}

void CQELTonmiraGUIEditor::close()
{
    if (frame)
    {
        // The frame holds a reference of its own to the splash while it shows it.
        HideSplash();
        // False detaches the views without releasing them, since the control set owns them.
        frame->removeAll(false);
        // If only this editor holds the frame it is closed; otherwise only this editor's reference
        // is dropped.
        if (frame->getNbReference() == 1)
            frame->close();
        else
            frame->forget();
        frame = nullptr;
    }
    CQELGuiEditor::close();
}

void CQELTonmiraGUIEditor::idle()
{
    CQELGuiEditor::idle();
    if (tunerCtrlSet)
        tunerCtrlSet->CustomIdle();
}

void CQELTonmiraGUIEditor::valueChanged(CControl* control)
{
    if (!control)
        return;
    // A control the set handles itself goes no further.
    if (tunerCtrlSet && tunerCtrlSet->CustomValueChanged(control))
        return;
    const float value = control->getValueNormalized();
    const long tag = control->getTag();
    if (tag == kTagPresetsMenu)
    {
        auto* menu = dynamic_cast<COptionMenu*>(control);
        const CMenuItem* entry = menu ? menu->getCurrent() : nullptr;
        // Separators are counted. With 3 factory presets, the separator is index 3 and the first
        // user entry is index 4, which is looked up by title; for a user map {"Mine": 3} this
        // sends "CQELSetSelectedPresetNumber3". An unknown title selects 0.
        const int index = menu ? menu->getCurrentIndex(true) : 0;
        int number = index;
        if (index >= static_cast<int>(factoryPresetNames.size()))
        {
            const auto found = entry ? userPresets.find(entry->getTitle()) : userPresets.end();
            number = found == userPresets.end() ? 0 : found->second;
        }
        selectedPresetNumber = number;
        if (controller)
            controller->SendMessage(kSetSelectedPresetKey + std::to_string(number));
        return;
    }
    if (tag == kTagAbout)
    {
        // The about area opens the splash on value 1, and the splash closes on value 0.
        if (value == 1.0f)
            ShowAboutSplash();
        return;
    }
    if (tag == kTagSplash)
    {
        if (value == 0.0f)
            HideSplash();
        return;
    }
    setValueToSKDController(tag, value);
}

bool CQELTonmiraGUIEditor::ShowAboutSplash()
{
    // A second splash is refused while one is shown.
    if (!frame || aboutView)
        return false;
    CRect area;
    frame->getSize(area);
    const std::string text = std::string("Version ") + kVersion;
    auto* view = new CAboutView(area, this, GUIContainer ? GUIContainer->GetBitmap(kBmpAbout) : nullptr,
                                nullptr, text, 0);
    // The splash screen takes over the view's creating reference.
    splashScreen = owned(new CSplashScreen(area, this, static_cast<int32_t>(kTagSplash), view));
    view->setListener(splashScreen);

    // On refusal the splash screen is dropped and `aboutView` stays null, so `IsSplashShown` stays
    // false.
    if (!frame->setModalView(view))
    {
        splashScreen = nullptr;
        return false;
    }
    aboutView = view;
    // Opens the splash screen itself, which reports it to this editor.
    CPoint where = area.getTopLeft();
    // The click makes the splash report value 1 under `kTagSplash`, which `valueChanged` ignores;
    // the closing click reports 0 and reaches `HideSplash`.
    splashScreen->onMouseDown(where, CButtonState(kLButton));
    return true;
}

void CQELTonmiraGUIEditor::HideSplash()
{
    if (!frame || !aboutView)
        return;
    // The modal view is cleared only if the frame still shows this view.
    if (frame->getModalView() == aboutView)
        frame->setModalView(nullptr);
    aboutView = nullptr;
    frame->invalid();
}

void CQELTonmiraGUIEditor::EditorAttached()
{
    if (controller)
        controller->SendMessage(kGetFactoryPresetsMessage);
    RebuildPresetsMenus();
}

void CQELTonmiraGUIEditor::RebuildPresetsMenus()
{
    auto* menu =
        tunerCtrlSet ? dynamic_cast<COptionMenu*>(tunerCtrlSet->GetControl(kTagPresetsMenu)) : nullptr;
    if (!menu)
        return;
    // The requests are sent first, but the menu is filled from the lists held at this moment.
    if (controller)
    {
        controller->SendMessage(kGetUserPresetsMessage);
        controller->SendMessage(kGetSelectedPresetMessage);
    }
    menu->removeAllEntry();
    for (const std::string& name : factoryPresetNames)
        menu->addEntry(name.c_str());
    if (!userPresets.empty())
    {
        menu->addSeparator();
        // The map is keyed by name, so entries are re-sorted by number. For example, {"B": 3, "A":
        // 4} lists B before A.
        std::vector<std::pair<int, std::string>> byNumber;
        for (const auto& [name, number] : userPresets)
            byNumber.emplace_back(number, name);
        std::sort(byNumber.begin(), byNumber.end());
        for (const auto& entry : byNumber)
            menu->addEntry(entry.second.c_str());
    }
    menu->setCurrent(selectedPresetNumber, false);
    menu->invalid();
}

void CQELTonmiraGUIEditor::ProcessMessage(std::string& message)
{
    // A message with several keys is handled by the first key in this order, and DSP strings are
    // ignored.
    if (contains(message, kUserPresetsKey))
        GetUserPresets(message);
    else if (contains(message, kDspStringKey))
        return;
    else if (contains(message, kFactoryPresetsKey))
        GetFactoryPresets(message);
    else if (contains(message, kSetSelectedPresetKey))
    {
        // The number follows the key directly; the key is taken to start
        // the message.
        const std::size_t keyLength = std::char_traits<char>::length(kSetSelectedPresetKey);
        // "CQELSetSelectedPresetNumber5" gives 5; a missing or unparseable number gives 0.
        std::istringstream argument(message.size() > keyLength ? message.substr(keyLength) : std::string());
        int number = 0;
        if (!(argument >> number))
            number = 0;
        selectedPresetNumber = number;
    }
}

void CQELTonmiraGUIEditor::GetUserPresets(const std::string& message)
{
    if (!contains(message, kUserPresetsKey))
        return;
    userPresets.clear();
    // User numbers continue after the factory presets: with 3 factory names, user presets get 3, 4
    // and so on. So the factory list must arrive first for the numbers to match.
    int number = static_cast<int>(factoryPresetNames.size());
    for (const std::string& name : presetNames(message))
        userPresets.emplace(name, number++); // a repeated name keeps its first number
}

void CQELTonmiraGUIEditor::GetFactoryPresets(const std::string& message)
{
    if (!contains(message, kFactoryPresetsKey))
        return;
    factoryPresetNames = presetNames(message);
}

void CQELTonmiraGUIEditor::ProcessCustomData(const void* /*data*/, int /*size*/) {}

void CQELTonmiraGUIEditor::ProcessPropertyTree(boost::property_tree::ptree& /*tree*/) {}

void CQELTonmiraGUIEditor::SetHiDPIFactorfromVST3(float factor)
{
    // An unchanged factor causes no zoom.
    if (factor == hiDPIFactor)
        return;
    hiDPIFactor = factor;
    // Without a control set, the zoom gets a null container.
    zoomPluginWindow(factor, tunerCtrlSet ? tunerCtrlSet->GetMainViewContainer() : nullptr);
}

void CQELTonmiraGUIEditor::ShowMessage(std::string title, std::string text, int kind)
{
    const CFHolder<CFStringRef> header = utf8String(title);
    const CFHolder<CFStringRef> body = utf8String(text);
    CFUserNotificationDisplayNotice(
        0, kind == 0 ? kCFUserNotificationCautionAlertLevel : kCFUserNotificationStopAlertLevel, nullptr,
        nullptr, nullptr, header.get(), body.get(), nullptr);
}

std::string CQELTonmiraGUIEditor::getPathToSupportFolder()
{
    // Always empty.
    return std::string();
}
