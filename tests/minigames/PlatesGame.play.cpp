// The plates solitaire played as a player plays it: the kind of every plate
// is read from the screen (each plate's face against the frames of the
// game's own sheet), a depth-first search finds an order of groups that
// clears the table, and each plate is clicked once. A second run is led
// into a dead end on purpose: the game offers its menu, whose first answer
// takes the last group back.
#include <SDL_image.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "tanglor3/minigames/PlatesGame.h"
#include "tanglor3/shell/MyScript.h"
#include "tests/play/PlayKit.h"

namespace {

// The single-layer table of a puzzle: where its plates lie (the game's own
// layout rule) and their kinds, read from the screen.
struct Table {
  int cols = 0, rows = 0, length = 0;
  std::vector<int> kind;  // [col * rows + row]; 0: taken
  int At(int c, int r) const { return c < 0 || c >= cols ? 0 : kind[c * rows + r]; }
  bool Free(int c, int r) const { return At(c, r) != 0 && (At(c - 1, r) == 0 || At(c + 1, r) == 0); }
  int X(int c) const { return 494 - 23 * cols + 46 * c; }
  int Y(int r) const { return 385 - 22 * rows + 44 * r; }
  int Left() const {
    int n = 0;
    for (int k : kind) n += k != 0;
    return n;
  }
};

constexpr int kPlateW = 46, kPlateH = 44;

// The kinds of every plate: the face of each plate (its middle, where the
// picture is opaque) is compared with the frames of the sheet.
Table ReadTable(const play::Screen& screen, int cols, int rows, int length) {
  SDL_Surface* sheet = IMG_Load("images/minigames/Plates/Plates.png");
  if (!sheet) throw play::PlayFailure("the plates' sheet could not be read");
  SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, sheet->w, sheet->h, 32, 0xff, 0xff00, 0xff0000, 0xff000000);
  SDL_BlitSurface(sheet, nullptr, rgba, nullptr);
  SDL_FreeSurface(sheet);
  auto sheetPixel = [rgba](int x, int y) {
    const Uint32 p = static_cast<Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x];
    return play::Rgb{static_cast<uint8_t>(p & 0xff), static_cast<uint8_t>((p >> 8) & 0xff),
                     static_cast<uint8_t>((p >> 16) & 0xff)};
  };
  Table table{cols, rows, length, std::vector<int>(cols * rows, 0)};
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r) {
      int best = 0;
      long bestDistance = -1;
      for (int k = 1; k <= 21; ++k) {
        long distance = 0;
        for (int dy = 12; dy < 32; dy += 2)
          for (int dx = 12; dx < 34; dx += 2) {
            const play::Rgb a = screen.At(table.X(c) + dx, table.Y(r) + dy);
            const play::Rgb b = sheetPixel(k * kPlateW + dx, dy);
            distance += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
          }
        if (bestDistance < 0 || distance < bestDistance) best = k, bestDistance = distance;
      }
      table.kind[c * rows + r] = best;
    }
  SDL_FreeSurface(rgba);
  return table;
}

using Group = std::vector<std::pair<int, int>>;

// Every group of `length` free plates of one kind.
std::vector<Group> Moves(const Table& t) {
  std::map<int, Group> free;
  for (int c = 0; c < t.cols; ++c)
    for (int r = 0; r < t.rows; ++r)
      if (t.Free(c, r)) free[t.At(c, r)].push_back({c, r});
  std::vector<Group> moves;
  for (const auto& [kind, plates] : free) {
    if (static_cast<int>(plates.size()) < t.length) continue;
    // Each choice of `length` of them.
    std::vector<int> pick(t.length);
    std::function<void(int, int)> choose = [&](int from, int n) {
      if (n == t.length) {
        Group g;
        for (int i : pick) g.push_back(plates[i]);
        moves.push_back(g);
        return;
      }
      for (int i = from; i < static_cast<int>(plates.size()); ++i) {
        pick[n] = i;
        choose(i + 1, n + 1);
      }
    };
    choose(0, 0);
  }
  return moves;
}

Table Without(Table t, const Group& g) {
  for (auto [c, r] : g) t.kind[c * t.rows + r] = 0;
  return t;
}

// The plates left, as one bit a place.
uint64_t Key(const Table& t) {
  uint64_t key = 0;
  for (size_t i = 0; i < t.kind.size(); ++i)
    if (t.kind[i] != 0) key |= uint64_t{1} << i;
  return key;
}

// Groups that clear the table (wantDeadEnd: that leave it with plates and no
// move), depth first; a table met before is not searched again.
bool Search(const Table& t, bool wantDeadEnd, std::vector<Group>& path, std::unordered_set<uint64_t>& seen) {
  if (!seen.insert(Key(t)).second) return false;
  const std::vector<Group> moves = Moves(t);
  if (moves.empty()) return wantDeadEnd ? t.Left() > 0 : t.Left() == 0;
  for (const Group& g : moves) {
    path.push_back(g);
    if (Search(Without(t, g), wantDeadEnd, path, seen)) return true;
    path.pop_back();
  }
  return false;
}

void ClickGroup(play::Player& play, const Table& t, const Group& g) {
  for (auto [c, r] : g) play.Click(t.X(c) + kPlateW / 2, t.Y(r) + kPlateH / 2);
  // The game looks at the table again once the group has left.
  play.GameMs(40);
}

Table ReadyTable(play::Player& play, int cols, int rows, int length) {
  play.WaitForCaption("PlatesGame");
  play.WaitForFlow("the table to take input", [](const MyScript& flow) {
    const auto* game = dynamic_cast<const PlatesGame*>(flow.GetCurrentGame());
    return game && !game->IsInputLocked() && game->Remaining() > 0;
  });
  play.MoveTo(1010, 760);
  // The screen fades in over a second.
  play.GameMs(1200);
  return ReadTable(play.Look(), cols, rows, length);
}

// Searches the table for a way to clear it (or into a dead end) and takes
// it, group by group; the groups taken.
std::vector<Group> TakeAWay(play::Player& play, const Table& table, bool wantDeadEnd, const std::string& what) {
  std::vector<Group> path;
  std::unordered_set<uint64_t> seen;
  play.Check(Search(table, wantDeadEnd, path, seen), what);
  for (const Group& g : path) ClickGroup(play, table, g);
  return path;
}

}  // namespace

PLAY_SCENARIO(PlatesGame, TableClearedPlateByPlate, play::PlaySetup().Game(5).Puzzle(1).Seed(5)) {
  const Table table = ReadyTable(play, 6, 3, 3);
  TakeAWay(play, table, false, "an order of groups that clears the table read from the screen");
  play.WaitForAttempt("Plates Game", play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon("Plates Game", 1);
}

PLAY_SCENARIO(PlatesGame, DeadEndTakesTheLastGroupBack, play::PlaySetup().Game(5).Puzzle(4).Seed(3)) {
  const Table table = ReadyTable(play, 10, 4, 2);
  const std::vector<Group> path = TakeAWay(play, table, true, "a way into a dead end");
  play.WaitForFlow("the menu of no moves",
                   [](const MyScript& flow) { return flow.GetMenuDialog() != nullptr && flow.pauseState == 2; });
  // Its first answer is chosen already: OK takes the last group back.
  play.Key(SDLK_RETURN, u'\r');
  const int left = table.Left() - static_cast<int>(path.size() - 1) * table.length;
  play.WaitForFlow("the last group back and the menu gone", [left](const MyScript& flow) {
    const auto* game = dynamic_cast<const PlatesGame*>(flow.GetCurrentGame());
    return game && flow.pauseState == 0 && flow.GetMenuDialog() == nullptr && game->Remaining() == left;
  });
  play.MoveTo(1010, 760);
  // The plates of the last group glide back to their places.
  play.GameMs(1500);
  const Table after = ReadTable(play.Look(), 10, 4, 2);
  Table expected = table;
  for (size_t i = 0; i + 1 < path.size(); ++i) expected = Without(expected, path[i]);
  for (int c = 0; c < 10; ++c)
    for (int r = 0; r < 4; ++r)
      if (expected.At(c, r) != 0) play.Check(after.At(c, r) == expected.At(c, r), "the plates of the last group back");
  play.Quit();
}

// A stacked table as it is dealt, for the golden picture of tests/extra.
PLAY_SCENARIO(PlatesGame, StackedTableShown, play::PlaySetup().Game(5).Puzzle(21).Seed(5)) {
  play.WaitForCaption("PlatesGame");
  play.WaitForFlow("the table to take input", [](const MyScript& flow) {
    const auto* game = dynamic_cast<const PlatesGame*>(flow.GetCurrentGame());
    return game && !game->IsInputLocked() && game->Remaining() == 6 * 4 * 4;
  });
  play.MoveTo(1010, 760);
  play.GameMs(1200);
  play.Screenshot("table");
  play.Quit();
}
