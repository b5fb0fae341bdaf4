// The main puzzle's other styles won as a player wins them, each on a shipped
// puzzle of game 17 with its own keys (every object a plain square of its own
// colour): sets of three on the board, doubles of two sizes. Each reads the board from
// the screen, clicks until the win, and leaves the applause's shot for
// tests/extra/tanglor-styles-screenshots.sh; the verdict is the play history
// and the progress file.
#include <string>

#include "tests/play/PlayKit.h"
#include "tests/shell/TanglorDoubles.h"
#include "tests/shell/TanglorMatcher.h"

namespace {

play::PlaySetup StylePuzzle(int puzzle) {
  return TanglorMatcher::PlainObjects(
      play::PlaySetup().InWindowBy("tanglor-styles-screenshots.sh").Game(17).Puzzle(puzzle).Seed(1).Bound(120));
}

// The applause's shot, then the win as the history and the progress file keep it.
void ShootTheApplauseAndCheckTheWin(play::Player& play, int puzzle, const std::string& shot) {
  play.WaitForLog("TanglorGame: applause " + std::to_string((puzzle - 1) % 4 + 1) + " stands under the flare");
  play.MoveTo(1010, 760);
  play.Screenshot(shot);
  play.WaitForAttempt("TanglorGame", play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon("TanglorGame", puzzle);
  play.Check(play.Progress().Stat(17, puzzle) == 'c', "the puzzle solved once in the .plr");
  play.Check(play.Progress().BestTime(17, puzzle).has_value(), "a best time for the puzzle");
}

}  // namespace

// Puzzle 6: eight objects three times each; any two copies match, the third stays behind.
PLAY_SCENARIO(TanglorGame, ThreesWonByClicks, StylePuzzle(6)) {
  play.WaitForLog("TanglorGame: puzzle 6 laid, play begins", 60);
  TanglorMatcher matcher(play);
  play.Check(matcher.ClearBoard() >= 8, "the 8 matches were clicked");
  ShootTheApplauseAndCheckTheWin(play, 6, "tanglor-threes");
}

// Puzzle 11: six objects four times each, two large and two small; only copies of one size match.
PLAY_SCENARIO(TanglorGame, DoublesWonByClicks, StylePuzzle(11)) {
  play.WaitForLog("TanglorGame: puzzle 11 laid, play begins", 60);
  TanglorDoubles doubles(play);
  play.Check(doubles.ClearBoard() >= 12, "the 12 matches were clicked");
  ShootTheApplauseAndCheckTheWin(play, 11, "tanglor-doubles");
}
