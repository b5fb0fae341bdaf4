// The main puzzle's other styles won as a player wins them, each on a shipped
// puzzle of game 17 with its own keys (every object a plain square of its own
// colour): sets of three on the board, copies in the boxes, partners riding
// the belt, doubles of two sizes. Each reads the board from the screen, clicks
// until the win, and leaves the applause's shot for
// tests/extra/tanglor-styles-screenshots.sh; the verdict is the play history
// and the progress file.
#include <array>
#include <string>
#include <vector>

#include "tests/play/PlayKit.h"
#include "tests/shell/TanglorDoubles.h"
#include "tests/shell/TanglorMatcher.h"

namespace {

play::PlaySetup StylePuzzle(int puzzle) {
  return TanglorMatcher::PlainObjects(
      play::PlaySetup().InWindowBy("tanglor-styles-screenshots.sh").Game(17).Puzzle(puzzle).Seed(1).Bound(120));
}

// The same for a puzzle that lays more objects than the plain catalogue's default.
play::PlaySetup StylePuzzle(int puzzle, int kinds) {
  return TanglorMatcher::PlainObjects(
      play::PlaySetup().InWindowBy("tanglor-styles-screenshots.sh").Game(17).Puzzle(puzzle).Seed(1).Bound(120), kinds);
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

// The mistakes the win's "ATRACK" line counts (its ninth number), or -1 without one.
int MistakesOfTheWin(play::Player& play) {
  const std::string log = play.Log();
  const size_t at = log.find("ATRACK = ");
  if (at == std::string::npos) return -1;
  std::string line = log.substr(at + 9, log.find('\n', at) - at - 9);
  for (int field = 0; field < 8; ++field) line = line.substr(line.find(',') + 1);
  return std::stoi(line);
}

}  // namespace

// Puzzle 6: eight objects three times each; any two copies match, the third stays behind.
PLAY_SCENARIO(TanglorGame, ThreesWonByClicks, StylePuzzle(6)) {
  play.WaitForLog("TanglorGame: puzzle 6 laid, play begins", 60);
  TanglorMatcher matcher(play);
  play.Check(matcher.ClearBoard() >= 8, "the 8 matches were clicked");
  ShootTheApplauseAndCheckTheWin(play, 6, "tanglor-threes");
}

// Puzzle 9: twelve objects with a copy each in the boxes at the board's foot,
// among thirty singles; the board piece whose copy a box shows is clicked alone.
PLAY_SCENARIO(TanglorGame, BoxesWonByClicks, StylePuzzle(9, 42)) {
  play.WaitForLog("TanglorGame: puzzle 9 laid, play begins", 60);
  TanglorMatcher matcher(play);
  // Eight boxes of 84 pixels, 75 apart with a gap in the middle, rise to y 568.
  std::vector<std::array<int, 2>> boxes;
  for (int box = 0; box < 8; ++box) boxes.push_back({169 + 75 * box + (box >= 4 ? 160 : 0), 610});
  matcher.Ignore(127, 568, 436, 656);
  matcher.Ignore(587, 568, 896, 656);
  play.Check(matcher.ClearAgainstCopies(boxes, 24) >= 12, "the 12 board pieces whose copies the boxes held were clicked");
  ShootTheApplauseAndCheckTheWin(play, 9, "tanglor-boxes");
  play.Check(MistakesOfTheWin(play) == 0, "no click without its copy in a box (the win counts no mistake)");
}

// Puzzle 10: fourteen objects each once on the board, their partners fed to
// the belt's slices one at a time; a board piece is clicked alone while its
// partner rides.
PLAY_SCENARIO(TanglorGame, SlicesWonByClicks,
              TanglorMatcher::PlainObjects(
                  play::PlaySetup().InWindowBy("tanglor-styles-screenshots.sh").Game(17).Puzzle(10).Seed(1).Bound(150),
                  44)) {
  play.WaitForLog("TanglorGame: puzzle 10 laid, play begins", 60);
  TanglorMatcher matcher(play);
  play.Check(matcher.ClearAgainstSlices() >= 14, "the 14 board pieces were clicked as their partners rode");
  ShootTheApplauseAndCheckTheWin(play, 10, "tanglor-slices");
}

// Puzzle 11: six objects four times each, two large and two small; only copies of one size match.
PLAY_SCENARIO(TanglorGame, DoublesWonByClicks, StylePuzzle(11)) {
  play.WaitForLog("TanglorGame: puzzle 11 laid, play begins", 60);
  TanglorDoubles doubles(play);
  play.Check(doubles.ClearBoard() >= 12, "the 12 matches were clicked");
  ShootTheApplauseAndCheckTheWin(play, 11, "tanglor-doubles");
}
