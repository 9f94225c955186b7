#include "GNUstepApplication/GNUstepApplication.h"

#include "GNUstepApplication/AutoreleasePool.h"
#include "GNUstepApplication/InProcessPasteboards.h"

#import <AppKit/AppKit.h>

#include <objc/runtime.h>

#include <array>
#include <csignal>

// Activation without the workspace: the flag is all the windows look at.
@interface TonmiraApplication : NSApplication
@end

@implementation TonmiraApplication
- (void)activateIgnoringOtherApps:(BOOL)flag
{
    (void)flag;
    _app_is_active = YES;
}

- (void)deactivate
{
    _app_is_active = NO;
}
@end

// The notification server's side of the distributed notification center,
// answering every request by doing nothing.
@interface TonmiraInProcessNotificationServer : NSObject
@end

@implementation TonmiraInProcessNotificationServer
- (void)addObserver:(uint64_t)observer
              selector:(NSString*)selector
                  name:(NSString*)name
                object:(NSString*)object
    suspensionBehavior:(NSNotificationSuspensionBehavior)behavior
                   for:(id)client
{
    (void)observer, (void)selector, (void)name, (void)object, (void)behavior, (void)client;
}

- (oneway void)postNotificationName:(NSString*)name
                             object:(NSString*)object
                           userInfo:(NSData*)info
                 deliverImmediately:(BOOL)immediately
                                for:(id)client
{
    (void)name, (void)object, (void)info, (void)immediately, (void)client;
}

- (void)registerClient:(id)client
{
    (void)client;
}

- (void)removeObserver:(uint64_t)observer name:(NSString*)name object:(NSString*)object for:(id)client
{
    (void)observer, (void)name, (void)object, (void)client;
}

- (void)setSuspended:(BOOL)suspended for:(id)client
{
    (void)suspended, (void)client;
}

- (void)unregisterClient:(id)client
{
    (void)client;
}
@end

namespace tonmira::gnustep
{
namespace
{

// The center connects to its server when it is first used, and only when it
// has none yet: given one before, it never looks for (or starts) gdnc.
void keepNotificationsInProcess()
{
    NSDistributedNotificationCenter* center = [NSDistributedNotificationCenter defaultCenter];
    Ivar server = class_getInstanceVariable([NSDistributedNotificationCenter class], "_remote");
    if (server && object_getIvar(center, server) == nil)
        object_setIvar(center, server, [[TonmiraInProcessNotificationServer alloc] init]);
}

} // namespace

void startApplication()
{
    if (NSApp)
        return;
    const AutoreleasePool pool;
    NSDictionary* defaults =
        [NSDictionary dictionaryWithObjectsAndKeys:@"NO", @"GSX11HandlesWindowDecorations", @"YES",
                                                   @"GSSuppressAppIcon", nil];
    [[NSUserDefaults standardUserDefaults] registerDefaults:defaults];
    keepNotificationsInProcess();
    keepPasteboardsInProcess();
    // The application object installs handlers for SIGINT, SIGTERM and more;
    // the process that hosts it decides what those signals do.
    std::array<struct sigaction, NSIG> dispositions{};
    for (int signal = 1; signal < NSIG; ++signal)
        sigaction(signal, nullptr, &dispositions[signal]);
    [TonmiraApplication sharedApplication];
    for (int signal = 1; signal < NSIG; ++signal)
        if (signal != SIGKILL && signal != SIGSTOP)
            sigaction(signal, &dispositions[signal], nullptr);
}

} // namespace tonmira::gnustep
