#pragma once
// What a player does with the quest's own screens: the results' OK button
// awaited until it stands (helps are closed through tests/play/HelpPanel.h).
#include "tests/play/PlayKit.h"

namespace questscreens {

// [globals] okPos of cfg/minigames/tanglor.cfg: the OK button's middle; its
// picture is four frames of 120 x 56 side by side, the first as it stands.
constexpr int kOkX = 452, kOkY = 355;
constexpr int kOkW = 120, kOkH = 56;

// Waits for the results' OK button to fade in after the rows counted up, and
// shows it at rest (the pointer out of the way).
inline void WaitForOk(play::Player& play) {
  // A point of the button's face left of its word.
  constexpr int kFaceX = 16, kFaceY = 28;
  const play::Rgb face = play::Screen::Picture("images/interface/HUD/okButton.png").At(kFaceX, kFaceY);
  play.MoveTo(1010, 760);
  play.WaitForPixel(kOkX - kOkW / 2 + kFaceX, kOkY - kOkH / 2 + kFaceY, face, 4, 60);
}

}  // namespace questscreens
