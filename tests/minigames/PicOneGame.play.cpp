// The picture strips won as a player wins them, over plain sheets whose
// every cell is one colour: each slot's strip is read from its pixels, and
// the group that belongs at the first wrong slot is dragged there by its
// head until the picture is whole; the OK button then leads on to the next
// puzzle. The post card: each wrong place is swapped with the block that
// belongs there. A shuffled strip picture and a half-solved post card are
// the golden pictures of the window run (tests/extra/picone-screenshots.sh).
#include <algorithm>
#include <string>
#include <vector>

#include "tanglor3/minigames/PicOneGame.h"
#include "tanglor3/shell/MyScript.h"
#include "tests/play/PlayKit.h"

namespace {

using play::Rgb;

constexpr const char* kName = "Pic One Game";
constexpr int kGame = 12;
constexpr int kOriginX = 12, kOriginY = 56;
constexpr int kOkX = 512, kOkY = 708;
// The strip puzzles' pictures: 10 x 10 cells of 100 x 70.
constexpr int kCells = 10;
constexpr int kCellW = 100, kCellH = 70;
constexpr int kTolerance = 24;

play::PlaySetup StripPuzzle(int puzzle) {
  const std::string picture = "images/Sliders/pc" + std::to_string(puzzle) + ".jpg";
  return play::PlaySetup().Game(kGame).Puzzle(puzzle).PlainSheet(picture, kCells, kCells, kCellW, kCellH);
}

// The cell of the original picture that the colour shows, in the given row
// (row < 0: any row) or -1.
bool Shows(const Rgb& colour, int column, int row) {
  for (int r = 0; r < kCells; ++r)
    if ((row < 0 || r == row) && colour.Near(play::SheetColour(column, r), kTolerance)) return true;
  return false;
}

// Where the strip in each slot belongs: a horizontal strip is the row whose
// colours it shows from left to right; a vertical strip the column whose
// colours it shows (in whatever order of rows the first cut left them).
std::vector<int> ReadTargets(const play::Screen& screen, bool vertical) {
  std::vector<int> targets;
  for (int slot = 0; slot < kCells; ++slot) {
    int best = -1, bestScore = 0;
    for (int candidate = 0; candidate < kCells; ++candidate) {
      int score = 0;
      for (int j = 0; j < kCells; ++j) {
        if (vertical)
          score += Shows(screen.At(kOriginX + slot * kCellW + kCellW / 2, kOriginY + j * kCellH + kCellH / 2), candidate, -1);
        else
          score += Shows(screen.At(kOriginX + j * kCellW + kCellW / 2, kOriginY + slot * kCellH + kCellH / 2), j, candidate);
      }
      if (score > bestScore) best = candidate, bestScore = score;
    }
    targets.push_back(best);
  }
  return targets;
}

// The centre of a slot on the board.
void SlotCentre(int slot, bool vertical, int* x, int* y) {
  *x = vertical ? kOriginX + slot * kCellW + kCellW / 2 : kOriginX + 500;
  *y = vertical ? kOriginY + 350 : kOriginY + slot * kCellH + kCellH / 2;
}

bool Vertical(play::Player& play) {
  return play.Read<PicOneGame>([](const PicOneGame& g) { return g.IsVertical(); });
}

// The screen has faded in and the cut stands still: every slot's strip is
// told apart from the others.
void WaitForTheStrips(play::Player& play, bool vertical) {
  for (int wait = 0; wait < 100; ++wait) {
    play.MoveTo(1010, 760);
    play.GameMs(100);
    std::vector<int> targets = ReadTargets(play.Look(), vertical);
    std::sort(targets.begin(), targets.end());
    if (std::unique(targets.begin(), targets.end()) == targets.end() && targets.front() >= 0) return;
  }
  play.Fail("the strips never stood still on the board");
}

// Drags until the cut on the board is in order; answers false when it is not
// after the moves a player would need at most.
bool PutInOrder(play::Player& play, const std::string& shot = "") {
  const bool vertical = Vertical(play);
  WaitForTheStrips(play, vertical);
  for (int move = 0; move < 3 * kCells; ++move) {
    play.MoveTo(1010, 760);
    play.GameMs(600);
    const std::vector<int> targets = ReadTargets(play.Look(), vertical);
    if (move == 0 && !shot.empty()) play.Screenshot(shot);
    int wrong = -1, from = -1;
    for (int slot = 0; slot < kCells && wrong < 0; ++slot)
      if (targets[slot] != slot) wrong = slot;
    if (wrong < 0) return true;
    for (int slot = 0; slot < kCells; ++slot)
      if (targets[slot] == wrong) from = slot;
    if (from < 0) play.Fail("no strip on the board belongs at slot " + std::to_string(wrong));
    int fromX, fromY, toX, toY;
    SlotCentre(from, vertical, &fromX, &fromY);
    SlotCentre(wrong, vertical, &toX, &toY);
    play.Drag(fromX, fromY, toX, toY, 8);
  }
  return false;
}

void WinAndGoOn(play::Player& play, int puzzle) {
  play.WaitForLog("Set Score Total Happenned");
  play.WaitForAttempt(kName, play::HistoryLine::kWon);
  play.GameMs(400);
  play.Click(kOkX, kOkY);
  play.WaitForFlow("the next puzzle", [puzzle](const MyScript& flow) { return flow.currentPuzzle == puzzle + 1; });
  play.Quit();
  play.ExpectWon(kName, puzzle);
  play.Check(play.Progress().Stat(kGame, puzzle) == 'c', "the puzzle solved once in Robin.plr");
  play.Check(!play.Progress().Value("game12", "curScore").empty(), "the player's score in Robin.plr");
}

void WinStrips(play::Player& play, int puzzle, const std::string& shot = "") {
  play.WaitForCaption("PicOneGame");
  // The puzzle begun: its options read, its strips cut.
  play.WaitForLog("History Seed");
  if (!PutInOrder(play, shot)) play.Fail("the strips could not be put in order");
  WinAndGoOn(play, puzzle);
}

}  // namespace

PLAY_SCENARIO(PicOneGame, HorizontalStripsPutInOrder, StripPuzzle(3)) {
  WinStrips(play, 3, "picone-shuffled");
  play.Check(play.Log().find("Set Score Total Happenned 2") != std::string::npos, "the strips' win logged");
}

PLAY_SCENARIO(PicOneGame, VerticalStripsPutInOrder, StripPuzzle(4)) { WinStrips(play, 4); }

PLAY_SCENARIO(PicOneGame, TwoWaysTheSecondCutFirst, StripPuzzle(13)) {
  play.WaitForCaption("PicOneGame");
  play.WaitForLog("History Seed");
  play.GameMs(200);
  play.Check(Vertical(play), "the second cut (vertical) comes first");
  if (!PutInOrder(play)) play.Fail("the second cut could not be put in order");
  for (int wait = 0; Vertical(play); ++wait) {
    if (wait == 100) play.Fail("the first cut never came back");
    play.GameMs(50);
  }
  if (!PutInOrder(play)) play.Fail("the first cut could not be put in order");
  WinAndGoOn(play, 13);
}

namespace {

// The post card of the block scenario: 4 x 2 cells of 250 pixels (a few
// swaps win it).
constexpr int kBlockPuzzle = 16;
constexpr int kBlockSize = 250;
constexpr int kBlockColumns = 4, kBlockRows = 2;

struct Place {
  int column, row, w, h;
};

// The home cell whose colour a place shows in its top-left corner (the
// block standing there shows its own top-left cell there), or -1.
int StandingIn(const play::Screen& screen, const Place& place) {
  const Rgb c = screen.At(kOriginX + place.column * kBlockSize + 16, kOriginY + place.row * kBlockSize + 16);
  for (int col = 0; col < kBlockColumns; ++col)
    for (int row = 0; row < kBlockRows; ++row)
      if (c.Near(play::SheetColour(col, row), kTolerance)) return col * 100 + row;
  return -1;
}

}  // namespace

PLAY_SCENARIO(PicOneGame, PostCardSwappedHome,
              play::PlaySetup()
                  .Game(kGame)
                  .Puzzle(kBlockPuzzle)
                  .Edit("cfg/minigames/picone.cfg", "Puzzle16", "size", "250")
                  .Edit("cfg/minigames/picone.cfg", "Puzzle16", "max", "2")
                  .PlainSheet("images/Sliders/pc16.jpg", kBlockColumns, kBlockRows, kBlockSize, kBlockSize)) {
  play.WaitForCaption("PicOneGame");
  play.WaitForLog("History Seed");
  play.GameMs(1500);
  // The places are the blocks' homes: the gaps between blocks show them.
  const std::vector<Place> places = play.Read<PicOneGame>([](const PicOneGame& g) {
    std::vector<Place> all;
    if (g.BlockList().empty()) return all;
    for (const BlockLayout::Block& b : g.Layout().Blocks()) all.push_back({b.homeColumn, b.homeRow, b.w, b.h});
    return all;
  });
  if (places.size() < 2) play.Fail("no post card on the screen");
  const size_t half = places.size() / 2;
  size_t home = 0;
  bool shot = false;
  for (int move = 0; move < 2 * static_cast<int>(places.size()); ++move) {
    play.MoveTo(1010, 760);
    play.GameMs(1300);
    const play::Screen screen = play.Look();
    const Place* wrong = nullptr;
    home = 0;
    for (const Place& place : places) {
      if (StandingIn(screen, place) == place.column * 100 + place.row)
        ++home;
      else if (!wrong)
        wrong = &place;
    }
    if (home >= half && !shot && home < places.size()) {
      play.Screenshot("picone-half-card");
      shot = true;
    }
    if (!wrong) break;
    const Place* belongs = nullptr;
    for (const Place& place : places)
      if (StandingIn(screen, place) == wrong->column * 100 + wrong->row) belongs = &place;
    if (!belongs) play.Fail("the block of a wrong place is nowhere on the card");
    auto centre = [](const Place& p, int* x, int* y) {
      *x = kOriginX + p.column * kBlockSize + p.w * kBlockSize / 2;
      *y = kOriginY + p.row * kBlockSize + p.h * kBlockSize / 2;
    };
    int x, y;
    centre(*wrong, &x, &y);
    play.Click(x, y);
    play.GameMs(100);
    centre(*belongs, &x, &y);
    play.Click(x, y);
  }
  if (home != places.size()) play.Fail("the post card is not whole");
  WinAndGoOn(play, kBlockPuzzle);
  play.Check(play.Log().find("Set Score Total Happenned 1") != std::string::npos, "the post card's win logged");
}

