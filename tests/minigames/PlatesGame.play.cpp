// The plates solitaire played as a player plays it: the kind of every plate
// is read from the screen (each plate's face against the frames of the
// game's own sheet), a depth-first search finds an order of groups that
// clears the table, and each plate is clicked once. A second run is led
// into a dead end on purpose: the game offers its menu, whose first answer
// takes the last group back. On the shipped stacked table only the tops can
// be told apart (a lower plate shows a sliver of its rim), so that run
// explores: it remembers what each group uncovers and takes groups back.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tanglor3/minigames/PlatesGame.h"
#include "tanglor3/shell/MyScript.h"
#include "tests/minigames/PlatesSolver.h"
#include "tests/minigames/PlatesStackPlayer.h"
#include "tests/play/HelpPanel.h"
#include "tests/play/Ink.h"
#include "tests/play/PlayKit.h"

namespace {

// Where the plates of a single-layer table lie (the game's own layout rule).
int PlateX(const platesolve::Table& t, int c) { return 494 - 23 * t.cols + 46 * c; }
int PlateY(const platesolve::Table& t, int r) { return 385 - 22 * t.rows + 44 * r; }

constexpr int kPlateW = 46, kPlateH = 44;

// The kinds of every plate: the face of each plate (its middle, where the
// picture is opaque) is compared with the frames of the sheet.
platesolve::Table ReadTable(const play::Screen& screen, int cols, int rows, int length) {
  const play::Screen sheet = play::Screen::Picture("images/minigames/Plates/Plates.png");
  platesolve::Table table{cols, rows, length, std::vector<int>(cols * rows, 0)};
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r)
      table.kind[c * rows + r] =
          screen.NearestFrame(PlateX(table, c), PlateY(table, r), sheet, kPlateW, 1, 21, {12, 12, 34, 32});
  return table;
}

void ClickGroup(play::Player& play, const platesolve::Table& t, const platesolve::Group& g) {
  for (auto [c, r] : g) play.Click(PlateX(t, c) + kPlateW / 2, PlateY(t, r) + kPlateH / 2);
  // The game looks at the table again once the group has left.
  play.GameMs(40);
}

// A table that opens with its help (the first one, in every mode) has it
// closed first.
void WaitForTable(play::Player& play, bool helpFirst = false) {
  play.WaitForCaption("PlatesGame");
  if (helpFirst) play::CloseHelp(play, 1);
  play.WaitForFlow("the table to take input", [](const MyScript& flow) {
    const auto* game = dynamic_cast<const PlatesGame*>(flow.GetCurrentGame());
    return game && !game->IsInputLocked() && game->Remaining() > 0;
  });
  play.MoveTo(1010, 760);
}

void WaitForNoMovesMenu(play::Player& play) {
  play.WaitForFlow("the menu of no moves",
                   [](const MyScript& flow) { return flow.GetMenuDialog() != nullptr && flow.GetFlow().pauseState == 2; });
}

platesolve::Table ReadyTable(play::Player& play, int cols, int rows, int length, bool helpFirst = false) {
  WaitForTable(play, helpFirst);
  // The screen fades in over a second.
  play.GameMs(1200);
  return ReadTable(play.Look(), cols, rows, length);
}

// Puzzle 1's table (6 x 3, groups of 3, opening with its help) read from the
// screen and cleared group by group, up to the win.
void WinFirstTable(play::Player& play) {
  const platesolve::Table table = ReadyTable(play, 6, 3, 3, true);
  const std::vector<platesolve::Group> path = platesolve::Solve(table);
  play.Check(!path.empty(), "an order of groups that clears the table read from the screen");
  for (const platesolve::Group& g : path) ClickGroup(play, table, g);
  play.WaitForAttempt("Plates Game", play::HistoryLine::kWon);
}

// The HUD's score box and the quest's total beside it (cfg/common.cfg): a
// number each, in the bold font at 18 points, cream on the dark wells.
constexpr play::Screen::Area kScoreBox{518, 12, 664, 46};
constexpr play::Screen::Area kTotalBox{678, 12, 824, 46};
const play::Rgb kHudDigits{255, 244, 214};

std::optional<long> ReadHudNumber(const play::Screen& screen, play::Screen::Area box) {
  return play::ReadNumber(screen, box, kHudDigits, "fonts/DejaVuSans-Bold.ttf", 18);
}

std::string Shown(const std::optional<long>& number) { return number ? std::to_string(*number) : "no number"; }

// ---- the stacked table: large plates, each layer a little up and right
struct Stacked {
  int cols, rows, layers;
  int X(int c, int l) const { return 503 - 42 * cols + 85 * c + 6 * l; }
  int Y(int r, int l) const { return 406 - 42 * rows + 85 * r - 6 * l; }
};

namespace platesgame {

// The face of a plate: right of its middle, where no neighbour reaches (a
// selected neighbour on the left wobbles up to its middle).
constexpr play::Screen::Area kFace{44, 20, 64, 64};

}  // namespace platesgame

// A face in full view differs from its frame by a few levels at most.
constexpr double kFaceShows = 12.0;

// The kind whose face shows whole at layer l of the stack; 0 while a plate
// flies over it or none lies there.
int FaceAt(const play::Screen& screen, const play::Screen& sheet, const Stacked& t, int c, int r, int l) {
  const int x = t.X(c, l), y = t.Y(r, l);
  const int kind = screen.NearestFrame(x, y, sheet, 85, 1, 21, platesgame::kFace);
  return screen.Difference(x, y, sheet, kind * 85, 0, platesgame::kFace) < kFaceShows ? kind : 0;
}

bool NoMovesMenu(play::Player& play) {
  return play.ReadFlow([](const MyScript& flow) { return flow.GetMenuDialog() != nullptr; });
}

// The tops of the stacks once each shows whole (the plates of a group fly
// off over the table): their kinds, 0 for an empty stack; nothing when the
// menu of no moves dims the table first.
std::optional<std::vector<int>> TopsShown(play::Player& play, const play::Screen& sheet, const Stacked& t,
                                          const platestack::Group& stacks, const std::vector<int>& heights) {
  std::vector<int> kinds(stacks.size(), 0);
  // A flight over the table lasts a second.
  for (int look = 0; look < 100; ++look) {
    const play::Screen screen = play.Look();
    bool all = true;
    for (size_t i = 0; i < stacks.size(); ++i) {
      const auto [c, r] = stacks[i];
      const int h = heights[c * t.rows + r];
      if (h > 0 && kinds[i] == 0) kinds[i] = FaceAt(screen, sheet, t, c, r, h - 1);
      all = all && (h == 0 || kinds[i] != 0);
    }
    if (all) return kinds;
    if (NoMovesMenu(play)) return std::nullopt;
    play.GameMs(30);
  }
  play.Fail("the tops of the group's stacks in view");
}

}  // namespace

PLAY_SCENARIO(PlatesGame, TableClearedPlateByPlate, play::PlaySetup().Game(5).Puzzle(1).Seed(5)) {
  WinFirstTable(play);
  play.Quit();
  play.ExpectWon("Plates Game", 1);
}

// The Mind Tour opens with a plates table: its groups score in the HUD's
// score box, and the cleared table adds the score to the tour's total beside
// it, which the progress file keeps. Both boxes are read off the screen.
PLAY_SCENARIO(PlatesGame, MindToursTableScoresIntoTheTotal, play::PlaySetup().Game(10).Puzzle(1).Seed(5)) {
  WinFirstTable(play);
  play.MoveTo(1010, 760);
  // The boxes stand for two seconds of the game's clock before the tour
  // moves on: looked at frame by frame until both show the banked total.
  std::optional<long> score, total;
  for (long frame = 0; frame < play::Player::FramesIn(2) && !(score && score == total); ++frame) {
    const play::Screen screen = play.Look();
    score = ReadHudNumber(screen, kScoreBox);
    total = ReadHudNumber(screen, kTotalBox);
    play.Frames(1);
  }
  play.Quit();
  const std::string saved = play.Progress().Value("game10", "curScore");
  play.Check(!saved.empty() && std::stol(saved) > 0, "the tour's total holds the table's score, not " + saved);
  play.Check(score && std::to_string(*score) == saved,
             "the score box shows the table's score " + saved + ", not " + Shown(score));
  play.Check(total && std::to_string(*total) == saved,
             "the total box shows the tour's total " + saved + ", not " + Shown(total));
}

PLAY_SCENARIO(PlatesGame, DeadEndTakesTheLastGroupBack, play::PlaySetup().InWindowBy("ball-plates-screenshot.sh").Game(5).Puzzle(4).Seed(3)) {
  const platesolve::Table table = ReadyTable(play, 10, 4, 2);
  const std::vector<platesolve::Group> path = platesolve::Solve(table, true);
  play.Check(!path.empty(), "a way into a dead end");
  for (const platesolve::Group& g : path) ClickGroup(play, table, g);
  WaitForNoMovesMenu(play);
  play.MoveTo(1010, 760);
  play.GameMs(1500);  // the game dims behind the menu: its picture for tests/extra
  play.Screenshot("no-moves");
  // Its first answer is chosen already: OK takes the last group back.
  play.Key(SDLK_RETURN, u'\r');
  const int left = table.Left() - static_cast<int>(path.size() - 1) * table.length;
  play.WaitForFlow("the last group back and the menu gone", [left](const MyScript& flow) {
    const auto* game = dynamic_cast<const PlatesGame*>(flow.GetCurrentGame());
    return game && flow.GetFlow().pauseState == 0 && flow.GetMenuDialog() == nullptr && game->Remaining() == left;
  });
  play.MoveTo(1010, 760);
  // The plates of the last group glide back to their places.
  play.GameMs(1500);
  const platesolve::Table after = ReadTable(play.Look(), 10, 4, 2);
  platesolve::Table expected = table;
  for (size_t i = 0; i + 1 < path.size(); ++i) expected = platesolve::Without(expected, path[i]);
  for (int c = 0; c < 10; ++c)
    for (int r = 0; r < 4; ++r)
      if (expected.At(c, r) != 0) play.Check(after.At(c, r) == expected.At(c, r), "the plates of the last group back");
  play.Quit();
}

// A stacked table as it is dealt, for the golden picture of tests/extra.
PLAY_SCENARIO(PlatesGame, StackedTableShown, play::PlaySetup().InWindowBy("ball-plates-screenshot.sh").Game(5).Puzzle(21).Seed(5)) {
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

// The shipped stacked table cleared from what the screen shows: the tops
// are read, the plates under them come to light group by group, and at a
// dead end the game's menu takes the last group back (the "b" key further
// back) until an order clears the table.
PLAY_SCENARIO(PlatesGame, StackedTableCleared, play::PlaySetup().Game(5).Puzzle(21).Seed(5).Bound(150)) {
  const Stacked t{6, 4, 4};
  WaitForTable(play);
  const play::Screen sheet = play::Screen::Picture("images/minigames/Plates/Plates2.png");
  // The screen fades in: the table is read once it stands still.
  const play::Screen first = play.LookStill();
  std::vector<int> heights(t.cols * t.rows, t.layers), tops(t.cols * t.rows);
  for (int c = 0; c < t.cols; ++c)
    for (int r = 0; r < t.rows; ++r) {
      tops[c * t.rows + r] = FaceAt(first, sheet, t, c, r, t.layers - 1);
      play.Check(tops[c * t.rows + r] != 0, "every stack shows its top");
    }
  platestack::Player player(t.cols, t.rows, t.layers, 3);
  std::vector<platestack::Group> taken;
  int groups = 0, backs = 0;
  // The stacks of a group one plate lower (or higher), their tops read;
  // false when the menu of no moves hides them.
  auto settle = [&](const platestack::Group& g, int change) {
    for (auto [c, r] : g) heights[c * t.rows + r] += change;
    const std::optional<std::vector<int>> shown = TopsShown(play, sheet, t, g, heights);
    for (size_t i = 0; i < g.size(); ++i) tops[g[i].first * t.rows + g[i].second] = shown ? (*shown)[i] : 0;
    return shown.has_value();
  };
  auto takeBack = [&](bool menu) {
    if (menu) {
      // A dead end: the game offers its menu, whose first answer is chosen.
      WaitForNoMovesMenu(play);
      play.Key(SDLK_RETURN, u'\r');
      play.WaitForFlow("the menu gone", [](const MyScript& flow) { return flow.GetFlow().pauseState == 0 && flow.GetMenuDialog() == nullptr; });
    } else {
      play.Key(SDLK_SPACE, u' ');
    }
    ++backs;
    settle(taken.back(), +1);
    taken.pop_back();
  };
  for (;;) {
    player.See(heights, tops);
    if (player.Known().Left() == 0) break;
    const platestack::Group next = player.Next();
    if (!next.empty()) {
      TopsShown(play, sheet, t, next, heights);
      for (auto [c, r] : next) {
        const int h = heights[c * t.rows + r];
        play.Click(t.X(c, h - 1) + 42, t.Y(r, h - 1) + 42);
      }
      play.MoveTo(1010, 760);
      taken.push_back(next);
      ++groups;
      if (!settle(next, -1)) {
        player.See(heights, tops);
        player.DeadEnd();
        takeBack(true);
      }
      continue;
    }
    play.Check(!taken.empty(), "a group to take back");
    takeBack(platestack::Moves(player.Known()).empty());
  }
  std::printf("stacked table: %d groups taken, %d taken back\n", groups, backs);
  play.WaitForAttempt("Plates Game", play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon("Plates Game", 21);
  play.Check(play.Progress().Stat(5, 21) == 'c', "the stacked table solved in Robin.plr");
}
