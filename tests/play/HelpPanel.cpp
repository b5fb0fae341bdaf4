#include "tests/play/HelpPanel.h"

#include "stagekit2/smart/CutScene.h"
#include "tests/play/WaitForStill.h"

namespace play {

namespace {

// cfg/help.cfg: the help's button, the first of four frames of 160 x 48 as
// it stands, placed at (432, 330); the panel behind it at (192, 190).
constexpr int kButtonX = 432, kButtonY = 330, kButtonW = 160, kButtonH = 48;
constexpr Region kHelpPanel{192, 190, 192 + 640, 190 + 210};
// The most pages a help has before the player gives up turning them.
constexpr int kMostPages = 10;

const Screen& GotItButton() {
  static const Screen button = Screen::Picture("images/help/close.png");
  return button;
}

const Screen& NextButton() {
  static const Screen button = Screen::Picture("images/help/next.png");
  return button;
}

// How far the button's face, inside its rounded ends, is from the picture's.
double FaceDifference(const Screen& screen, const Screen& button) {
  return screen.Difference(kButtonX, kButtonY, button, 0, 0, {12, 8, kButtonW - 12, kButtonH - 8});
}

bool ButtonStands(const Screen& screen) {
  return FaceDifference(screen, GotItButton()) < 8 || FaceDifference(screen, NextButton()) < 8;
}

void ClickButton(Player& play) { play.Click(kButtonX + kButtonW / 2, kButtonY + kButtonH / 2); }

namespace helppanel {

// The page standing at rest with its button, once the button takes a click.
Screen WaitForPage(Player& play, const std::string& what) {
  play.MoveTo(1010, 760);
  Screen still = WaitForStill(play, what, kHelpPanel, 150, ButtonStands);
  // A page that has just come up lets no press pass for a moment.
  play.GameMs(CutScene::kPressGuardMs);
  return still;
}

}  // namespace helppanel

}  // namespace

Screen WaitForHelp(Player& play, int topic) {
  const std::string help = "Help " + std::to_string(topic);
  play.WaitForLog(help + " shows");
  return helppanel::WaitForPage(play, help + "'s button");
}

bool ShowsNext(const Screen& screen) { return FaceDifference(screen, NextButton()) < 8; }

Screen ClickNext(Player& play, int topic) {
  const std::string help = "Help " + std::to_string(topic);
  ClickButton(play);
  play.WaitForLog(help + " page ");
  return helppanel::WaitForPage(play, help + "'s next page");
}

void ClickGotIt(Player& play, int topic) {
  Screen page = play.Look();
  for (int pages = 1; ShowsNext(page); ++pages) {
    if (pages == kMostPages) play.Fail("help " + std::to_string(topic) + " never came to its last page");
    page = ClickNext(play, topic);
  }
  ClickButton(play);
  play.WaitForLog("Help " + std::to_string(topic) + " ends by its button");
}

void CloseHelp(Player& play, int topic, const std::string& shot, const std::function<void(const Screen&)>& look) {
  const Screen still = WaitForHelp(play, topic);
  if (look) look(still);
  if (!shot.empty()) play.Screenshot(shot);
  ClickGotIt(play, topic);
}

}  // namespace play
