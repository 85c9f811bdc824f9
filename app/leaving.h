#pragma once
// The end of the program, after the event loop has returned.

namespace app {

// The program's exit status, once the window is gone. On Wayland it exits
// at once with that status instead: Qt 6.4's Wayland plugin can hang for
// good while the application object is torn down (its event thread waits in
// wl_display_read_events for a read the main thread had prepared and never
// made), which would leave a closed window's process running. Elsewhere the
// teardown runs as usual, so that X11 hands a copied day's details to the
// clipboard manager.
int leave(int status);

} // namespace app
