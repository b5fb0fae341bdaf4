// The main puzzle won as a player with the developer keys wins it: the
// forced game 17 on puzzle 1 (its own seed1), the key f pressed until no
// pair is left; the win goes to the play history and the progress file.
#include "tanglor3/shell/TanglorGame.h"
#include "tests/play/PlayKit.h"

PLAY_SCENARIO(TanglorGame, PuzzleOneWonWithKeyF, play::PlaySetup().Game(17).Puzzle(1).Seed(0)) {
  play.WaitForLog("TanglorGame: puzzle 1 laid, play begins");
  auto pairsLeft = [&play] { return play.Read<TanglorGame>([](const TanglorGame& g) { return g.GetMatchesLeft(); }); };
  for (int i = 0; i < 30 && pairsLeft() > 0; ++i) {
    play.Key(SDLK_f, u'f');
    play.GameMs(300);
  }
  play.Check(pairsLeft() == 0, "every pair was clicked away");
  play.WaitForLog("ATRACK =  1, ");
  play.MoveTo(1010, 760);
  play.GameMs(600);
  play.Screenshot("tanglor-applause");
  play.WaitForAttempt("TanglorGame", play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon("TanglorGame", 1);
  play.Check(play.Progress().Stat(17, 1) == 'c', "puzzle 1 solved once in the .plr");
  play.Check(play.Progress().BestTime(17, 1).has_value(), "a best time for puzzle 1");
}
