#pragma once

// The Cocoa view factory protocol (Objective-C only). An effect names the
// bundle of its view and the factory class in kAudioUnitProperty_CocoaUI
// (AudioUnitCocoaViewInfo); a host loads that bundle, checks that the class
// conforms to AUCocoaUIBase and answers both selectors, makes a factory with
// alloc/init and asks it for a view.
//
// uiViewForAudioUnit:withSize: makes a new view on every call, returned
// autoreleased: a host that keeps it retains it and releases it when done.
// Hosts show -description as the view's name, so factories give one.

#import <AppKit/AppKit.h>

#include <AudioUnit/AudioUnit.h>

@protocol AUCocoaUIBase
// The version of this protocol the factory implements: 0.
- (unsigned)interfaceVersion;
// A view for the unit; the size is what the host would like, which the view
// may ignore.
- (NSView*)uiViewForAudioUnit:(AudioUnit)inAudioUnit withSize:(NSSize)inPreferredSize;
@end
