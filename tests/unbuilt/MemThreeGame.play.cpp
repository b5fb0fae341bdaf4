// The pairs game played as a player plays it, in the test program: each
// pair noted while the deal is shown, then turned box by box once the
// objects are hidden; two stages cleared so move on to puzzle 2, where
// three mismatches (each two different objects) end the game, which free
// play records as a win. The first deal in full sight is also the golden
// picture of the window run (tests/extra/unbuilt-screenshots.sh).
#include <array>
#include <utility>
#include <vector>

#include "tanglor3/unbuilt/MemThreeGame.h"
#include "tanglor3/unbuilt/MemThreePiece.h"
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

// The pairs of a new deal, as the show lays them out box by box.
std::vector<std::pair<int, int>> NotePairs(play::Player& play, int stagesCleared) {
  std::array<int, MemThreeGame::kBoxes> list{};
  for (int wait = 0;; ++wait) {
    list = play.Read<MemThreeGame>([stagesCleared](const MemThreeGame& g) {
      std::array<int, MemThreeGame::kBoxes> none;
      none.fill(-1);
      return g.GetStagesSinceOptions() == stagesCleared % 2 ? g.GetPairList() : none;
    });
    if (list[0] >= 0) break;
    if (wait == 400) play.Fail("no deal");
    play.GameMs(25);
  }
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i + 1 < MemThreeGame::kBoxes && list[i] >= 0; i += 2) pairs.emplace_back(list[i], list[i + 1]);
  return pairs;
}

void TurnTwo(play::Player& play, int a, int b) {
  WaitUnlocked(play);
  ClickBox(play, a);
  ClickBox(play, b);
}

// Every object of the deal in full sight, before the hiding begins.
void WaitForTheWholeDeal(play::Player& play, size_t pairs) {
  for (int wait = 0; !play.Read<MemThreeGame>([pairs](const MemThreeGame& g) {
         size_t shown = 0;
         for (int b = 0; b < MemThreeGame::kBoxes; ++b)
           if (MemThreePiece* piece = g.PieceIn(b); piece && piece->IsVisible() && piece->GetAlpha() == 255) ++shown;
         return shown == 2 * pairs;
       });
       ++wait) {
    if (wait == 400) play.Fail("the deal was never in full sight");
    play.GameMs(10);
  }
}

}  // namespace

PLAY_SCENARIO(MemThreeGame, TwoStagesClearedThenThreeStrikes, Pairs()) {
  play.WaitForCaption(kName);
  play.WaitForLog("Splash state 101");  // the screen has faded in
  play.MoveTo(1010, 760);
  for (int stage = 0; stage < 2; ++stage) {
    const auto pairs = NotePairs(play, stage);
    play.Check(pairs.size() == 4, "four pairs in the eight boxes of puzzle 1");
    if (stage == 0) {
      WaitForTheWholeDeal(play, pairs.size());
      play.Frames(2);
      play.Screenshot("pairs-shown");
    }
    for (const auto& [a, b] : pairs) TurnTwo(play, a, b);
  }
  // Puzzle 2: twelve boxes; three mismatches.
  const auto pairs = NotePairs(play, 2);
  play.Check(pairs.size() == 6, "six pairs in the twelve boxes of puzzle 2");
  play.Check(play.Read<MemThreeGame>([](const MemThreeGame& g) { return g.GetPuzzleNumber(); }) == 2, "puzzle 2");
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) TurnTwo(play, pairs[i].first, pairs[i + 1].first);
  play.WaitForAttempt(kName, play::HistoryLine::kWon);
  play.Check(play.Read<MemThreeGame>([](const MemThreeGame& g) { return g.GetStrikes(); }) == 3, "three strikes");
  play.Quit();
  const play::HistoryLine won = play.ExpectWon(kName);
  play.Check(won.puzzle == 2, "the win recorded for puzzle 2");
}
