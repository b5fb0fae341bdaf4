#pragma once
// A game's help as a player meets it: the panel of cfg/help.cfg with its
// button, "Next" on a page that has another after it, "Got it" on the last.
#include <functional>
#include <string>

#include "tests/play/Player.h"

namespace play {

// Waits for the help the game shows to stand whole on one of its pages:
// its button on the screen (either label) and the panel's text at rest (the
// pointer out of the way); gives that screen.
Screen WaitForHelp(Player& play, int topic);

// Whether the help standing on that screen shows "Next" (a page follows)
// rather than "Got it".
bool ShowsNext(const Screen& screen);

// Clicks the "Next" button of the page standing whole, and waits for the
// next page to stand whole in its place; gives that screen.
Screen ClickNext(Player& play, int topic);

// Closes the help standing whole as a player does: "Next" on each page
// until the last, then "Got it"; waits for the game to log that the help
// ended by its button.
void ClickGotIt(Player& play, int topic);

// The same from the moment the help comes up: once its first page stands
// whole, its pages are read to the end. With a shot name the first page at
// rest is kept as that screenshot first; the first page at rest is given to
// `look` first.
void CloseHelp(Player& play, int topic, const std::string& shot = "",
               const std::function<void(const Screen&)>& look = {});

}  // namespace play
