#pragma once
// Which of SDL's video drivers the game may take. Without a display SDL 1.2
// goes on down its list to the drivers that draw in the terminal (libcaca,
// aalib): they switch a terminal to its other screen, and with no terminal
// at all the terminal library ends the process before the game can say
// why. Those are taken only when the player names one.
#include <string>

namespace Platform {

// Keeps SDL to the window system's driver (x11) unless SDL_VIDEODRIVER names
// one, which is then used whatever it is. Called before SDL starts.
void KeepToWindowDrivers();

// True when the player named SDL's video driver (SDL_VIDEODRIVER), not
// KeepToWindowDrivers.
bool VideoDriverNamed();

}  // namespace Platform
