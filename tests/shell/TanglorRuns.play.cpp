// The main puzzle's other looks won (or lost) as a player plays them, on
// shipped puzzles of the game's file, every object a plain square of its own
// colour. Each scenario checks the play history and the progress file; the
// window script tests/extra/tanglor-runs-screenshots.sh compares the board.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/play/PlayKit.h"
#include "tests/play/WaitForStill.h"
#include "tests/shell/TanglorMatcher.h"

namespace {

constexpr const char* kScript = "tanglor-runs-screenshots.sh";
// Puzzle 15 lays 10 pairs and 30 singles of good objects only.
constexpr int kSplitKinds = 40;
// Puzzle 21 lays 14 pairs and 30 singles.
constexpr int kGloamKinds = 44;
// The row of gloam targets (70 pixels square, 104 apart, from x 303, at y 94) and their glow.
constexpr int kTargetsX0 = 303 - 40, kTargetsX1 = 303 + 4 * 104 + 40, kTargetsY0 = 56, kTargetsY1 = 94 + 40;
// The grid of puzzle 5 holds 18 pairs and 35 singles.
constexpr int kGridKinds = 53;

// The board once it stands still, for the window script.
void BoardShot(play::Player& play, const std::string& name) {
  play.MoveTo(1010, 760);
  play::WaitForStill(play, "the board at rest", {12, 56, 1012, 656}, 150);
  play.Screenshot(name);
}

}  // namespace

// Each piece shows one half of its picture, squeezed flat or tall; the two
// halves of an object are a pair.
PLAY_SCENARIO(TanglorRuns, SplitHalvesWonByClicks,
              TanglorMatcher::PlainObjects(
                  play::PlaySetup().InWindowBy(kScript).Game(17).Puzzle(15).Seed(1).Bound(150), kSplitKinds)) {
  play.WaitForLog("TanglorGame: puzzle 15 laid, play begins", 60);
  BoardShot(play, "tanglor-split");
  TanglorMatcher matcher(play);
  const int pairs = matcher.ClearBoard();
  play.Check(pairs >= 10, "the 10 pairs were clicked away");
  play.WaitForAttempt("TanglorGame", play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon("TanglorGame", 15);
  play.Check(play.Progress().Stat(17, 15) == 'c', "puzzle 15 solved once in the .plr");
}

// Five targets at the top show objects of the board's pairs (they take no
// press); matching a target's pair takes it down and wakes the gloams, which
// take no part in a match. The board is cleared around them.
PLAY_SCENARIO(TanglorRuns, GloamsWonByClicks,
              TanglorMatcher::PlainObjects(
                  play::PlaySetup().InWindowBy(kScript).Game(17).Puzzle(21).Seed(1).Bound(150), kGloamKinds)) {
  play.WaitForLog("TanglorGame: puzzle 21 laid, play begins", 60);
  BoardShot(play, "tanglor-gloams");
  TanglorMatcher matcher(play);
  matcher.Ignore(kTargetsX0, kTargetsY0, kTargetsX1, kTargetsY1);
  const int pairs = matcher.ClearBoard();
  play.Check(pairs >= 14, "the 14 pairs were clicked away");
  play.WaitForAttempt("TanglorGame", play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon("TanglorGame", 21);
  play.Check(play.Progress().Stat(17, 21) == 'c', "puzzle 21 solved once in the .plr");
}
