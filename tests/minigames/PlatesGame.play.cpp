// The plates solitaire played as a player plays it: the kind of every plate
// is read from the screen (each plate's face against the frames of the
// game's own sheet), a depth-first search finds an order of groups that
// clears the table, and each plate is clicked once. A second run is led
// into a dead end on purpose: the game offers its menu, whose first answer
// takes the last group back.
#include <vector>

#include "tanglor3/minigames/PlatesGame.h"
#include "tanglor3/shell/MyScript.h"
#include "tests/minigames/PlatesSolver.h"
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

platesolve::Table ReadyTable(play::Player& play, int cols, int rows, int length) {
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

}  // namespace

PLAY_SCENARIO(PlatesGame, TableClearedPlateByPlate, play::PlaySetup().Game(5).Puzzle(1).Seed(5)) {
  const platesolve::Table table = ReadyTable(play, 6, 3, 3);
  const std::vector<platesolve::Group> path = platesolve::Solve(table);
  play.Check(!path.empty(), "an order of groups that clears the table read from the screen");
  for (const platesolve::Group& g : path) ClickGroup(play, table, g);
  play.WaitForAttempt("Plates Game", play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon("Plates Game", 1);
}

PLAY_SCENARIO(PlatesGame, DeadEndTakesTheLastGroupBack, play::PlaySetup().InWindowBy("ball-plates-screenshot.sh").Game(5).Puzzle(4).Seed(3)) {
  const platesolve::Table table = ReadyTable(play, 10, 4, 2);
  const std::vector<platesolve::Group> path = platesolve::Solve(table, true);
  play.Check(!path.empty(), "a way into a dead end");
  for (const platesolve::Group& g : path) ClickGroup(play, table, g);
  play.WaitForFlow("the menu of no moves",
                   [](const MyScript& flow) { return flow.GetMenuDialog() != nullptr && flow.pauseState == 2; });
  play.MoveTo(1010, 760);
  play.GameMs(1500);  // the game dims behind the menu: its picture for tests/extra
  play.Screenshot("no-moves");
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
