// The main puzzle won as a player wins it: the forced game 17 on puzzle 1
// (its own seed1), every object a plain square of its own colour; the pairs
// are found on the screen and clicked away until the applause. The win goes
// to the play history and the progress file; the applause is the golden
// picture of the window run (tests/extra/tanglor-win-screenshots.sh).
#include "tests/play/PlayKit.h"
#include "tests/play/WaitForStill.h"
#include "tests/shell/TanglorMatcher.h"

PLAY_SCENARIO(TanglorGame, PuzzleOneWonByClicks,
              TanglorMatcher::PlainObjects(play::PlaySetup().InWindowBy("tanglor-win-screenshots.sh").Game(17).Puzzle(1).Seed(0).Bound(120))) {
  // Thirty-two plain pictures to load first: a busy machine may take longer than a wait's usual bound.
  play.WaitForLog("TanglorGame: puzzle 1 laid, play begins", 60);
  TanglorMatcher matcher(play);
  const int pairs = matcher.ClearBoard();
  play.Check(pairs >= 8, "the 8 pairs were clicked away");
  play.WaitForLog("ATRACK =  1, ");
  play.MoveTo(1010, 760);
  // The shot falls between the last pieces' fade and the next puzzle's call (about 300 to 1000 ms after
  // the win), whatever a slow frame on a busy machine adds before the scenario sees the log.
  play::WaitForStill(play, "the cleared board under the applause", {12, 56, 1012, 656}, 100);
  play.Screenshot("tanglor-applause");
  play.WaitForAttempt("TanglorGame", play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon("TanglorGame", 1);
  play.Check(play.Progress().Stat(17, 1) == 'c', "puzzle 1 solved once in the .plr");
  play.Check(play.Progress().BestTime(17, 1).has_value(), "a best time for puzzle 1");
}
