// The main puzzle's other looks won as a player wins them, on
// shipped puzzles of the game's file, every object a plain square of its own
// colour. Each scenario checks the play history and the progress file; the
// window script tests/extra/tanglor-runs-screenshots.sh compares the board.
#include <cstdlib>
#include <string>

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
constexpr play::Region kTargets{303 - 40, 56, 303 + 4 * 104 + 40, 94 + 40};
// Puzzle 18 lays 16 pairs and 30 singles.
constexpr int kStarKinds = 46;
// Puzzle 16 lays 14 pairs and 30 singles.
constexpr int kTileKinds = 44;

// The board once it stands still, for the window script.
void BoardShot(play::Player& play, const std::string& name) {
  play.MoveTo(1010, 760);
  play::WaitForStill(play, "the board at rest", {12, 56, 1012, 656}, 150);
  play.Screenshot(name);
}

// The win as the game keeps it: the play history's attempt and the progress
// file's letter for the puzzle.
void ExpectWonAndKept(play::Player& play, int puzzle) {
  play.WaitForAttempt("TanglorGame", play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon("TanglorGame", puzzle);
  play.Check(play.Progress().Stat(17, puzzle) == 'c', "puzzle " + std::to_string(puzzle) + " solved once in the .plr");
}

// Waits for the puzzle laid, shoots the board, clicks its pairs away (the
// matcher first told what to pass over) and checks the win as kept.
void ClearedByClicks(play::Player& play, int puzzle, const std::string& shot, int pairs,
                     const play::Region* passOver = nullptr) {
  play.WaitForLog("TanglorGame: puzzle " + std::to_string(puzzle) + " laid, play begins", 60);
  BoardShot(play, shot);
  TanglorMatcher matcher(play);
  if (passOver) matcher.Ignore(passOver->x0, passOver->y0, passOver->x1, passOver->y1);
  play.Check(matcher.ClearBoard() >= pairs, "the " + std::to_string(pairs) + " pairs were clicked away");
  ExpectWonAndKept(play, puzzle);
}

}  // namespace

// Each piece shows one half of its picture, squeezed flat or tall; the two
// halves of an object are a pair.
PLAY_SCENARIO(TanglorRuns, SplitHalvesWonByClicks,
              TanglorMatcher::PlainObjects(
                  play::PlaySetup().InWindowBy(kScript).Game(17).Puzzle(15).Seed(1).Bound(150), kSplitKinds)) {
  ClearedByClicks(play, 15, "tanglor-split", 10);
}

// Five targets at the top show objects of the board's pairs (they take no
// press); matching a target's pair takes it down and wakes the gloams, which
// take no part in a match. The board is cleared around them.
PLAY_SCENARIO(TanglorRuns, GloamsWonByClicks,
              TanglorMatcher::PlainObjects(
                  play::PlaySetup().InWindowBy(kScript).Game(17).Puzzle(21).Seed(1).Bound(150), kGloamKinds)) {
  ClearedByClicks(play, 21, "tanglor-gloams", 14, &kTargets);
}

namespace {

// The stars, plain squares of a colour no object has.
constexpr int kStarColour = 63;
// The stars' band above the board's middle.
constexpr play::Region kStarBand{300, 80, 520, 230};
// The word banner that announces the stars stands in front of their band:
// it grows for a second, holds still for one and a half, swells and glides
// away. No two looks this far apart show it alike, so a band that stays the
// same over this long shows the stars with nothing in front of them.
constexpr int kBannerGoneMs = 2000;

// The star pixels the band shows, and one of them deep inside.
struct StarsSeen {
  int pixels = 0;
  int x = 0, y = 0;
};
StarsSeen LookForStars(play::Player& play) {
  play.MoveTo(1010, 760);
  const play::Screen screen = play.Look();
  const play::Rgb star = play::SheetColour(kStarColour % 12, kStarColour / 12);
  auto is = [&](int x, int y) {
    const play::Rgb c = screen.At(x, y);
    return std::abs(c.r - star.r) <= 4 && std::abs(c.g - star.g) <= 4 && std::abs(c.b - star.b) <= 4;
  };
  StarsSeen seen;
  for (int y = kStarBand.y0; y < kStarBand.y1; ++y)
    for (int x = kStarBand.x0; x < kStarBand.x1; ++x) {
      if (!is(x, y)) continue;
      ++seen.pixels;
      if (is(x - 6, y) && is(x + 6, y) && is(x, y - 6) && is(x, y + 6)) seen.x = x, seen.y = y;
    }
  return seen;
}

}  // namespace

// Five stars come when five matches are left; one is clicked, and the piece
// pressed next is dragged away instead of picked: the star is spent and
// fades. The rest of the board is cleared by clicks.
PLAY_SCENARIO(TanglorRuns, StarsLetAPieceBeDragged,
              TanglorMatcher::PlainObjects(
                  play::PlaySetup()
                      .InWindowBy(kScript)
                      .Game(17)
                      .Puzzle(18)
                      .Seed(1)
                      .PlainSheet("images/minigames/Shared/GameStars/i1.png", 1, 1, 96, 96, kStarColour)
                      .PlainSheet("images/minigames/Shared/GameStars/i2.png", 1, 1, 96, 96, kStarColour)
                      .PlainSheet("images/minigames/Shared/GameStars/i3.png", 1, 1, 96, 96, kStarColour)
                      .PlainSheet("images/minigames/Shared/GameStars/i4.png", 1, 1, 96, 96, kStarColour)
                      .PlainSheet("images/minigames/Shared/GameStars/i5.png", 1, 1, 96, 96, kStarColour)
                      .PlainSheet("images/minigames/Shared/GameStars/i6.png", 1, 1, 96, 96, kStarColour)
                      .Bound(150),
                  kStarKinds)) {
  play.WaitForLog("TanglorGame: puzzle 18 laid, play begins", 60);
  BoardShot(play, "tanglor-stars");
  TanglorMatcher matcher(play);
  // Sixteen pairs: the stars come with the eleventh match.
  int pairs = 0;
  StarsSeen stars;
  while (pairs < 16 && (stars = LookForStars(play)).pixels == 0) pairs += matcher.ClickPair() ? 1 : 0;
  play.Check(stars.pixels > 0, "the stars came with five matches left");
  play::WaitForStill(play, "the stars in their band, the banner gone", kStarBand, kBannerGoneMs);
  stars = LookForStars(play);
  play.Check(stars.x > 0, "a star seen whole enough to click");
  play.Click(stars.x, stars.y);
  play.Check(matcher.DragPiece(600, 560), "a piece to drag");
  // The spent star turns and fades: fewer star pixels once the band is still.
  play::WaitForStill(play, "the spent star gone", kStarBand, 600);
  play.Check(LookForStars(play).pixels < stars.pixels, "the spent star faded");
  pairs += matcher.ClearBoard();
  play.Check(pairs >= 16, "the 16 pairs were clicked away");
  ExpectWonAndKept(play, 18);
}

// Picture tiles: four cells of the tiles' picture, cut where the game file's
// board map places this puzzle's tiles, lie deep among the pieces; the
// board is cleared around them.
PLAY_SCENARIO(TanglorRuns, TilesPuzzleWonByClicks,
              TanglorMatcher::PlainObjects(
                  play::PlaySetup().InWindowBy(kScript).Game(17).Puzzle(16).Seed(1).Bound(150), kTileKinds)) {
  ClearedByClicks(play, 16, "tanglor-tiles", 14);
}
