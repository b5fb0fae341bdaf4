#pragma once
// A game's help as a player meets it: the panel of cfg/help.cfg with its
// "Got it" button.
#include <functional>
#include <string>

#include "tests/play/Player.h"

namespace play {

// Waits for the help the game shows to stand whole: its button on the
// screen and the panel's text at rest (the pointer out of the way); gives
// that screen.
Screen WaitForHelp(Player& play, int topic);

// Clicks the "Got it" button of the help standing whole, and waits for the
// game to log that the help ended by its button.
void ClickGotIt(Player& play, int topic);

// Closes the help the game shows, as a player does: once its button stands
// whole on the screen, a click on it; the game then logs that the help
// ended by its button (not by running out of scenes). With a shot name the
// help at rest is kept as that screenshot first; the help at rest is given
// to `look` first.
void CloseHelp(Player& play, int topic, const std::string& shot = "",
               const std::function<void(const Screen&)>& look = {});

}  // namespace play
