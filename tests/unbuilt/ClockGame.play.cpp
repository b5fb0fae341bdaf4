// The clock won as a player wins it, in the test program: style 1 by
// clicking every disc that stands upside down, style 5 by swapping discs
// with disc 0 until each is home (a disc click exchanges it with disc 0;
// the arrangement read from the game, which keeps the shuffle to itself).
// The face as style 1 starts is also the golden picture of the window run
// (tests/extra/unbuilt-screenshots.sh).
#include <array>

#include "tanglor3/unbuilt/ClockGame.h"
#include "tests/play/PlayKit.h"

namespace {

constexpr int kGame = 202;
constexpr const char* kName = "Clock Game";
// The top-left corners of the twelve slots round the face (cfg/minigames/
// clock.cfg: disc1 at one o'clock ... disc12 at twelve); discs are 80 wide.
constexpr int kSlotXY[ClockGame::kDiscs][2] = {{586, 163}, {669, 246}, {700, 360}, {669, 474},
                                               {586, 557}, {472, 588}, {358, 557}, {275, 474},
                                               {244, 360}, {275, 246}, {358, 163}, {472, 132}};
constexpr int kDiscHalf = 40;

// Puzzles 26 and 32 play styles 1 and 5; the game reads its seed from the
// section of the style's own table entry (Puzzle19 and Puzzle15).
play::PlaySetup Clock(int puzzle, const char* seedSection) {
  return play::PlaySetup().Game(kGame).Puzzle(puzzle).Edit("cfg/minigames/clock.cfg", seedSection, "seed1", "5");
}

// The puzzle is laid out, its discs home from the set-up, and input open.
void WaitForTheFace(play::Player& play, int style) {
  play.WaitForCaption("Puzzle - ");
  play.WaitForLog("Splash state 101");  // the screen has faded in
  play.Check(play.Read<ClockGame>([](const ClockGame& g) { return g.GetStyle(); }) == style, "the puzzle's style");
  play.MoveTo(1010, 760);
  // The set-up's moves and flips, then the hand's turn to the discs at home.
  play.GameMs(700);
  for (int wait = 0; play.Read<ClockGame>([](const ClockGame& g) {
         if (g.GetHourHand() && g.GetHourHand()->IsRotating()) return true;
         for (int k = 0; k < ClockGame::kDiscs; ++k)
           if (g.GetDisc(k) && (g.GetDisc(k)->IsRotating() || g.GetDisc(k)->IsMoving())) return true;
         return false;
       });
       ++wait) {
    if (wait == 100) play.Fail("the face never came to rest");
    play.GameMs(50);
  }
}

void WaitUnlocked(play::Player& play) {
  for (int wait = 0; play.Read<ClockGame>([](const ClockGame& g) { return g.IsInputLocked(); }); ++wait) {
    if (wait == 200) play.Fail("the discs never took input again");
    play.GameMs(50);
  }
}

// A click takes effect at once; the discs then move while input waits.
void ClickSlot(play::Player& play, int slot) {
  WaitUnlocked(play);
  play.Click(kSlotXY[slot][0] + kDiscHalf, kSlotXY[slot][1] + kDiscHalf);
}

void ExpectWonAndRecorded(play::Player& play, int puzzle) {
  play.WaitForAttempt(kName, play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon(kName, puzzle);
  // (The progress file keeps no status past puzzle 25, so none for these.)
  play.Check(play.Progress().BestTime(kGame, puzzle).has_value(), "a best time in Robin.plr");
}

}  // namespace

PLAY_SCENARIO(ClockGame, FlippedDiscsTurnedUpright, Clock(26, "Puzzle19")) {
  WaitForTheFace(play, 1);
  play.Screenshot("clock-face");
  const auto turned = play.Read<ClockGame>([](const ClockGame& g) {
    std::array<bool, ClockGame::kDiscs> upsideDown{};
    for (int k = 0; k < ClockGame::kDiscs; ++k) upsideDown[k] = g.GetDisc(k) && g.GetDisc(k)->IsTurned();
    return upsideDown;
  });
  int flips = 0;
  for (int k = 0; k < ClockGame::kDiscs; ++k)
    if (turned[k]) ClickSlot(play, k), ++flips;
  play.Check(flips == 5, "five discs start upside down");
  ExpectWonAndRecorded(play, 26);
}

PLAY_SCENARIO(ClockGame, SortedBySwapsWithDiscZero, Clock(32, "Puzzle15")) {
  WaitForTheFace(play, 5);
  for (int clicks = 0;; ++clicks) {
    const auto slots = play.Read<ClockGame>([](const ClockGame& g) { return g.GetSlots(); });
    int disc = -1;
    if (slots[0] != 0) {
      disc = slots[0];  // the disc whose home disc 0 holds goes there
    } else {
      for (int k = 1; k < ClockGame::kDiscs && disc < 0; ++k)
        if (slots[k] != k) disc = k;
    }
    if (disc < 0) break;
    if (clicks == 2 * ClockGame::kDiscs) play.Fail("the discs never came home");
    ClickSlot(play, slots[disc]);
  }
  ExpectWonAndRecorded(play, 32);
}
