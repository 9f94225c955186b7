// Starting GNUstep's AppKit for a program that shows windows (the host
// program, window tests) without the side effects a desktop application has.
#pragma once

namespace tonmira::gnustep
{

// Makes the application object, once per process, before any window exists:
// - GNUstep draws the windows' title bars itself (there may be no window
//   manager) and shows no application icon window; the user's own defaults
//   still win over these;
// - activating the application (a click into its window) only marks it
//   active: GNUstep's activation would create the shared workspace, which
//   registers the application's services in the user's library;
// - the distributed notification center talks to an in-process stand-in of
//   the notification server, which drops everything: GNUstep's X back end
//   subscribes to it on the first mouse event, and the real server (gdnc)
//   would be started for that and outlive the process. Nothing outside the
//   process listens to it;
// - the pasteboards are served in the process (keepPasteboardsInProcess).
// Needs an X display; it does not "finish launching" the application (that
// registers services too) and runs no event loop.
void startApplication();

} // namespace tonmira::gnustep
