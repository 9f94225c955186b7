/*
 * Wraps the plug-in's GUI object from the host. The constructor creates it, open attaches it to a
 * parent NSView and records that parent, close detaches it and clears the record, and the
 * destructor closes. Host failures become EditorError with the host's message appended.
 */
#include "ModuleEditorSession.h"

#include "aaxhost/HostError.h"

#include <cmath>

namespace tonmira::host
{

ModuleEditorSession::ModuleEditorSession(TonmiraInstance& instance)
{
    try
    {
        effectGUI = instance.host().createGUI();
    }
    catch (const aaxhost::HostError& e)
    {
        throw EditorError(std::string("the plug-in's editor does not open: ") + e.what());
    }
}

ModuleEditorSession::~ModuleEditorSession()
{
    close();
}

EditorSize ModuleEditorSession::size() const
{
    const AAX_Point size = effectGUI->viewSize();
    // The view size is rounded to whole points; for example, 300.5 becomes 301.
    return {static_cast<int>(std::lround(size.horz)), static_cast<int>(std::lround(size.vert))};
}

void ModuleEditorSession::open(void* parentView)
{
    try
    {
        effectGUI->open(parentView, AAX_eViewContainer_Type_NSView);
    }
    catch (const aaxhost::HostError& e)
    {
        throw EditorError(std::string("the plug-in's editor does not open in its view: ") + e.what());
    }
    parent = parentView;
}

void ModuleEditorSession::close()
{
    effectGUI->close();
    parent = nullptr;
}

void ModuleEditorSession::wakeUp()
{
    if (effectGUI->isOpen())
        effectGUI->timerWakeup();
}

} // namespace tonmira::host
