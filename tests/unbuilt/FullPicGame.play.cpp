// The empty game played as a player plays it, in the test program: forced
// through game.cfg's forceGame, won with the developer key w (the win in the
// play history and the progress file, then the next puzzle), left by the
// HUD's skip without a win, and typed into the developer console at the
// menu. A game on no menu entry goes back to the menu without an info page,
// and the menu still opens its entries. The forced game's screen is also the
// golden picture of a game in a real window (tests/extra/play-window.sh).
#include "tests/play/MenuPage.h"
#include "tests/play/PlayKit.h"

#include "tanglor3/shell/MyScript.h"

namespace {

using play::HistoryLine;

namespace fullpicgame {

constexpr int kGame = 201;
constexpr const char* kName = "FullPicGame";
// The HUD's menu and skip buttons (cfg/common.cfg).
constexpr int kMenuX = 30, kMenuY = 28;

}  // namespace fullpicgame

constexpr int kSkipX = 978, kSkipY = 28;
// The backdrop below the title, once the screen has faded in.
constexpr int kBackdropX = 512, kBackdropY = 500;
const play::Rgb kBackdrop{27, 75, 95};

play::PlaySetup EmptyGame() { return play::PlaySetup().Game(fullpicgame::kGame); }

// The factory built the game (its caption) and its screen has faded in.
void WaitForTheScreen(play::Player& play) {
  play.WaitForCaption(fullpicgame::kName);
  play.WaitForPixel(kBackdropX, kBackdropY, kBackdrop, 8);
}

// The HUD's menu button leads back to the menu, where no entry's page opens:
// the game has none. Over the puzzle in play it asks first; Enter says yes.
void LeaveForTheMenu(play::Player& play) {
  play.SkipLog();
  play.Click(fullpicgame::kMenuX, fullpicgame::kMenuY);
  play::SayYesToLeaving(play);
  // The game destroyed (the menu's state 32), then the menu's input on (22).
  play.WaitForLog("Splash state 32");
  play.WaitForLog("Splash state 22");
  play.Check(!play.ReadFlow([](const MyScript& flow) { return flow.IsInfoPageShown(); }), "no info page");
}

// The opening's pages take about 16 s, and the menu waits for the game's
// pictures and sounds besides: a busy two-core machine needs longer.
void WaitForTheOpenMenu(play::Player& play) {
  play.WaitForFlow("the menu open to the player", [](const MyScript& flow) { return flow.IsMenuInteractive(); }, 60);
}

}  // namespace

PLAY_SCENARIO(FullPicGame, WonWithTheDeveloperKeyThenTheNextPuzzle, EmptyGame()) {
  WaitForTheScreen(play);
  // The screen as a player sees it (the golden picture of the window run).
  play.MoveTo(1000, 740);
  play.GameMs(200);
  play.Screenshot("screen");
  // The first key raises the level to Tester; the game then takes the key.
  play.Key(SDLK_w, u'w');
  play.WaitForAttempt(fullpicgame::kName, HistoryLine::kWon);
  play.WaitForFlow("the next puzzle", [](const MyScript& flow) { return flow.GetFlow().currentPuzzle == 2; });
  LeaveForTheMenu(play);
  play.Quit();

  play.ExpectWon(fullpicgame::kName, 1);
  // The next puzzle had begun: leaving ended its attempt.
  const std::vector<HistoryLine> history = play.History();
  play.Check(history.size() == 2 && history[1].result == HistoryLine::kDidNotFinish,
             "the won attempt, then one the menu ended");
  play.Check(play.Progress().Stat(fullpicgame::kGame, 1) == 'c', "puzzle 1 solved once in Robin.plr");
  play.Check(play.Progress().BestTime(fullpicgame::kGame, 1).has_value(), "a best time of puzzle 1 in Robin.plr");
}

PLAY_SCENARIO(FullPicGame, SkippedWithoutAWin, EmptyGame()) {
  WaitForTheScreen(play);
  play.Click(kSkipX, kSkipY);
  play.WaitForAttempt(fullpicgame::kName, HistoryLine::kDidNotFinish);
  play.WaitForFlow("the next puzzle", [](const MyScript& flow) { return flow.GetFlow().currentPuzzle == 2; });
  play.Quit();

  play.Check(play::Attempts(play.History(), fullpicgame::kName, HistoryLine::kWon).empty(), "no \"Won\" line");
  play.Check(play.Progress().Stat(fullpicgame::kGame, 1) == 'b', "puzzle 1 begun, never solved");
  play.Check(!play.Progress().BestTime(fullpicgame::kGame, 1).has_value(), "no best time");
}

PLAY_SCENARIO(FullPicGame, StartedFromTheConsoleAtTheMenu, play::PlaySetup().Bound(150)) {
  WaitForTheOpenMenu(play);
  play.Type("[g-201]\n");
  WaitForTheScreen(play);
  LeaveForTheMenu(play);
  // The menu still opens its entries' pages.
  WaitForTheOpenMenu(play);
  play.Click(MyScript::MenuEntryX(1) + 64, MyScript::MenuEntryY(1) + 64);
  play.WaitForFlow("entry 1's info page", [](const MyScript& flow) { return flow.IsInfoPageShown(); });
}
