// The main puzzle won as a player wins it: the forced game 17 on puzzle 1
// (its own seed1), every object a plain square of its own colour; the pairs
// are found on the screen and clicked away until the applause. The win goes
// to the play history and the progress file; the applause is the golden
// picture of the window run (tests/extra/tanglor-win-screenshots.sh). A pair
// the hint shows is taken by clicks where it shakes.
#include "tests/play/PlayKit.h"
#include "tests/shell/TanglorMatcher.h"

PLAY_SCENARIO(TanglorGame, PuzzleOneWonByClicks,
              TanglorMatcher::PlainObjects(play::PlaySetup().InWindowBy("tanglor-win-screenshots.sh").Game(17).Puzzle(1).Seed(0).Bound(120))) {
  // Thirty-two plain pictures to load first: a busy machine may take longer than a wait's usual bound.
  play.WaitForLog("TanglorGame: puzzle 1 laid, play begins", 60);
  TanglorMatcher matcher(play);
  const int pairs = matcher.ClearBoard();
  play.Check(pairs >= 8, "the 8 pairs were clicked away");
  play.WaitForLog("ATRACK =  1, ");
  // The applause stands for the flare's 2.5 s, long past a slow frame: the shot falls within it.
  play.WaitForLog("TanglorGame: applause 1 stands under the flare");
  play.MoveTo(1010, 760);
  play.Screenshot("tanglor-applause");
  play.WaitForAttempt("TanglorGame", play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon("TanglorGame", 1);
  play.Check(play.Progress().Stat(17, 1) == 'c', "puzzle 1 solved once in the .plr");
  play.Check(play.Progress().BestTime(17, 1).has_value(), "a best time for puzzle 1");
}

PLAY_SCENARIO(TanglorGame, AHintedPairIsTakenWhereItShakes,
              TanglorMatcher::PlainObjects(play::PlaySetup().Game(17).Puzzle(1).Seed(0).Bound(120))) {
  play.WaitForLog("TanglorGame: puzzle 1 laid, play begins", 60);
  TanglorMatcher matcher(play);
  play.SkipLog();
  // The HUD's hint button (cfg/common.cfg).
  const int kind = matcher.ClickHintedPair(130, 28);
  play.Check(kind >= 0, "the hint showed a pair, glowing");
  // The plain pictures are the catalogue's first objects, kind k object k + 1.
  play.WaitForLog("TanglorGame: object " + std::to_string(kind + 1) + " matched, 1 matches made");
  play.Quit();
}
