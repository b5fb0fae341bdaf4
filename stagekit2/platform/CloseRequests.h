#pragma once
// What the original platform told a window as WM_CLOSE when the desktop
// session ended or the task was ended: here the termination signals
// (SIGTERM, SIGINT, SIGHUP). Each only raises a flag; the main loop takes it
// and closes the window its own way, through the close box's rule. Installed
// before SDL starts, so that SDL keeps its own handlers out (they would run
// the close box inside the signal handler, on whichever thread it hit). A
// second signal while a request waits untaken ends the process at once.
namespace Platform {

void WatchCloseRequests();
// True once for each close request raised since the last call.
bool TakeCloseRequest();

}  // namespace Platform
