// The HUD's buttons over a running game, pressed as a player presses them:
// the pause button dims the game behind the "paused" popup until its OK, the
// help button opens the rules on the game's own page until their done
// button, the level chooser drops over the plates and goes again at a
// second click, the puzzle unchanged, and the menu button asks before the
// table in play is left, No giving the same table back; over the lights
// board too, whose lights the chooser must cover. Each screen is kept for
// the golden pictures of tests/extra.
#include <algorithm>
#include <cstdlib>

#include "tanglor3/shell/MyScript.h"
#include "tests/play/HelpPanel.h"
#include "tests/play/PlayKit.h"

namespace {

// The top panel's buttons (their middles).
constexpr int kHelpX = 77, kPauseX = 869, kButtonY = 26;
constexpr int kMenuX = 30;
// The question's No (its frame centred at (512, 325)).
constexpr int kNoX = 584, kNoY = 376;
constexpr int kChooserX = 172, kChooserY = 24;
// Below the top panel, whose clock runs.
constexpr int kBelowTop = 68;

int Changed(const play::Screen &a, const play::Screen &b) {
  int changed = 0;
  for (int y = kBelowTop; y < a.H(); y += 4)
    for (int x = 0; x < a.W(); x += 4) {
      const play::Rgb p = a.At(x, y), q = b.At(x, y);
      changed += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 8;
    }
  return changed;
}

// The level chooser's lights flicker every 50 ms after a 100 ms start and are
// then set one by one: a few fast frames fit between two of those steps, so
// its looks are this far apart on the game's clock (which stands while the
// game is paused: the popup and the rules are looked at frames apart).
constexpr int kChooserQuietMs = 250;

// Waits until two looks a few frames (or quietMs of the game's clock) apart
// agree (nothing fades or moves).
void UntilStill(play::Player &play, const std::string &what, int quietMs = 0) {
  play::Screen before = play.Look();
  for (int tries = 0; tries < 200; ++tries) {
    if (quietMs > 0)
      play.GameMs(quietMs);
    else
      play.Frames(8);
    const play::Screen now = play.Look();
    if (Changed(before, now) == 0) return;
    before = now;
  }
  play.Fail("the screen never stood still: " + what);
}

int PauseState(play::Player &play) {
  return play.ReadFlow([](const MyScript &flow) { return flow.GetFlow().pauseState; });
}

}  // namespace

PLAY_SCENARIO(GameHud, PausedRulesAndLevelChooser, play::PlaySetup().InWindowBy("ball-plates-screenshot.sh").Game(5).Puzzle(1).Seed(5)) {
  play.WaitForCaption("PlatesGame");
  // The first table opens with its help in every mode.
  play::CloseHelp(play, 1);
  play.MoveToRest();
  UntilStill(play, "the table dealt");
  const play::Screen table = play.Look();

  play.Click(kPauseX, kButtonY);
  play.MoveToRest();
  UntilStill(play, "the paused popup");
  play.Check(Changed(table, play.Look()) > 0, "the pause button dimmed the game behind its popup");
  play.Screenshot("paused");
  play.Key(SDLK_RETURN, u'\r');
  play.WaitForFlow("the game resumed", [](const MyScript &flow) { return flow.GetFlow().pauseState == 0; });
  play.MoveToRest();
  UntilStill(play, "the table again");

  play.Click(kHelpX, kButtonY);
  play.MoveToRest();
  UntilStill(play, "the rules");
  play.Check(PauseState(play) != 0, "the rules pause the game");
  play.Screenshot("rules");
  play.Key(SDLK_ESCAPE, u'\x1b');
  play.WaitForFlow("the rules closed", [](const MyScript &flow) { return flow.GetFlow().pauseState == 0; });
  play.MoveToRest();
  UntilStill(play, "the table after the rules");

  play.Click(kChooserX, kChooserY);
  play.MoveToRest();
  UntilStill(play, "the level chooser", kChooserQuietMs);
  play.Screenshot("chooser");
  play.Click(kChooserX, kChooserY);
  play.MoveToRest();
  UntilStill(play, "the table after the chooser");
  play.Check(Changed(table, play.Look()) == 0, "the table back as it was, the same puzzle");

  play.Click(kMenuX, kButtonY);
  play.WaitForLog("The question \"leavepuzzle\" shows");
  play.MoveToRest();
  UntilStill(play, "the question over the table");
  play.Check(PauseState(play) == FlowState::kBehindDialog, "the table waits behind the question");
  play.Screenshot("question");
  // The stage takes no press for a moment after the question came, however
  // quickly the scenario got here.
  play.ClickUntilFlow(kNoX, kNoY, "the question answered",
                      [](const MyScript &flow) { return flow.GetFlow().pauseState == 0; });
  play.MoveToRest();
  UntilStill(play, "the table after the question");
  play.Check(Changed(table, play.Look()) == 0, "No gives the same table back");
  play.Quit();
  play.Check(play.Progress().Stat(5, 1) == 'b', "puzzle 1 begun in the .plr");
}
