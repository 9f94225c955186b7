// The tuner's Audio Unit view: an NSView that owns the tuner editor and the
// controller through which the editor follows the effect instance it is
// bound to. The editor's frame lies inside it, of the editor's size.
//
// Everything runs on the host's main thread, whose Core Foundation run loop
// delivers the controller's listener notices: make, re-bind and release the
// view there.
#pragma once

#import <AppKit/AppKit.h>

#include <AudioUnit/AudioUnit.h>

class TonmiraEditorAU;

@interface Tonmira_CocoaView : NSView
{
    TonmiraEditorAU* editor; // owned, with its controller; null when none was made
    AudioUnit audioUnit;     // the effect instance shown; not owned
}
// Makes the editor and its controller, binds the controller to the unit
// (listeners on the current run loop, every parameter read once), opens the
// editor in this view and asks for the factory preset list. Nil when the view
// cannot be made; then nothing is left behind.
- (id)initWithAudioUnit:(AudioUnit)au;
// Binds the controller to another effect instance: its old listeners go and
// the editor reads everything it shows from the new one again, its
// parameters and its further indices alike. Nothing for the current unit.
- (void)setAudioUnit:(AudioUnit)au;
// NO: a click into the tuner never drags the host's window.
- (BOOL)mouseDownCanMoveWindow;
@end
