// The factory class the tuner's Audio Unit effect names in its Cocoa-UI
// property, and the view bundle's principal class: a host makes one with
// alloc/init and asks it for a Tonmira_CocoaView per window.
#pragma once

#import <AppKit/AppKit.h>
#import <AudioToolbox/AUCocoaUIView.h>

@interface Tonmira_CocoaViewFactory : NSObject <AUCocoaUIBase>
{
    NSView* uiFreshlyLoadedView; // never kept: cleared whenever a view is made
}
// 0.
- (unsigned)interfaceVersion;
// The name hosts show for the view, as the host's main bundle translates it.
- (NSString*)description;
// A new Tonmira_CocoaView bound to the unit on every call, autoreleased, of
// the editor's own size whatever size is asked for; nil when none can be
// made.
- (NSView*)uiViewForAudioUnit:(AudioUnit)inAudioUnit withSize:(NSSize)inPreferredSize;
@end
