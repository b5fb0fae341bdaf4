// The main puzzle as the quest's first step: won with the developer key f,
// its results counted up row by row beside the unveiled picture, then the
// OK button at the game's okPos moves the quest on. And a puzzle lost: a
// match starts the countdown, t leaves 3 laps, the belt runs them out (the
// countdown shows, and can run out, only in a quest with gameOption6 1).
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/TanglorGame.h"
#include "tests/play/PlayKit.h"

namespace {

// [globals] okPos of cfg/minigames/tanglor.cfg.
constexpr int kOkX = 452, kOkY = 355;

int PairsLeft(play::Player& play) {
  return play.Read<TanglorGame>([](const TanglorGame& g) { return g.GetMatchesLeft(); });
}

}  // namespace

// gameOption6: the lap counter shows in a quest (and the lap bonus counts).
PLAY_SCENARIO(TanglorGame, QuestResultsCountUpAndOkMovesOn,
              play::PlaySetup().Game(9).Puzzle(1).Seed(0).Option("gameOption6", "1")) {
  play.WaitForLog("TanglorGame: puzzle 1 laid, play begins");
  for (int i = 0; i < 30 && PairsLeft(play) > 0; ++i) {
    play.Key(SDLK_f, u'f');
    play.GameMs(300);
  }
  play.Check(PairsLeft(play) == 0, "every pair was clicked away");
  play.WaitForAttempt("TanglorGame", play::HistoryLine::kWon);
  // The rows count up once the picture is unveiled; then the OK button fades in.
  auto counted = [&play] {
    return play.Read<TanglorGame>([](const TanglorGame& g) { return g.GetResultsCursor() > 10; });
  };
  for (int i = 0; i < 100 && !counted(); ++i) play.GameMs(250);
  play.Check(counted(), "every results row counted");
  play.MoveTo(1010, 760);
  play.GameMs(2200);
  play.Screenshot("tanglor-results");
  const int total = play.Read<TanglorGame>([](const TanglorGame& g) { return g.GetResults()[9]; });
  play.Check(total > 0, "a new total");
  play.Click(kOkX, kOkY);
  play.WaitForFlow("the quest's second step", [](const MyScript& flow) { return flow.currentPuzzle == 2; });
  play.WaitForCaption("LightsOut");
  play.Quit();
  play.ExpectWon("TanglorGame", 1);
  play.Check(play.Progress().Value("game9", "curScore") == std::to_string(total), "the new total is kept");
}

PLAY_SCENARIO(TanglorGame, LapsRunOutAfterKeyT,
              play::PlaySetup().Game(9).Puzzle(1).Seed(0).Option("gameOption6", "1")) {
  play.WaitForLog("TanglorGame: puzzle 1 laid, play begins");
  // A first match starts the countdown; t leaves it 3 laps.
  play.Key(SDLK_f, u'f');
  play.GameMs(300);
  play.Key(SDLK_t, u't');
  play.WaitForAttempt("TanglorGame", play::HistoryLine::kLost);
  play.WaitForLog("CTRACK =  1,  1,");
  play.Quit();
  play.Check(play.Progress().Value("game9", "replays") == "1", "one replay in the .plr");
}
