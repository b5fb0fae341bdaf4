// Lights Out won as a player wins it: the scrambled board read from the
// screen's pixels once the flicker settles, solved on paper (Gaussian
// elimination over the light's states) and pressed with clicks.
#include <cstdlib>
#include <string>

#include "tests/minigames/LightsSolver.h"
#include "tests/play/PlayKit.h"

namespace {

// Cell (c, r): its light's picture at (270 + 100c, 116 + 100r), 90 on a side.
constexpr int kLightX = 270, kLightY = 116, kPitch = 100;
// A point of the light's disc below its bright middle, where the states
// differ most, and the states' colours there.
constexpr int kProbeX = 45, kProbeY = 60;
const play::Rgb kStateColours[] = {
    {40, 43, 56}, {204, 79, 79}, {204, 165, 65}, {79, 179, 100}, {71, 142, 204}, {171, 100, 204}};

// The state a pixel shows, or -1 for none (a fade, a flicker in between).
int StateOf(play::Rgb pixel) {
  for (int k = 0; k < 6; ++k)
    if (pixel.Near(kStateColours[k], 12)) return k;
  return -1;
}

// The lights in play, read from the screen; false while any is unreadable.
bool ReadBoard(const play::Screen& screen, const lightsolve::Rules& rules, lightsolve::Board& board) {
  board.fill(0);
  for (int r = 0; r < lightsolve::kSide; ++r) {
    for (int c = 0; c < lightsolve::kSide; ++c) {
      if (!rules.InPlay(c, r)) continue;
      const int state = StateOf(screen.At(kLightX + kPitch * c + kProbeX, kLightY + kPitch * r + kProbeY));
      if (state < 0 || state >= rules.states) return false;
      board[r * lightsolve::kSide + c] = state;
    }
  }
  return true;
}

// The board once the flicker is over: the same reading twice, a fifth of a
// second apart (a flickering light changes every 50 ms).
lightsolve::Board SettledBoard(play::Player& play, const lightsolve::Rules& rules) {
  lightsolve::Board before{}, now{};
  bool readable = false;
  for (int tries = 0; tries < 200; ++tries) {
    const bool readNow = ReadBoard(play.Look(), rules, now);
    if (readNow && readable && now == before) return now;
    readable = readNow;
    before = now;
    play.GameMs(200);
  }
  play.Fail("the board never settled into readable lights");
  return now;
}

void WinPuzzle(play::Player& play, int puzzle, const lightsolve::Rules& rules) {
  play.WaitForCaption("LightsOut");
  play.MoveTo(1010, 760);
  const lightsolve::Board board = SettledBoard(play, rules);
  // The scrambled board, for the golden picture of tests/extra.
  play.Screenshot("board");
  const auto presses = lightsolve::Solve(rules, board);
  if (!presses) play.Fail("the scrambled board has no solution");
  play.Check(!presses->empty(), "the scramble left lights on");
  for (auto [cell, times] : *presses) {
    const int x = kLightX + kPitch * (cell % lightsolve::kSide) + 45;
    const int y = kLightY + kPitch * (cell / lightsolve::kSide) + 45;
    for (int t = 0; t < times; ++t) play.Click(x, y);
  }
  play.WaitForAttempt("LightsOut", play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon("LightsOut", puzzle);
  play.Check(play.Progress().Stat(1, puzzle) == 'c', "the puzzle solved in the .plr");
  play.Check(play.Progress().BestTime(1, puzzle).has_value(), "a best time for the puzzle in the .plr");
}

}  // namespace

PLAY_SCENARIO(LightsOut, WonWithTwoStates, play::PlaySetup().InWindowBy("lights-story-screenshot.sh").Game(1).Puzzle(1).Seed(7)) {
  WinPuzzle(play, 1, {.states = 2, .spacing = 1, .maxIJ = 3, .wrap = false});
}

PLAY_SCENARIO(LightsOut, WonWithThreeStates, play::PlaySetup().Game(1).Puzzle(6).Seed(11)) {
  WinPuzzle(play, 6, {.states = 3, .spacing = 1, .maxIJ = 3, .wrap = false});
}
