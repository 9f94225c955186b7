#import "Tonmira_CocoaViewFactory.h"

#import "Tonmira_CocoaView.h"

@implementation Tonmira_CocoaViewFactory

- (unsigned)interfaceVersion
{
    return 0;
}

- (NSString*)description
{
    return [[NSBundle mainBundle] localizedStringForKey:@"Qelvaro: Cocoa UI for Vestrel Quenlit Effects"
                                                  value:@""
                                                  table:nil];
}

- (NSView*)uiViewForAudioUnit:(AudioUnit)inAudioUnit withSize:(NSSize)inPreferredSize
{
    (void)inPreferredSize; // the view takes the editor's size
    // What building the view autoreleases goes with this pool; the view itself
    // is autoreleased into the host's pool after it.
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    Tonmira_CocoaView* view = [[Tonmira_CocoaView alloc] initWithAudioUnit:inAudioUnit];
    uiFreshlyLoadedView = nil;
    [pool release];
    return [view autorelease];
}

@end
