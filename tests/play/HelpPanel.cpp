#include "tests/play/HelpPanel.h"

#include "tests/play/WaitForStill.h"

namespace play {

namespace {

// cfg/help.cfg: the help's "Got it" button, the first of four frames of 160 x
// 48 as it stands, placed at (432, 330); the panel behind it at (192, 190).
constexpr int kGotItX = 432, kGotItY = 330, kGotItW = 160, kGotItH = 48;
constexpr Region kHelpPanel{192, 190, 192 + 640, 190 + 210};

}  // namespace

Screen WaitForHelp(Player& play, int topic) {
  const std::string help = "Help " + std::to_string(topic);
  play.WaitForLog(help + " shows");
  static const Screen button = Screen::Picture("images/help/close.png");
  play.MoveTo(1010, 760);
  // The button's face inside its rounded ends; the panel's text at rest too.
  return WaitForStill(play, help + "'s button", kHelpPanel, 150, [](const Screen& screen) {
    return screen.Difference(kGotItX, kGotItY, button, 0, 0, {12, 8, kGotItW - 12, kGotItH - 8}) < 8;
  });
}

void ClickGotIt(Player& play, int topic) {
  play.Click(kGotItX + kGotItW / 2, kGotItY + kGotItH / 2);
  play.WaitForLog("Help " + std::to_string(topic) + " ends by its button");
}

void CloseHelp(Player& play, int topic, const std::string& shot, const std::function<void(const Screen&)>& look) {
  const Screen still = WaitForHelp(play, topic);
  if (look) look(still);
  if (!shot.empty()) play.Screenshot(shot);
  ClickGotIt(play, topic);
}

}  // namespace play
