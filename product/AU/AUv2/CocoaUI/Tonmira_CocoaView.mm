#import "Tonmira_CocoaView.h"

#include "CQELCocoaAUController.h"
#include "TonmiraEditorAU.h"
#include "TonmiraParameterFacts.h"

#include <memory>

namespace
{

// The five tuner parameters are Audio Unit parameters 0-4; the editor's
// further indices travel through the controller's custom properties.
constexpr long kAudioUnitParameterCount = Qelvaro::kTonmiraNumParameters;

// The controller the view made for its editor.
Qelvaro::CQELCocoaAUController* controllerOf(TonmiraEditorAU* editor)
{
    return editor ? dynamic_cast<Qelvaro::CQELCocoaAUController*>(editor->controller) : nullptr;
}

// The controller's re-bind refreshes the Audio Unit parameters only. The
// editor's further indices (output mute, input count, active-instance flag)
// are read from the new unit as when the editor opened, so that the
// one-instance notice and the mute follow the unit now shown.
void refreshIndicesBeyondParameters(TonmiraEditorAU& editor, Qelvaro::CQELCocoaAUController& controller)
{
    for (long index = controller.GetParameterCount(); index < editor.numParams; ++index)
        editor.UpdateView(static_cast<int>(index), controller.GetParamNormalized(index));
}

} // namespace

@implementation Tonmira_CocoaView

- (id)initWithAudioUnit:(AudioUnit)au
{
    // The controller goes before the editor it calls.
    std::unique_ptr<TonmiraEditorAU> made;
    std::unique_ptr<Qelvaro::CQELCocoaAUController> controller;
    try
    {
        made = std::make_unique<TonmiraEditorAU>();
        controller = std::make_unique<Qelvaro::CQELCocoaAUController>(made.get(), kAudioUnitParameterCount);
    }
    catch (const std::exception&)
    {
        [self release];
        return nil;
    }
    made->controller = controller.get();

    ERect* rect = nullptr;
    made->getRect(&rect);
    self = [super initWithFrame:NSMakeRect(0, 0, rect->right, rect->bottom)];
    if (!self)
        return nil;
    try
    {
        made->InitControlSet(0);
        audioUnit = au;
        controller->SetAU(au);
        made->open(self);
        made->EditorAttached();
    }
    catch (const std::exception&)
    {
        if (made->isOpen)
            made->close();
        controller.reset();
        made.reset();
        [self release];
        return nil;
    }
    controller.release(); // the editor holds it; dealloc destroys it
    editor = made.release();
    return self;
}

- (void)dealloc
{
    if (editor)
    {
        editor->close();
        delete editor->controller;
        editor->controller = nullptr;
        delete editor;
        editor = nullptr;
    }
    [super dealloc];
}

- (void)setAudioUnit:(AudioUnit)au
{
    if (au == audioUnit)
        return;
    audioUnit = au;
    Qelvaro::CQELCocoaAUController* controller = controllerOf(editor);
    if (!controller)
        return;
    controller->SetAU(au);
    refreshIndicesBeyondParameters(*editor, *controller);
}

- (BOOL)mouseDownCanMoveWindow
{
    return NO;
}

@end
