// The racking puzzle won as a player wins it, in the test program, from what
// the screen shows. Pushing mode: the balls and their kinds are read from the
// screen (each slot against the frames of the game's sheet), a search finds
// a few shots that leave every ball touching one of its kind, and each shot is a
// click on the ball, then on the arrow at the slot it goes to. Flat mode: the
// kinds of the balls are read the same way, the plates' solver finds an order
// of groups that clears the table, and each ball is clicked once.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tanglor3/unbuilt/RackEmGame.h"
#include "tests/minigames/PlatesSolver.h"
#include "tests/play/PlayKit.h"
#include "tests/play/WaitForStill.h"

namespace {

namespace rackemgame {

constexpr int kGame = 205;
constexpr const char* kCaption = "RackEmGame";
constexpr const char* kName = "RackEm Game";

}  // namespace rackemgame

constexpr int kBall = 48;
constexpr int kCols = RackEmGame::kCols, kRows = RackEmGame::kRows;

int CentreX(int col) { return RackEmGame::SlotX(col) + kBall / 2; }
int CentreY(int row) { return RackEmGame::SlotY(row) + kBall / 2; }

// The table as the screen shows it: the kind of the ball on each slot
// ([col * kRows + row]), 0 where the slot is empty (a line's faint ghost,
// an arrow or the bare cloth).
using Table = std::vector<int>;

// A ball shows its frame of the sheet within this mean difference per channel
// (an empty slot shows the cloth, a faint ghost or an arrow, all far off).
constexpr double kSameBall = 4;

namespace rackemgame {

Table ReadTable(const play::Screen& screen) {
  static const play::Screen sheet = play::Screen::Picture("images/minigames/RackEm/RackEmBalls.png");
  constexpr play::Screen::Area kMiddle{8, 8, 40, 40};
  Table table(kCols * kRows, 0);
  for (int c = 0; c < kCols; ++c)
    for (int r = 0; r < kRows; ++r) {
      const int x = RackEmGame::SlotX(c), y = RackEmGame::SlotY(r);
      const int kind = screen.NearestFrame(x, y, sheet, kBall, 1, RackEmGame::kKinds, kMiddle);
      if (screen.Difference(x, y, sheet, kind * kBall, 0, kMiddle) <= kSameBall) table[c * kRows + r] = kind;
    }
  return table;
}

}  // namespace rackemgame

int At(const Table& t, int c, int r) { return RackEmGame::OnBoard(c, r) ? t[c * kRows + r] : 0; }

// A ball of the kind on one of the slot's eight neighbours, but on `except`.
bool TouchesKind(const Table& t, int c, int r, int kind, int except) {
  for (int dc = -1; dc <= 1; ++dc)
    for (int dr = -1; dr <= 1; ++dr)
      if ((dc || dr) && (c + dc) * kRows + r + dr != except && At(t, c + dc, r + dr) == kind) return true;
  return false;
}

struct Shot {
  int col, row, toCol, toRow;
};

// Calls visit(toCol, toRow, beside) for each slot the ball on (c, r) may
// go to: along its eight lines up to the first ball (within an arrow's
// reach); `beside` when the slot touches another ball of its kind.
template <typename Visit>
void Reach(const Table& t, int c, int r, Visit visit) {
  const int kind = At(t, c, r);
  for (int dc = -1; dc <= 1; ++dc)
    for (int dr = -1; dr <= 1; ++dr) {
      if (!dc && !dr) continue;
      for (int d = 1; d <= RackEmGame::kArrowReach; ++d) {
        const int tc = c + dc * d, tr = r + dr * d;
        if (!RackEmGame::OnBoard(tc, tr) || At(t, tc, tr) != 0) break;
        visit(tc, tr, TouchesKind(t, tc, tr, kind, c * kRows + r));
      }
    }
}

// The shots a ball may take: to a slot it reaches beside another of its kind.
std::vector<Shot> Shots(const Table& t) {
  std::vector<Shot> shots;
  for (int c = 0; c < kCols; ++c)
    for (int r = 0; r < kRows; ++r)
      if (At(t, c, r) != 0)
        Reach(t, c, r, [&](int tc, int tr, bool beside) {
          if (beside) shots.push_back({c, r, tc, tr});
        });
  return shots;
}

// The balls that touch none of their kind, and how many kinds have one:
// each such kind needs a shot of one of its balls at least (a shot changes
// only its own kind's touches).
struct Apart {
  int balls = 0, kinds = 0;
};

Apart BallsApart(const Table& t) {
  Apart apart;
  std::vector<int> kinds;
  for (int c = 0; c < kCols; ++c)
    for (int r = 0; r < kRows; ++r) {
      const int kind = At(t, c, r);
      if (kind != 0 && !TouchesKind(t, c, r, kind, c * kRows + r)) {
        ++apart.balls;
        kinds.push_back(kind);
      }
    }
  std::sort(kinds.begin(), kinds.end());
  apart.kinds = static_cast<int>(std::unique(kinds.begin(), kinds.end()) - kinds.begin());
  return apart;
}

Table After(Table t, const Shot& s) {
  std::swap(t[s.col * kRows + s.row], t[s.toCol * kRows + s.toRow]);
  return t;
}

// Depth-first within `depth` shots, those that leave the fewest balls apart
// tried first; a table already searched with as many shots left is not
// searched again. Finds a short way quickly, not always the shortest.
bool Search(const Table& t, int depth, std::vector<Shot>& path, std::map<Table, int>& searched) {
  const Apart apart = BallsApart(t);
  if (apart.balls == 0) return true;
  if (apart.kinds > depth) return false;
  int& left = searched[t];
  if (left >= depth) return false;
  left = depth;
  std::vector<std::pair<int, Shot>> shots;
  for (const Shot& s : Shots(t)) shots.push_back({BallsApart(After(t, s)).balls, s});
  std::stable_sort(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [ignored, s] : shots) {
    path.push_back(s);
    if (Search(After(t, s), depth - 1, path, searched)) return true;
    path.pop_back();
  }
  return false;
}

std::optional<std::vector<Shot>> ShotsWithin(const Table& t, int most) {
  std::vector<Shot> path;
  std::map<Table, int> searched;
  if (Search(t, most, path, searched)) return path;
  return std::nullopt;
}

// The table once it stands still, the pointer (the game draws it) out of the way.
Table StillTable(play::Player& play) {
  play.MoveTo(1010, 760);
  return rackemgame::ReadTable(play.LookStill());
}

// A slot the ball reaches beside none of its kind: the ball taken up shows a
// plain (warm) arrow there, while a ball the pointer merely rests on shows a
// grey one. Both show the same arrow where the shot goes.
std::optional<std::pair<int, int>> PlainArrowSlot(const Table& t, int c, int r) {
  std::optional<std::pair<int, int>> slot;
  Reach(t, c, r, [&](int tc, int tr, bool beside) {
    if (!beside && !slot) slot = {tc, tr};
  });
  return slot;
}

// A warm arrow on the slot: the pixels that changed since `before` (the bare
// slot) are far redder than blue (a grey arrow is not, nor is the cloth).
bool WarmArrowOn(const play::Screen& now, const play::Screen& before, int col, int row) {
  const int x0 = RackEmGame::SlotX(col), y0 = RackEmGame::SlotY(row);
  long redOverBlue = 0, changed = 0;
  for (int y = y0 + 8; y < y0 + 40; ++y)
    for (int x = x0 + 8; x < x0 + 40; ++x) {
      const play::Rgb c = now.At(x, y);
      if (c == before.At(x, y)) continue;
      redOverBlue += c.r - c.b;
      ++changed;
    }
  return changed > 64 && redOverBlue > 40 * changed;
}

// The table takes no click while a ball walks, nor for a moment after it
// arrives: the ball is clicked again until it shows taken up. The target's
// arrow alone is no proof: once the table takes clicks again, a ball the
// pointer rests on previews its arrows, and an arrow clicked then moves
// nothing. So the sign is a plain arrow where one shows, and the pointer
// leaves the ball between tries so that no preview waits for the next look.
void TakeUp(play::Player& play, const Table& table, const Shot& s) {
  const int x = RackEmGame::SlotX(s.toCol), y = RackEmGame::SlotY(s.toRow);
  const std::optional<std::pair<int, int>> plain = PlainArrowSlot(table, s.col, s.row);
  const play::Screen before = play.Look();
  for (int tries = 0; tries < 50; ++tries) {
    play.Click(CentreX(s.col), CentreY(s.row));
    play.Frames(2);
    const play::Screen now = play.Look();
    if (plain ? WarmArrowOn(now, before, plain->first, plain->second)
              : now.Difference(x, y, before, x, y, {8, 8, 40, 40}) > kSameBall)
      return;
    play.MoveTo(1010, 760);
    play.GameMs(100);
  }
  play.Fail("the ball taken up, its arrow shown where the shot goes");
}

std::string TableText(const Table& t) {
  std::string text;
  for (int r = 0; r < kRows; ++r, text += '/')
    for (int c = 0; c < kCols; ++c) text += static_cast<char>(At(t, c, r) < 10 ? '0' + At(t, c, r) : '+');
  return text;
}

// The table's pixels on the screen.
const play::Region kTableArea{RackEmGame::SlotX(0), RackEmGame::SlotY(0), RackEmGame::SlotX(kCols),
                              RackEmGame::SlotY(kRows)};

// The table read once its pixels stand the same in ten looks in a row, each
// 40 ms of the game's clock or a frame after the last: a walking, hopping or
// gliding ball changes them from look to look, and a ball on the move is
// never read on a slot it has not reached.
Table RestingTable(play::Player& play) {
  constexpr int kSameLooks = 10, kLookMs = 40, kMostLooks = 3000;
  play.MoveTo(1010, 760);
  play::Screen last = play.Look();
  for (int looks = 0, same = 0; looks < kMostLooks; ++looks) {
    play.GameMs(kLookMs);
    play::Screen now = play.Look();
    same = play::SameIn(last, now, kTableArea) ? same + 1 : 0;
    if (same >= kSameLooks) return rackemgame::ReadTable(now);
    last = std::move(now);
  }
  play.Fail("the table at rest");
}

void WaitForTheTable(play::Player& play) {
  play.WaitForCaption(rackemgame::kCaption);
  // The screen fades in; play begins once it stands still with the balls on it.
  for (int tries = 0; tries < 100; ++tries) {
    const Table t = StillTable(play);
    if (std::count_if(t.begin(), t.end(), [](int k) { return k != 0; }) > 0) return;
  }
  play.Fail("balls on the table");
}

}  // namespace

// The first puzzle as shipped: five lines of three, scrambled by ten shots.
// The way is found on the table as the screen shows it, and the table is
// read again after every shot: a shot it did not take is played again, and
// a table that stands otherwise than the way expected gets a way of its own.
PLAY_SCENARIO(RackEmGame, LinesWonByShotsFoundOnTheScreen,
              play::PlaySetup().Game(rackemgame::kGame).Puzzle(1).Seed(5)) {
  constexpr int kMostShots = 30;
  WaitForTheTable(play);
  Table table = RestingTable(play);
  play.Check(std::count_if(table.begin(), table.end(), [](int k) { return k != 0; }) == 15, "fifteen balls on the table");
  std::vector<Shot> way;
  size_t next = 0;
  for (int played = 0; BallsApart(table).balls > 0; ++played) {
    play.Check(played < kMostShots,
               "the table won within " + std::to_string(kMostShots) + " shots (" + TableText(table) + ")");
    if (next == way.size()) {
      const std::optional<std::vector<Shot>> found = ShotsWithin(table, 10);
      play.Check(found.has_value() && !found->empty(),
                 "shots that leave every ball beside one of its kind (" + TableText(table) + ")");
      way = *found;
      next = 0;
    }
    const Shot s = way[next];
    TakeUp(play, table, s);
    play.Click(CentreX(s.toCol), CentreY(s.toRow));
    // A shot the table did not take (a click while it was still locked, or
    // on a ball whose arrows merely showed under the pointer) leaves it as
    // it stood: the shot is played again.
    Table after = RestingTable(play);
    if (after == table) continue;
    const bool asExpected = after == After(table, s);
    table = std::move(after);
    next = asExpected ? next + 1 : way.size();
  }
  play.WaitForAttempt(rackemgame::kName, play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon(rackemgame::kName, 1);
}

PLAY_SCENARIO(RackEmGame, FlatTableClearedGroupByGroup, play::PlaySetup().Game(rackemgame::kGame).Puzzle(11).Seed(3)) {
  WaitForTheTable(play);
  // Puzzle 11: six columns of nine balls in the middle of the table, groups of
  // three.
  constexpr int kFlatCols = 6, kFirstCol = 4;
  const Table seen = StillTable(play);
  platesolve::Table table{
      kFlatCols, kRows, 3,
      std::vector<int>(seen.begin() + kFirstCol * kRows, seen.begin() + (kFirstCol + kFlatCols) * kRows)};
  play.Check(std::count(table.kind.begin(), table.kind.end(), 0) == 0, "six full columns of balls");
  const std::vector<platesolve::Group> path = platesolve::Solve(table);
  play.Check(!path.empty(), "an order of groups that clears the table read from the screen");
  for (const platesolve::Group& group : path) {
    for (auto [c, r] : group) play.Click(CentreX(kFirstCol + c), CentreY(r));
    // The game looks at the table again once the group has left.
    play.GameMs(40);
  }
  play.WaitForAttempt(rackemgame::kName, play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon(rackemgame::kName, 11);
}
