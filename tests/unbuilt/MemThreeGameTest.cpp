// The pairs game on the shell's stage with a stepped clock, over the shipped
// layout and catalogue and puzzles of the test's own: the deals for 8, 12,
// 16 and 20 boxes, a found pair, a mismatch showing both partners and taking
// both pairs out, an empty box as a strike, the puzzle moving on every
// second stage, a deal cleared won and three strikes lost, and a puzzle
// whose pairs do not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "stagekit2/smart/SmartNotifyKind.h"
#include "tanglor3/unbuilt/MemThreeGame.h"
#include "tanglor3/unbuilt/MemThreePiece.h"
#include "tests/minigames/MiniGameKit.h"

namespace {

class SeenPairs : public MemThreeGame {
 public:
  explicit SeenPairs(MyScript* script) : MemThreeGame(script) {}
  void PlaySound(const std::u16string& name) override {
    sounds.push_back(Text::Narrow(name));
    MemThreeGame::PlaySound(name);
  }
  std::vector<std::string> sounds;
};

const GameFactory& PairsTable() {
  static const GameFactory table{{{u"MemThreeGame", &GameFactory::MakeGame<SeenPairs>}}};
  return table;
}

// Puzzles 1-5 as shipped in kind, with short shows; 6 leaves boxes empty,
// 7 deals more pairs than its boxes hold.
const char* const kPuzzles = R"(
[gobals]
program=MemThreeGame
[globals]
musicCode=22
[Puzzle1]
seed1=3
showTime=1000
boxesUsed=8
[Puzzle2]
seed1=4
showTime=1000
boxesUsed=12
[Puzzle3]
seed1=5
showTime=1000
boxesUsed=16
[Puzzle4]
seed1=6
showTime=3000
showTimeDecrement=1500
boxesUsed=20
coinsToHide=4
[Puzzle5]
seed1=7
showTime=1000
boxesUsed=8
[Puzzle6]
seed1=8
showTime=1000
boxesUsed=8
matches=2
fade=0
[Puzzle7]
seed1=9
showTime=1000
boxesUsed=8
matches=7
)";

class MemThreeGameTest : public gamekit::GameStage {
 protected:
  MemThreeGameTest() : GameStage("pairs", kPuzzles, {"minigames/Memory"}, PairsTable()) {}

  // Until the deal is shown and hidden and the boxes take clicks.
  void RunToTurns(SeenPairs* game) {
    for (int i = 0; i < 3000 && (game->GetPairList()[0] < 0 || game->IsInputLocked()); ++i) Frame(10);
    ASSERT_FALSE(game->IsInputLocked());
  }
  void ClickBox(SeenPairs* game, int box) {
    game->Notify(Object(game, Debug::SPN(u"box", box + 1)), 1, kSmartClicked, 0);
  }
  // Two boxes turned; then until the boxes take clicks again (a strike takes longer).
  void TurnTwo(SeenPairs* game, int a, int b) {
    ClickBox(game, a);
    ClickBox(game, b);
    Run(600);
    for (int i = 0; i < 150 && game->IsInputLocked(); ++i) Frame(10);
  }
  // The boxes of the pairs dealt, pair by pair.
  static std::vector<std::pair<int, int>> Pairs(const SeenPairs* game) {
    std::vector<std::pair<int, int>> pairs;
    const auto& list = game->GetPairList();
    for (int i = 0; i + 1 < MemThreeGame::kBoxes && list[i] >= 0; i += 2) pairs.emplace_back(list[i], list[i + 1]);
    return pairs;
  }
  void ClearStage(SeenPairs* game) {
    RunToTurns(game);
    for (auto [a, b] : Pairs(game)) TurnTwo(game, a, b);
    Run(400);
  }
};

TEST_F(MemThreeGameTest, DealsFillTheBoxesInUseWithPairsOfEqualObjects) {
  struct Case {
    int puzzle;
    std::vector<int> unused;  // boxes taken out of play
  };
  const std::vector<Case> cases = {
      {1, {0, 1, 2, 3, 12, 13, 14, 15, 16, 17, 18, 19}},
      {2, {0, 1, 2, 3, 12, 13, 14, 15}},
      {3, {16, 17, 18, 19}},
      {4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("puzzle " + std::to_string(c.puzzle));
    SeenPairs* game = Play<SeenPairs>(c.puzzle);
    ASSERT_NE(game, nullptr);
    const int inUse = MemThreeGame::kBoxes - static_cast<int>(c.unused.size());
    EXPECT_EQ(game->GetBoxesUsed(), inUse);
    const auto pairs = Pairs(game);
    ASSERT_EQ(static_cast<int>(pairs.size()), inUse / 2);
    std::set<int> boxes, objects;
    int coins = 0;
    for (auto [a, b] : pairs) {
      const MemThreePiece* first = game->PieceIn(a);
      const MemThreePiece* second = game->PieceIn(b);
      ASSERT_TRUE(first && second);
      EXPECT_EQ(first->objectId, second->objectId);
      EXPECT_EQ(first->partnerBox, b);
      EXPECT_EQ(second->partnerBox, a);
      EXPECT_TRUE(objects.insert(first->objectId).second) << "each object is dealt once";
      boxes.insert(a), boxes.insert(b);
      coins += first->hasCoin + second->hasCoin;
    }
    EXPECT_EQ(static_cast<int>(boxes.size()), inUse);
    for (int b : c.unused) {
      EXPECT_FALSE(game->IsBoxUsed(b));
      EXPECT_FALSE(game->Box(b)->IsVisible());
      EXPECT_EQ(boxes.count(b), 0u);
    }
    EXPECT_EQ(coins, game->GetCoinsToHide());
    script->DestroyGame();
  }
}

TEST_F(MemThreeGameTest, TheShowGoesPairByPairThenAFoundPairLeavesPlay) {
  SeenPairs* game = Play<SeenPairs>(1);
  ASSERT_NE(game, nullptr);
  const auto pairs = Pairs(game);
  // The frame in which each box lit up: a pair's two together, pairs in dealing order.
  std::vector<int> litAt(MemThreeGame::kBoxes, -1);
  for (int i = 0; i < 400; ++i) {
    Frame(10);
    for (int b = 0; b < MemThreeGame::kBoxes; ++b)
      if (game->Box(b)->GetFrame() == 1 && litAt[b] < 0) litAt[b] = i;
  }
  for (size_t p = 0; p < pairs.size(); ++p) {
    EXPECT_GE(litAt[pairs[p].first], 0);
    EXPECT_EQ(litAt[pairs[p].first], litAt[pairs[p].second]) << "pair " << p;
    if (p > 0) {
      EXPECT_GT(litAt[pairs[p].first], litAt[pairs[p - 1].first]) << "pair " << p;
    }
  }
  EXPECT_EQ(std::count_if(game->sounds.begin(), game->sounds.end(),
                          [](const std::string& s) { return s.rfind("AU_CLOCK_", 0) == 0; }),
            4)
      << "a note per pair";
  RunToTurns(game);
  Run(300);
  for (auto [a, b] : pairs) EXPECT_FALSE(game->PieceIn(a)->IsVisible() || game->PieceIn(b)->IsVisible());

  TurnTwo(game, pairs[0].first, pairs[0].second);
  EXPECT_TRUE(game->PieceIn(pairs[0].first)->matched);
  EXPECT_TRUE(game->PieceIn(pairs[0].second)->matched);
  EXPECT_FALSE(game->Box(pairs[0].first)->IsVisible());
  EXPECT_EQ(game->GetStrikes(), 0);
  EXPECT_FALSE(game->IsInputLocked());
}

TEST_F(MemThreeGameTest, AMismatchShowsBothPartnersCostsAStrikeAndTakesBothPairsOut) {
  SeenPairs* game = Play<SeenPairs>(1);
  ASSERT_NE(game, nullptr);
  RunToTurns(game);
  const auto pairs = Pairs(game);
  ClickBox(game, pairs[0].first);
  ClickBox(game, pairs[1].first);
  EXPECT_TRUE(game->IsInputLocked());
  Run(400);
  // Judged: the partners show beside the two turned.
  for (int b : {pairs[0].second, pairs[1].second}) EXPECT_TRUE(game->PieceIn(b)->IsVisible()) << b;
  Run(600);
  for (auto pair : {pairs[0], pairs[1]})
    for (int b : {pair.first, pair.second}) EXPECT_TRUE(game->PieceIn(b)->matched) << b;
  EXPECT_EQ(game->GetStrikes(), 1);
  Run(1200);
  EXPECT_EQ(game->StrikeBox(0)->GetFrame(), 1) << "the cross landed in the first strike box";

  // The two pairs left still clear the stage.
  for (size_t p = 2; p < pairs.size(); ++p) TurnTwo(game, pairs[p].first, pairs[p].second);
  Run(400);
  EXPECT_EQ(game->GetStagesSinceOptions(), 1);
  EXPECT_NE(std::find(game->sounds.begin(), game->sounds.end(), "COIN_MATCH"), game->sounds.end());
}

TEST_F(MemThreeGameTest, AClickOnAnEmptyBoxIsAStrike) {
  SeenPairs* game = Play<SeenPairs>(6);
  ASSERT_NE(game, nullptr);
  RunToTurns(game);
  int empty = -1;
  for (int b = 0; b < MemThreeGame::kBoxes && empty < 0; ++b)
    if (game->IsBoxUsed(b) && !game->PieceIn(b)) empty = b;
  ASSERT_GE(empty, 0);
  EXPECT_TRUE(game->Box(empty)->IsVisible()) << "without fade the empty boxes stay";
  ClickBox(game, empty);
  Run(400);
  EXPECT_EQ(game->GetStrikes(), 1);
  EXPECT_EQ(game->sounds.back(), "AU_CLOCK_6");
}

TEST_F(MemThreeGameTest, EverySecondStageClearedMovesOnToTheNextPuzzleUpToFive) {
  SeenPairs* game = Play<SeenPairs>(4);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetShowTime(), 3000);
  ClearStage(game);
  EXPECT_EQ(game->GetPuzzleNumber(), 4);
  EXPECT_EQ(game->GetShowTime(), 1500) << "each stage cleared shows for less";
  ClearStage(game);
  EXPECT_EQ(game->GetPuzzleNumber(), 5);
  EXPECT_EQ(game->GetShowTime(), 1000) << "puzzle 5's own";
  EXPECT_EQ(Pairs(game).size(), 4u);
  ClearStage(game);
  ClearStage(game);
  EXPECT_EQ(game->GetPuzzleNumber(), 5) << "puzzle 5 is the last";
  EXPECT_EQ(game->GetStagesSinceOptions(), 0);
}

// A deal cleared solves its puzzle; three strikes lose the deal in play,
// which solves nothing.
TEST_F(MemThreeGameTest, ADealClearedIsAWinAndThreeStrikesALoss) {
  const size_t logFrom = sktest::LogText().size();
  SeenPairs* game = Play<SeenPairs>(2);
  ASSERT_NE(game, nullptr);
  ClearStage(game);
  EXPECT_EQ(AttemptResults(logFrom), (std::vector<std::string>{"Won"}));
  EXPECT_EQ(Stored(u"game1", u"stats").substr(1, 1), "c");
  RunToTurns(game);
  const auto pairs = Pairs(game);
  for (size_t p = 0; p + 1 < pairs.size(); p += 2) TurnTwo(game, pairs[p].first, pairs[p + 1].first);
  EXPECT_EQ(game->GetStrikes(), 3);
  EXPECT_TRUE(game->IsInputLocked());
  EXPECT_NE(std::find(game->sounds.begin(), game->sounds.end(), "AU_CLOCK_12"), game->sounds.end());
  Run(1200);
  EXPECT_EQ(AttemptResults(logFrom), (std::vector<std::string>{"Won", "Lost"}));
  EXPECT_EQ(Stored(u"game1", u"stats").substr(1, 1), "c") << "solved once, by the deal cleared";
}

TEST_F(MemThreeGameTest, MorePairsThanBoxesAreRefusedWithALogLineAndTheBoxesFilled) {
  const size_t logFrom = sktest::LogText().size();
  SeenPairs* game = Play<SeenPairs>(7);
  ASSERT_NE(game, nullptr);
  EXPECT_NE(sktest::LogText().find("MemThreeGame: Puzzle7 of", logFrom), std::string::npos);
  EXPECT_EQ(game->GetMatches(), 4);
  EXPECT_EQ(Pairs(game).size(), 4u);
  ClearStage(game);
  EXPECT_EQ(game->GetStagesSinceOptions(), 1);
}

TEST_F(MemThreeGameTest, KeyTBrowsesTheCatalogueTwentyObjectsAtATime) {
  SeenPairs* game = Play<SeenPairs>(1);
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->OnKey(SDLK_t, KMOD_NONE));
  EXPECT_TRUE(game->IsBrowsing());
  // The show in progress lays out the catalogue instead of the deal.
  Run(1600);
  for (int b = 0; b < MemThreeGame::kBoxes; ++b) {
    ASSERT_NE(game->PieceIn(b), nullptr) << b;
    EXPECT_EQ(game->PieceIn(b)->objectId, b);
    EXPECT_TRUE(game->PieceIn(b)->IsVisible());
  }
  EXPECT_TRUE(game->OnKey(SDLK_SPACE, KMOD_NONE));
  EXPECT_EQ(game->PieceIn(0)->objectId, MemThreeGame::kBoxes) << "the next twenty";
}

}  // namespace
