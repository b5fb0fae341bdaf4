// The main puzzle's help and feeding on a stepped clock: the hint search
// over pieces laid to overlap (read through what the stage lets be clicked),
// key h clicking the pair it finds, the automatic hint and the hint button's
// flashes of a quest, a belt box's piece going back after idle time, extra
// pairs (key c), the feeder's depth rule, the halves its copies show and its
// random walk on a fixed seed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stagekit2/core/RuntimeRandom.h"
#include "tanglor3/shell/Box.h"
#include "tanglor3/shell/IdleWatch.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/TreadMill.h"
#include "tests/shell/TanglorKit.h"

namespace {

using tanglorkit::SeenTanglor;

class TanglorHintsTest : public tanglorkit::TanglorStage {
 protected:
  explicit TanglorHintsTest(const std::string& lines = "") : TanglorStage(lines) {}

  int Seconds() { return static_cast<int>(script->Now() / 1000); }
  // A piece laid by hand: upright, centred at (x, y), this size and depth.
  static void Lay(TanglorPiece* piece, int x, int y, float scale, int depth) {
    piece->SetRotation(0);
    piece->SetScale(scale, scale);
    piece->CenterAt(x, y, false);
    piece->SetDepth(depth);
    piece->RememberBounds();
  }
  // Pair a: one copy hidden under c's first copy; pair b: both in full view,
  // large; pair c: in view, its second copy small. b wins.
  void LayOverlap(SeenTanglor* game, const std::vector<int>& p) {
    const int a = p[0], b = p[1], c = p[2];
    Lay(game->GetPiece(0, a), 150, 200, 0.5f, 100);
    Lay(game->GetPiece(1, a), 600, 250, 0.5f, 200);
    Lay(game->GetPiece(0, c), 600, 250, 0.7f, 60);
    Lay(game->GetPiece(1, c), 850, 250, 0.3f, 100);
    Lay(game->GetPiece(0, b), 150, 450, 0.6f, 100);
    Lay(game->GetPiece(1, b), 450, 450, 0.6f, 100);
  }
  // Three pairs in play, laid as LayOverlap lays them.
  SeenTanglor* Overlapping(std::vector<int>* pairs) {
    SeenTanglor* game = Play(1, {{"mixPieces", "3"}, {"backPieces", "0"}});
    if (!game) return nullptr;
    *pairs = Paired(game);
    if (pairs->size() != 3u) return nullptr;
    LayOverlap(game, *pairs);
    Frame();
    return game;
  }
  // Frames until the running search ends (one object a frame; bounded).
  void RunSearch(SeenTanglor* game) {
    for (int i = 0; i < 10 && game->IsHintRunning(); ++i) Frame(20);
  }
};

TEST_F(TanglorHintsTest, TheHintFindsThePairWhoseLeastVisibleCopyShowsMost) {
  std::vector<int> p;
  SeenTanglor* game = Overlapping(&p);
  ASSERT_NE(game, nullptr);
  EXPECT_LT(game->GetPiece(1, p[0])->PixelsClickable(6), 20) << "a's second copy lies under c";
  game->ShowHint(1);
  EXPECT_TRUE(game->IsHintRunning());
  RunSearch(game);
  EXPECT_FALSE(game->IsHintRunning()) << "one object a frame, the missing ones passed over";
  EXPECT_EQ(game->GetHintWinner(), p[1]);
  EXPECT_GT(game->GetPiece(0, p[1])->attentionCount, 0);
  EXPECT_GT(game->GetPiece(1, p[1])->attentionCount, 0);
  EXPECT_EQ(game->GetPiece(0, p[2])->attentionCount, 0);
  EXPECT_EQ(game->GetMatchesLeft(), 3) << "the player's hint only shows";
}

TEST_F(TanglorHintsTest, KeyHClicksTheBestPairAfterFiveBlinks) {
  std::vector<int> p;
  SeenTanglor* game = Overlapping(&p);
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->OnKey(SDLK_h, KMOD_NONE));
  RunSearch(game);
  ASSERT_EQ(game->GetHintWinner(), p[1]);
  EXPECT_EQ(game->GetPiece(0, p[1])->attentionCount, 5);
  Run(2000, 20);
  EXPECT_EQ(game->GetMatchesLeft(), 2) << "b was clicked for the player";
  EXPECT_EQ(game->GetRole(p[0]), TanglorGame::kPaired);
}

// Automatic hints on (game option 7, written under its 1-based key).
class TanglorAutoHintTest : public TanglorHintsTest {
 protected:
  TanglorAutoHintTest() : TanglorHintsTest("gameOption8=1\n") {}
};

TEST_F(TanglorAutoHintTest, AutomaticHintsComeAfterIdleTimeInAQuestOnly) {
  SeenTanglor* game = Play(1, {{"mixPieces", "16"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->GetMatchesLeft(), 16) << "more than 15 pairs left";
  game->SetQuestMode(1);
  game->Clocks().hints = 3;
  // Before a match: autoHintSeconds / 5 + 3 seconds, counted in whole seconds.
  game->watch.Restart(Seconds());
  Run(6900, 100);
  EXPECT_EQ(game->GetAutoHints(), 0);
  Run(1200, 100);
  EXPECT_EQ(game->GetAutoHints(), 1) << "idle past 7 s";

  // Never outside a quest, nor in the gloam variant.
  for (int variant = 0; variant < 2; ++variant) {
    game->SetQuestMode(variant == 0 ? 0 : 1);
    game->options.gloamGame = variant;
    game->watch.Restart(Seconds());
    Run(30000, 200);
    EXPECT_EQ(game->GetAutoHints(), 1) << (variant == 0 ? "outside a quest" : "gloam variant");
  }
  game->options.gloamGame = 0;

  // With 15 or fewer pairs left the hint button flashes instead, twice per search.
  game->SetQuestMode(1);
  game->Clocks().counterValue = 12;
  game->watch.Restart(Seconds());
  const size_t from = sktest::LogText().size();
  Run(60000, 200);
  EXPECT_EQ(Count(sktest::LogText().substr(from), "HINT_FLASH"), 2);
  EXPECT_EQ(game->GetAutoHints(), 1);
}

TEST_F(TanglorHintsTest, ABoxPieceGoesBackAfterTenIdleSeconds) {
  SeenTanglor* game = Play(9, {{"gameStyle", "1"}, {"mixPieces", "12"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  TreadMill* belt = game->GetTreadMill();
  ASSERT_NE(belt, nullptr);
  auto held = [&] {
    for (int k = 0; k < TreadMill::kBoxes; ++k)
      if (belt->GetBox(k)->GetPiece()) return true;
    return false;
  };
  for (int i = 0; i < 400 && !held(); ++i) Frame(50);
  ASSERT_TRUE(held());
  game->watch.Restart(Seconds());
  const size_t from = sktest::LogText().size();
  Run(9500, 100);
  EXPECT_EQ(sktest::LogText().find("goes back to the board", from), std::string::npos);
  Run(2500, 100);
  EXPECT_NE(sktest::LogText().find("goes back to the board", from), std::string::npos);
}

// The laying and the doors are no idle time: the player could not click yet.
TEST_F(TanglorHintsTest, TheIdleTimeOfABoxPieceCountsFromTheStartOfPlay) {
  SeenTanglor* game = Play(9, {{"gameStyle", "1"}, {"mixPieces", "12"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  const size_t from = sktest::LogText().size();
  Run(9500, 100);
  EXPECT_EQ(sktest::LogText().find("goes back to the board", from), std::string::npos);
  Run(2500, 100);
  EXPECT_NE(sktest::LogText().find("goes back to the board", from), std::string::npos);
}

TEST_F(TanglorHintsTest, KeyCAddsAPairOfAFreeObjectAndThenExtraCopies) {
  SeenTanglor* game = Play(1, {{"mixPieces", "3"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  const size_t paired = Paired(game).size();
  const int left = game->GetMatchesLeft();
  EXPECT_TRUE(game->OnKey(SDLK_c, KMOD_NONE));
  const std::vector<int> now = Paired(game);
  ASSERT_EQ(now.size(), paired + 1);
  for (int object : now) {
    ASSERT_NE(game->GetPiece(1, object), nullptr) << "both copies laid";
  }
  EXPECT_EQ(game->GetMatchesLeft(), left) << "the counter shows the play, not the laying";
  // Once every object is in use the copies are extras, listed apart.
  for (int i = 0; i < TanglorGame::kObjects && game->GetSpecials(TanglorGame::kExtraKind).empty(); ++i)
    game->AddExtraPair();
  const std::vector<TanglorPiece*>& extras = game->GetSpecials(TanglorGame::kExtraKind);
  ASSERT_EQ(extras.size(), 2u);
  EXPECT_EQ(extras[0]->extra, 1);
  EXPECT_EQ(extras[0]->objectId, extras[1]->objectId);
  Run(600, 50);
  EXPECT_EQ(extras[0]->GetAlpha(), 255) << "faded in";
}

TEST_F(TanglorHintsTest, TheFeederTakesObjectsWithinReachAndItsWalkStaysInBounds) {
  SeenTanglor* game = Play(1, {{"mixPieces", "6"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  const std::vector<int> p = Paired(game);
  ASSERT_EQ(p.size(), 6u);
  // Within reach 1 only the frontmost board piece's object qualifies.
  for (int object : p) game->GetPiece(0, object)->SetDepth(200);
  game->GetPiece(0, p[3])->SetDepth(60);
  game->numbers.priorityDistance = 1;
  for (int k = 0; k < 10; ++k) EXPECT_EQ(game->FeedCandidate(0), p[3]);
  game->numbers.priorityDistance = 0;
  std::set<int> seen;
  for (int k = 0; k < 60; ++k) seen.insert(game->FeedCandidate(0));
  EXPECT_GT(seen.size(), 1u) << "no reach: any pair";

  // A copy of one half of a split picture shows the other half.
  game->GetPiece(0, p[4])->doubleHalf = 2;
  TanglorPiece* copy = game->MakeTreadCopy(p[4], 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->doubleHalf, 3);
  EXPECT_EQ(game->GetRole(p[4]), TanglorGame::kOnBelt);

  // The slices' walk: up to 3 steps up feed nothing, a fourth turns down to -1;
  // below -3 it starts again at 0.
  // In a quest, nothing matched by the fifth feed shows a pair.
  game->options.gameStyle = 2;
  game->SetQuestMode(1);
  RuntimeRandom::Seed(2024);
  game->feedWalk = 0;
  int ups = 0, resets = 0;
  for (int k = 0; k < 400; ++k) {
    const int before = game->feedWalk;
    game->FeedPiece(-1);
    if (k == 3 || k == 4) {
      EXPECT_EQ(game->IsHintRunning(), k == 4) << "feed " << k + 1;
    }
    const int after = game->feedWalk;
    ASSERT_GE(after, -3);
    ASSERT_LE(after, 3);
    if (before == 3) {
      EXPECT_EQ(after, -1);
      ++ups;
    }
    if (before == -3) {
      EXPECT_TRUE(after == 0 || after == 1) << after;
      resets += after == 0;
    }
  }
  EXPECT_GT(ups, 0);
  EXPECT_GT(resets, 0);
  game->options.gameStyle = 0;
  game->SetQuestMode(0);
}

// The idle watch: more than two seconds between frames was a pause, after
// which the idle time and the wait since the last click start again; the
// longest idle spell runs from click to click, and play's beginning clears
// it. The second help waiting is put off by a press; none waiting stays so.
TEST(IdleWatchSteps, PausesRestartTheMarksAndPressesPutOffAWaitingHelp) {
  IdleWatch watch;
  watch.Reset(100);
  watch.BeginPlay(100);
  EXPECT_TRUE(watch.Frame(101));
  EXPECT_TRUE(watch.Frame(103)) << "two seconds between frames";
  EXPECT_EQ(watch.IdleFor(103), 3);
  EXPECT_FALSE(watch.Frame(106)) << "three seconds between frames: a pause";
  EXPECT_EQ(watch.IdleFor(107), 1);
  watch.PutOff(10);
  watch.Clicked(110);
  EXPECT_EQ(watch.LongestIdle(), 4) << "from the pause to the click";
  EXPECT_EQ(watch.IdleFor(110), 0);
  watch.Clicked(112);
  EXPECT_EQ(watch.LongestIdle(), 4);
  watch.BeginPlay(200);
  EXPECT_EQ(watch.LongestIdle(), 0);

  watch.PutOffHelpTwo(1000, 4000);
  EXPECT_FALSE(watch.HelpTwoWaits()) << "nothing waits, nothing is put off";
  watch.AskHelpTwoAt(5000);
  watch.PutOffHelpTwo(3000, 4000);
  EXPECT_EQ(watch.HelpTwoDueMs(), 7000u);
}

}  // namespace
