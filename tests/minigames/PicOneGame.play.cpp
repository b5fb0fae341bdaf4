// The picture strips won as a player wins them, over plain sheets whose
// every cell is one colour: the board tells which way the picture is cut
// (a horizontal cut keeps every row's columns in order), each slot's strip
// is read from its pixels, and the group that belongs at the first wrong
// slot is dragged there by its head until the picture is whole; the OK
// button then leads on to the next puzzle. The post card: its places are
// read from the gaps between the blocks, and each wrong place is swapped
// with the block that belongs there. A shuffled strip picture and a
// half-solved post card are the golden pictures of the window run
// (tests/extra/picone-screenshots.sh).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tanglor3/shell/MyScript.h"
#include "tests/play/PlayKit.h"
#include "tests/play/WaitForStill.h"

namespace {

using play::Rgb;

namespace piconegame {

constexpr const char* kName = "Pic One Game";
constexpr int kGame = 12;
constexpr int kOkX = 512, kOkY = 708;

}  // namespace piconegame

constexpr int kOriginX = 12, kOriginY = 56;
// The strip puzzles' pictures: 10 x 10 cells of 100 x 70.
constexpr int kCells = 10;
constexpr int kCellW = 100, kCellH = 70;
constexpr int kTolerance = 24;
// Cells of the bottom row the OK button covers once the picture is whole.
constexpr int kCoveredCells = 2;
// Half a strip's slide into its slot: two looks this far apart that read
// alike find the strips settled.
constexpr int kStripQuietMs = 150;
// The puzzle's start is recorded as each cut is laid out.
constexpr const char* kCutLaidOut = "On Play 3 ";

play::PlaySetup StripPuzzle(int puzzle) {
  const std::string picture = "images/Sliders/pc" + std::to_string(puzzle) + ".jpg";
  return play::PlaySetup().Game(piconegame::kGame).Puzzle(puzzle).PlainSheet(picture, kCells, kCells, kCellW, kCellH);
}

// The cell of the original picture that the colour shows, in the given row
// (row < 0: any row).
bool Shows(const Rgb& colour, int column, int row) {
  for (int r = 0; r < kCells; ++r)
    if ((row < 0 || r == row) && colour.Near(play::SheetColour(column, r), kTolerance)) return true;
  return false;
}

// Where the strip in each slot belongs, read one way: a horizontal strip is
// the row whose colours it shows from left to right; a vertical strip the
// column whose colours it shows (in whatever order of rows the first cut
// left them). Empty unless every slot shows a strip of its own (but for the
// two cells the OK button covers once the picture is whole).
std::vector<int> ReadSlots(const play::Screen& screen, bool vertical) {
  std::vector<int> targets;
  for (int slot = 0; slot < kCells; ++slot) {
    int best = -1, bestScore = 0;
    for (int candidate = 0; candidate < kCells; ++candidate) {
      int score = 0;
      for (int j = 0; j < kCells; ++j) {
        if (vertical)
          score += Shows(screen.At(kOriginX + slot * kCellW + kCellW / 2, kOriginY + j * kCellH + kCellH / 2),
                         candidate, -1);
        else
          score +=
              Shows(screen.At(kOriginX + j * kCellW + kCellW / 2, kOriginY + slot * kCellH + kCellH / 2), j, candidate);
      }
      if (score > bestScore) best = candidate, bestScore = score;
    }
    if (bestScore < kCells - kCoveredCells) return {};
    targets.push_back(best);
  }
  std::vector<int> sorted = targets;
  std::sort(sorted.begin(), sorted.end());
  if (std::unique(sorted.begin(), sorted.end()) != sorted.end()) return {};
  return targets;
}

bool InOrder(const std::vector<int>& targets) {
  for (int slot = 0; slot < static_cast<int>(targets.size()); ++slot)
    if (targets[slot] != slot) return false;
  return true;
}

// The board once it reads alike in two looks kStripQuietMs apart (faded
// in, the strips past the middle of their slide), every slot's strip told
// apart.
std::vector<int> WaitForSlots(play::Player& play, bool vertical) {
  play.MoveTo(1010, 760);
  std::vector<int> before;
  for (int look = 0; look < play::Player::kPatience * 1000 / kStripQuietMs; ++look) {
    play.GameMs(kStripQuietMs);
    std::vector<int> now = ReadSlots(play.Look(), vertical);
    if (!now.empty() && now == before) return now;
    before = std::move(now);
  }
  play.Fail("every slot's strip told apart");
}

// Whether the board shows a vertical cut: the picture's columns stand out
// of order.
bool ShowsVerticalCut(play::Player& play) { return !InOrder(WaitForSlots(play, true)); }

// The centre of a slot on the board.
void SlotCentre(int slot, bool vertical, int* x, int* y) {
  *x = vertical ? kOriginX + slot * kCellW + kCellW / 2 : kOriginX + 500;
  *y = vertical ? kOriginY + 350 : kOriginY + slot * kCellH + kCellH / 2;
}

// Drags until the cut on the board is in order; answers false when it is not
// after the moves a player would need at most.
bool PutInOrder(play::Player& play, bool vertical, const std::string& shot = "") {
  for (int move = 0; move < 3 * kCells; ++move) {
    const std::vector<int> targets = WaitForSlots(play, vertical);
    if (move == 0 && !shot.empty()) play.Screenshot(shot);
    int wrong = -1, from = -1;
    for (int slot = 0; slot < kCells && wrong < 0; ++slot)
      if (targets[slot] != slot) wrong = slot;
    if (wrong < 0) return true;
    for (int slot = 0; slot < kCells; ++slot)
      if (targets[slot] == wrong) from = slot;
    int fromX, fromY, toX, toY;
    SlotCentre(from, vertical, &fromX, &fromY);
    SlotCentre(wrong, vertical, &toX, &toY);
    play.Drag(fromX, fromY, toX, toY, 8);
  }
  return false;
}

void WinAndGoOn(play::Player& play, int puzzle) {
  play.WaitForLog("Set Score Total Happenned");
  play.WaitForAttempt(piconegame::kName, play::HistoryLine::kWon);
  play.GameMs(400);
  play.Click(piconegame::kOkX, piconegame::kOkY);
  play.WaitForFlow("the next puzzle", [puzzle](const MyScript& flow) { return flow.GetFlow().currentPuzzle == puzzle + 1; });
  play.Quit();
  play.ExpectWon(piconegame::kName, puzzle);
  play.Check(play.Progress().Stat(piconegame::kGame, puzzle) == 'c', "the puzzle solved once in Robin.plr");
  play.Check(!play.Progress().Value("game12", "curScore").empty(), "the player's score in Robin.plr");
}

void WinStrips(play::Player& play, int puzzle, bool vertical, const std::string& shot = "") {
  play.WaitForCaption("PicOneGame");
  // The puzzle begun: its options read, its strips cut.
  play.WaitForLog("History Seed");
  play.Check(ShowsVerticalCut(play) == vertical, vertical ? "a vertical cut" : "a horizontal cut");
  if (!PutInOrder(play, vertical, shot)) play.Fail("the strips could not be put in order");
  WinAndGoOn(play, puzzle);
}

}  // namespace

PLAY_SCENARIO(PicOneGame, HorizontalStripsPutInOrder, StripPuzzle(3).InWindowBy("picone-screenshots.sh")) {
  WinStrips(play, 3, false, "picone-shuffled");
  play.Check(play.Log().find("Set Score Total Happenned 2") != std::string::npos, "the strips' win logged");
}

PLAY_SCENARIO(PicOneGame, VerticalStripsPutInOrder, StripPuzzle(4)) { WinStrips(play, 4, true); }

PLAY_SCENARIO(PicOneGame, TwoWaysTheSecondCutFirst, StripPuzzle(13)) {
  play.WaitForCaption("PicOneGame");
  // The first cut is shuffled and at once cut the other way: the second
  // cut's start is recorded after the round's seed.
  play.WaitForLog("History Seed");
  play.WaitForLog(kCutLaidOut + std::to_string(13));
  play.Check(ShowsVerticalCut(play), "the second cut (vertical) comes first");
  if (!PutInOrder(play, true)) play.Fail("the second cut could not be put in order");
  // The first cut comes back in the picture's place; it looks the same, so
  // only its start in the log tells a drag will be taken.
  play.WaitForLog(kCutLaidOut + std::to_string(13));
  if (!PutInOrder(play, false)) play.Fail("the first cut could not be put in order");
  WinAndGoOn(play, 13);
}

namespace {

// The post card as shipped: 10 x 7 cells of 100 pixels, gathered into blocks
// of up to 3 x 3 cells that stand, scaled, in each other's places.
constexpr int kBlockPuzzle = 16;
constexpr int kBlockSize = 100;
constexpr int kBlockColumns = 10, kBlockRows = 7;

struct Place {
  int column, row, w, h;
};

// The card, over which the blocks glide to their places.
constexpr int kCardW = kBlockColumns * kBlockSize, kCardH = kBlockRows * kBlockSize;
constexpr play::Region kCard = {kOriginX, kOriginY, kOriginX + kCardW, kOriginY + kCardH};
// A block fills its place less a margin of about 7 pixels a side, where
// the picture beneath shows through.
constexpr int kInGap = 4;
// A block glides for a second: any 300 ms of it show a change.
constexpr int kBlockQuietMs = 300;

// The plain sheet's colours are numbered on through the card's cells, row
// by row: fewer of them come twice than when each row starts afresh.
play::Rgb CardColour(int column, int row) {
  const int n = row * kBlockColumns + column;
  return play::SheetColour(n % 12, n / 12);
}

bool ShowsCell(const play::Screen& screen, int x, int y, int column, int row) {
  return screen.At(x, y).Near(CardColour(column, row), kTolerance);
}

// The places of the card, read from the gaps between the blocks standing in
// them: two neighbouring cells are apart when each side of their common edge
// shows, just inside it, the picture's own cell there. (A block at home
// fills its place without a gap, and its cells then read as places of their
// own: each is home either way.) Empty when the gaps do not cut the card
// into rectangles.
std::vector<Place> ReadPlaces(const play::Screen& screen) {
  auto apartRight = [&screen](int c, int r) {
    const int x = kOriginX + (c + 1) * kBlockSize, y = kOriginY + r * kBlockSize + kBlockSize / 2;
    return c + 1 == kBlockColumns ||
           (ShowsCell(screen, x - kInGap, y, c, r) && ShowsCell(screen, x + kInGap - 1, y, c + 1, r));
  };
  auto apartBelow = [&screen](int c, int r) {
    const int x = kOriginX + c * kBlockSize + kBlockSize / 2, y = kOriginY + (r + 1) * kBlockSize;
    return r + 1 == kBlockRows ||
           (ShowsCell(screen, x, y - kInGap, c, r) && ShowsCell(screen, x, y + kInGap - 1, c, r + 1));
  };
  std::vector<Place> places;
  std::vector<bool> taken(kBlockColumns * kBlockRows, false);
  for (int r = 0; r < kBlockRows; ++r)
    for (int c = 0; c < kBlockColumns; ++c) {
      if (taken[r * kBlockColumns + c]) continue;
      int w = 1, h = 1;
      while (!apartRight(c + w - 1, r)) ++w;
      while (!apartBelow(c, r + h - 1)) ++h;
      for (int i = c; i < c + w; ++i)
        for (int j = r; j < r + h; ++j) {
          if (taken[j * kBlockColumns + i]) return {};
          taken[j * kBlockColumns + i] = true;
        }
      places.push_back({c, r, w, h});
    }
  return places;
}

// Whether the block whose home is `home` stands in `place`: scaled to the
// place, each of its cells shows its colour at its share of the place. (The
// plain sheet has fewer colours than this card has cells: one cell's colour
// alone may name two homes, all of a block's cells name one.)
bool Stands(const play::Screen& screen, const Place& place, const Place& home) {
  for (int i = 0; i < home.w; ++i)
    for (int j = 0; j < home.h; ++j) {
      const int x = kOriginX + place.column * kBlockSize + (2 * i + 1) * place.w * kBlockSize / (2 * home.w);
      const int y = kOriginY + place.row * kBlockSize + (2 * j + 1) * place.h * kBlockSize / (2 * home.h);
      if (!ShowsCell(screen, x, y, home.column + i, home.row + j)) return false;
    }
  return true;
}

// The place whose block stands in `place`, or null.
const Place* StandingIn(const play::Screen& screen, const std::vector<Place>& places, const Place& place) {
  for (const Place& home : places)
    if (Stands(screen, place, home)) return &home;
  return nullptr;
}

// The blocks dealt: a block stands in every place read, most of them away
// from home.
bool Dealt(const play::Screen& screen, const std::vector<Place>& places) {
  int away = 0;
  for (const Place& place : places) {
    const Place* standing = StandingIn(screen, places, place);
    if (!standing) return false;
    away += standing != &place;
  }
  return away * 2 > static_cast<int>(places.size());
}

}  // namespace

PLAY_SCENARIO(PicOneGame, PostCardSwappedHome,
              play::PlaySetup()
                  .InWindowBy("picone-screenshots.sh")
                  .Game(piconegame::kGame)
                  .Puzzle(kBlockPuzzle)
                  .PlainSheet("images/Sliders/pc16.jpg", kBlockColumns, kBlockRows, kBlockSize, kBlockSize, 0)) {
  play.WaitForCaption("PicOneGame");
  play.WaitForLog("History Seed");
  play.MoveTo(1010, 760);
  // The blocks dealt to each other's places: their gaps show the places, and
  // each place which block stands in it.
  const play::Screen dealt = play::WaitForStill(play, "the post card dealt", kCard, kBlockQuietMs,
                                                [](const play::Screen& s) { return Dealt(s, ReadPlaces(s)); });
  const std::vector<Place> places = ReadPlaces(dealt);
  std::vector<const Place*> standing;
  for (const Place& place : places) standing.push_back(StandingIn(dealt, places, place));
  auto centre = [](const Place& p, int* x, int* y) {
    *x = kOriginX + p.column * kBlockSize + p.w * kBlockSize / 2;
    *y = kOriginY + p.row * kBlockSize + p.h * kBlockSize / 2;
  };
  bool shot = false;
  for (;;) {
    size_t home = 0, wrong = places.size();
    for (size_t i = 0; i < places.size(); ++i) {
      if (standing[i] == &places[i])
        ++home;
      else if (wrong == places.size())
        wrong = i;
    }
    if (wrong == places.size()) break;
    if (home >= places.size() / 2 && !shot) {
      play.Screenshot("picone-half-card");
      shot = true;
    }
    const size_t belongs = std::find(standing.begin(), standing.end(), &places[wrong]) - standing.begin();
    if (belongs == places.size()) play.Fail("the block of a wrong place is nowhere on the card");
    int x, y;
    centre(places[wrong], &x, &y);
    play.Click(x, y);
    play.GameMs(100);
    centre(places[belongs], &x, &y);
    play.Click(x, y);
    standing[belongs] = standing[wrong];
    standing[wrong] = &places[wrong];
    // The last swap's verdict is the win; the OK button then covers part of
    // the card.
    if (std::count_if(places.begin(), places.end(),
                      [&](const Place& p) { return standing[&p - places.data()] == &p; }) == static_cast<long>(places.size()))
      break;
    play.MoveTo(1010, 760);
    const play::Screen screen = play::WaitForStill(play, "the swapped blocks in their places", kCard, kBlockQuietMs);
    if (!Stands(screen, places[wrong], places[wrong]) || !Stands(screen, places[belongs], *standing[belongs]))
      play.Fail("the two blocks clicked swapped places");
  }
  WinAndGoOn(play, kBlockPuzzle);
  play.Check(play.Log().find("Set Score Total Happenned 1") != std::string::npos, "the post card's win logged");
}
