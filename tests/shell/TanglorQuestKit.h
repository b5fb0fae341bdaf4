#pragma once
// What a player does between the main puzzle's quest steps, shared by its
// scenarios: closes a help by its "Got it" button, and waits for the
// results' OK button.
#include <string>

#include "tests/play/PlayKit.h"
#include "tests/play/WaitForStill.h"

namespace tanglorquest {

// [globals] okPos of cfg/minigames/tanglor.cfg: the OK button's middle; its
// picture is four frames of 120 x 56 side by side, the first as it stands.
constexpr int kOkX = 452, kOkY = 355;
constexpr int kOkW = 120, kOkH = 56;
// A point of the button's face left of its word.
constexpr int kFaceX = 16, kFaceY = 28;

// Waits for the results' OK button to fade in after the rows counted up, and
// shows it at rest (the pointer out of the way).
inline void WaitForOk(play::Player& play) {
  const play::Rgb face = play::Screen::Picture("images/interface/HUD/okButton.png").At(kFaceX, kFaceY);
  play.MoveTo(1010, 760);
  play.WaitForPixel(kOkX - kOkW / 2 + kFaceX, kOkY - kOkH / 2 + kFaceY, face, 4, 60);
}

// cfg/help.cfg: the help's "Got it" button, the first of four frames of 160 x
// 48 as it stands, placed at (432, 426); the panel behind it at (192, 190).
constexpr int kGotItX = 432, kGotItY = 426, kGotItW = 160, kGotItH = 48;
constexpr play::Region kHelpPanel{192, 190, 192 + 640, 190 + 300};

// Closes the help the game shows, as a player does: once its button stands
// whole on the screen, a click on it; the game then logs that the help
// ended by its button (not by running out of scenes).
inline void CloseHelp(play::Player& play, int topic, const std::string& shot = "") {
  const std::string help = "Help " + std::to_string(topic);
  play.WaitForLog(help + " shows");
  static const play::Screen button = play::Screen::Picture("images/help/close.png");
  play.MoveTo(1010, 760);
  // The button's face inside its rounded ends; the panel's text at rest too.
  play::WaitForStill(play, help + "'s button", kHelpPanel, 150, [](const play::Screen& screen) {
    return screen.Difference(kGotItX, kGotItY, button, 0, 0, {12, 8, kGotItW - 12, kGotItH - 8}) < 8;
  });
  if (!shot.empty()) play.Screenshot(shot);
  play.Click(kGotItX + kGotItW / 2, kGotItY + kGotItH / 2);
  play.WaitForLog(help + " ends by its button");
}

}  // namespace tanglorquest
