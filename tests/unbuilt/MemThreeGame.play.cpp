// The pairs game played as a player plays it, in the test program: each
// pair noted from the screen while the deal is shown (its two boxes light
// up together), then turned box by box once the objects are hidden; two stages cleared so move on to puzzle 2, where
// three mismatches (each two different objects) end the game, which free
// play records as a win. The first deal in full sight is also the golden
// picture of the window run (tests/extra/unbuilt-screenshots.sh).
#include <array>
#include <utility>
#include <vector>

#include "tanglor3/unbuilt/MemThreeGame.h"
#include "tests/play/PlayKit.h"

namespace {

constexpr const char* kName = "MemThreeGame";
// Box j (0 to 19) of cfg/minigames/pairs.cfg: four to a row, 110 on a side.
constexpr int kBoxLeft = 274, kBoxTop = 70, kBoxPitch = 122, kBoxHalf = 55;

// A short show keeps the scenario quick; the puzzles' own deals.
play::PlaySetup Pairs() {
  return play::PlaySetup()
      .Game(204)
      .Puzzle(1)
      .Seed(4)
      .Edit("cfg/minigames/pairs.cfg", "Puzzle1", "showTime", "1200")
      .Edit("cfg/minigames/pairs.cfg", "Puzzle2", "showTime", "1000");
}

void ClickBox(play::Player& play, int box) {
  play.Click(kBoxLeft + kBoxPitch * (box % 4) + kBoxHalf, kBoxTop + kBoxPitch * (box / 4) + kBoxHalf);
}

void WaitUnlocked(play::Player& play) {
  for (int wait = 0; play.Read<MemThreeGame>([](const MemThreeGame& g) { return g.IsInputLocked(); }); ++wait) {
    if (wait == 400) play.Fail("the boxes never took input");
    play.GameMs(25);
  }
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
        play.GameMs(400);  // the last pair faded in; the deal stays in sight a while longer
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
  WaitUnlocked(play);
  ClickBox(play, a);
  ClickBox(play, b);
}

}  // namespace

PLAY_SCENARIO(MemThreeGame, TwoStagesClearedThenThreeStrikes, Pairs()) {
  play.WaitForCaption(kName);
  play.WaitForLog("Splash state 101");  // the screen has faded in
  play.MoveTo(1010, 760);
  for (int stage = 0; stage < 2; ++stage) {
    // Puzzle 1: eight boxes, four pairs.
    const auto pairs = WatchShow(play, 4, stage == 0 ? "pairs-shown" : nullptr);
    for (const auto& [a, b] : pairs) TurnTwo(play, a, b);
  }
  // Puzzle 2: twelve boxes, six pairs; three mismatches.
  const auto pairs = WatchShow(play, 6);
  play.Check(play.Read<MemThreeGame>([](const MemThreeGame& g) { return g.GetPuzzleNumber(); }) == 2, "puzzle 2");
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) TurnTwo(play, pairs[i].first, pairs[i + 1].first);
  play.WaitForAttempt(kName, play::HistoryLine::kWon);
  play.Check(play.Read<MemThreeGame>([](const MemThreeGame& g) { return g.GetStrikes(); }) == 3, "three strikes");
  play.Quit();
  const play::HistoryLine won = play.ExpectWon(kName);
  play.Check(won.puzzle == 2, "the win recorded for puzzle 2");
}
