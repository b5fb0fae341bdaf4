// The pairs game played as a player plays it, in the test program: each
// pair noted from the screen while the deal is shown (its two boxes light
// up together), then turned two boxes at a time once the boxes are at rest;
// two stages cleared (each a win of puzzle 1) move on to puzzle 2, where
// three mismatches (each two different objects, each a cross in a strike
// box) end the game: a loss, which solves nothing. The first deal in full
// sight is also the
// golden picture of the window run (tests/extra/unbuilt-screenshots.sh).
#include <array>
#include <utility>
#include <vector>

#include "tanglor3/unbuilt/MemThreeGame.h"
#include "tests/play/PlayKit.h"
#include "tests/play/WaitForStill.h"

namespace {

namespace memthreegame {

constexpr const char* kName = "MemThreeGame";
// Box j (0 to 19) of cfg/minigames/pairs.cfg: four to a row, 110 on a side.
constexpr int kBoxLeft = 274, kBoxTop = 70, kBoxPitch = 122, kBoxHalf = 55;
// The three strike boxes below them, 50 on a side, 79 apart.
constexpr int kStrikeLeft = 408, kStrikeTop = 690, kStrikePitch = 79, kStrikeHalf = 25;
// The boxes and the strike boxes, where objects fade and crosses fly.
constexpr play::Region kTable{kBoxLeft - 10, kBoxTop - 10, kBoxLeft + 3 * kBoxPitch + 2 * kBoxHalf + 10,
                              kStrikeTop + 2 * kStrikeHalf + 10};
// Longer than the hiding's steps between two fades; shorter than the pause
// between a click and what it sets off.
constexpr int kQuietMs = 150;

// A short show keeps the scenario quick, and no coins fly off the boxes
// found (the table rests sooner); the puzzles' own deals.
play::PlaySetup Pairs() {
  return play::PlaySetup()
      .Game(204)
      .Puzzle(1)
      .Seed(4)
      .Edit("cfg/minigames/pairs.cfg", "Puzzle1", "showTime", "1200")
      .Edit("cfg/minigames/pairs.cfg", "Puzzle2", "showTime", "1000")
      .Edit("cfg/minigames/pairs.cfg", "Puzzle1", "coinsToHide", "0")
      .Edit("cfg/minigames/pairs.cfg", "Puzzle2", "coinsToHide", "0");
}

void ClickBox(play::Player& play, int box) {
  play.Click(kBoxLeft + kBoxPitch * (box % 4) + kBoxHalf, kBoxTop + kBoxPitch * (box / 4) + kBoxHalf);
}

// The boxes take input again once nothing moves or fades on the table.
void WaitForRest(play::Player& play) { play::WaitForStill(play, "the boxes at rest", kTable, kQuietMs); }

// A strike box showing its red cross.
bool Struck(const play::Screen& screen, int strike) {
  const play::Rgb middle = screen.At(kStrikeLeft + kStrikePitch * strike + kStrikeHalf, kStrikeTop + kStrikeHalf);
  return middle.r > 180 && middle.g < 120 && middle.b < 120;
}

void WaitForStrike(play::Player& play, int strike) {
  play::WaitForStill(play, "strike " + std::to_string(strike + 1) + " marked", kTable, kQuietMs,
                     [strike](const play::Screen& screen) { return Struck(screen, strike); });
}

// A box shown lit: its golden rim (a plain box is dark blue, a box out of
// play shows the backdrop).
bool Lit(const play::Screen& screen, int box) {
  const play::Rgb rim = screen.At(kBoxLeft + kBoxPitch * (box % 4) + 8, kBoxTop + kBoxPitch * (box / 4) + kBoxHalf);
  return rim.r > 150 && rim.r > rim.b + 50;
}

// The pairs as the show lights them up, two boxes at a time, noted until
// the lights go out again. With `shot`, the whole deal in sight is saved.
std::vector<std::pair<int, int>> WatchShow(play::Player& play, size_t pairsDealt, const char* shot = nullptr) {
  std::vector<std::pair<int, int>> pairs;
  std::array<bool, MemThreeGame::kBoxes> seen{};
  for (int look = 0;; ++look) {
    if (look == 1000) play.Fail("the show never ended");
    const play::Screen screen = play.Look();
    std::vector<int> fresh;
    size_t litNow = 0;
    for (int box = 0; box < MemThreeGame::kBoxes; ++box) {
      if (!Lit(screen, box)) continue;
      ++litNow;
      if (!seen[box]) fresh.push_back(box);
    }
    if (fresh.size() == 2) {
      pairs.emplace_back(fresh[0], fresh[1]);
      seen[fresh[0]] = seen[fresh[1]] = true;
      if (pairs.size() == pairsDealt && shot) {
        play.GameMs(400);  // the last pair faded in; the deal stays in sight a
                           // while longer
        play.Screenshot(shot);
      }
    } else if (!fresh.empty()) {
      play.Fail("a pair's two boxes did not light up together");
    }
    if (!pairs.empty() && litNow < 2 * pairs.size()) break;  // the hiding has begun
    play.GameMs(20);
  }
  play.Check(pairs.size() == pairsDealt, std::to_string(pairsDealt) + " pairs shown");
  return pairs;
}

void TurnTwo(play::Player& play, int a, int b) {
  ClickBox(play, a);
  ClickBox(play, b);
  play.MoveTo(1010, 760);
}

}  // namespace memthreegame

}  // namespace

PLAY_SCENARIO(MemThreeGame, TwoStagesClearedThenThreeStrikes,
              memthreegame::Pairs().InWindowBy("unbuilt-screenshots.sh")) {
  play.WaitForCaption(memthreegame::kName);
  play.WaitForLog("Splash state 101");  // the screen has faded in
  play.MoveTo(1010, 760);
  for (int stage = 0; stage < 2; ++stage) {
    // Puzzle 1: eight boxes, four pairs.
    const auto pairs = memthreegame::WatchShow(play, 4, stage == 0 ? "pairs-shown" : nullptr);
    for (const auto& [a, b] : pairs) {
      memthreegame::WaitForRest(play);
      memthreegame::TurnTwo(play, a, b);
    }
  }
  // Puzzle 2: twelve boxes, six pairs; three mismatches. Between a mismatch
  // and its strike the table rests a while with input still closed: the
  // strike's cross landing opens it.
  const auto pairs = memthreegame::WatchShow(play, 6);
  memthreegame::WaitForRest(play);
  for (int strike = 0; strike < MemThreeGame::kStrikes; ++strike) {
    memthreegame::TurnTwo(play, pairs[2 * strike].first, pairs[2 * strike + 1].first);
    if (strike + 1 < MemThreeGame::kStrikes) memthreegame::WaitForStrike(play, strike);
  }
  const play::HistoryLine lost = play.WaitForAttempt(memthreegame::kName, play::HistoryLine::kLost);
  play.Check(lost.puzzle == 2, "the loss recorded for puzzle 2");
  const play::Screen end = play.Look();
  play.Check(memthreegame::Struck(end, 0) && memthreegame::Struck(end, 1) && memthreegame::Struck(end, 2),
             "three strikes marked");
  play.Quit();
  const play::HistoryLine won = play.ExpectWon(memthreegame::kName);
  play.Check(won.puzzle == 1, "the stages cleared won puzzle 1");
  play.Check(play.Progress().Stat(204, 1) == 'd', "puzzle 1 solved twice in the .plr");
  play.Check(play.Progress().Stat(204, 2) == 'b', "puzzle 2 started, not solved");
}
