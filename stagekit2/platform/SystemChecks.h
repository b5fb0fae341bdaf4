#pragma once
// The start-up checks of the original platform that have no counterpart
// here. Every system this runs on is new enough, no parental control stands
// in the way, and the program is never started from a media-centre shell.
#include <string>

namespace Platform {

bool SystemVersionAllowed();
// gamePath: the program's file; ignored.
bool ParentalControlsAllow(const std::string& gamePath);
// The shell to bring back at exit; empty: there is none.
std::string MediaCenterShellPath();
// The name of the desktop the process shows on ($DISPLAY), empty when none.
std::string DesktopName();
// The session the process belongs to.
unsigned long long SessionId();

}  // namespace Platform
