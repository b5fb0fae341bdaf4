// The clock puzzle on the shell's stage with a stepped clock, over the
// shipped layout and pictures: the style table, each style's start, the
// click rules as a table, the ways the moved discs take, the resets on a
// wrong click, the move budget, the partner that moves by itself, the hour
// hand and the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/unbuilt/ClockGame.h"
#include "tests/shell/PartsKit.h"
#include "tests/unbuilt/UnbuiltKit.h"

namespace {

using Slots = std::array<int, ClockGame::kDiscs>;

constexpr Slots kHome = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// A click on the disc in the slot that style 16 takes.
constexpr int kCountedSlot = -1;

// Slots of kHome with the pairs of discs exchanged.
Slots Swapped(std::initializer_list<std::pair<int, int>> pairs) {
  Slots slots = kHome;
  for (auto [a, b] : pairs) std::swap(slots[a], slots[b]);
  return slots;
}

// The arrangement of style 22's target: slot s holds disc order[s].
Slots TargetOrder() {
  constexpr int order[ClockGame::kDiscs] = {7, 10, 4, 3, 8, 0, 6, 5, 9, 2, 11, 1};
  Slots slots{};
  for (int s = 0; s < ClockGame::kDiscs; ++s) slots[order[s]] = s;
  return slots;
}

// Styles 26-31: disc d clicked twice from home steps back one slot, then two
// more from there.
Slots SteppedBack(int d) {
  Slots slots = kHome;
  slots[d] = d - 3, slots[d - 1] = d, slots[d - 3] = d - 1;
  return slots;
}

Slots Exchanged(Slots slots, int a, int b) {
  std::swap(slots[a], slots[b]);
  return slots;
}

// ClockGame with its sounds, its own states and its input in view.
class SeenClock : public ClockGame {
 public:
  explicit SeenClock(MyScript* script) : ClockGame(script) {}
  void DoState(int state) override {
    states.push_back(state);
    ClockGame::DoState(state);
  }
  void PlayClockSound(const std::u16string& suffix) override {
    sounds.push_back(suffix);
    ClockGame::PlayClockSound(suffix);
  }
  int Resets() const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), u"RESET")); }
  std::vector<int> states;
  std::vector<std::u16string> sounds;
};

const GameFactory& ClockTable() {
  static const GameFactory table{{{u"ClockGame", &GameFactory::MakeGame<SeenClock>}}};
  return table;
}

// The game's numbers are let go after the stage and its game have ended.
struct PurgeClockNumbers {
  ~PurgeClockNumbers() { Resources::PurgeImageResource(u"ClockNumbers"); }
};

class ClockGameTest : public PurgeClockNumbers, public partskit::PartsStage {
 protected:
  ClockGameTest() : PartsStage("firstCheck=1\nindevelopment=1\ndoHistory=1\ngameOption12=0\n", "", ClockTable()) {
    namespace fs = std::filesystem;
    // The shipped puzzles, each with a fixed seed.
    std::string puzzles = sktest::ReadText(sktest::Content("cfg/minigames/clock.cfg"));
    const std::string seed = "seed1=7\n";
    for (size_t at = puzzles.find("help1=0"); at != std::string::npos; at = puzzles.find("help1=0", at + seed.size() + 1))
      puzzles.insert(at, seed);
    sktest::WriteText("cfg/minigames/testgame.cfg", puzzles);
    sktest::WriteText("cfg/images.cfg", sktest::ReadText("cfg/images.cfg") + "\n" +
                                            sktest::ReadText(sktest::Content("cfg/images.cfg")).substr(
                                                sktest::ReadText(sktest::Content("cfg/images.cfg")).find("[Clock]")));
    fs::create_directories("images/minigames/Clock");
    for (const char* name : {"face.png", "hourhand.png", "clockmiddle.png", "counterBox.png", "disc.png",
                             "ClockNumbers.png", "backdrop.jpg"})
      fs::copy_file(sktest::Content(std::string("images/minigames/Clock/") + name),
                    std::string("images/minigames/Clock/") + name, fs::copy_options::overwrite_existing);
  }

  SeenClock* Play(int puzzle) {
    logFrom = sktest::LogText().size();
    script->ChoosePuzzle(puzzle);
    StartEntry(1);
    EXPECT_TRUE(RunUntilState(MyScript::kBuildGame));
    Run(1000);
    return dynamic_cast<SeenClock*>(script->GetCurrentGame());
  }
  // The discs' moves and the check after a click.
  void Settle() { Run(1100); }
  std::vector<std::string> Results() { return AttemptResults(logFrom); }
  size_t logFrom = 0;
};

TEST(ClockStyles, ThePuzzleNumberPicksTheStyleLargeNumbersFolded) {
  const std::pair<int, int> cases[] = {{1, 19}, {2, 3},   {9, 22},   {26, 1},   {30, 18}, {37, 13},
                                       {38, 19}, {0, 1},  {110, 19}, {111, 19}, {125, 13}, {200, 19}};
  for (auto [puzzle, style] : cases) EXPECT_EQ(ClockGame::StyleFor(puzzle), style) << puzzle;
}

TEST_F(ClockGameTest, EachStyleStartsAsItsRulesSay) {
  SeenClock* game = Play(26);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetStyle(), 1);
  EXPECT_EQ(game->GetSlots(), kHome) << "style 1 never moves a disc";
  for (int k = 0; k < ClockGame::kDiscs; ++k)
    EXPECT_EQ(game->GetDisc(k)->IsTurned(), k == 0 || k == 2 || k == 5 || k == 7 || k == 8) << k;

  // The reversed starts, each with its move budget.
  const struct {
    int puzzle, style, moves;
  } reversed[] = {{22, 27, 46}, {24, 28, 31}, {25, 29, 27}, {23, 31, 36}};
  for (auto r : reversed) {
    script->ChoosePuzzle(r.puzzle);
    game->StartPlay();
    ASSERT_EQ(game->GetStyle(), r.style);
    for (int k = 0; k < ClockGame::kDiscs; ++k) EXPECT_EQ(game->SlotOf(k), 11 - k) << "style " << r.style;
    EXPECT_EQ(game->GetMovesLeft(), r.moves) << "style " << r.style;
    EXPECT_FALSE(game->IsRotateAllowed());
  }

  script->ChoosePuzzle(6);  // style 4
  game->StartPlay();
  for (int k : {0, 1, 2}) EXPECT_GE(game->SlotOf(k), 3);
  EXPECT_TRUE(game->SlotOf(5) == 5 || game->SlotOf(6) == 6 || game->SlotOf(7) == 7);
  EXPECT_FALSE(game->GetHourHand()->IsVisible());
}

TEST_F(ClockGameTest, AClickMovesTheDiscsAsItsStylesRuleSays) {
  struct Case {
    int style;
    Slots start;
    std::vector<int> clicks;
    Slots result;
  };
  Slots sinks = kHome;  // style 8: disc 3 sinks to slot 0, the discs below move up
  sinks[3] = 0, sinks[0] = 1, sinks[1] = 2, sinks[2] = 3;
  Slots evenCycle = kHome;  // style 2, an even disc: the odd discs pass two slots back
  for (int d : {3, 5, 7, 9, 11}) evenCycle[d] = d - 2;
  evenCycle[1] = 11;
  Slots twoStep = kHome;  // style 3: disc 0 one on, then the disc it met two on
  twoStep[0] = 2, twoStep[1] = 0, twoStep[2] = 1;
  const Case cases[] = {
      {5, kHome, {3}, Swapped({{3, 0}})},
      {9, kHome, {2}, Swapped({{9, 0}})},
      {11, kHome, {4}, Swapped({{4, 0}})},
      {8, kHome, {3}, sinks},
      {19, kHome, {4}, Swapped({{5, 3}})},
      {20, kHome, {4}, Swapped({{6, 2}, {5, 3}})},
      {25, kHome, {0}, Swapped({{4, 8}, {3, 9}, {2, 10}, {1, 11}})},
      {2, kHome, {0}, evenCycle},
      {3, kHome, {0}, twoStep},
      {15, kHome, {2}, Swapped({{2, 5}})},
      {14, kHome, {3}, Swapped({{3, 4}})},
      {14, kHome, {2}, Swapped({{2, 8}})},
      {17, kHome, {2}, Swapped({{2, 1}})},
      {17, kHome, {3}, Swapped({{3, 4}})},
      {12, kHome, {1}, Swapped({{1, 2}})},
      {12, Swapped({{2, 6}}), {2}, kHome},
      {10, kHome, {3}, kHome},
      {10, kHome, {3, 5}, Swapped({{3, 5}})},
      {10, kHome, {3, 5, 7}, Swapped({{5, 7}})},
      {23, kHome, {0}, Swapped({{0, 7}, {1, 6}})},
      {23, kHome, {3}, Swapped({{3, 10}, {4, 9}})},
      {23, kHome, {5}, Swapped({{7, 3}, {6, 4}})},
      {24, kHome, {2}, Swapped({{3, 1}})},
      {23, kHome, {2}, Swapped({{3, 1}, {4, 0}})},
      {4, Swapped({{0, 1}}), {0}, kHome},
      {6, Swapped({{0, 1}}), {1}, kHome},
      // Disc 7 belongs in slot 0, where disc 10 stands: they exchange.
      {22, Exchanged(TargetOrder(), 7, 10), {7}, TargetOrder()},
      // Disc 3 in slot 5, below disc 5 (in its slot): one slot on.
      {30, Swapped({{3, 5}}), {3}, Exchanged(Swapped({{3, 5}}), 3, 6)},
      // The step grows while the same disc is clicked; each style's row clicks
      // a disc of its own, as the step goes on from the row before otherwise.
      {26, kHome, {5, 5}, SteppedBack(5)},
      {27, kHome, {7, 7}, SteppedBack(7)},
      {28, kHome, {9, 9}, SteppedBack(9)},
      {29, kHome, {11, 11}, SteppedBack(11)},
      {31, kHome, {3, 3}, SteppedBack(3)},
      // Disc 3 carried to the middle, exchanged with disc 5, which is carried
      // on and put down by a click of its own.
      {7, kHome, {3, 5, 5}, Swapped({{3, 5}})},
      {18, kHome, {3, 5, 5}, Swapped({{3, 5}})},
      // From slot 10 the only later slot is 11.
      {13, kHome, {10}, Swapped({{10, 11}})},
      // The disc of the slot five on from the discs at home sends disc 0 home.
      {16, Swapped({{0, 1}}), {kCountedSlot}, kHome},
      {21, kHome, {3}, Swapped({{3, 0}})},
  };
  SeenClock* game = Play(1);
  ASSERT_NE(game, nullptr);
  const int resets = game->Resets();
  for (const Case& c : cases) {
    game->UseStyle(c.style);
    game->Arrange(c.start);
    for (int click : c.clicks) {
      game->SetInputLocked(false);
      game->ButtonClicked(click == kCountedSlot ? game->DiscAt((game->GetHomeCount() + 5) % 12) : click, 1);
    }
    EXPECT_EQ(game->GetSlots(), c.result) << "style " << c.style << ", first click " << c.clicks.front();
  }
  EXPECT_EQ(game->Resets(), resets);
}

// How the discs a click moved travel, in every style: in the styles that say
// so each of them glides in one curve through the clock's centre, all
// arriving together; in the others they go their own ways (an exchange's
// second disc arrives first); style 1 moves none.
TEST_F(ClockGameTest, EachStylesMovedDiscsGoThroughTheCentreOnlyWhereItSaysSo) {
  enum Travel { kNone, kThroughCentre, kOwnWays };
  const struct {
    int style;
    Slots start;
    std::vector<int> clicks;
    Travel travel;
  } cases[] = {
      {1, kHome, {3}, kNone},
      {2, kHome, {0}, kThroughCentre},
      {3, kHome, {0}, kThroughCentre},
      // Starts that the click leaves unsolved: a win would gather the discs.
      {4, Swapped({{0, 1}, {5, 6}}), {0}, kOwnWays},
      {5, kHome, {3}, kOwnWays},
      {6, Swapped({{0, 1}, {5, 6}}), {1}, kOwnWays},
      {7, kHome, {3, 5}, kOwnWays},
      {8, kHome, {3}, kOwnWays},
      {9, kHome, {2}, kOwnWays},
      {10, kHome, {3, 5}, kOwnWays},
      {11, kHome, {4}, kOwnWays},
      {12, kHome, {1}, kOwnWays},
      {13, kHome, {10}, kOwnWays},
      {14, kHome, {2}, kOwnWays},
      {15, kHome, {2}, kOwnWays},
      {16, Swapped({{0, 1}, {5, 6}}), {kCountedSlot}, kOwnWays},
      {17, kHome, {2}, kOwnWays},
      {18, kHome, {3, 5}, kOwnWays},
      {19, kHome, {4}, kThroughCentre},
      {20, kHome, {4}, kThroughCentre},
      {21, kHome, {3}, kOwnWays},
      {22, Exchanged(Exchanged(TargetOrder(), 7, 10), 9, 2), {7}, kOwnWays},
      {23, kHome, {0}, kOwnWays},
      {24, kHome, {2}, kOwnWays},
      {25, kHome, {0}, kThroughCentre},
      {26, kHome, {5}, kOwnWays},
      {27, kHome, {7}, kOwnWays},
      {28, kHome, {9}, kOwnWays},
      {29, kHome, {11}, kOwnWays},
      {30, Swapped({{3, 5}}), {3}, kOwnWays},
      {31, kHome, {4}, kOwnWays},
  };
  SeenClock* game = Play(26);  // style 1: every disc at home
  ASSERT_NE(game, nullptr);
  Settle();
  // Where each slot's disc rests, and the centre the curves pass.
  std::array<Pt, ClockGame::kDiscs> home;
  for (int k = 0; k < ClockGame::kDiscs; ++k) {
    ASSERT_EQ(game->SlotOf(k), k);
    home[k] = Pt(game->GetDisc(k)->GetX(), game->GetDisc(k)->GetY());
  }
  const Pt centre(home[11].x, home[2].y);
  const int resets = game->Resets();
  for (const auto& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.style));
    game->UseStyle(c.style);
    game->Arrange(c.start);
    for (int k = 0; k < ClockGame::kDiscs; ++k) game->GetDisc(k)->Move(home[c.start[k]].x, home[c.start[k]].y, false);
    Slots before = c.start;
    std::array<Pt, ClockGame::kDiscs> from{};
    for (int click : c.clicks) {
      Settle();
      before = game->GetSlots();
      for (int k = 0; k < ClockGame::kDiscs; ++k) from[k] = Pt(game->GetDisc(k)->GetX(), game->GetDisc(k)->GetY());
      game->SetInputLocked(false);
      game->ButtonClicked(click == kCountedSlot ? game->DiscAt((game->GetHomeCount() + 5) % 12) : click, 1);
    }
    // Half way through a move of 500 ms, a disc gliding in one curve through
    // the centre stands half way between its straight path's middle and the centre.
    Run(250);
    int moved = 0, onTheCurve = 0;
    for (int k = 0; k < ClockGame::kDiscs; ++k) {
      if (game->SlotOf(k) == before[k]) continue;
      ++moved;
      const Pt to = home[game->SlotOf(k)];
      const double x = 0.25 * from[k].x + 0.5 * centre.x + 0.25 * to.x;
      const double y = 0.25 * from[k].y + 0.5 * centre.y + 0.25 * to.y;
      const bool on = std::abs(game->GetDisc(k)->GetX() - x) <= 3 && std::abs(game->GetDisc(k)->GetY() - y) <= 3;
      onTheCurve += on;
      if (c.travel == kThroughCentre) {
        EXPECT_TRUE(on) << "disc " << k << " at " << game->GetDisc(k)->GetX() << ", " << game->GetDisc(k)->GetY()
                        << ", not " << x << ", " << y;
      }
    }
    EXPECT_EQ(moved == 0, c.travel == kNone) << moved << " discs moved";
    if (c.travel == kOwnWays) {
      EXPECT_LT(onTheCurve, moved) << "every moved disc went through the centre";
    }
    Settle();
    if (c.style == 1) {
      EXPECT_TRUE(game->GetDisc(3)->IsTurned()) << "the clicked disc turned over";
    }
    if (game->GetCarriedDisc() != -1) game->ButtonClicked(game->GetCarriedDisc(), 1);  // put down
  }
  EXPECT_EQ(game->Resets(), resets);
}

TEST_F(ClockGameTest, AWrongClickResetsThePuzzleInTheStylesThatAskForOrder) {
  struct Case {
    int style;
    Slots start;
    int click;
  };
  const Case cases[] = {
      {4, Swapped({{0, 1}}), 1},   // disc 0 is the first misplaced one
      {6, Swapped({{0, 1}}), 0},   // a click counts the disc in the clicked disc's slot
      {16, Swapped({{0, 1}}), -1},  // the disc to click stands in slot (home + 5) mod 12: one beside it
      {22, kHome, 0},              // the first slot without its disc is slot 0
      {30, Swapped({{0, 1}}), 4},  // a disc at home
  };
  SeenClock* game = Play(1);
  ASSERT_NE(game, nullptr);
  for (const Case& c : cases) {
    game->UseStyle(c.style);
    game->Arrange(c.start);
    const int resets = game->Resets();
    game->SetInputLocked(false);
    game->ButtonClicked(c.click >= 0 ? c.click : game->DiscAt((game->GetHomeCount() + 6) % 12), 1);
    EXPECT_EQ(game->Resets(), resets + 1) << "style " << c.style;
    EXPECT_NE(game->GetSlots(), c.start) << "a new arrangement, style " << c.style;
    EXPECT_EQ(game->GetStyle(), 19) << "the puzzle's own style again";
  }
  // Without rotation the middle resets too; with it, every disc moves one slot on.
  const int resets = game->Resets();
  game->SetInputLocked(false);
  game->ButtonClicked(ClockGame::kMiddleId, 1);
  EXPECT_EQ(game->Resets(), resets + 1);
  game->UseStyle(2);
  game->Arrange(kHome);
  game->SetInputLocked(false);
  game->ButtonClicked(ClockGame::kMiddleId, 1);
  for (int k = 0; k < ClockGame::kDiscs; ++k) EXPECT_EQ(game->SlotOf(k), (k + 1) % 12) << k;
}

TEST_F(ClockGameTest, TheMoveBudgetCountsDownAndResetsWhenItRunsOut) {
  SeenClock* game = Play(30);  // style 18: a disc carried through the middle, 16 moves
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetStyle(), 18);
  EXPECT_EQ(game->GetMovesLeft(), 16) << "the checks after the set-up spend nothing";
  const int resets = game->Resets();
  game->ButtonClicked(3, 1);
  EXPECT_EQ(game->GetCarriedDisc(), 3);
  Settle();
  EXPECT_EQ(game->GetMovesLeft(), 15);
  for (int i = 0; i < 14; ++i) {
    game->ButtonClicked(3, 1);
    Settle();
  }
  EXPECT_EQ(game->GetMovesLeft(), 1);
  EXPECT_EQ(game->Resets(), resets);
  game->ButtonClicked(3, 1);
  Settle();
  EXPECT_EQ(game->Resets(), resets + 1);
  EXPECT_EQ(game->GetMovesLeft(), 16);
  EXPECT_EQ(game->GetCarriedDisc(), -1);
}

TEST_F(ClockGameTest, InStyleThirteenThePartnerKeepsMovingByItself) {
  SeenClock* game = Play(37);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetStyle(), 13);
  Run(1500);  // the reset's discs settle; the checks take over
  Slots seen = game->GetSlots();
  for (int i = 0; i < 3; ++i) {
    Run(1100);
    EXPECT_NE(game->GetSlots(), seen) << i;
    EXPECT_FALSE(game->IsInputLocked()) << "input stays open";
    seen = game->GetSlots();
  }
}

TEST_F(ClockGameTest, TheHandShowsTheDiscsAtHomeAndASolvedClockIsWon) {
  SeenClock* game = Play(32);  // style 5: exchanges with disc 0
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetStyle(), 5);
  game->Arrange(Swapped({{0, 3}}));
  game->ButtonClicked(5, 1);  // disc 5 with disc 0: three discs misplaced
  Settle();
  EXPECT_EQ(game->GetHomeCount(), 9);
  EXPECT_FLOAT_EQ(std::abs(game->GetHourHand()->GetRotation()), 270.0f);
  game->Arrange(Swapped({{0, 3}}));
  game->ButtonClicked(3, 1);
  Settle();
  EXPECT_EQ(game->GetHomeCount(), 12);
  Run(4000);
  std::vector<int> wins;
  for (int s : game->states)
    if (s >= ClockGame::kWinTurn && s <= ClockGame::kWinHide && (wins.empty() || wins.back() != s)) wins.push_back(s);
  EXPECT_EQ(wins, (std::vector<int>{350, 351, 352, 353}));
  EXPECT_EQ(Results(), (std::vector<std::string>{"Won"}));
  // The progress file's statuses stop at puzzle 25: the win of puzzle 32
  // is kept as its best time, and the letters of 1-25 stay as they were.
  EXPECT_LE(Stored(u"game1", u"stats").size(), 25u);
  EXPECT_EQ(Stored(u"game1", u"stats").find_first_of("cde"), std::string::npos);
  EXPECT_NE(Stored(u"MiniGame1", u"BestTime32"), "-");
}

TEST_F(ClockGameTest, NoLoosePieceIsPickedAndNoDrawIsSpentOnIt) {
  SeenClock* game = Play(26);
  ASSERT_NE(game, nullptr);
  unbuiltkit::ExpectNoRandomPieceAndNoDraw(game);
}

TEST_F(ClockGameTest, InTheEditorKeysAndCodesAreNotTheGames) {
  SeenClock* game = Play(26);
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->OnCheatCode(u'q', 1, u"")) << "a player's code is taken";
  script->DestroyGame();
  app.SetAccessLevel(Framework::kSuperUser);
  game = Play(26);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->Editor());
  EXPECT_FALSE(game->OnCheatCode(u'q', 1, u""));
  EXPECT_FALSE(game->OnKey(SDLK_h, KMOD_NONE));
  EXPECT_FALSE(game->OnKey(SDLK_SPACE, KMOD_NONE));
}

}  // namespace
