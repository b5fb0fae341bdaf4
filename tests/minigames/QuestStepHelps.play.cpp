// The quest's mini-game steps as a new player meets them, helps on: each
// step opens with a help of its own (the goal, and how a move is made),
// closed by its button; then the board takes the player's first move. The
// memory game's step has a scenario of its own (MemOneGame).
#include <cstddef>
#include <string>
#include <utility>

#include "tests/play/HelpPanel.h"
#include "tests/play/PlayKit.h"

namespace queststephelps {
namespace {

// Around the point a move starts at: what must change once the move is taken.
constexpr int kReach = 16;
// Mean difference per channel there that tells a moved piece from noise.
constexpr double kMoved = 12;

enum class Move { kClick, kDrag };

// A step of the shipped quest: its game (its number, its caption, its file,
// the step's puzzle and a fixed layout for it) and a move a player makes at once: a
// click on a piece at (x, y) and, where a move takes two, one at (toX, toY);
// or a drag of a piece from (x, y) towards (toX, toY).
struct QuestStep {
  const char* name;
  int step;
  int game;
  const char* caption;
  const char* file;
  int puzzle;
  int seed;
  Move move;
  int x, y, toX, toY;
};

constexpr QuestStep kSteps[] = {
    {"BallLines", 6, 3, "BallGame", "ball", 1, 5, Move::kDrag, 33, 117, 600, 700},
    {"SudokuBalls", 8, 4, "BallGame", "sudoku", 1, 5, Move::kDrag, 34, 122, 520, 660},
    {"Plates", 10, 5, "PlatesGame", "plates", 1, 5, Move::kClick, 380, 340, 0, 0},
    {"GapWar", 12, 6, "GapWarGame", "gapwar", 1, 5, Move::kClick, 492, 347, 532, 467},
    {"PictureStrips", 14, 12, "PicOneGame", "picone", 1, 5, Move::kDrag, 500, 400, 500, 650},
    {"Jigsaw", 16, 13, "JigsawGame", "jigsaw", 1, 5, Move::kDrag, 52, 104, 600, 400},
};

play::PlaySetup StepSetup(const QuestStep& s) {
  return play::PlaySetup()
      .AsShipped()
      .Game(9)
      .Puzzle(s.step)
      .Seed(0)
      .Edit(std::string("cfg/minigames/") + s.file + ".cfg", "Puzzle" + std::to_string(s.puzzle), "seed1",
            std::to_string(s.seed));
}

const play::Screen::Area kAround{-kReach, -kReach, kReach, kReach};

// The board once the place a move started at shows it taken (or the bound
// passes): the board need not come to rest, as a picked plate sways for as
// long as it stays picked.
play::Screen TakenAt(play::Player& play, const play::Screen& before, int x, int y) {
  const long until = play.FramesRun() + play::Player::FramesIn(play::Player::kPatience);
  for (;;) {
    play::Screen now = play.Look();
    if (now.Difference(x, y, before, x, y, kAround) > kMoved || play.FramesRun() >= until) return now;
    play.Frames(1);
  }
}

void OpensWithItsHelp(play::Player& play, const QuestStep& s) {
  play.WaitForCaption(s.caption);
  play::CloseHelp(play, 1, "help");
  play.MoveToRest();
  const play::Screen before = play.LookStill();
  play::Screen moved;
  if (s.move == Move::kClick) {
    play.Click(s.x, s.y);
    if (s.toX != 0) play.Click(s.toX, s.toY);
    play.MoveToRest();
    moved = TakenAt(play, before, s.x, s.y);
  } else {
    // Looked at while still held: the piece has left its place, wherever a
    // drop would take it.
    play.Press(s.x, s.y);
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i)
      play.MoveTo(s.x + (s.toX - s.x) * i / kSteps, s.y + (s.toY - s.y) * i / kSteps);
    play.Frames(4);
    moved = play.Look();
    play.Release(s.toX, s.toY);
  }
  const double change = moved.Difference(s.x, s.y, before, s.x, s.y, kAround);
  play.Check(change > kMoved, std::string("the board took the first ") +
                                  (s.move == Move::kClick ? "click" : "drag") + " (change " + std::to_string(change) +
                                  ")");
  play.Quit();
  // Read to its end, the help has met the player with the game: free play
  // and the tours show it no more.
  play.Check(play.Progress().Value("game" + std::to_string(s.game), "helpSeen") == "1",
             "the player's file keeps that the game was met");
}

template <std::size_t Row>
void PlayRow(play::Player& play) {
  OpensWithItsHelp(play, kSteps[Row]);
}

template <std::size_t... Rows>
int AddRows(std::index_sequence<Rows...>) {
  return (play::PlayScenarios::Add("QuestStepHelp", kSteps[Rows].name, StepSetup(kSteps[Rows]), &PlayRow<Rows>) + ...);
}

[[maybe_unused]] const int kRegistered = AddRows(std::make_index_sequence<std::size(kSteps)>{});

}  // namespace
}  // namespace queststephelps
