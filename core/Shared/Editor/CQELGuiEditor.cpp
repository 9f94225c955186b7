/*
 * Links VSTGUI controls to the effect through the controller. Control changes and edit gestures go
 * out as tags and normalised values, while UpdateView only raises a per-parameter flag that the
 * timer's idle() later turns into setParameter calls with the current values. The copy tag sends a
 * text message to the effect, and the paste tag reads XML from the pasteboard and sends it as a
 * property tree. A tree that comes back marked with the clipboard action is written to the
 * pasteboard as indented XML. Zooming scales the frame and resizes the window to match, putting
 * the old zoom back when the resize is refused.
 */
#include "CQELGuiEditor.h"

#include "QELClipboard.h"
#include "QELGetTicks.h"
#include "QELPluginMessages.h"

#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/ccontrol.h"

#include <boost/property_tree/xml_parser.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace pt = boost::property_tree;

namespace
{

// True when every edge, truncated toward zero, fits in int16_t, the type ToEditorRect casts to;
// for example 32767.9 passes as 32767, but 32768.0, infinities and NaN fail.
bool FitsEditorRect(const VSTGUI::CRect& r)
{
    const auto fits = [](VSTGUI::CCoord v)
    {
        return std::isfinite(v) && std::trunc(v) >= std::numeric_limits<int16_t>::min() &&
               std::trunc(v) <= std::numeric_limits<int16_t>::max();
    };
    return fits(r.left) && fits(r.top) && fits(r.right) && fits(r.bottom);
}

// Filled in top, left, bottom, right order, with each edge truncated toward zero, so it is only
// meant for a rectangle FitsEditorRect accepted.
ERect ToEditorRect(const VSTGUI::CRect& r)
{
    return {static_cast<int16_t>(r.top), static_cast<int16_t>(r.left), static_cast<int16_t>(r.bottom),
            static_cast<int16_t>(r.right)};
}

// A frame's zoom is the scale of its transform.
double FrameZoom(const VSTGUI::CFrame& frame)
{
    return frame.getTransform().m11;
}

} // namespace

// A negative count is taken as zero (-3 gives an empty flag array); the timer gets this editor as
// owner with a 100 ms period but only starts in open().
CQELGuiEditor::CQELGuiEditor(void* effect, long numParams)
    : PluginGUIEditor(effect), numParams(std::max(numParams, 0L)),
      timer(std::make_unique<CQELTimer>(this, 100)),
      dirtyFlags(std::make_unique<std::atomic<bool>[]>(static_cast<size_t>(this->numParams)))
{
    for (long i = 0; i < this->numParams; ++i)
        dirtyFlags[i].store(false, std::memory_order_relaxed);
    setKnobMode(VSTGUI::kLinearMode);
}

// The timer is stopped and released first so that no later tick can reach idle(), which reads the
// controller deleted below.
CQELGuiEditor::~CQELGuiEditor()
{
    if (timer)
        timer->stop();
    timer.reset();
    delete paramInfo;
    paramInfo = nullptr;
#ifndef TONMIRA_EDITOR_FOR_AU_VIEW
    delete controller;
#endif
    controller = nullptr;
    ctrlSets.clear();
}

void CQELGuiEditor::setParameter(int32_t /*index*/, float /*value*/) {}

bool CQELGuiEditor::getRect(ERect** outRect)
{
    return PluginGUIEditor::getRect(outRect);
}

bool CQELGuiEditor::open(void* parent)
{
    isOpen = true;
    PluginGUIEditor::open(parent);
    if (timer)
        timer->start();
#ifndef TONMIRA_EDITOR_FOR_AU_VIEW
    EditorAttached();
#endif
    return true;
}

void CQELGuiEditor::close()
{
    if (timer)
        timer->stop();
    isOpen = false;
}

void CQELGuiEditor::idle()
{
    // Returns at once when no UpdateView has raised anyDirty since the last walk, so a quiet tick
    // costs one atomic load.
    if (!controller || !anyDirty.load(std::memory_order_acquire))
        return;
    // Cleared before the walk, so that a flag set while it runs is seen by
    // the next tick instead of being lost.
    anyDirty.store(false, std::memory_order_relaxed);
    for (long index = 0; index < numParams; ++index)
    {
        // exchange reads and clears each flag in one step, so a notification that lands between
        // the read and the clear is not dropped.
        if (dirtyFlags[index].exchange(false, std::memory_order_acq_rel))
            setParameter(static_cast<int>(index), static_cast<float>(controller->GetParamNormalized(index)));
    }
}

void CQELGuiEditor::valueChanged(VSTGUI::CControl* control)
{
    if (!control)
        return;
    const long tag = control->getTag();
    const float value = control->getValueNormalized();
    // Copy sends the effect a text message built from the two constants and returns without
    // setting a parameter.
    if (tag == kClipboardCopyTag)
    {
        if (controller)
            controller->SendMessage(std::string(Qelvaro::kPluginStateToGUIMessage) +
                                    Qelvaro::kActionClipboard);
        return;
    }
    if (tag == kClipboardPasteTag && controller)
    {
        std::string text;
        if (Qelvaro::ReadPasteboardText(text))
        {
            try
            {
                std::istringstream stream(text);
                pt::ptree tree;
                // Text that is not well-formed XML throws xml_parser_error, which derives from
                // ptree_error and is caught below.
                pt::read_xml(stream, tree, 0);
                controller->SendPropertyTree(tree);
            }
            catch (const pt::ptree_error&)
            {
                // Not a state tree: nothing to paste.
            }
        }
    }
    if (controller)
        controller->setParamNormalized(tag, value);
}

int32_t CQELGuiEditor::controlModifierClicked(VSTGUI::CControl* /*control*/, VSTGUI::CButtonState /*button*/)
{
    return 0;
}

void CQELGuiEditor::controlBeginEdit(VSTGUI::CControl* control)
{
    if (control && controller)
        controller->ParameterBeginEdit(control->getTag());
}

void CQELGuiEditor::controlEndEdit(VSTGUI::CControl* control)
{
    if (control && controller)
        controller->ParameterEndEdit(control->getTag());
}

void CQELGuiEditor::ProcessMessage(std::string& /*message*/) {}

void CQELGuiEditor::ProcessCustomData(const void* /*data*/, int /*size*/) {}

void CQELGuiEditor::ProcessPropertyTree(pt::ptree& tree)
{
    // The path is split on '.', so this looks for a PluginInfo child inside a top-level
    // PluginState node.
    const auto info = tree.get_child_optional(pt::ptree::path_type("PluginState.PluginInfo", '.'));
    if (!info)
        return;
    const auto action = info->get_optional<std::string>("Action");
    if (!action || *action != Qelvaro::kActionClipboard)
        return;
    std::ostringstream xml;
    // Written with two-space indentation and a UTF-8 declaration, in a form the paste branch of
    // valueChanged can read again.
    pt::write_xml(xml, tree, pt::xml_writer_make_settings<std::string>(' ', 2, "utf-8"));
    Qelvaro::WritePasteboardText(xml.str());
}

void CQELGuiEditor::UpdateView(int index, double /*value*/)
{
    if (index < 0 || index >= numParams)
        return;
    // The flag is raised before anyDirty, so an idle() that sees anyDirty through its acquire load
    // also finds this parameter's flag.
    dirtyFlags[index].store(true, std::memory_order_release);
    anyDirty.store(true, std::memory_order_release);
}

void CQELGuiEditor::EditorAttached() {}

std::uint64_t CQELGuiEditor::QELGetTicks()
{
    return ::QELGetTicks();
}

double CQELGuiEditor::ConvertControlValueToPhys(long index, double value)
{
    const CQELAudioParameter* parameter = paramInfo ? paramInfo->GetAudioParameter(index) : nullptr;
    return parameter ? parameter->FromControlToPhys(value) : value;
}

double CQELGuiEditor::ConvertPhysValueToControl(long index, double value)
{
    const CQELAudioParameter* parameter = paramInfo ? paramInfo->GetAudioParameter(index) : nullptr;
    return parameter ? parameter->FromPhysToControl(value) : value;
}

bool CQELGuiEditor::openHelp(bool /*state*/)
{
    return false;
}

bool CQELGuiEditor::openAboutBox(bool /*state*/)
{
    return false;
}

double CQELGuiEditor::getZoom()
{
    const VSTGUI::CFrame* frame = getFrame();
    return frame ? FrameZoom(*frame) : 0.0;
}

void CQELGuiEditor::setMaxZoom(float maxZoomFactor)
{
    // maxZoom is stored first, so a zoom down to exactly the new maximum passes the limit check in
    // zoomPluginWindow.
    maxZoom = maxZoomFactor;
    const VSTGUI::CFrame* frame = getFrame();
    if (frame && FrameZoom(*frame) > maxZoomFactor)
        zoomPluginWindow(maxZoomFactor);
}

void CQELGuiEditor::zoomPluginWindow(float zoomFactor)
{
    VSTGUI::CFrame* frame = getFrame();
    if (zoomFactor > maxZoom || !frame || !backgroundBitmap)
        return;
    const double oldZoom = FrameZoom(*frame);
    // For example a 400 by 300 background at factor 1.5 gives a 600 by 450 target; normalize puts
    // the edges back in order if a negative factor reversed them.
    VSTGUI::CRect target(0, 0, backgroundBitmap->getWidth() * zoomFactor,
                         backgroundBitmap->getHeight() * zoomFactor);
    target.normalize();
    // The frame refuses factors of zero or less (and NaN): nothing to roll back.
    if (!frame->setZoom(zoomFactor))
        return;
    // When the window cannot take the new size, the frame goes back to its previous zoom so that
    // zoom and window size stay matched.
    if (!resizePluginWindow(target))
        frame->setZoom(oldZoom);
}

void CQELGuiEditor::zoomPluginWindow(float zoomFactor, VSTGUI::CViewContainer* /*container*/)
{
    zoomPluginWindow(zoomFactor);
}

int CQELGuiEditor::setValueToSKDController(long tag, float value)
{
    return controller ? controller->setParamNormalized(tag, value) : 0;
}

bool CQELGuiEditor::resizePluginWindow(VSTGUI::CRect newSize)
{
    VSTGUI::CFrame* frame = getFrame();
    if (!frame || !FitsEditorRect(newSize))
        return false;
    // The old frame size and editor rectangle are saved before anything changes, so a refusal by
    // the host view can restore both.
    VSTGUI::CRect oldFrameSize;
    frame->getSize(oldFrameSize);
    const ERect oldRect = rect;
    if (!frame->setSize(newSize.getWidth(), newSize.getHeight()))
        return false;
    frame->invalid();
    rect = ToEditorRect(newSize);
    if (hostViewTakesSize(newSize.getWidth(), newSize.getHeight()))
        return true;
    frame->setSize(oldFrameSize.getWidth(), oldFrameSize.getHeight());
    frame->invalid();
    rect = oldRect;
    return false;
}

bool CQELGuiEditor::hostViewTakesSize(VSTGUI::CCoord /*width*/, VSTGUI::CCoord /*height*/)
{
    return true;
}
