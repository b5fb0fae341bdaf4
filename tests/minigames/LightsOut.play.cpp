// Lights Out won as a player wins it: the scrambled board read from the
// screen's pixels once the flicker settles, solved on paper (Gaussian
// elimination over the light's states) and pressed with clicks. In lines
// mode the columns' lights are read the same way and the fewest presses
// found by trying them breadth first. And a puzzle paused by the HUD's
// button, Escape pressed over the "paused" popup: the puzzle stays; and the
// HUD's menu button over the puzzle in play, answered No: the same board,
// its clock held while the question stood. And the grand tour's two-cell
// board's own help, met by a player who knows the usual board.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tanglor3/shell/MyScript.h"
#include "tests/minigames/LightsSolver.h"
#include "tests/play/HelpPanel.h"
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

namespace lightsout {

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

}  // namespace lightsout

// What `read` makes of the screen once the flicker is over: the same
// reading twice, a fifth of a second apart (a flickering light changes every
// 50 ms); `read` answers false while any light is unreadable.
template <typename T, typename Read>
T Settled(play::Player& play, Read read) {
  T before{}, now{};
  bool readable = false;
  for (int tries = 0; tries < 200; ++tries) {
    const bool readNow = read(play.Look(), now);
    if (readNow && readable && now == before) return now;
    readable = readNow;
    before = now;
    play.GameMs(200);
  }
  play.Fail("the board never settled into readable lights");
  return now;
}

lightsolve::Board SettledBoard(play::Player& play, const lightsolve::Rules& rules) {
  return Settled<lightsolve::Board>(play, [&rules](const play::Screen& screen, lightsolve::Board& board) {
    return lightsout::ReadBoard(screen, rules, board);
  });
}

void ExpectWon(play::Player& play, int puzzle) {
  play.WaitForAttempt("LightsOut", play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon("LightsOut", puzzle);
  play.Check(play.Progress().Stat(1, puzzle) == 'c', "the puzzle solved in the .plr");
  play.Check(play.Progress().BestTime(1, puzzle).has_value(), "a best time for the puzzle in the .plr");
}

// Presses the lights that darken the board read, and sees the win kept.
void SolveAndWin(play::Player& play, int puzzle, const lightsolve::Rules& rules, const lightsolve::Board& board) {
  const auto presses = lightsolve::Solve(rules, board);
  if (!presses) play.Fail("the scrambled board has no solution");
  play.Check(!presses->empty(), "the scramble left lights on");
  for (auto [cell, times] : *presses) {
    const int x = kLightX + kPitch * (cell % lightsolve::kSide) + 45;
    const int y = kLightY + kPitch * (cell / lightsolve::kSide) + 45;
    for (int t = 0; t < times; ++t) play.Click(x, y);
  }
  ExpectWon(play, puzzle);
}

void WinPuzzle(play::Player& play, int puzzle, const lightsolve::Rules& rules) {
  play.WaitForCaption("LightsOut");
  play.MoveTo(1010, 760);
  const lightsolve::Board board = SettledBoard(play, rules);
  // The scrambled board, for the golden picture of tests/extra.
  play.Screenshot("board");
  SolveAndWin(play, puzzle, rules, board);
}

// Lines mode: one light a column (the middle row's), in five states. A
// press advances the newest pressed column by the last of `digits`, the one
// pressed before by the digit before it, and so on; the last `locks`
// pressed columns take no press.
constexpr int kLinesRow = 2, kLinesStates = 5;
using Columns = std::array<int, lightsolve::kSide>;

struct LinesRules {
  std::vector<int> digits;  // the newest pressed column's first
  int locks = 0;
};

bool ReadColumns(const play::Screen& screen, Columns& columns) {
  for (int c = 0; c < lightsolve::kSide; ++c) {
    columns[c] = StateOf(screen.At(kLightX + kPitch * c + kProbeX, kLightY + kPitch * kLinesRow + kProbeY));
    if (columns[c] < 0 || columns[c] >= kLinesStates) return false;
  }
  return true;
}

// The fewest presses that darken every column, breadth first over the
// columns' states and the columns pressed last (none: kSide).
std::vector<int> SolveLines(const LinesRules& rules, const Columns& start) {
  const int remembered = std::max(static_cast<int>(rules.digits.size()), rules.locks);
  struct Node {
    Columns columns;
    std::vector<int> last;  // newest first
    bool operator<(const Node& o) const { return std::tie(columns, last) < std::tie(o.columns, o.last); }
  };
  std::map<Node, std::pair<Node, int>> cameFrom;
  std::deque<Node> queue{{start, std::vector<int>(remembered, lightsolve::kSide)}};
  cameFrom.emplace(queue.front(), std::pair{queue.front(), -1});
  while (!queue.empty()) {
    const Node node = queue.front();
    queue.pop_front();
    if (std::all_of(node.columns.begin(), node.columns.end(), [](int v) { return v == 0; })) {
      std::vector<int> presses;
      for (Node at = node; cameFrom.at(at).second >= 0; at = cameFrom.at(at).first)
        presses.insert(presses.begin(), cameFrom.at(at).second);
      return presses;
    }
    for (int press = 0; press < lightsolve::kSide; ++press) {
      if (std::find(node.last.begin(), node.last.begin() + rules.locks, press) != node.last.begin() + rules.locks)
        continue;
      Node next = node;
      next.last.insert(next.last.begin(), press);
      next.last.pop_back();
      for (size_t k = 0; k < rules.digits.size(); ++k) {
        const int column = next.last[k];
        if (column == lightsolve::kSide) continue;
        if (rules.digits[k] < 0) {
          // -1: every other column by one.
          for (int c = 0; c < lightsolve::kSide; ++c)
            if (c != press) next.columns[c] = (next.columns[c] + 1) % kLinesStates;
          break;
        }
        next.columns[column] = (next.columns[column] + rules.digits[k]) % kLinesStates;
      }
      if (cameFrom.emplace(next, std::pair{node, press}).second) queue.push_back(next);
    }
  }
  return {};
}

}  // namespace

PLAY_SCENARIO(LightsOut, WonWithTwoStates, play::PlaySetup().InWindowBy("lights-story-screenshot.sh").Game(1).Puzzle(1).Seed(7)) {
  WinPuzzle(play, 1, {.states = 2, .spacing = 1, .maxIJ = 3, .wrap = false});
}

PLAY_SCENARIO(LightsOut, WonWithThreeStates, play::PlaySetup().Game(1).Puzzle(6).Seed(11)) {
  WinPuzzle(play, 6, {.states = 3, .spacing = 1, .maxIJ = 3, .wrap = false});
}

// Lines 12, one lock: the newest pressed column steps by two, the one before
// by one, and a column is never pressed twice running.
PLAY_SCENARIO(LightsOut, LinesWonByTheFewestPresses, play::PlaySetup().Game(1).Puzzle(23).Seed(3)) {
  play.WaitForCaption("LightsOut");
  play.MoveTo(1010, 760);
  const Columns columns = Settled<Columns>(play, ReadColumns);
  const std::vector<int> presses = SolveLines({.digits = {2, 1}, .locks = 1}, columns);
  play.Check(!presses.empty(), "presses that darken the columns read from the screen");
  for (int column : presses) play.Click(kLightX + kPitch * column + 45, kLightY + kPitch * kLinesRow + 45);
  ExpectWon(play, 23);
}

// Escape over the "paused" popup does nothing: the puzzle is neither left
// nor lost, Return plays on, and the puzzle is won as ever.
PLAY_SCENARIO(LightsOut, EscapeOverThePausedPopupKeepsThePuzzle, play::PlaySetup().Game(1).Puzzle(1).Seed(7)) {
  const lightsolve::Rules rules{.states = 2, .spacing = 1, .maxIJ = 3, .wrap = false};
  play.WaitForCaption("LightsOut");
  play.MoveTo(1010, 760);
  const lightsolve::Board board = SettledBoard(play, rules);
  play.Click(869, 26);  // the HUD's pause button
  play.WaitForFlow("the paused popup", [](const MyScript& flow) { return flow.GetPopup() != nullptr; });
  play.Key(SDLK_ESCAPE, u'\x1b');
  play.Frames(20);
  play.Check(play.ReadFlow([](const MyScript& flow) {
    return flow.GetCurrentGame() != nullptr && flow.GetPopup() != nullptr && flow.GetFlow().pauseState == 3;
  }), "after Escape the puzzle still waits behind the paused popup");
  play.Key(SDLK_RETURN, u'\r');
  play.WaitForFlow("play goes on", [](const MyScript& flow) { return flow.GetFlow().pauseState == 0; });
  play.MoveTo(1010, 760);
  play.Check(SettledBoard(play, rules) == board, "the same board as before the pause");
  SolveAndWin(play, 1, rules, board);
  const std::vector<play::HistoryLine> history = play.History();
  play.Check(std::none_of(history.begin(), history.end(),
                          [](const play::HistoryLine& line) { return line.result == play::HistoryLine::kDidNotFinish; }),
             "no attempt written \"Did Not Finish\"");
}

// The HUD's menu button over a puzzle in play asks first. The question
// stands for ten seconds of frames at least while the game waits behind it;
// No gives the same board back, won as ever, and the win's time leaves out
// the time the question stood. Nothing is written "Did Not Finish".
PLAY_SCENARIO(LightsOut, TheMenuButtonAsksAndNoGivesTheSameBoardBack, play::PlaySetup().Game(1).Puzzle(1).Seed(7)) {
  // The HUD's menu button, and the question's No (its frame centred at
  // (512, 325)).
  constexpr int kMenuX = 30, kMenuY = 28;
  constexpr int kNoX = 584, kNoY = 376;
  const lightsolve::Rules rules{.states = 2, .spacing = 1, .maxIJ = 3, .wrap = false};
  // The log's lines open with the tick count (ms of the wall clock).
  const auto tick = [](const std::string& line) { return std::stol(line); };
  play.WaitForCaption("LightsOut");
  play.WaitForLog("History Seed");
  play.MoveTo(1010, 760);
  const lightsolve::Board board = SettledBoard(play, rules);
  play.Click(kMenuX, kMenuY);
  const long asked = tick(play.WaitForLog("The question \"leavepuzzle\" shows"));
  play.MoveTo(kNoX, kNoY);
  // A frame lasts a sixtieth of a second at least: the question stands 20 s,
  // longer than the play itself takes on a busy machine.
  play.Frames(1200);
  play.Check(play.ReadFlow([](const MyScript& flow) { return flow.GetCurrentGame() != nullptr; }),
             "the game waits behind the question");
  play.Click(kNoX, kNoY);
  const long answered = tick(play.WaitForLog("The question over the puzzle is answered No"));
  play.WaitForFlow("play goes on", [](const MyScript& flow) { return flow.GetFlow().pauseState == 0; });
  play.MoveTo(1010, 760);
  play.Check(SettledBoard(play, rules) == board, "the same board as before the question");
  const auto presses = lightsolve::Solve(rules, board);
  if (!presses) play.Fail("the scrambled board has no solution");
  for (auto [cell, times] : *presses)
    for (int t = 0; t < times; ++t)
      play.Click(kLightX + kPitch * (cell % lightsolve::kSide) + 45,
                 kLightY + kPitch * (cell / lightsolve::kSide) + 45);
  const std::string wonLine = play.WaitForLog("LightsOut: P:   1");
  const std::vector<play::HistoryLine> won = play::ReadHistory(wonLine + "\n");
  play.Check(won.size() == 1 && won[0].result == play::HistoryLine::kWon, "puzzle 1 won: " + wonLine);
  const long stood = answered - asked;
  play.Check(stood >= 19000, "the question stood twenty seconds of frames");
  // A clock that ran on behind the question shows its whole time at least;
  // what the play itself took follows the machine's speed, so it is no bound.
  const long wonSeconds = won[0].minutes * 60 + won[0].seconds;
  play.Check(wonSeconds < stood / 1000,
             "the won attempt's time (" + std::to_string(wonSeconds) + " s) leaves out the question's " +
                 std::to_string(stood / 1000) + " s");
  play.Quit();
  play.ExpectWon("LightsOut", 1);
  const std::vector<play::HistoryLine> history = play.History();
  play.Check(
      std::none_of(history.begin(), history.end(),
                   [](const play::HistoryLine& line) { return line.result == play::HistoryLine::kDidNotFinish; }),
      "no attempt written \"Did Not Finish\"");
}

// The grand tour's first step, whose presses reach two cells, opens with its
// own help for a player who knows the usual board (met in free play): that
// help is met apart from the game, and read to its end it is kept so.
PLAY_SCENARIO(LightsOut, TheGrandToursTwoCellHelpMeetsAPlayerWhoKnowsTheGame,
              play::PlaySetup().AsShipped().Game(15).Puzzle(1).Seed(0).Edit("Robin.plr", "game1", "helpSeen", "1")) {
  play.WaitForCaption("LightsOut");
  play::CloseHelp(play, 1);
  play.Quit();
  play.Check(play.Progress().Value("game1", "helpSeen_twocells") == "1", "the two-cell help is kept met apart");
  play.Check(play.Progress().Value("game1", "helpSeen") == "1", "the usual board's meeting is kept as it was");
}
