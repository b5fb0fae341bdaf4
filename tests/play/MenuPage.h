#pragma once
// A menu entry's page as a player meets it: waiting for it to stand, its
// Play button, and its count line of puzzles solved.
#include <string>

#include "tests/play/Player.h"

namespace play {

// The page's Play button.
constexpr int kPagePlayX = 810, kPagePlayY = 524;

// Waits until entry's page shows, no game running.
void WaitForPage(Player& play, int entry);

// Leaving a puzzle in play asks first: waits for the question and says yes
// (Enter).
void SayYesToLeaving(Player& play);

// The page's count line, as its text member holds it (the screen shows it
// in a font no pixel test reads).
std::string CountLine(Player& play);

}  // namespace play
